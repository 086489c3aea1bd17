#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT
# The project configures, generates and builds as another project's subdirectory, and
# its libraries link into the parent's program.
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
echo "PASS: builds as a subproject"
