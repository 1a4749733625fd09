#!/usr/bin/env bash
# Writes the pictures of docs/demo: desktop, system-menu, popup, dialog and open-file by running
# the platform demo with docs/demo/snapshots.script, over a small sample C: drive so that the
# open-file dialog lists the same files everywhere; then messagebox.png from the demo's test that
# shows a message box (a script run answers boxes without showing them). Run from anywhere; the
# build directory may be given as the first argument.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target platform_demo demo_tests

sample="$(mktemp -d)"
trap 'rm -rf "$sample"' EXIT
mkdir -p "$sample/c/WINDOWS" "$sample/c/LETTERS" "$sample/c/GAMES"
printf 'What the demo shows.\r\n' >"$sample/c/README.TXT"
printf 'Things to do.\r\n' >"$sample/c/NOTES.TXT"
printf '\0\1\2\3' >"$sample/c/DATA.BIN"
printf '[C]\nroot = "%s"\nlabel = DEMO\n[settings]\nwindows = C:\\WINDOWS\n' "$sample/c" \
  >"$sample/drives.ini"

KADU_DRIVES="$sample/drives.ini" "$build/platform/examples/platform_demo" --backend headless \
  --script docs/demo/snapshots.script
KADU_DEMO_SNAPSHOTS_DIR="$PWD/docs/demo" "$build/platform/examples/demo_tests" \
  --gtest_filter='DemoMessageBox.*' >/dev/null
ls docs/demo/*.png
