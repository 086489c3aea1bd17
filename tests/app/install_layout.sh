#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT
# `cmake --install` puts the programs, their desktop entry, AppStream data, icons, man
# pages, completion and weftplan's catalogues where desktops, software centres, man, bash
# and the installed weftplan look, and all of it validates.
# Usage: install_layout.sh BUILD_DIR APP_ID PLANNER_APP_ID VERSION ICON_SIZES...
set -euo pipefail
build=$1 id=$2 planner_id=$3 version=$4
shift 4
sizes=("$@")
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
cd "$prefix"
programs=(weftdensity weftplan weftplanner)
for file in share/bash-completion/completions/weftplan \
            share/doc/weftdensity/copyright share/doc/weftdensity/changelog.gz; do
  [ -f "$file" ] || fail "$file not installed"
done
for program in "${programs[@]}"; do
  [ -x "bin/$program" ] || fail "bin/$program not installed or not executable"
  ! readelf -d "bin/$program" | grep -E 'RUNPATH|RPATH' || fail "$program carries a run path"
done

# One window program: its desktop entry, metainfo and icons all carry its ID.
# Usage: check_window_program ID PROGRAM PROVIDED_BINARY...
check_window_program() {
  local id=$1 program=$2
  shift 2
  local desktop=share/applications/$id.desktop metainfo=share/metainfo/$id.metainfo.xml
  [ -f "$desktop" ] && [ -f "$metainfo" ] || fail "$program: no desktop entry or metainfo $id"
  # Every theme size at its own size; the SVG is one the theme can scale.
  for size in "${sizes[@]}"; do
    local icon=share/icons/hicolor/${size}x${size}/apps/$id.png
    [ "$(identify -format '%w %h' "$icon")" = "$size $size" ] || fail "$icon is not $size px"
  done
  grep -q '<svg' "share/icons/hicolor/scalable/apps/$id.svg" || fail "$id: the scalable icon is no SVG"
  desktop-file-validate "$desktop"
  grep -qx "Exec=$program" "$desktop" || fail "$desktop does not start $program"
  grep -qx "Icon=$id" "$desktop" || fail "$desktop does not name the icon $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "$metainfo does not launch $id.desktop"
  for binary in "$@"; do
    grep -q "<binary>$binary</binary>" "$metainfo" || fail "$metainfo does not provide $binary"
  done
  grep -q "<release version=\"$version\"" "$metainfo" || fail "$metainfo's release is not $version"
}
check_window_program "$id" weftdensity weftdensity weftplan
check_window_program "$planner_id" weftplanner weftplanner
[ "$(bin/weftplan --version)" = "weftplan $version" ] || fail "weftplan --version is not $version"
# The installed weftplan finds its catalogue under share/locale.
[ -f share/locale/zh_CN/LC_MESSAGES/weftplan.mo ] || fail "catalogue not installed"
header=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=zh_CN.UTF-8 \
  bin/weftplan density --mode 1 -a 24 -b 44 | head -n 1)
[ "$header" = "方式   A   B  纬/厘米  纬/英寸" ] || fail "the installed weftplan's header '$header'"
# Errors and warnings fail; an info (an ID under a test domain) may stay.
report=$(appstreamcli validate-tree --pedantic --no-net "$prefix" 2>&1) ||
  fail "appstreamcli validate-tree: $report"
! grep -E '^ *[EW]: ' <<<"$report" || fail "appstreamcli validate-tree warns"

# man renders every page without a warning, each with its name; weftplan's with its commands.
# The pages hold Chinese captions, which man formats for a UTF-8 terminal only: C.UTF-8,
# which every Debian has, whatever locale the test command was started in.
man() { env LC_ALL=C.UTF-8 MANWIDTH=80 man "$@"; }
for page in "${programs[@]}"; do
  text=$(man --warnings -l "share/man/man1/$page.1.gz" 2>"$prefix/man.err")
  [ ! -s "$prefix/man.err" ] || fail "man $page: $(cat "$prefix/man.err")"
  grep -q "^NAME" <<<"$text" && grep -q "$page - " <<<"$text" || fail "man $page has no NAME"
done
text=$(man -l share/man/man1/weftplan.1.gz)
for section in density chart find calibrate 'EXIT STATUS' EXAMPLES; do
  grep -q "^ *$section\$" <<<"$text" || fail "man weftplan has no section $section"
done
echo "PASS: install layout"
