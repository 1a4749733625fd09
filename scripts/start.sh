#!/usr/bin/env bash
# Builds KaDu and starts it on its default drives, in an SDL window. Extra arguments go to KaDu
# (for example --backend headless --snapshot desktop.png).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKADU_BENCH=OFF >/dev/null
cmake --build build --target kadu
exec build/kadu "$@"
