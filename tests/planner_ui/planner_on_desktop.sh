#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT
# The built planner on a real X desktop (Xvfb, openbox) with a screen reader's view of it:
# driven by keyboard alone, from the target field it starts in to the copied table, with
# every answer read back over AT-SPI and compared with weftplan's.
# Usage: planner_on_desktop.sh PROGRAM WEFTPLAN SCALE SCREENSHOT
set -euo pipefail
program=$1 weftplan=$2 scale=$3 screenshot=$4
here=$(cd "$(dirname "$0")" && pwd)

# A session bus of its own for the accessibility bus, ended with the test.
if [ -z "${PLANNER_DESKTOP_BUS:-}" ]; then
  PLANNER_DESKTOP_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
export XSESSION_SCREEN="$((1280 * scale))x$((800 * scale))x24"
XSESSION_FAILURE_SHOT="$(dirname "$screenshot")/planner_on_desktop_scale$scale-failure.png"
source "$here/../e2e/xsession.sh"

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$xsession_dir/atspi.log" 2>&1 &
xsession_pids+=($!)
wait_for dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress ||
  fail "no accessibility bus"

probe() { /usr/bin/python3 "$here/atspi_probe.py" weftplanner "$@"; }
focused_on() { [ "$(probe focused)" = "$1" ]; }
# The answer a user hears: the table's rows without its header, blanks for tabs.
table_rows() { probe table 结果 | tail -n +2 | tr '\t' ' '; }
weftplan_rows() { "$weftplan" find "$@" | grep -E '^ *[0-9]' | sed 's/^ *//; s/  */ /g'; }
rows_are() { [ -n "$1" ] && [ "$(table_rows)" = "$1" ]; }

# A fresh user: no remembered inputs.
export XDG_CONFIG_HOME="$xsession_dir/config"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_SCALE_FACTOR="$scale" "$program" >"$xsession_dir/program.log" 2>&1 &
pid=$!
xsession_pids+=("$pid")
wait_for window_named 织带齿轮规划 || fail "no window titled 织带齿轮规划"
id=$(window_named 织带齿轮规划)

# The window manager hands the new window the focus; the target field has it.
wait_for focused_on 目标纬密 || fail "the target field has not the focus: '$(probe focused || true)'"

# 50 picks per inch, within 5 %, never below: typed, Enter from field to field, arrows in
# the lists.
xdotool type 50
wait_for sh -c "[ \"\$(/usr/bin/python3 '$here/atspi_probe.py' weftplanner text 目标纬密)\" = 50 ]" ||
  fail "target reads '$(probe text 目标纬密 || true)'"
# A list is named by its label and read by its choice (Qt on Linux): the unit list reads
# 纬/厘米 until Down makes it 纬/英寸.
xdotool key Return
wait_for focused_on 纬/厘米 || fail "Enter did not move to the unit: '$(probe focused || true)'"
xdotool key Down
wait_for focused_on 纬/英寸 || fail "Down did not choose 纬/英寸: '$(probe focused || true)'"
xdotool key Return
wait_for focused_on "公差 %" || fail "Enter did not move to the tolerance"
xdotool key ctrl+a
xdotool type 5
xdotool key Return
wait_for focused_on 任意 || fail "Enter did not move to the side"
xdotool key Down
wait_for focused_on 不低于 || fail "Down did not choose 不低于"

expected=$(weftplan_rows 50 --unit inch --tolerance 5 --side above)
[ -n "$expected" ] || fail "weftplan found nothing"
wait_for rows_are "$expected" ||
  fail "the table is not weftplan's answer:
$(table_rows || true)
--- weftplan:
$expected"

# Alt+R, the table's label's key, goes to the table; Ctrl+C copies it whole.
xdotool key alt+r
wait_for focused_on 结果 || fail "Alt+R did not reach the table: '$(probe focused || true)'"
xdotool key ctrl+c
copied() { xclip -o -selection clipboard 2>/dev/null | tail -n +2 | tr '\t' ' '; }
wait_for sh -c "[ -n \"\$(xclip -o -selection clipboard 2>/dev/null)\" ]" || fail "nothing copied"
[ "$(copied)" = "$expected" ] || fail "the copy is not the table: $(copied)"
xclip -o -selection clipboard | head -n 1 | grep -q $'^名次\t方式\tA\tB\t纬/厘米\t纬/英寸\t误差 纬/英寸\t误差 %$' ||
  fail "copied header: $(xclip -o -selection clipboard | head -n 1)"

# The screenshot, frame and all, once the last answer is painted.
sleep 0.5
read -r left right top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
info=$(xwininfo -id "$id")
x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
w=$(awk '/^ *Width:/ {print $NF}' <<<"$info")
h=$(awk '/^ *Height:/ {print $NF}' <<<"$info")
import -window root -crop "$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))" \
  +repage "$screenshot"

# Ctrl+Q ends the program, which keeps what was typed for the next run.
xdotool key ctrl+q
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "still running 10 s after Ctrl+Q"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$xsession_dir/program.log")"
ini="$XDG_CONFIG_HOME/weftdensity/weftplanner.ini"
grep -qx 'target=50' "$ini" && grep -qx 'tolerance=5' "$ini" && grep -qx 'unit=inch' "$ini" ||
  fail "inputs not kept: $(cat "$ini" 2>/dev/null)"
echo "PASS: planner on a real desktop at scale $scale"
