#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT
# The built program's menus on a real X desktop, through the real launcher: a web page,
# a training page, the mail message and the calculator, chosen with mouse and keyboard,
# reach stub programs on PATH with exactly these arguments.
# Usage: menus_on_desktop.sh PROGRAM CAPTION HOME_PAGE TRAINING_PAGE MAIL_ADDRESS
set -euo pipefail
program=$1 caption=$2 home=$3 training=$4 mail=$5
source "$(dirname "$0")/xsession.sh"

stubs="$xsession_dir/bin" log="$xsession_dir/log"
mkdir -p "$stubs" "$log"
for name in xdg-open gnome-calculator; do
  cat >"$stubs/$name" <<'STUB'
#!/bin/sh
# Records its name and arguments, one a line, in a file of its own.
out="$STUB_LOG/$(/usr/bin/basename "$0").$$"
{ /usr/bin/basename "$0"; for a in "$@"; do printf '%s\n' "$a"; done; } >"$out.tmp"
/bin/mv "$out.tmp" "$out"
STUB
  chmod +x "$stubs/$name"
done

STUB_LOG=$log PATH="$stubs:$PATH" "$program" >"$xsession_dir/program.log" 2>&1 &
xsession_pids+=($!)
wait_for window_named "$caption" || fail "no window titled '$caption'"
id=$(window_named "$caption")
xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
sleep 0.3

client_x=$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {print $NF}')
client_y=$(xwininfo -id "$id" | awk '/Absolute upper-left Y/ {print $NF}')

# Opens the first menu, "帮助", with the mouse, then walks with the keys given.
through_menus() {
  xdotool mousemove $((client_x + 18)) $((client_y + 10)) click 1
  sleep 0.3
  xdotool key --delay 80 "$@"
}

# Waits for exactly one more launch and prints what it received.
launches=0
next_launch() {
  launches=$((launches + 1))
  wait_for sh -c "[ \$(ls '$log' | grep -vc '\\.tmp\$') -ge $launches ]" ||
    fail "launch $launches never came: $(cat "$xsession_dir/program.log")"
  # shellcheck disable=SC2012
  cat "$log/$(ls -t "$log" | grep -v '\.tmp$' | head -n 1)"
}

expect_launch() {
  local got
  got=$(next_launch)
  [ "$got" = "$(printf '%s\n' "$@")" ] || fail "launched: $(tr '\n' ' ' <<<"$got"), wanted: $*"
}

# 联系 → 官方网站
through_menus Right Return
expect_launch xdg-open "$home"
# 联系 → 我要留言 (past the messaging entry, which does nothing)
through_menus Right Down Down Return
expect_launch xdg-open "mailto:$mail"
# 计算器 → 打开计算器
through_menus Right Right Return
expect_launch gnome-calculator
# 帮助 → Korvel → 织带培训项目 → its fourth course
through_menus Down Down Right Down Right Down Down Down Return
expect_launch xdg-open "$training"

sleep 0.5
[ "$(ls "$log" | wc -l)" -eq 4 ] || fail "more launches than chosen: $(ls "$log")"
echo "PASS: menus on a real desktop"
