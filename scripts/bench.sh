#!/usr/bin/env bash
# Builds and runs the benchmarks. Each prints its measurement beside its floor and ends with a
# line "<name> ratio R" (ours / floor). Benchmarks report; they never fail.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKADU_BENCH=ON >/dev/null
cmake --build build-bench -j "$(nproc)" --target bench_all
for b in build-bench/bench/bench_*; do
  [ -x "$b" ] && "$b"
done
