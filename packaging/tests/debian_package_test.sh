#!/usr/bin/env bash
# Makes the Debian package with CPack from the build directory and checks that it holds the
# program, the desktop entry, the icons and the manual page, and that its dependencies were
# worked out from the linked libraries.
#
#   debian_package_test.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
if ! command -v dpkg-deb >/dev/null || ! command -v dpkg-shlibdeps >/dev/null; then
  echo "SKIP: dpkg-deb and dpkg-shlibdeps (dpkg-dev) are needed to make the package"
  exit 0
fi
(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1) ||
  fail "cpack: $(tail -20 "$tmp/cpack.log")"
deb=$(ls "$tmp"/out/*.deb)
contents=$(dpkg-deb --contents "$deb")
for f in ./usr/bin/kadu ./usr/share/applications/kadu.desktop ./usr/share/man/man1/kadu.1 \
  ./usr/share/metainfo/io.github.kadu.kadu.metainfo.xml; do
  grep -qF " $f" <<<"$contents" || fail "the package lacks $f"
done
for size in 16 32 48 64 128; do
  grep -qF " ./usr/share/icons/hicolor/${size}x${size}/apps/kadu.png" <<<"$contents" ||
    fail "the package lacks the $size icon"
done
depends=$(dpkg-deb --field "$deb" Depends)
for lib in libsdl2 libfreetype libfontconfig libpng; do
  grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib: $depends"
done
echo "$(basename "$deb"): Depends: $depends"
