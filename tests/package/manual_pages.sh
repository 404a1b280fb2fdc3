#!/usr/bin/env bash
# Formats each built manual page with groff as man(1) does (UTF-8 input
# through preconv, the man macros, every warning on) and fails on any
# warning or error; then checks that man(1) itself renders each page with
# its name and the sections a reader looks for.
# Usage: manual_pages.sh MAN_DIR
# Exits 77 (skipped) when groff or man is missing.
set -euo pipefail
dir=$1
for tool in groff man; do
  if ! command -v "$tool" > /dev/null; then
    echo "$tool not found: skipped"
    exit 77
  fi
done
export LC_ALL=C.UTF-8 MANWIDTH=80

pages=("$dir"/*.1)
if ((${#pages[@]} == 0)) || [ ! -f "${pages[0]}" ]; then
  echo "no manual pages in $dir"
  exit 1
fi
for page in "${pages[@]}"; do
  warnings=$(groff -k -man -Tutf8 -ww -z "$page" 2>&1) || { echo "$warnings"; exit 1; }
  if [ -n "$warnings" ]; then
    echo "$page:"
    echo "$warnings"
    exit 1
  fi
  name=$(basename "$page" .1)
  text=$(man -l "$page" 2> /dev/null)
  for heading in ИМЯ СИНТАКСИС ОПИСАНИЕ ФАЙЛЫ ОКРУЖЕНИЕ "СМ. ТАКЖЕ"; do
    if ! grep -qx "$heading" <<< "$text"; then
      echo "$page: no section $heading"
      exit 1
    fi
  done
  grep -q "^ *$name - " <<< "$text" || { echo "$page: no name line"; exit 1; }
  if grep -q '@[A-Z_]*@' "$page"; then
    echo "$page: a placeholder was not replaced"
    exit 1
  fi
done

cli=$(man -l "$dir/zelmar-cli.1" 2> /dev/null)
for option in --method --password-file --password-fd --method-name --overwrite --verify \
  --keep-on-failure --help --version; do
  grep -q -- "^ *$option" <<< "$cli" || { echo "zelmar-cli.1: $option not described"; exit 1; }
done
grep -qx "КОД ВЫХОДА" <<< "$cli"
echo "manual pages format without warnings"
