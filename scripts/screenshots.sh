#!/bin/bash
# Makes the pictures of the modder's documents (docs/images/*.png) from the
# real program: qlmw runs on the sample standard under a private virtual X
# display, xdotool clicks through it, ImageMagick's import takes the windows.
# Usage: scripts/screenshots.sh [BUILD_DIR]     (default: build)
# Needs a build of qlmw and qlmwc (./scripts/run.sh makes one) and the Debian
# packages xvfb, xdotool and imagemagick, installed here when missing.
# There is no window manager: windows have no frames and keep the places the
# program gives them, so the clicks below are at fixed places in each window.
# Look at every picture after a change of the windows.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
build=$(cd "${1:-build}" && pwd)
out="$root/docs/images"
for exe in qlmw qlmwc; do
  [ -x "$build/bin/$exe" ] || { echo "no $build/bin/$exe: build it first (./scripts/run.sh)"; exit 1; }
done

missing=""
for t in Xvfb:xvfb xdotool:xdotool import:imagemagick; do
  command -v "${t%%:*}" >/dev/null 2>&1 || missing="$missing ${t##*:}"
done
if [ -n "$missing" ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y $missing
fi

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A program folder of its own: the sample standard, the packers, a user.cfg
# without autosave (its absence would show the one-time warning first).
prog="$work/program"
mkdir -p "$prog"
cp -R "$build/bin/." "$prog/"
rm -f "$prog/qlmw" "$prog/qlmwc" "$prog/user.cfg" "$prog"/*.wdg "$prog/QLMW Activity Log.rtf"
export QLMW_HOME="$prog"
qlmwc() { "$build/bin/qlmwc" "$@" >/dev/null 2>&1; }
qlmwc config --autosave 0

# The tour project: one customised item in each editor.
tour="$work/tour.wew"
set_column() {  # FAMILY ID COLUMN VALUE [PROJECT]
  local project=${5:-$tour} line
  line=$("$build/bin/qlmwc" get "$project" "$1" "$2" 2>/dev/null | awk -F, -v OFS=, -v c="$3" -v v="$4" '{ $c = v; print }')
  qlmwc set "$project" "$1" --stats-line "$line"
}
qlmwc new "$tour"
qlmwc add "$tour" weapons QW-Mortar
set_column weapons QW-Mortar 18 2048
qlmwc add "$tour" repairs QR-Mender
set_column repairs QR-Mender 13 350
qlmwc add "$tour" chassis QB-Bastion
set_column chassis QB-Bastion 7 420
qlmwc add "$tour" unittemplates QU-Scout
qlmwc add "$tour" structures QX-Factory
qlmwc add "$tour" researchtopics QRS-Alloys
qlmwc add "$tour" Fc QF-Generator
# A project the analysis finds faults in: the Arc Mortar made a VTOL weapon.
broken="$work/broken.wew"
cp "$tour" "$broken"
set_column weapons QW-Mortar 51 2 "$broken"

for n in $(seq 90 99); do
  [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
sleep 1

x() { xdotool "$@"; sleep 0.7; }
window() {  # the window with this exact title, waited for
  local id=""
  for _ in $(seq 1 50); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) && [ -n "$id" ] && break
    sleep 0.2
  done
  [ -n "$id" ] || { echo "no window \"$1\"" >&2; exit 1; }
  echo "$id"
}
shot() {  # WINDOW NAME
  xdotool windowraise "$1"
  sleep 0.5
  import -window "$1" "$out/$2.png"
  echo "docs/images/$2.png"
}
click() { x mousemove --window "$1" "$2" "$3" click 1; }
start() {  # PROJECT
  rm -f "$prog/QLMW Activity Log.rtf"  # no "not shut down properly" message
  "$build/bin/qlmw" "$1" >"$work/qlmw.out" 2>&1 &
  app_pid=$!
  master=$(window "Quarsel Modwright v2.0")
  sleep 1.5
}
stop() {
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}
tool() {  # the master window's tool-bar button N (1 = Wp), then the editor's window
  x mousemove --window "$master" $((23 + 41 * ($1 - 1))) 41 click 1
  window "$2"
}

mkdir -p "$out"
start "$tour"

# Weapons: the Arc Mortar on its Targetting tab, the long range in yellow.
w=$(tool 1 "Weapons Editor")
click "$w" 70 85
click "$w" 490 42
shot "$w" quickstart-weapons
# The master window, its help box explaining the focused box.
click "$w" 373 188
shot "$master" master-window

w=$(tool 2 "Systems Editor")
click "$w" 100 87
click "$w" 480 42
shot "$w" editor-systems

w=$(tool 3 "Design Editor")
click "$w" 60 87
click "$w" 405 42
shot "$w" editor-design

w=$(tool 4 "Units Editor")
click "$w" 60 87
click "$w" 442 42
shot "$w" editor-units

w=$(tool 5 "Structures Editor")
click "$w" 60 87
click "$w" 383 42
shot "$w" editor-structures

w=$(tool 6 "Research Editor")
click "$w" 60 87
click "$w" 457 42
shot "$w" editor-research

w=$(tool 7 "Functions Editor")
click "$w" 60 87
click "$w" 371 42
shot "$w" editor-functions

# Warheads and terrain: a row made custom, one cell changed.
w=$(tool 8 "Warhead Editor")
click "$w" 17 67
x mousemove --window "$w" 135 67 click --repeat 2 1
x key ctrl+a type 150
x key Return
shot "$w" editor-warheads

w=$(tool 9 "Terrain Types Editor")
click "$w" 17 140
x mousemove --window "$w" 128 140 click --repeat 2 1
x key ctrl+a type 110
x key Return
shot "$w" editor-terrain

# Edit > Find in the master window.
click "$master" 500 120
x key ctrl+f
w=$(window "Find")
x type "uses:QW-Mortar"
sleep 1
shot "$w" find
x key Escape  # the Find window lies over the master window

# Tools > Change Standard...
xdotool windowraise "$master"
click "$master" 97 8
click "$master" 140 29
w=$(window "Change Standard")
shot "$w" change-standard
x key Escape
stop

# The create-mod wizard on the faulty project: its options, then its
# analysis with an error opened.
start "$broken"
click "$master" 603 41
w=$(window "Create QL Mod")
shot "$w" wizard-options
click "$w" 472 694
sleep 2
click "$w" 50 177
click "$w" 150 191
shot "$w" wizard-analysis
stop
