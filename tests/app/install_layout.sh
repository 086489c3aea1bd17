#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT
# `cmake --install` puts the programs, their desktop entry, AppStream data, icons, man
# pages and completion where desktops, software centres, man and bash look, and all of it
# validates.
# Usage: install_layout.sh BUILD_DIR APP_ID VERSION ICON_SIZES...
set -euo pipefail
build=$1 id=$2 version=$3
shift 3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
cd "$prefix"
desktop=share/applications/$id.desktop metainfo=share/metainfo/$id.metainfo.xml
for file in bin/weftdensity bin/weftplan "$desktop" "$metainfo" \
            share/icons/hicolor/scalable/apps/$id.svg \
            share/man/man1/weftdensity.1.gz share/man/man1/weftplan.1.gz \
            share/bash-completion/completions/weftplan \
            share/doc/weftdensity/copyright share/doc/weftdensity/changelog.gz; do
  [ -f "$file" ] || fail "$file not installed"
done
for program in bin/weftdensity bin/weftplan; do
  [ -x "$program" ] || fail "$program not executable"
  ! readelf -d "$program" | grep -E 'RUNPATH|RPATH' || fail "$program carries a run path"
done

# Icons: every theme size at its own size; the SVG is one the theme can scale.
for size in "$@"; do
  icon=share/icons/hicolor/${size}x${size}/apps/$id.png
  [ "$(identify -format '%w %h' "$icon")" = "$size $size" ] || fail "$icon is not $size px"
done
grep -q '<svg' share/icons/hicolor/scalable/apps/$id.svg || fail "the scalable icon is no SVG"

# The desktop entry and the metainfo name the same ID, the program and the version.
desktop-file-validate "$desktop"
grep -qx 'Exec=weftdensity' "$desktop" || fail "desktop entry does not start weftdensity"
grep -qx "Icon=$id" "$desktop" || fail "desktop entry does not name the icon $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "metainfo does not launch $id.desktop"
for binary in weftdensity weftplan; do
  grep -q "<binary>$binary</binary>" "$metainfo" || fail "metainfo does not provide $binary"
done
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo's release is not $version"
[ "$(bin/weftplan --version)" = "weftplan $version" ] || fail "weftplan --version is not $version"
# Errors and warnings fail; an info (an ID under a test domain) may stay.
report=$(appstreamcli validate-tree --pedantic --no-net "$prefix" 2>&1) ||
  fail "appstreamcli validate-tree: $report"
! grep -E '^ *[EW]: ' <<<"$report" || fail "appstreamcli validate-tree warns"

# man renders both pages without a warning, each with its name and its commands.
for page in weftdensity weftplan; do
  text=$(MANWIDTH=80 man --warnings -l "share/man/man1/$page.1.gz" 2>"$prefix/man.err")
  [ ! -s "$prefix/man.err" ] || fail "man $page: $(cat "$prefix/man.err")"
  grep -q "^NAME" <<<"$text" && grep -q "$page - " <<<"$text" || fail "man $page has no NAME"
done
text=$(MANWIDTH=80 man -l share/man/man1/weftplan.1.gz)
for section in density chart find calibrate 'EXIT STATUS' EXAMPLES; do
  grep -q "^ *$section\$" <<<"$text" || fail "man weftplan has no section $section"
done
echo "PASS: install layout"
