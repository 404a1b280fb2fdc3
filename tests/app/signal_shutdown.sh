#!/usr/bin/env bash
# SIGTERM and SIGHUP shut the window program down cleanly. The program's own
# binary runs on a virtual X server with a window manager (Openbox):
# - idle: SIGTERM closes the window at once;
# - with a box of the start-up open (a value missing in the settings):
#   SIGTERM closes the box and then the window;
# - with the password box open: SIGHUP closes the box and the window;
# - during a combined decoding of a large file (started with the mouse, the
#   password typed with xdotool): SIGTERM once the work has begun to fill
#   its file in TEMP; the job is cancelled and the window closes after it.
# Each time the program must exit with 0 by itself, having saved its
# settings, and leave TEMP and the destination folder as they were.
# Usage: signal_shutdown.sh ZELMAR_BINARY ZELMAR_CLI_BINARY OUTPUT_DIR
# Exits 77 (skipped) when Xvfb, Openbox, xdotool or xwininfo is missing.
set -euo pipefail
binary=$1
cli=$2
output_dir=$3
# shellcheck source=tests/support/x_session.sh
source "$(dirname "$0")/../support/x_session.sh"
require_tools Xvfb openbox xdotool xwininfo
mkdir -p "$output_dir"
scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2> /dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2> /dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

start_x_session "$scratch/home"

shot() { if command -v import > /dev/null; then import -window root "$output_dir/$1.png"; fi; }
find_window() { timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -1; }

main_title='^Шифратор Зельмара v.1.4 ZUREV, 2012 г.$'
password_title='^Введите пароль для дешифрования документа.$'

# A large file, encoded with the combined method by the command-line
# program: decoding it takes long enough to be caught in the middle.
mkdir -p "$scratch/work"
head -c 128M /dev/zero | tr '\0' 'z' > "$scratch/work/big.bin"
printf 'qwerty1\n' > "$scratch/password"
TEMP="$scratch" "$cli" encode --method 3 --password-file "$scratch/password" \
  "$scratch/work/big.bin" "$scratch/work/" > /dev/null
rm "$scratch/work/big.bin"

failures=0
fail() {
  echo "$name: FAULT: $*"
  failures=$((failures + 1))
}

# Starts the program for run $1 over a settings file that decodes big.zlm
# with the combined method; sets `folder` and `app`. The window's place in
# the file is off the screen, so every save writes another one.
start() {
  name=$1
  folder="$scratch/$name"
  mkdir -p "$folder/program" "$folder/out" "$folder/temp" "$folder/home"
  cp "$binary" "$folder/program/zelmar"
  cat > "$folder/program/Settings.ini" << INI
[Main_form]
Main_form_Check_code_file_delete=0
Main_form_Check_code_file=0
Main_form_Method_combo=True
Main_form_Check_method_name=0
Main_form_Check_site=1
Main_form_Check_rewrite=1
Main_form_Method_nopassword=False
Main_form_Method_password=False
Main_form_File_dest=$folder/out/
Main_form_File_source=$scratch/work/big.zlm
Main_form_Type_coding=False
Main_form_Type_decoding=True
[Program_Settings]
Form_Left=99999
Form_Top=750
INI
  if [ "$name" = startup_box ]; then
    # A value missing: the start-up reports a type mismatch in a box.
    sed -i '/^Main_form_Check_method_name=/d' "$folder/program/Settings.ini"
  fi
  # No browser for the site: a command that leaves a mark instead.
  mkdir -p "$folder/bin"
  printf '#!/bin/sh\ntouch "%s"\n' "$folder/browser-started" > "$folder/bin/xdg-open"
  chmod +x "$folder/bin/xdg-open"
  PATH="$folder/bin:$PATH" HOME="$folder/home" XDG_CONFIG_HOME="$folder/home/.config" \
    TEMP="$folder/temp" QT_QPA_PLATFORM=xcb "$folder/program/zelmar" &
  app=$!
  pids+=("$app")
  [ "$name" != startup_box ] || return 0
  main=$(find_window "$main_title")
  [ -n "$main" ] || { fail "no main window"; return 1; }
  sleep 0.5
}

# Opens the password box with a click on "Запуск".
click_run() {
  eval "$(xdotool getwindowgeometry --shell "$main")"
  # "Запуск": its centre in twips (4627, 4627) of the 10230 x 4950 window.
  xdotool mousemove --window "$main" $((WIDTH * 4627 / 10230)) $((HEIGHT * 4627 / 4950)) click 1
  box=$(find_window "$password_title")
  [ -n "$box" ] || { fail "no password box"; return 1; }
  sleep 0.3
  xdotool windowactivate --sync "$box" 2> /dev/null || true
}

# Sends signal $1 and checks the end: exit 0 within 30 s, the settings
# saved, nothing in TEMP or the destination, no browser.
signal_and_check() {
  kill -"$1" "$app"
  local waited=0
  while kill -0 "$app" 2> /dev/null && [ "$waited" -lt 300 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  if kill -0 "$app" 2> /dev/null; then
    shot "${name}_still_running"
    fail "still running 30 s after SIG$1"
    return 0
  fi
  local code=0
  wait "$app" || code=$?
  [ "$code" -eq 0 ] || fail "exit code $code"
  ! grep -q '^Form_Left=99999' "$folder/program/Settings.ini" || fail "settings not saved"
  [ -z "$(ls -A "$folder/temp")" ] || fail "left in TEMP: $(ls -A "$folder/temp")"
  [ -z "$(ls -A "$folder/out")" ] || fail "left in the destination: $(ls -A "$folder/out")"
  [ ! -e "$folder/browser-started" ] || fail "the author's site was opened"
  echo "$name: SIG$1 ended the program after $((waited * 100)) ms"
}

start idle
signal_and_check TERM

start startup_box
find_window "^Шифратор Зельмара v.1.4 ZUREV\$" > /dev/null || fail "no box at the start"
sleep 0.3
shot startup_box
signal_and_check TERM

start password_box
click_run
shot password_box
signal_and_check HUP

start decoding
click_run
xdotool type --delay 20 "qwerty1"
xdotool key Return
begun=""
for _ in $(seq 20000); do
  for f in "$folder"/temp/*; do
    if [ -s "$f" ]; then
      begun=1
      break 2
    fi
  done
done
[ -n "$begun" ] || fail "the decoding never began"
shot decoding
signal_and_check TERM

[ "$failures" -eq 0 ] || exit 1
echo "SIGTERM and SIGHUP: clean shut-down idle, with a box open and during a decoding"
