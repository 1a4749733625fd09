#!/usr/bin/env bash
# Installs KaDu into a temporary prefix and runs the installed program with the build and
# source trees hidden (a mount namespace lays an empty directory over each), on a fixture
# drive set: the desktop with its drive icons, `kadu PATH...` on nested drive roots, a file, a
# name with blanks and non-ASCII letters and a path outside every drive, --version, and a
# second start handing its path to the running KaDu. The installed desktop entry, metainfo and
# manual page go through the desktop's own validators.
#
#   installed_program_test.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail

build=$(realpath "$1")
source=$(realpath "$2")
version=$3

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

if [ "${KADU_INSTALL_TEST_HIDDEN:-}" != 1 ]; then
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
  prefix=$tmp/prefix

  # ---- The desktop's validators on the installed files ----
  entry=$prefix/share/applications/kadu.desktop
  metainfo=$prefix/share/metainfo/io.github.kadu.kadu.metainfo.xml
  page=$prefix/share/man/man1/kadu.1
  for f in "$prefix/bin/kadu" "$entry" "$metainfo" "$page"; do
    [ -e "$f" ] || fail "not installed: $f"
  done
  grep -qx 'Exec=kadu %F' "$entry" || fail "the entry does not start kadu %F"
  grep -qx 'MimeType=inode/directory;' "$entry" || fail "the entry does not open folders"
  if command -v desktop-file-validate >/dev/null; then
    out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $out"
    [ -z "$out" ] || fail "desktop-file-validate: $out"
  else
    echo "SKIP: desktop-file-validate is not installed (scripts/setup.sh installs it)"
  fi
  if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" >/dev/null 2>&1 ||
      fail "appstreamcli: $(appstreamcli validate --no-net "$metainfo" 2>&1)"
  elif command -v appstream-util >/dev/null; then
    appstream-util validate-relax --nonet "$metainfo" >/dev/null ||
      fail "appstream-util: $(appstream-util validate-relax --nonet "$metainfo" 2>&1)"
  else
    echo "SKIP: neither appstreamcli nor appstream-util is installed"
  fi
  if command -v man >/dev/null; then
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || true
    [ -z "$warnings" ] || fail "man -l: $warnings"
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null)
    for word in --backend --script --snapshot --dump --trace --dry-launch --size --version \
      --help KADU_DRIVES KADU_BACKEND KADU_WINRUNNER KADU_RENDERER drives.ini WIN.INI \
      KaDuFLSH.ini .kadu.ini "EXIT STATUS"; do
      grep -qF -- "$word" <<<"$text" || fail "the manual page does not mention $word"
    done
  else
    echo "SKIP: man is not installed"
  fi
  for size in 16 32 48 64 128; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/kadu.png
    [ -f "$icon" ] || fail "no icon at $size"
    # The PNG header's width and height (big-endian words at bytes 16 and 20).
    read -r w h < <(od -An -tu1 -j16 -N8 "$icon" |
      awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "icon $size is ${w}x$h"
  done

  # ---- The installed program on its own ----
  if ! unshare -m --propagation private true 2>/dev/null; then
    if unshare -rm --propagation private true 2>/dev/null; then
      userns=-r
    else
      echo "SKIP: no mount namespace here (unshare), so the build tree cannot be hidden"
      exit 0
    fi
  fi
  KADU_INSTALL_TEST_HIDDEN=1 exec unshare ${userns:-} -m --propagation private \
    bash "$0" "$build" "$source" "$version" "$tmp"
fi

# ---- Inside the namespace: the build and source trees are empty directories now ----
tmp=$4
mount -t tmpfs -o size=1m none "$source"
[ -e "$build/CMakeCache.txt" ] && mount -t tmpfs -o size=1m none "$build"
[ ! -e "$build/CMakeCache.txt" ] && [ ! -e "$source/CMakeLists.txt" ] ||
  fail "the build or source tree is still visible"
echo "the build tree ($build) and the source tree ($source) are hidden"
kadu=$tmp/prefix/bin/kadu

# The fixture drives: D: holds E:'s root, a folder with blanks and non-ASCII letters, a file.
fixture=$tmp/fixture
mkdir -p "$fixture/c" "$fixture/d/inner/DOCS" "$fixture/d/Long Folder Ünïcødé" "$fixture/outside"
echo report >"$fixture/d/inner/DOCS/Final report.txt"
cat >"$fixture/drives.ini" <<INI
[C]
root = "$fixture/c"
label = SYSTEM
[D]
root = "$fixture/d"
label = DATA
[E]
root = "$fixture/d/inner"
INI
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/config XDG_DATA_HOME=$tmp/home/data \
  XDG_STATE_HOME=$tmp/home/state KADU_DRIVES=$fixture/drives.ini
mkdir -p "$HOME"
unset KADU_BACKEND DISPLAY WAYLAND_DISPLAY

got=$("$kadu" --version)
[ "$got" = "kadu $version.0" ] || [ "$got" = "kadu $version" ] || fail "--version says '$got'"

# The desktop with its drive icons.
"$kadu" --backend headless --size 800x600 --snapshot "$tmp/desktop.png" --trace "$tmp/desktop.trace" ||
  fail "the installed program did not show its desktop"
[ -s "$tmp/desktop.png" ] || fail "no snapshot"
for icon in 'caption="C [SYSTEM]"' 'caption="D [DATA]"' 'caption="E"'; do
  grep -qF "class=\"qrxkaduhard\" $icon" "$tmp/desktop.trace" ||
    fail "no drive icon $icon on the desktop"
done

# kadu PATH...: each folder as from its drive, the deepest root first; a file names its folder.
cd "$fixture"
set +e
"$kadu" --backend headless --trace "$tmp/paths.trace" d/inner/DOCS "$fixture/d/Long Folder Ünïcødé" \
  "$fixture/outside" "d/inner/DOCS/Final report.txt" "$fixture/d" 2>"$tmp/paths.err"
rc=$?
set -e
[ $rc = 0 ] || fail "kadu PATH... ended with $rc: $(cat "$tmp/paths.err")"
created() { grep "window-created .*class=\"qrxkaduw\"" "$tmp/paths.trace"; }
created | grep -qF 'caption="E:\\DOCS "' || fail "no window E:\\DOCS: $(created)"
created | grep -qE 'caption="D:\\\\LONGF~[A-Z0-9]{2} \[DATA\]"' || fail "no window for the long name: $(created)"
created | grep -qF 'caption="D: [DATA]"' || fail "no window for D:'s root: $(created)"
[ "$(created | grep -cF 'caption="E:\\DOCS ')" = 1 ] || fail "the file's folder opened twice"
[ "$(wc -l <"$tmp/paths.err")" = 1 ] || fail "not one line on stderr: $(cat "$tmp/paths.err")"
grep -qF "$fixture/outside is outside every drive (the drives are C: $fixture/c, D: $fixture/d, E: $fixture/d/inner)" \
  "$tmp/paths.err" || fail "the path outside every drive is not named: $(cat "$tmp/paths.err")"

# A second start hands its path to the running KaDu (on a virtual X display), which opens the
# folder's window and comes forward; the second start ends with 0.
if ! command -v xvfb-run >/dev/null; then
  echo "SKIP: the hand-over needs xvfb-run (scripts/setup.sh installs xvfb)"
  exit 0
fi
# A session of its own, so that the X server and KaDu end together with it.
setsid xvfb-run -a -s "-screen 0 1024x768x24" "$kadu" --trace "$tmp/first.trace" \
  >"$tmp/first.log" 2>&1 &
first=$!
# KaDu is asked to end first, while its display is still there; whatever of the session is
# left after a few seconds is killed, so that no KaDu outlives the test.
end_first() {
  pkill -TERM -s "$first" -x kadu 2>/dev/null || true
  for _ in $(seq 50); do
    pgrep -s "$first" -x kadu >/dev/null 2>&1 || break
    sleep 0.1
  done
  kill -KILL -- "-$first" 2>/dev/null || true
  wait "$first" 2>/dev/null || true
  rm -rf "$tmp"
}
trap end_first EXIT
for _ in $(seq 100); do
  grep -q 'class="qrxkaduhard" caption="E"' "$tmp/first.trace" 2>/dev/null && break
  sleep 0.1
done
grep -q 'class="qrxkaduhard" caption="E"' "$tmp/first.trace" || fail "the first KaDu did not start"
"$kadu" --backend headless d/inner/DOCS || fail "the second start did not end with 0"
for _ in $(seq 100); do
  grep -qF 'caption="E:\\DOCS "' "$tmp/first.trace" && break
  sleep 0.1
done
grep -F 'caption="E:\\DOCS "' "$tmp/first.trace" | grep -q window-created ||
  fail "the running KaDu did not open the handed path"
handle=$(grep -F 'caption="E:\\DOCS "' "$tmp/first.trace" | grep window-created | awk '{print $2}')
grep -q "host-raised" "$tmp/first.trace" || fail "the running KaDu did not come forward"
grep -q "window-activated $handle" "$tmp/first.trace" || fail "the handed folder's window is not active"
echo "the installed KaDu ran on its own"
