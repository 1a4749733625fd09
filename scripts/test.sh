#!/usr/bin/env bash
# Checks the program's layering and the border's rules, then builds and runs every test: once
# as released, once under AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz
# target for a short bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

scripts/check_layers.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKADU_SANITIZE=ON -DKADU_BENCH=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKADU_FUZZ=ON \
  -DKADU_BENCH=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build build-fuzz -j "$jobs" --target fuzz_all
for target in build-fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  corpus="fuzz/corpus/$(basename "$target" | sed 's/^fuzz_//')"
  mkdir -p "build-fuzz/corpus-$(basename "$target")"
  echo "== $(basename "$target") for 20 seconds"
  "$target" -max_total_time=20 -rss_limit_mb=2048 "build-fuzz/corpus-$(basename "$target")" \
    $( [ -d "$corpus" ] && echo "$corpus" ) 2>&1 | tail -n 3
done
echo "All tests passed."
