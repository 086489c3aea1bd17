#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT
# `cmake --install` puts the catalogue under share/locale, where the installed program finds it.
# Usage: installed_in_chinese.sh BUILD_DIR
set -euo pipefail
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$1" --prefix "$prefix" >/dev/null
[ -f "$prefix/share/locale/zh_CN/LC_MESSAGES/weftplan.mo" ] || { echo "FAIL: catalogue not installed" >&2; exit 1; }
header=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=zh_CN.UTF-8 \
  "$prefix/bin/weftplan" density --mode 1 -a 24 -b 44 | head -n 1)
[ "$header" = "方式   A   B  纬/厘米  纬/英寸" ] || { echo "FAIL: header '$header'" >&2; exit 1; }
echo "PASS: the installed weftplan speaks Chinese"
