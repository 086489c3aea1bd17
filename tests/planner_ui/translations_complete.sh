#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT
# Every text the planner window's sources mark for translation is translated in each .ts
# file, and no translation is left whose text the sources no longer have.
# Usage: translations_complete.sh LUPDATE TS_FILE... -- SOURCE...
set -euo pipefail
lupdate=$1
shift
catalogues=()
while [[ $1 != -- ]]; do
  catalogues+=("$1")
  shift
done
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for catalogue in "${catalogues[@]}"; do
  copy=$work/$(basename "$catalogue")
  cp "$catalogue" "$copy"
  # lupdate marks a new text unfinished and a text the sources lost vanished.
  "$lupdate" -silent -locations none -source-language zh_CN "$@" -ts "$copy"
  if grep -n -B2 'type="\(unfinished\|vanished\|obsolete\)"' "$copy"; then
    echo "FAIL: $catalogue lacks the translations above or keeps vanished ones" >&2
    status=1
  elif ! cmp -s "$catalogue" "$copy"; then
    diff "$catalogue" "$copy" >&2 || true
    echo "FAIL: $catalogue is not as lupdate writes it" >&2
    status=1
  else
    echo "PASS: $catalogue"
  fi
done
exit "$status"
