#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT
# Start-up cost of the window against a floor of Qt alone: a bare main window of the same
# size with a menu bar and one label showing the same Chinese text, in the same style, text
# size and font family (named to it: the family fontconfig gives for Simplified Chinese). Both
# are built in Release and quit at their first painted frame (offscreen). Prints the
# instruction counts (callgrind), wall times (hyperfine, median) and peak memory (maximum
# resident set, median of several runs), with the window's ratio to the floor; exits 1
# when the instruction or memory ratio misses its target.
set -euo pipefail
cd "$(dirname "$0")/.."

max_instruction_ratio=1.10
max_memory_ratio=1.10
memory_runs=7

scripts/deps.sh bench
build=build-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWEFT_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target weft_startup_window weft_startup_floor >/dev/null
window=$build/bench/startup/weft_startup_window
floor=$build/bench/startup/weft_startup_floor
family=$(fc-match -f '%{family[0]}' 'sans-serif:lang=zh-cn')
floor_command=("$floor" --family "$family")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The same conditions for both, whatever desktop this runs on.
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_FONT_DPI

instructions() {
  local out=$work/callgrind.$(basename "$1")
  valgrind --tool=callgrind --callgrind-out-file="$out" "$@" >/dev/null 2>&1 \
    || { echo "startup.sh: $1 failed under callgrind" >&2; exit 1; }
  awk '/^summary:/ { print $2 }' "$out"
}

peak_kib() {
  for _ in $(seq "$memory_runs"); do
    /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1
  done | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

window_ir=$(instructions "$window")
floor_ir=$(instructions "${floor_command[@]}")
window_kib=$(peak_kib "$window")
floor_kib=$(peak_kib "${floor_command[@]}")
hyperfine -N --warmup 10 --min-runs 60 --style none --export-csv "$work/times.csv" \
  "$window" "$floor --family '$family'" >/dev/null
# Columns: command, mean, stddev, median, ... (seconds); rows in the order given.
read -r window_s floor_s < <(awk -F, 'NR > 1 { printf "%s ", $4 } END { print "" }' "$work/times.csv")

awk -v wi="$window_ir" -v fi="$floor_ir" -v ws="$window_s" -v fs="$floor_s" \
    -v wm="$window_kib" -v fm="$floor_kib" -v ti="$max_instruction_ratio" \
    -v tm="$max_memory_ratio" '
  function verdict(ratio, target) { return ratio <= target ? "met" : "MISSED" }
  BEGIN {
    ri = wi / fi; rs = ws / fs; rm = wm / fm
    print "Start-up to the first painted frame, offscreen, Release build"
    printf "%-14s %12s %12s %7s   %s\n", "", "window", "floor", "ratio", "target"
    printf "%-14s %10.1f M %10.1f M %7.3f   <= %.2f %s\n", "instructions", wi / 1e6, fi / 1e6, ri, ti, verdict(ri, ti)
    printf "%-14s %9.1f ms %9.1f ms %7.3f\n", "wall time", ws * 1e3, fs * 1e3, rs
    printf "%-14s %9.1f MB %9.1f MB %7.3f   <= %.2f %s\n", "peak memory", wm / 1024, fm / 1024, rm, tm, verdict(rm, tm)
    exit !(ri <= ti && rm <= tm)
  }'
