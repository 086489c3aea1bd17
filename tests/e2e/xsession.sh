# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT

# Sourced by the desktop tests: a private X server with a real window manager.
# Sets DISPLAY; everything it started ends with the test.

xsession_dir=$(mktemp -d)
xsession_pids=()

xsession_cleanup() {
  for pid in "${xsession_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$xsession_dir"
}
trap xsession_cleanup EXIT

# On failure: what every program started here wrote, and the screen, saved as
# $XSESSION_FAILURE_SHOT where the test names one.
fail() {
  echo "FAIL: $*" >&2
  for log in "$xsession_dir"/*.log; do
    [ -s "$log" ] && printf -- '--- %s ---\n%s\n' "$(basename "$log" .log)" "$(cat "$log")" >&2
  done
  if [ -n "${XSESSION_FAILURE_SHOT:-}" ] && [ -n "${DISPLAY:-}" ]; then
    import -window root "$XSESSION_FAILURE_SHOT" 2>/dev/null && echo "screenshot: $XSESSION_FAILURE_SHOT" >&2
  fi
  exit 1
}

# Polls a command for up to 15 seconds.
wait_for() {
  local tries=150
  until "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

# -displayfd hands back a free display number, so parallel tests never collide.
# -noreset: a server resetting as its last client leaves drops those connecting.
Xvfb -displayfd 3 -screen 0 "${XSESSION_SCREEN:-1280x800x24}" -nolisten tcp -noreset \
  3>"$xsession_dir/display" \
  >"$xsession_dir/xvfb.log" 2>&1 &
xsession_pids+=($!)
wait_for test -s "$xsession_dir/display" || fail "Xvfb did not start: $(cat "$xsession_dir/xvfb.log")"
export DISPLAY=":$(cat "$xsession_dir/display")"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

openbox --sm-disable >"$xsession_dir/openbox.log" 2>&1 &
xsession_pids+=($!)
wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
  fail "openbox did not start"

# The id of the first mapped window whose title is exactly $1.
window_named() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}
