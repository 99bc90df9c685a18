#!/usr/bin/env bash
# The real voxa program under Xvfb, driven by xdotool keystrokes only: a new client takes the
# whole onscreen test from the main menu and lands in the client file.
# Usage: xdotool_onscreen.sh PROGRAM_DIR SOURCE_DIR
set -euo pipefail
program_src=$1
source_dir=$2

work=$(mktemp -d)
xvfb_pid=""
voxa_pid=""
cleanup() {
  [ -n "$voxa_pid" ] && kill "$voxa_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -n "${DISPLAY:-}" ] && import -window root "$work/failure.png" 2>/dev/null && cp "$work/failure.png" /tmp/xdotool_onscreen_failure.png
  exit 1
}

# A program folder of our own (the executable finds its data beside itself) and a data folder
# holding the demo clients.
mkdir -p "$work/prog" "$work/data" "$work/run"
chmod 700 "$work/run"
cp "$program_src/voxa" "$program_src/VOXA_32.MDB" "$program_src"/*.txt "$program_src"/*.TXT "$work/prog/"
cp "$source_dir/data/demo/DATA401.VOX" "$work/data/"
printf '[Path]\r\nFilePath=%s\r\n' "$work/data" >"$work/prog/VOXA.ini"
before=$(stat -c %s "$work/data/DATA401.VOX")

# A display of our own, whichever number is free.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 10 display_number <&3 || fail "Xvfb did not start"
export DISPLAY=":$display_number"
# No sound server: the test runs silently. A temporary folder of its own keeps this program's
# single-instance socket apart from any other VOXA started meanwhile.
mkdir -p "$work/tmp"
export XDG_RUNTIME_DIR="$work/run" PULSE_SERVER="unix:$work/run/none" TMPDIR="$work/tmp"
unset QT_QPA_PLATFORM

"$work/prog/voxa" >"$work/voxa.log" 2>&1 &
voxa_pid=$!

focused_name() { xdotool getwindowfocus getwindowname 2>/dev/null || true; }
# Waits until the window with the keyboard focus carries this title.
wait_for() {
  for _ in $(seq 300); do
    [ "$(focused_name)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "expected the window '$1', focus is on '$(focused_name)'"
}
key() { xdotool key --delay 15 "$@"; }

for _ in $(seq 600); do
  window=$(xdotool search --onlyvisible --name '^VOXA$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "the main window did not show"
# No window manager gives the first window the keyboard.
xdotool windowfocus "$window"
wait_for VOXA

key Return  # Add New Client, which has the focus at start
wait_for "Entry Method"
key Return  # Administer Test to Client
wait_for "Client Information"
for field in "Casey Xvfb" 1 15 2 04152011 3 4; do
  xdotool type --delay 15 "$field"
  key Return
done
key Return
wait_for "Select Presentation Language"
key Return  # English
# This program folder has no voice files: the offer to make them is declined, the test is silent.
wait_for "Install Voice Files"
key Escape
wait_for "Presentation Note"
key Return
wait_for "Question Presentation"
key Return Return  # the introduction, the section 1 instructions
for _ in $(seq 97); do key Down Return; done  # "True" or "Yes" for items 1 to 97
wait_for "Presentation Note"
key Return
wait_for "Question Presentation"
key Return  # the section 2 instructions
for _ in $(seq 98 105); do key Down Down Down Return; done  # the third choice for items 98 to 105
wait_for "Presentation Note"
key Return
wait_for "Secret Code"
xdotool type v
key Return Return  # the code, then OK
# The right code closes the prompt and the main menu is back.
for _ in $(seq 100); do
  xdotool search --onlyvisible --name '^Secret Code$' >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --name '^Secret Code$' >/dev/null 2>&1 && fail "the secret code was not taken"

after=$(stat -c %s "$work/data/DATA401.VOX")
[ "$after" -eq $((before + 168)) ] || fail "the client file grew from $before to $after bytes"
record=$(tail -c 168 "$work/data/DATA401.VOX")
name=${record:0:25}
responses=${record:61:105}
expected="$(printf '1%.0s' $(seq 97))$(printf '3%.0s' $(seq 8))"
[ "${name%% *}" = "Casey" ] || fail "the new record's name is '$name'"
[ "$responses" = "$expected" ] || fail "the new record's answers are '$responses'"
kill -0 "$voxa_pid" 2>/dev/null || fail "voxa ended"
echo "The new client took the whole test under X and was written to the client file."
