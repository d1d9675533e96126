#!/bin/bash
# Starts qlmw three times on a virtual display in a fresh program folder and
# checks the session log: the first run (one-time warning) is closed in
# order through File > Exit, the second must report that shutdown and is
# then killed, the third must raise the bug alert. Needs Xvfb and xdotool.
# Usage: scripts/gui-smoke.sh [build-dir]
set -eu
BUILD=${1:-build}
EXE=$(cd "$BUILD/bin" && pwd)/qlmw
HOME_DIR=$(mktemp -d)
trap 'kill $XPID 2>/dev/null; rm -rf "$HOME_DIR"' EXIT
(cd "$BUILD/bin" && for f in *; do [ "$f" = qlmw ] || cp -r "$f" "$HOME_DIR/"; done)
export DISPLAY=:$((50 + RANDOM % 40)) QLMW_HOME="$HOME_DIR"
Xvfb "$DISPLAY" -screen 0 1280x900x24 >/dev/null 2>&1 & XPID=$!
sleep 1
LOG="$HOME_DIR/QLMW Activity Log.rtf"

step() { echo "gui-smoke: $*" >&2; }
fail() { echo "gui-smoke: $*" >&2; exit 1; }

# Waits (up to a minute) for a visible window whose title matches and prints its id.
waitwin() {
  for _ in $(seq 120); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.5
  done
  return 1
}
master() { waitwin "^Quarsel Modwright"; }
# Answers the message box titled $1 with its default button.
press() { waitwin "$1" >/dev/null || fail "no window \"$1\""; sleep 1; xdotool key Return; }


# 1: one-time warning, then File > Exit > OK.
step "first start"
"$EXE" & PID=$!
press "^One Time Warning"
W=$(master) || fail "no master window"; sleep 4; step "master window $W"
# File menu, then its last entry "Exit QLMW 2.0" (the window sits at the
# top left corner: there is no window manager).
xdotool mousemove 20 8; sleep 0.7; xdotool click 1; sleep 1
xdotool mousemove 77 119; sleep 0.7; xdotool click 1
press "^Modwright"
wait $PID || true
grep -q "Successful QLMW shutdown:" "$LOG" || fail "no shutdown marker after an orderly exit"
grep -q "^\[QLMW 2.0\]" "$HOME_DIR/user.cfg" || fail "user.cfg not written"

# 2: reports the orderly shutdown; then killed.
step "second start"
"$EXE" & PID=$!
master >/dev/null || fail "no master window"; sleep 2
kill -9 $PID; wait $PID 2>/dev/null || true
grep -q "Last QLMW session shut down successfully" "$LOG" || fail "orderly shutdown not reported"

# 3: the killed session brings the bug alert.
step "third start"
"$EXE" & PID=$!
press "^Possible QLMW Bug Alert!"
master >/dev/null || fail "no master window"; sleep 2
kill -9 $PID; wait $PID 2>/dev/null || true
grep -q "possible bug alert" "$LOG" || fail "killed session not reported"
echo "gui-smoke: passed"
