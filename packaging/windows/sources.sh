#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT
# Sourced by the Windows build: fetches a Debian source package of the archive this machine uses.
# The deb-src entry is derived from the machine's own bookworm entry, so no archive is named here.

weft_src_list=/etc/apt/sources.list.d/weftdensity-src.sources

weft_ensure_deb_src() {
  if apt-get source --print-uris qt6-base >/dev/null 2>&1; then return 0; fi
  local entry=""
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    entry=$(awk 'BEGIN { RS = ""; ORS = "\n" }
      /Types:[^\n]*deb/ && /Suites:[^\n]*bookworm([ \n]|$)/ && !/security/ {
        sub(/Types:[^\n]*/, "Types: deb-src"); sub(/Suites:[^\n]*/, "Suites: bookworm")
        sub(/Components:[^\n]*/, "Components: main"); print; exit }' /etc/apt/sources.list.d/debian.sources)
  fi
  if [ -z "$entry" ] && [ -f /etc/apt/sources.list ]; then
    entry=$(awk '$1 == "deb" && $3 == "bookworm" { uri = $2; if (uri ~ /^\[/) uri = $3
      print "Types: deb-src\nURIs: " $2 "\nSuites: bookworm\nComponents: main"; exit }' /etc/apt/sources.list)
  fi
  if [ -z "$entry" ]; then
    echo "windows: no bookworm entry in the apt sources to derive a deb-src entry from" >&2
    return 1
  fi
  printf '%s\n' "$entry" >"$weft_src_list"
  apt-get -o DPkg::Lock::Timeout=600 update -qq
}

# weft_fetch_source PACKAGE DIR: unpacks PACKAGE's Debian source into DIR (kept as a cache).
weft_fetch_source() {
  local package=$1 dir=$2
  [ -f "$dir/.complete" ] && return 0
  weft_ensure_deb_src
  rm -rf "$dir" && mkdir -p "$dir"
  (cd "$dir" && apt-get source -qq --download-only "$package" >/dev/null \
    && dpkg-source --no-check -x ./*.dsc src >/dev/null) || return 1
  touch "$dir/.complete"
}
