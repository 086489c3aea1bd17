#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT
# Installs what is missing, builds a program and starts it: the calculator window, or with
# `scripts/run.sh weftplanner` the gear planner window.
set -euo pipefail
cd "$(dirname "$0")/.."

program=weftdensity folder=app
if [ "${1:-}" = weftplanner ]; then
  program=weftplanner folder=planner_app
  shift
fi

# Before anything is installed or built, so that this is all a machine without one shows.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "$program: no display to open the window on (set DISPLAY or WAYLAND_DISPLAY)" >&2
  exit 1
fi

scripts/deps.sh build
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DWEFT_BUILD_TESTS=OFF >/dev/null
cmake --build build-release --target "$program"
exec "build-release/$folder/$program" "$@"
