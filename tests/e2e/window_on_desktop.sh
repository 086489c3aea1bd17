#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT
# The built program on a real X desktop: placement, size hints, window-manager actions,
# taskbar, and the exit question for a close request from outside.
# Usage: window_on_desktop.sh PROGRAM CAPTION [SCREENSHOT]
set -euo pipefail
program=$1 caption=$2 screenshot=${3:-}
source "$(dirname "$0")/xsession.sh"

"$program" >"$xsession_dir/program.log" 2>&1 &
pid=$!
xsession_pids+=("$pid")
wait_for window_named "$caption" || fail "no window titled '$caption'"
id=$(window_named "$caption")
wait_for sh -c "xprop -id $id _NET_FRAME_EXTENTS | grep -q '='"
sleep 0.5  # let the first paint land before looking

# Centred: the frame's centre within two pixels of the screen's centre.
read -r left right top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
info=$(xwininfo -id "$id")
X=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
Y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
WIDTH=$(awk '/^ *Width:/ {print $NF}' <<<"$info")
HEIGHT=$(awk '/^ *Height:/ {print $NF}' <<<"$info")
frame_x=$((X - left)) frame_y=$((Y - top))
frame_w=$((WIDTH + left + right)) frame_h=$((HEIGHT + top + bottom))
dx=$((frame_x + frame_w / 2 - 640)) dy=$((frame_y + frame_h / 2 - 400))
[ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] ||
  fail "not centred: frame ${frame_w}x${frame_h}+${frame_x}+${frame_y}"

# Fixed size: minimum and maximum size hints equal the window's size.
hints=$(xprop -id "$id" WM_NORMAL_HINTS)
grep -q "minimum size: ${WIDTH} by ${HEIGHT}" <<<"$hints" || fail "minimum size: $hints"
grep -q "maximum size: ${WIDTH} by ${HEIGHT}" <<<"$hints" || fail "maximum size: $hints"
[ "$WIDTH" -eq 536 ] || fail "client width $WIDTH"

# The window manager offers neither maximize nor resize (nor minimize).
actions=$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS)
grep -q _NET_WM_ACTION_CLOSE <<<"$actions" || fail "no close action: $actions"
for action in MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE FULLSCREEN; do
  ! grep -q "_NET_WM_ACTION_$action" <<<"$actions" || fail "offers $action: $actions"
done

# Off the taskbar.
state=$(xprop -id "$id" _NET_WM_STATE)
grep -q _NET_WM_STATE_SKIP_TASKBAR <<<"$state" || fail "on the taskbar: $state"
xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_UTILITY ||
  fail "not a utility window"

# A calculation by keyboard, as a user without a mouse does it: 24 for A, 44 for B, then
# Tab over the hidden holders to the first button.
xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
xdotool key Down Tab Down Down Down Down Down Down Down Down Tab Tab Tab space
sleep 0.3

if [ -n "$screenshot" ]; then
  import -window root -crop "${frame_w}x${frame_h}+${frame_x}+${frame_y}" +repage "$screenshot"
fi

# Presses a key in the exit question as a user would: the box is focused, the key typed.
answer_question() {
  xdotool windowactivate --sync "$(window_named "Korvel提醒")" >/dev/null 2>&1 || true
  xdotool key "$1"
}

# A close request from outside asks; Escape answers No and the program goes on.
wmctrl -c "$caption"
wait_for window_named "Korvel提醒" || fail "no exit question after a close request"
answer_question Escape
wait_for sh -c "! xdotool search --onlyvisible --name '^Korvel提醒\$'" || fail "question stayed"
sleep 0.3
kill -0 "$pid" 2>/dev/null || fail "the program ended on No"
[ -n "$(window_named "$caption")" ] || fail "the window went away on No"

# Asked again; Enter takes the default, Yes, and the program ends with status 0.
wmctrl -c "$caption"
wait_for window_named "Korvel提醒" || fail "no exit question the second time"
answer_question Return
status=0
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "still running 10 s after Yes"
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$xsession_dir/program.log")"
echo "PASS: window on a real desktop"
