#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT
# `cpack -G DEB` builds a package that lintian passes without errors or warnings, whose
# control data says what it needs, and whose unpacked programs run: weftplan answers,
# weftdensity starts (offscreen) and keeps running until the test ends it. Without
# dpkg-shlibdeps or file, cpack stops rather than write a package that depends on nothing.
# Usage: package.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
work=$(mktemp -d)
pid=
cleanup() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
deb=$work/out/weftdensity_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work/out")"

# Errors and warnings fail; what lintian says is shown, and docs/packaging.md lists the notes
# that stay.
lintian_status=0
lintian --info --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || lintian_status=$?
grep -v 'running with root privileges' "$work/lintian.log" || true
[ "$lintian_status" -eq 0 ] || fail "lintian reports errors or warnings (status $lintian_status)"

field() { dpkg-deb -f "$deb" "$1"; }
depends=$(field Depends) recommends=$(field Recommends)
grep -q 'libqt6widgets6' <<<"$depends" || fail "Depends lacks Qt: $depends"
grep -qF 'fonts-noto-cjk | fonts-wqy-microhei | fonts-wqy-zenhei' <<<"$depends" ||
  fail "Depends lacks a CJK font: $depends"
grep -q 'xdg-utils' <<<"$recommends" || fail "Recommends lacks xdg-utils"
# apt installs the first alternative where none is there: not a whole desktop's calculator.
calculators=$(tr ',' '\n' <<<"$recommends" | grep 'gnome-calculator') ||
  fail "Recommends lacks the calculators: $recommends"
first=$(sed 's/^ *//; s/ *|.*//' <<<"$calculators")
case "$first" in gnome-calculator | kcalc) fail "Recommends would install $first first" ;; esac
[ "$(field Version)" = "$version" ] || fail "package version $(field Version)"

root=$work/root
dpkg-deb -x "$deb" "$root"
for program in weftdensity weftplan weftplanner; do
  zcat "$root/usr/share/doc/weftdensity/changelog.gz" | grep -qw "$program" ||
    fail "the changelog does not name $program"
done
metainfo_homepage=$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' \
  "$root"/usr/share/metainfo/*.weftdensity.metainfo.xml)
[ "$(field Homepage)" = "$metainfo_homepage" ] && [[ "$metainfo_homepage" == https://* ]] ||
  fail "Homepage $(field Homepage), metainfo's $metainfo_homepage"

# A PATH with every program of /usr/bin but one of the two tools.
for tool in dpkg-shlibdeps file; do
  mkdir "$work/bin-$tool"
  for program in /usr/bin/*; do
    [ "${program##*/}" = "$tool" ] || ln -s "$program" "$work/bin-$tool/"
  done
  status=0
  PATH=$work/bin-$tool cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out-$tool" \
    >"$work/cpack-$tool.log" 2>&1 || status=$?
  [ "$status" -ne 0 ] || fail "cpack without $tool exited 0"
  grep -q "$tool not found: install the package" "$work/cpack-$tool.log" ||
    fail "cpack without $tool said: $(cat "$work/cpack-$tool.log")"
  ! compgen -G "$work/out-$tool/*.deb" >/dev/null || fail "cpack without $tool wrote a package"
done
[ "$("$root/usr/bin/weftplan" --version)" = "weftplan $version" ] || fail "weftplan --version"
answer=$("$root/usr/bin/weftplan" find 9) || fail "weftplan find 9 failed"
grep -qE '^ +1 +1 +41 +29 +9\.0 ' <<<"$answer" || fail "weftplan find 9 answered: $answer"

# The window: it starts, settles in its event loop (its processor time stops growing) and
# is still there when the test ends it.
mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen "$root/usr/bin/weftdensity" \
  >"$work/window.log" 2>&1 &
pid=$!
cpu() { awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null; }
last=-1 settled=0
for _ in $(seq 150); do
  kill -0 "$pid" 2>/dev/null || fail "weftdensity ended by itself: $(cat "$work/window.log")"
  now=$(cpu)
  if [ "$now" = "$last" ]; then settled=$((settled + 1)); else settled=0; fi
  [ "$settled" -lt 5 ] || break
  last=$now
  sleep 0.1
done
[ "$settled" -ge 5 ] || fail "weftdensity kept busy for 15 seconds"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 143 ] || fail "weftdensity ended with status $status rather than by the test"
# The offscreen platform's own notice about raising the window is no fault of ours.
! grep -v 'This plugin does not support raise()' "$work/window.log" ||
  fail "weftdensity wrote warnings"
echo "PASS: package"
