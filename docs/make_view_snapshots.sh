#!/usr/bin/env bash
# Runs KaDu on the headless desktop over one fixture directory in the three views and four icon
# sizes and writes docs/views/<view>-<iconsize>.png (view: icon, list, full; icon size: internal,
# actual, small, large). Run from anywhere; the build directory may be given as the first argument.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target dirwin_tests
mkdir -p docs/views
KADU_VIEWS_DIR="$PWD/docs/views" "$build/dirwin_tests" --gtest_filter='WindowSnapshots.EachViewAndIconSize*'
ls docs/views
