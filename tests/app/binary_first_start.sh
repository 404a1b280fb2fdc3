#!/usr/bin/env bash
# Starts the window program's own binary on a virtual X server, from a copy
# in a scratch program folder with a scratch home and TEMP, and checks what
# a first start puts on screen: the main window and the help window, and no
# message box. The screen is saved to OUTPUT.png when ImageMagick's import
# is there.
# Usage: binary_first_start.sh ZELMAR_BINARY OUTPUT.png
# Exits 77 (skipped) when xvfb-run or xwininfo is not installed.
set -euo pipefail
binary=$1
output=$2
for tool in xvfb-run xwininfo; do
  if ! command -v "$tool" > /dev/null; then
    echo "$tool not found: skipped"
    exit 77
  fi
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/program folder" "$scratch/home" "$scratch/temp"
cp "$binary" "$scratch/program folder/zelmar"
rm -f "$output"

export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" TEMP="$scratch/temp"
windows=$(xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  QT_QPA_PLATFORM=xcb "$1" & pid=$!
  for _ in $(seq 100); do
    xwininfo -root -tree | grep -q "\"Справка\"" && break
    sleep 0.1
  done
  sleep 0.5
  xwininfo -root -tree
  if command -v import > /dev/null; then import -window root "$2"; fi
  # Before the exit: the settings are written only there.
  if [ -e "$(dirname "$1")/Settings.ini" ]; then echo "settings written at the start"; fi
  kill "$pid"
  wait "$pid" || true
' _ "$scratch/program folder/zelmar" "$output")
echo "$windows"

grep -q '"Шифратор Зельмара v.1.4 ZUREV, 2012 г."' <<< "$windows"
grep -q '"Справка"' <<< "$windows"
# A message box carries the application title alone.
if grep -q '"Шифратор Зельмара v.1.4 ZUREV"' <<< "$windows"; then
  echo "a message box is open"
  exit 1
fi
# The program folder can be written, so the settings go there, and only at
# the exit, which SIGTERM makes a normal one.
if grep -q "settings written at the start" <<< "$windows"; then
  echo "settings written before the exit"
  exit 1
fi
test -e "$scratch/program folder/Settings.ini"
echo "first start: main window and help on screen"
