#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT
#
# make_installer.sh [OPTIONS] STAGE_DIR VERSION OUT_EXE
#
# Builds the Windows setup program OUT_EXE with makensis from a staged folder (the zip's
# top folder: weftdensity.exe, weftplanner.exe, weftplan.exe and what they load). Every
# file in STAGE_DIR is installed, and the file list the installer keeps for its upgrade and
# removal is made from the same walk, so the two always agree.
#
# Options (the CMake build passes its own values; see installer.cmake):
#   --app-id ID            AppUserModelID of the calculator's shortcuts (WEFT_APP_ID)
#   --planner-app-id ID    the planner's (WEFT_PLANNER_APP_ID)
#   --publisher NAME       the Uninstall entry's publisher (MAKER_FULL_NAME)
#   --title NAME           the calculator's shortcut and entry name (PRODUCT_TITLE)
#   --planner-title NAME   the planner's shortcut name
#   --icon FILE            the setup program's icon (default: assets/calculator.ico)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(cd "$here/../.." && pwd)

die() { echo "make_installer.sh: $*" >&2; exit 2; }

app_id="" planner_app_id="" publisher="" title="" planner_title=""
icon="$source_dir/assets/calculator.ico"
while [ $# -gt 0 ]; do
  case "$1" in
    --app-id) app_id=${2?}; shift 2 ;;
    --planner-app-id) planner_app_id=${2?}; shift 2 ;;
    --publisher) publisher=${2?}; shift 2 ;;
    --title) title=${2?}; shift 2 ;;
    --planner-title) planner_title=${2?}; shift 2 ;;
    --icon) icon=${2?}; shift 2 ;;
    --) shift; break ;;
    -*) die "unknown option $1" ;;
    *) break ;;
  esac
done
[ $# -eq 3 ] || die "usage: make_installer.sh [OPTIONS] STAGE_DIR VERSION OUT_EXE"
stage=$1 version=$2 out=$3

# Every value lands in an NSIS string or a file name: refuse what would break either.
id_re='^[a-z_][a-z0-9_]*(\.[a-z_][a-z0-9_]*){2,}$'
for pair in "app-id:$app_id" "planner-app-id:$planner_app_id"; do
  [[ ${pair#*:} =~ $id_re ]] || die "--${pair%%:*} must be a reverse-DNS ID such as com.example.weftdensity"
done
for pair in "publisher:$publisher" "title:$title" "planner-title:$planner_title"; do
  value=${pair#*:}
  [ -n "$value" ] || die "--${pair%%:*} is missing"
  [[ $value != *[\"\\/:*?\<\>\|\`\$$'\n\r\t']* ]] || die "--${pair%%:*} holds a character a file name cannot: $value"
done
[[ $version =~ ^[0-9]+(\.[0-9]+){0,3}$ ]] || die "VERSION must be 1 to 4 dot-separated numbers: $version"
IFS=. read -r -a parts <<<"$version"
while [ ${#parts[@]} -lt 4 ]; do parts+=(0); done
for part in "${parts[@]}"; do [ "$part" -le 65535 ] || die "a part of VERSION is over 65535: $version"; done
vi_version=$(IFS=.; echo "${parts[*]}")

[ -d "$stage" ] || die "no staged folder $stage"
stage=$(cd "$stage" && pwd -P)
for exe in weftdensity.exe weftplanner.exe weftplan.exe; do
  [ -f "$stage/$exe" ] || die "$stage has no $exe"
done
[ -f "$icon" ] || die "no icon $icon"
[ -f "$source_dir/LICENSE" ] || die "no LICENSE in $source_dir"
command -v makensis >/dev/null || die "makensis not found (Debian package nsis)"
out=$(realpath -m "$out")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A path inside an NSIS string: "$" doubled; a double quote cannot be written at all.
nsis_path() {
  [[ $1 != *[\"\`$'\n']* ]] || die "a path holds a quote or line break: $1"
  printf '%s' "${1//\$/\$\$}"
}

# The one program folder entry on PATH: weftplan alone, not the folder's DLLs.
mkdir -p "$work/extra/bin"
printf '@"%%~dp0..\\weftplan.exe" %%*\r\n' >"$work/extra/bin/weftplan.cmd"

files_nsh="$work/files.nsh"
manifest="$work/manifest.txt"
: >"$files_nsh"
: >"$manifest"
name_re='^[A-Za-z0-9._+@ -]+(/[A-Za-z0-9._+@ -]+)*$'
add_tree() {
  local root=$1 dir rel file
  while IFS= read -r -d '' dir; do
    rel=${dir#"$root"}
    rel=${rel#/}
    if [ -n "$rel" ]; then
      [[ $rel =~ $name_re ]] || die "unexpected folder name in $root: $rel"
      printf 'SetOutPath "$INSTDIR\\%s"\n' "$(nsis_path "${rel//\//\\}")" >>"$files_nsh"
    else
      printf 'SetOutPath "$INSTDIR"\n' >>"$files_nsh"
    fi
    while IFS= read -r -d '' file; do
      rel=${file#"$root"/}
      [[ $rel =~ $name_re ]] || die "unexpected file name in $root: $rel"
      case "$rel" in uninstall.exe|install-manifest.txt) die "$root must not hold $rel" ;; esac
      printf 'File "%s"\n' "$(nsis_path "$file")" >>"$files_nsh"
      printf 'F %s\r\n' "${rel//\//\\}" >>"$manifest"
    done < <(find "$dir" -mindepth 1 -maxdepth 1 -type f -print0 | sort -z)
  done < <(find "$root" -type d -print0 | sort -z)
  if [ -n "$(find "$root" ! -type f ! -type d)" ]; then
    die "$root holds something neither file nor folder"
  fi
}
add_tree "$stage"
add_tree "$work/extra"
# Folders deepest first, so each is empty when its turn comes.
{ find "$stage" -mindepth 1 -type d -printf '%P\n'; echo bin; } | sort -u |
  awk -F/ '{ print NF "\t" $0 }' | sort -rn -k1,1 | cut -f2- |
  while IFS= read -r rel; do printf 'D %s\r\n' "${rel//\//\\}"; done >>"$manifest"
# UTF-16LE: the installer reads it back with FileReadUTF16LE.
iconv -f UTF-8 -t UTF-16LE "$manifest" >"$work/manifest.utf16"

# Written beside OUT_EXE under a name of its own, then moved into place: a failed build
# leaves no half-written setup program, and two builds never share a file.
mkdir -p "$(dirname "$out")"
partial=$(mktemp "$out.XXXXXX")
trap 'rm -rf "$work" "$partial"' EXIT

define() { printf '!define %s "%s"\n' "$1" "$2"; }
{
  define VERSION "$version"
  define VI_VERSION "$vi_version"
  define APP_ID "$app_id"
  define PLANNER_APP_ID "$planner_app_id"
  define PUBLISHER "$publisher"
  define TITLE "$title"
  define PLANNER_TITLE "$planner_title"
  define OUT_EXE "$(nsis_path "$partial")"
  define ICON "$(nsis_path "$icon")"
  define LICENSE_FILE "$(nsis_path "$source_dir/LICENSE")"
  define FILES_NSH "$(nsis_path "$files_nsh")"
  define MANIFEST_FILE "$(nsis_path "$work/manifest.utf16")"
} >"$work/settings.nsh"

makensis -V2 -WX -INPUTCHARSET UTF8 "-DWEFT_SETTINGS=$work/settings.nsh" "$here/weftdensity.nsi"
chmod 644 "$partial"
mv -f "$partial" "$out"
echo "Wrote $out"
