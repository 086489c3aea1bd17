#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the three programs with Debian's own hardening flags, as
# a distribution builds, and packages them as a .deb, whose path it prints last. The build
# goes to build-deb/, or to --build-dir=DIR (given first). Other arguments, CMake options
# (-DWEFT_APP_ID=..., the maker settings), go to the build.
set -euo pipefail
build=build-deb
if [[ ${1-} == --build-dir=?* ]]; then
  # Named from where the caller stands, before the change to the project's folder.
  build=$(realpath -m -- "${1#--build-dir=}")
  shift
fi
cd "$(dirname "$0")/.."

scripts/deps.sh package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DWEFT_BUILD_TESTS=OFF -DWEFT_BUILD_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" "$@" >/dev/null
cmake --build "$build"
(cd "$build" && cpack -G DEB >/dev/null)
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
deb=$build/weftdensity_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "package.sh: cpack wrote no $deb" >&2; exit 1; }
echo "$deb"
