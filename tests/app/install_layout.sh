#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT
# `cmake --install` puts the program, its desktop entry and its icon where desktops look.
# Usage: install_layout.sh BUILD_DIR
set -euo pipefail
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$1" --prefix "$prefix" >/dev/null
for file in bin/weftdensity bin/weftplan bin/weftplanner share/applications/weftdensity.desktop \
            share/icons/hicolor/32x32/apps/weftdensity.png; do
  [ -f "$prefix/$file" ] || { echo "FAIL: $file not installed" >&2; exit 1; }
done
[ -x "$prefix/bin/weftdensity" ] || { echo "FAIL: program not executable" >&2; exit 1; }
desktop-file-validate "$prefix/share/applications/weftdensity.desktop"
grep -qx 'Exec=weftdensity' "$prefix/share/applications/weftdensity.desktop"
grep -qx 'Icon=weftdensity' "$prefix/share/applications/weftdensity.desktop"
identify -format '%w %h\n' "$prefix/share/icons/hicolor/32x32/apps/weftdensity.png" | grep -qx '32 32'
echo "PASS: install layout"
