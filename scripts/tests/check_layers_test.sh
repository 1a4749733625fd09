#!/usr/bin/env bash
# The layering check itself: on a copy of the repository's sources it passes, and each kind of
# broken rule planted in the copy makes it fail with the file, the line and the rule.
set -uo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

(cd "$repo" && git ls-files -co --exclude-standard -- '*.h' '*.cpp' '*.in' |
  grep -E '^(platform|resources|core|filelist|fileops|flashback|options|dirwin|drives|shell)/' |
  while IFS= read -r file; do
    [ -f "$file" ] || continue
    mkdir -p "$work/$(dirname "$file")"
    cp "$file" "$work/$file"
  done
  mkdir -p "$work/cmake" && cp cmake/Program.cmake "$work/cmake/")
cp "$repo/CMakeLists.txt" "$work/"

status=0
expect() {  # expect <what> <pattern>: the last output holds the pattern
  if ! grep -qF -- "$2" <<<"$output"; then
    echo "FAIL: $1: no line \"$2\" in:"
    echo "$output"
    status=1
  fi
}

output=$("$repo/scripts/check_layers.sh" "$work" 2>&1)
[ $? -eq 0 ] || { echo "FAIL: the repository's own sources break a rule:"; echo "$output"; status=1; }

# A model reaching up into a window's room, a host header in the program, a module's inner
# header in the program, a sideways call between two models, the platform reaching into the
# program, and a folder built into the program without a level.
printf '// planted\n#include "platform/win16.h"\n#include "dirwin/dirwin.h"\n' >"$work/filelist/planted.cpp"
printf '// planted\n\n#include <unistd.h>\n#include "platform/menus/menus.h"\n#include "platform/user/user_state.h"\n' \
  >"$work/options/planted.h"
printf '#include "flashback/flashback.h"\n' >"$work/fileops/planted.cpp"
printf '// planted\n#include "shell/shell.h"\n' >"$work/platform/kernel/planted.cpp"
printf '// planted: "kadu" in a comment is fine\nconst char* kDir = "/kadu/c";  // not here\n' \
  >"$work/platform/dos/planted.cpp"
sed -i 's/^set(KADU_PROGRAM_DIRS \(.*\))$/set(KADU_PROGRAM_DIRS \1 newroom)/' "$work/cmake/Program.cmake"
# Tests may use the host, any program header and the platform's inner headers.
mkdir -p "$work/core/tests"
printf '#include <unistd.h>\n#include "shell/shell.h"\n#include "platform/user/user_state.h"\n' \
  >"$work/core/tests/planted_test.cpp"

output=$("$repo/scripts/check_layers.sh" "$work" 2>&1)
code=$?
[ $code -eq 1 ] || { echo "FAIL: planted faults gave exit code $code, not 1"; status=1; }
expect "wrong-way include" "filelist/planted.cpp:3: wrong-way include: filelist/ (level 3) may not include dirwin/ (level 6)"
expect "host header" "options/planted.h:3: host header <unistd.h> in a program folder"
expect "inner platform header" "options/planted.h:5: platform header outside its API: platform/user/user_state.h is not gathered by platform/win16.h"
expect "sideways include" "fileops/planted.cpp:1: sideways include: fileops/ and flashback/ share level 4"
expect "platform into program" "platform/kernel/planted.cpp:2: platform includes a program header"
expect "product name" "platform/dos/planted.cpp:2: the product's name spelled in the platform"
expect "unplaced folder" "cmake/Program.cmake:$(grep -n '^set(KADU_PROGRAM_DIRS ' "$repo/cmake/Program.cmake" | cut -d: -f1): unplaced folder: newroom/ is built into the program but has no level"
expect "count" "check_layers: 7 broken rule(s)"
if grep -q 'core/tests/planted_test.cpp' <<<"$output"; then
  echo "FAIL: a test's includes were held to the layering:"
  echo "$output"
  status=1
fi

[ $status -eq 0 ] && echo "check_layers test: every planted fault was named"
exit $status
