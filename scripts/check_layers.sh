#!/usr/bin/env bash
# Holds the program's rooms to their layering and the border to its rules:
#   - a program folder includes only its own headers and those of folders on a lower level, and
#     every folder the build puts into the program has a level;
#   - a program folder outside its tests/ includes no host header (only the standard C++
#     library and the platform's API), and of the platform only its API: platform/win16.h and
#     the module headers win16.h gathers, never a module's own inner header;
#   - nothing in platform/ includes a program header, nor spells the product's name outside
#     kernel/product.cpp.
# Each broken rule is printed as "file:line: rule" and the check fails. The repository root is
# the first argument (the script's own repository by default).
set -uo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root" || exit 2

# The program's levels, lowest first; folders on one line share a level and do not call each
# other. ARCHITECTURE.md says what each holds.
levels=(
  "resources"
  "core"
  "filelist"
  "fileops flashback"
  "options"
  "dirwin"
  "drives"
  "shell"
)

declare -A level_of
for i in "${!levels[@]}"; do
  for folder in ${levels[$i]}; do level_of[$folder]=$i; done
done

# The standard C++ library; any other <header> in a program folder is the host's.
standard_headers=" algorithm any array atomic bit bitset cassert cctype cerrno cfloat charconv
  chrono cinttypes climits cmath compare concepts cstdarg cstddef cstdint cstdio cstdlib
  cstring ctime cwchar cwctype deque exception filesystem format fstream functional
  initializer_list iomanip ios iosfwd iostream istream iterator limits list map memory
  memory_resource new numbers numeric optional ostream queue random ranges ratio set
  source_location span sstream stack stdexcept string string_view system_error tuple
  type_traits typeindex typeinfo unordered_map unordered_set utility variant vector version "

standard_headers=" $(echo $standard_headers) "

# The platform's API as the program may include it: win16.h and the headers it gathers.
api_headers=" platform/win16.h "
if [ -f platform/win16.h ]; then
  api_headers+="$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\(platform\/[^"]*\)".*/\1/p' \
    platform/win16.h | tr '\n' ' ')"
fi

failures=0
fail() {
  echo "$1: $2"
  failures=$((failures + 1))
}

# Every folder the build puts into the program has a level, so that none escapes the check.
if [ -f cmake/Program.cmake ]; then
  built=$(sed -n 's/^set(KADU_PROGRAM_DIRS \(.*\))$/\1/p' cmake/Program.cmake)
  line=$(grep -n '^set(KADU_PROGRAM_DIRS ' cmake/Program.cmake | cut -d: -f1)
  for folder in $built; do
    if [ -z "${level_of[$folder]+set}" ]; then
      fail "cmake/Program.cmake:$line" "unplaced folder: $folder/ is built into the program but has no level in scripts/check_layers.sh"
    fi
  done
fi

for folder in ${levels[*]}; do
  [ -d "$folder" ] || continue
  own=${level_of[$folder]}
  while IFS= read -r file; do
    in_tests=0
    case "$file" in */tests/*) in_tests=1 ;; esac
    while IFS=: read -r line text; do
      if [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^/\"]+)/ ]]; then
        target=${BASH_REMATCH[1]}
        [ "$in_tests" = 1 ] && continue
        [ "$target" = "$folder" ] && continue
        if [ "$target" = platform ]; then
          [[ "$text" =~ \"([^\"]+)\" ]]
          header=${BASH_REMATCH[1]}
          if [[ "$api_headers" != *" $header "* ]]; then
            fail "$file:$line" "platform header outside its API: $header is not gathered by platform/win16.h; the program includes win16.h or a module header it gathers"
          fi
          continue
        fi
        if [ -n "${level_of[$target]+set}" ]; then
          theirs=${level_of[$target]}
          if [ "$theirs" -gt "$own" ]; then
            fail "$file:$line" "wrong-way include: $folder/ (level $((own + 1))) may not include $target/ (level $((theirs + 1))), a room above it"
          elif [ "$theirs" -eq "$own" ]; then
            fail "$file:$line" "sideways include: $folder/ and $target/ share level $((own + 1)) and do not call each other"
          fi
        fi
      elif [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
        header=${BASH_REMATCH[1]}
        [ "$in_tests" = 1 ] && continue
        if [[ "$standard_headers" != *" $header "* ]]; then
          fail "$file:$line" "host header <$header> in a program folder: the program calls only the platform's API"
        fi
      fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file")
  done < <(find "$folder" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
done

if [ -d platform ]; then
  program_folders=$(printf '%s\|' ${levels[*]})
  program_folders=${program_folders%\\|}
  while IFS=: read -r file line text; do
    fail "$file:$line" "platform includes a program header: the platform knows nothing of the program"
  done < <(grep -rn --include='*.h' --include='*.cpp' --include='*.in' \
    "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"\($program_folders\)/" platform | sort)
fi

# The platform names its product in one place, kernel/product.cpp, from the name the build
# gives (the project's); everywhere else in its code the name is spelled from ProductName().
product=$(sed -n 's/^project(\([A-Za-z0-9_]*\).*/\1/p' CMakeLists.txt 2>/dev/null | head -1)
if [ -d platform ] && [ -n "$product" ]; then
  while IFS=: read -r file line text; do
    code=$(sed -E 's#^[[:space:]]*//.*##; s#[[:space:]]//[[:space:]].*##' <<<"$text")
    if grep -qiE "\"[^\"]*$product[^\"]*\"" <<<"$code"; then
      fail "$file:$line" "the product's name spelled in the platform: take it from ProductName() (kernel/product.h)"
    fi
  done < <(grep -rniE --include='*.h' --include='*.cpp' "$product" platform |
    grep -v '/tests/' | grep -v '^platform/kernel/product\.' | sort)
fi

if [ "$failures" -ne 0 ]; then
  echo "check_layers: $failures broken rule(s)"
  exit 1
fi
echo "check_layers: the rooms and the border hold"
