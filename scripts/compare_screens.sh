#!/usr/bin/env bash
# Runs the same scripted sessions headless with two KaDu binaries (an older build and a newer one)
# and compares the screens they leave, picture by picture, so a change meant to draw faster can be
# shown to draw the same: the desktop and its drive icons, directory windows in each view and icon
# size, the Font menu and a context menu open, windows activated, moved over each other and away,
# minimized, maximized, scrolled and resized, a context menu opened by the click that raised a
# covered window, the Run dialog with the focus on each control, the rename editor, the font's
# styles and sizes, and a dropped copy. Pictures and dumps go to OUT/old and OUT/new; a picture
# that differs is named with the first lines of its dumps' difference.
#
#   scripts/compare_screens.sh OLD_KADU NEW_KADU [OUT]
#
# Each session gets a fresh home and drives of the same files and times under the same path. As
# root the drives sit on a tmpfs of their own, so the free space the status bars show is the same
# in both runs; otherwise that line may differ and says so in the dump difference.
set -uo pipefail
old="${1:?old kadu binary}"
new="${2:?new kadu binary}"
out="${3:-$(mktemp -d)}"
base="$(mktemp -d)"
run="$base/run"
root="$run/root"
trap 'mountpoint -q "$run" && umount "$run"; rm -rf "$base"' EXIT

# The sessions: a name, the program's arguments, then the steps (@OUT@ is the picture prefix).
# Each view (icon, list, full) with each icon size, chosen from the system menu by keys.
viewSteps() {
  local v s i n
  for v in 0 1 2; do for s in 5 6 7 8; do
    for i in $v $s; do
      printf 'key alt+Space\nkey o\nkey Right\n'
      for ((n = 0; n < i; ++n)); do echo 'key Down'; done
      printf 'key Enter\nidle\n'
    done
    echo "snapshot @OUT@-view$v-size$s.png"
  done; done
}

sessions() {
  cat <<STEPS
=desktop
idle
snapshot @OUT@-1.png
click 160 720
idle
snapshot @OUT@-2.png
dblclick 160 720
idle
snapshot @OUT@-3.png
=views $root/d/WORK
idle
$(viewSteps)
=menus $root/d/WORK
idle
key alt+Space
key o
key Down
key Down
key Down
key Right
idle
snapshot @OUT@-font.png
key Esc
key Esc
key Esc
idle
snapshot @OUT@-closed.png
click 242 163 right
idle
snapshot @OUT@-context.png
key Esc
idle
snapshot @OUT@-after.png
=activate $root/d/WORK $root/d/DEST
idle
snapshot @OUT@-1.png
click 470 108
idle
snapshot @OUT@-2.png
click 880 690
idle
snapshot @OUT@-3.png
press 494 132
move 400 250
move 300 400
release 300 400
idle
snapshot @OUT@-4.png
press 300 400
move 600 300
move 750 520
release 750 520
idle
snapshot @OUT@-5.png
click 300 108
idle
snapshot @OUT@-6.png
=states $root/d/WORK $root/d/DEST
idle
click 300 108
idle
click 470 300
key Right
key Right
key Down
key shift+Down
idle
snapshot @OUT@-keys.png
click 880 690
idle
dblclick 494 132
idle
snapshot @OUT@-max.png
dblclick 494 10
idle
snapshot @OUT@-restored.png
key alt+Space
key Down
key Down
key Down
key Enter
idle
snapshot @OUT@-min.png
=dialogs $root/d/WORK
idle
key alt+Space
key Up
key Up
key Up
key Enter
idle
snapshot @OUT@-run.png
type abc
key Tab
idle
snapshot @OUT@-tab1.png
key Tab
idle
snapshot @OUT@-tab2.png
key Tab
idle
snapshot @OUT@-tab3.png
key Esc
idle
snapshot @OUT@-closed.png
click 976 720
idle
snapshot @OUT@-mainmenu.png
key Esc
idle
snapshot @OUT@-mainmenu-closed.png
=rename $root/d/WORK
idle
dblclick 242 163
idle
snapshot @OUT@-editor.png
type new
idle
snapshot @OUT@-typed.png
key Esc
idle
snapshot @OUT@-after.png
=scroll $root/d/WORK
idle
wheel 400 400 -3
idle
snapshot @OUT@-wheel.png
key End
idle
snapshot @OUT@-end.png
press 863 671
move 700 500
move 600 400
release 600 400
idle
snapshot @OUT@-smaller.png
press 600 400
move 900 700
release 900 700
idle
snapshot @OUT@-bigger.png
=moves $root/d/WORK $root/d/DEST
idle
press 494 132
move 300 300
move 100 600
release 100 600
idle
snapshot @OUT@-off-screen.png
press 100 600
move 300 300
move 600 140
release 600 140
idle
snapshot @OUT@-back.png
press 600 140
move 500 300
move 480 720
release 480 720
idle
snapshot @OUT@-over-icons.png
key alt+Space
key Down
key Enter
key Up
key Up
key Up
key Left
key Left
key Enter
idle
snapshot @OUT@-keyboard-move.png
click 120 300
idle
snapshot @OUT@-other-active.png
=styles $root/d/WORK
idle
click 532 162
idle
snapshot @OUT@-marked.png
key alt+Space
key o
key Down
key Down
key Right
key Enter
idle
snapshot @OUT@-italic.png
key alt+Space
key o
key Down
key Down
key Right
key Down
key Enter
key alt+Space
key o
key Down
key Down
key Right
key Down
key Down
key Enter
idle
snapshot @OUT@-underline-strike.png
key alt+Space
key o
key Down
key Down
key Right
key Up
key Enter
idle
snapshot @OUT@-weight.png
key alt+Space
key o
key Down
key Right
key Down
key Down
key Down
key Down
key Down
key Down
key Enter
idle
snapshot @OUT@-size.png
=covered $root/d/WORK $root/d/DEST
idle
press 494 132
move 600 300
move 750 520
release 750 520
idle
click 300 200 right
idle
snapshot @OUT@-context-on-raised.png
key Esc
idle
snapshot @OUT@-closed.png
=copy $root/d/WORK $root/d/DEST
idle
drop 500 400 $root/c/big.bin
idle
snapshot @OUT@-end.png
STEPS
}

# Fresh drives A, C, D and N with the same files and times for every session.
makeDrives() {
  mkdir -p "$run"
  [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=300m tmpfs "$run"
  mkdir -p "$run/home" "$root"/{a,n,c/WINDOWS,d/WORK/SUB1,d/WORK/SUB2,d/DEST}
  local i e
  for i in $(seq 1 40); do printf 'file %d\n' "$i" >"$root/d/WORK/file$i.txt"; done
  for e in bat com ini doc wri bmp; do printf 'x' >"$root/d/WORK/thing.$e"; done
  printf 'long name' >"$root/d/WORK/A long file name.text"
  head -c 16000000 /dev/zero >"$root/c/big.bin"
  find "$root" -exec touch -h -d '2024-03-05 10:20:30' {} +
  printf '[A]\nroot = %s\ntype = removable\n[C]\nroot = %s\ntype = fixed\nlabel = SYSTEM\n' \
    "$root/a" "$root/c" >"$run/drives.ini"
  printf '[D]\nroot = %s\ntype = fixed\nlabel = DATA\n[N]\nroot = %s\ntype = remote\nlabel = NET\n' \
    "$root/d" "$root/n" >>"$run/drives.ini"
  printf '[settings]\nwindows = C:\\WINDOWS\n' >>"$run/drives.ini"
}

clearDrives() {
  mountpoint -q "$run" && umount "$run"
  rm -rf "$run"
}

# runSession KADU DIR NAME ARGS... with the steps on standard input.
runSession() {
  local kadu="$1" dir="$2" name="$3"
  shift 3
  makeDrives
  sed "s#@OUT@#$dir/$name#g" >"$run/steps"
  HOME="$run/home" KADU_DRIVES="$run/drives.ini" timeout 120 "$kadu" --backend headless \
    --script "$run/steps" --dump "$dir/$name-end.dump" "$@" ||
    echo "$name: $kadu ended with $?"
  clearDrives
}

mkdir -p "$out/old" "$out/new"
name='' args=() steps=''
flush() {
  [ -n "$name" ] || return 0
  local side kadu
  for side in old new; do
    [ "$side" = old ] && kadu="$old" || kadu="$new"
    printf '%s' "$steps" | runSession "$kadu" "$out/$side" "$name" "${args[@]}"
  done
}
while IFS= read -r line; do
  if [[ "$line" == =* ]]; then
    flush
    read -r name rest <<<"${line#=}"
    read -ra args <<<"$rest"
    steps=''
  else
    steps+="$line"$'\n'
    # Each picture gets a dump beside it, so a difference can be told in words.
    [[ "$line" == snapshot\ * ]] && steps+="dump ${line#snapshot }.dump"$'\n'
  fi
done < <(sessions)
flush

pictures=0 differ=0
for picture in "$out"/old/*.png; do
  n="$(basename "$picture")"
  pictures=$((pictures + 1))
  if ! cmp -s "$picture" "$out/new/$n"; then
    differ=$((differ + 1))
    echo "differs: $n"
    diff "$out/old/$n.dump" "$out/new/$n.dump" | head -n 6
  fi
done
echo "$pictures pictures, $differ differ; see $out"
[ "$differ" = 0 ]
