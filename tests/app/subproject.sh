#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT
# The project configures, generates and builds as another project's subdirectory, and
# its libraries link into the parent's program; it also configures under a parent that
# found Qt itself.
# Usage: subproject.sh SOURCE_DIR
set -euo pipefail
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
here=$(cd "$(dirname "$0")" && pwd)
cmake -S "$here/subproject" -B "$build" -G Ninja -DWEFT_SOURCE_DIR="$1" >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log" >&2; exit 1; }
cmake --build "$build" --target parent_uses_core weftdensity weftplan weftplanner >"$build/build.log" 2>&1 ||
  { tail -30 "$build/build.log" >&2; exit 1; }
"$build/parent_uses_core"
# A parent that found Qt itself: the configuration must not touch the parent's Qt targets.
cmake -S "$here/subproject" -B "$build/qt-first" -G Ninja -DWEFT_SOURCE_DIR="$1" \
  -DWEFT_PARENT_FINDS_QT=ON >"$build/configure-qt-first.log" 2>&1 ||
  { cat "$build/configure-qt-first.log" >&2; exit 1; }
echo "PASS: builds as a subproject, and configures under a parent that found Qt first"
