#!/usr/bin/env bash
# Installs the desktop files of the build (the "desktop" install component)
# into a scratch prefix and checks them as a desktop would use them: the
# desktop entry passes desktop-file-validate without a remark and opens a
# file (%f) of the type it declares; update-mime-database accepts the type's
# XML, which maps "*.zlm" in any letter case to that type, with a Russian
# and an English comment; update-desktop-database (when installed) lists the
# entry for the type; GIO (when installed) tells the type of .zlm files.
# Usage: desktop_files.sh BUILD_DIR
# Exits 77 (skipped) when desktop-file-validate or update-mime-database is
# missing.
set -euo pipefail
build=$1
for tool in desktop-file-validate update-mime-database; do
  if ! command -v "$tool" > /dev/null; then
    echo "$tool not found: skipped"
    exit 77
  fi
done
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
type=application/x-zelmar

cmake --install "$build" --prefix "$prefix" --component desktop
share="$prefix/share"
entry="$share/applications/zelmar.desktop"
test -f "$share/icons/hicolor/scalable/apps/zelmar.svg"
test -f "$share/mime/packages/zelmar.xml"

remarks=$(desktop-file-validate "$entry" 2>&1) || { echo "$remarks"; exit 1; }
if [ -n "$remarks" ]; then
  echo "$remarks"
  exit 1
fi
grep -qx "MimeType=$type;" "$entry"
grep -qx "Exec=zelmar %f" "$entry"

update-mime-database "$share/mime"
grep -qx "$type:\*.zlm" <(cut -d: -f2- "$share/mime/globs2")
definition="$share/mime/${type}.xml"
grep -q '<comment>Zelmar encoded file</comment>' "$definition"
grep -q '<comment xml:lang="ru">Файл, закодированный шифратором Зельмара</comment>' "$definition"

if command -v update-desktop-database > /dev/null; then
  update-desktop-database "$share/applications"
  grep -qx "$type=zelmar.desktop;" "$share/applications/mimeinfo.cache"
fi

if command -v gio > /dev/null; then
  files="$prefix/files"
  mkdir "$files"
  printf '1F8B00AA\r\n' > "$files/report.zlm"
  printf '\x00\x01binary|tail' > "$files/REPORT.ZLM"
  for file in "$files"/*; do
    found=$(GIO_USE_VFS=local XDG_DATA_HOME="$share" XDG_DATA_DIRS=/usr/share \
      gio info -a standard::content-type "$file" 2> /dev/null | sed -n 's/^ *standard::content-type: //p')
    if [ "$found" != "$type" ]; then
      echo "$file: $found"
      exit 1
    fi
  done
fi
echo "desktop entry and file type installed and accepted"
