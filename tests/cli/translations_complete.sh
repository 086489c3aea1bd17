#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT
# Every message that weftplan's sources (its own and its reports') mark for translation is translated in each catalogue.
# Usage: translations_complete.sh SOURCE_DIR XGETTEXT_OPTION...
set -euo pipefail
cd "$1"
shift
template=$(mktemp --suffix=.pot)
trap 'rm -f "$template"' EXIT
xgettext "$@" -o "$template" cli/*.cpp report/*.cpp
for catalogue in po/*.po; do
  msgfmt --check -o /dev/null "$catalogue"
  # Untranslated and fuzzy entries count as missing.
  msgcmp "$catalogue" "$template"
  echo "PASS: $catalogue"
done
