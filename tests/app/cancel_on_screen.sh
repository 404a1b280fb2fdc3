#!/usr/bin/env bash
# The cancel window is on the screen before the work starts. The program's
# own binary runs on a virtual X server (1024x768) with a window manager
# (Openbox); a combined encoding of a large file is started with the mouse,
# the password is typed and confirmed with xdotool, and from the moment
# "OK" is pressed the script watches two things: the cancel window's map
# state and the first file of the work in TEMP. Whenever the work has
# begun the cancel window must already be viewable, and it must be viewable
# before the report. Run on an idle machine, with the window manager held
# still for 400 ms from the press of "OK" (a window manager slowed down by
# load: the window cannot be mapped before it runs again, so a job that
# starts at once runs without its cancel button), and with both cores busy;
# the measured milliseconds are logged. Screens of the password box,
# the run and the report are saved into OUTPUT_DIR when ImageMagick's
# import is there.
# Usage: cancel_on_screen.sh ZELMAR_BINARY OUTPUT_DIR
# Exits 77 (skipped) when Xvfb, Openbox, xdotool or xwininfo is missing.
set -euo pipefail
binary=$1
output_dir=$2
# shellcheck source=tests/support/x_session.sh
source "$(dirname "$0")/../support/x_session.sh"
require_tools Xvfb openbox xdotool xwininfo
mkdir -p "$output_dir"
scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2> /dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

start_x_session "$scratch/home"

now_ms() { echo $(($(date +%s%N) / 1000000)); }
shot() { if command -v import > /dev/null; then import -window root "$output_dir/$1.png"; fi; }
visible() { xdotool search --onlyvisible --name "$1" > /dev/null 2>&1; }

main_title='^Шифратор Зельмара v.1.4 ZUREV, 2012 г.$'
report_title='^Шифратор Зельмара v.1.4 ZUREV$'
password_title='^Введите пароль для шифрования документа.$'
cancel_title='^Операция началась$'

# One run: encodes big.bin with Method 3; $1 names the run in the log and
# the screens; $2, when given, holds the window manager still for that many
# milliseconds from the press of "OK".
run_once() {
  local name=$1
  local hold_ms=${2:-0}
  local folder="$scratch/$name"
  mkdir -p "$folder/program" "$folder/out" "$folder/temp" "$folder/home"
  cp "$binary" "$folder/program/zelmar"
  cat > "$folder/program/Settings.ini" << INI
[Main_form]
Main_form_Check_code_file_delete=0
Main_form_Check_code_file=0
Main_form_Method_combo=True
Main_form_Check_method_name=0
Main_form_Check_site=0
Main_form_Check_rewrite=1
Main_form_Method_nopassword=False
Main_form_Method_password=False
Main_form_File_dest=$folder/out/
Main_form_File_source=$scratch/big.bin
Main_form_Type_coding=True
Main_form_Type_decoding=False
[Program_Settings]
Form_Left=1500
Form_Top=750
INI
  HOME="$folder/home" TEMP="$folder/temp" QT_QPA_PLATFORM=xcb "$folder/program/zelmar" &
  local app=$!
  pids+=("$app")

  local main
  main=$(timeout 30 xdotool search --sync --onlyvisible --name "$main_title" | head -1)
  [ -n "$main" ] || { echo "$name: no main window"; return 1; }
  sleep 0.5
  # "Запуск": its centre in twips (4627, 4627) of the 10230 x 4950 window.
  eval "$(xdotool getwindowgeometry --shell "$main")"
  xdotool mousemove --window "$main" $((WIDTH * 4627 / 10230)) $((HEIGHT * 4627 / 4950)) click 1
  local box
  box=$(timeout 30 xdotool search --sync --onlyvisible --name "$password_title" | head -1)
  [ -n "$box" ] || { echo "$name: no password box"; return 1; }
  sleep 0.3
  xdotool windowactivate --sync "$box" 2> /dev/null || true
  # A weak password: the strength line says so.
  xdotool type --delay 20 "qwerty1"
  xdotool key Tab
  xdotool type --delay 20 "qwerty1"
  sleep 0.3
  shot "${name}_password"

  local start viewable_ms="" work_ms="" fault=""
  if [ "$hold_ms" -gt 0 ]; then kill -STOP "$openbox_pid"; fi
  start=$(now_ms)
  xdotool key Return
  if [ "$hold_ms" -gt 0 ]; then
    (
      sleep "$(printf '0.%03d' "$hold_ms")"
      kill -CONT "$openbox_pid"
    ) &
  fi
  # Work first, then the window: if the work had begun, the window must
  # have been mapped before, so the check that follows must see it.
  while [ -z "$viewable_ms" ]; do
    local work_begun=""
    [ -n "$(ls -A "$folder/temp")" ] && work_begun=1
    if visible "$cancel_title"; then
      viewable_ms=$(($(now_ms) - start))
    elif [ -n "$work_begun" ] && [ -z "$fault" ]; then
      fault="work began at $(($(now_ms) - start)) ms with the cancel window not viewable"
    fi
    if [ -n "$work_begun" ] && [ -z "$work_ms" ]; then work_ms=$(($(now_ms) - start)); fi
    if visible "$report_title"; then
      fault="${fault:-the run ended with the cancel window never seen}"
      break
    fi
    if [ $(($(now_ms) - start)) -gt 20000 ]; then
      fault="no cancel window within 20 s"
      break
    fi
  done
  shot "${name}_run"
  local report_seen_during_wait=""
  visible "$report_title" && report_seen_during_wait=1
  echo "$name: cancel window viewable ${viewable_ms:-never} ms after OK (work seen at ${work_ms:-later} ms)"

  timeout 60 xdotool search --sync --onlyvisible --name "$report_title" > /dev/null
  sleep 0.3
  shot "${name}_report"
  xdotool key Return
  sleep 0.3
  kill "$app" 2> /dev/null || true
  wait "$app" 2> /dev/null || true

  if [ -n "$fault" ]; then
    # The bound of one second lets the work start without a window manager;
    # a fault is one only when the wait did not last its bound.
    if [ -n "$viewable_ms" ] && [ "$viewable_ms" -ge 1000 ] && [ -z "$report_seen_during_wait" ]; then
      echo "$name: the window manager took longer than the bound: $fault"
    else
      echo "$name: FAULT: $fault"
      return 1
    fi
  fi
  test -s "$folder/out/big.zlm"
}

head -c 256M /dev/zero | tr '\0' 'z' > "$scratch/big.bin"

run_once idle
run_once slow_window_manager 400
# Both cores busy with a loop each.
yes > /dev/null &
pids+=($!)
yes > /dev/null &
pids+=($!)
run_once loaded
echo "cancel window on screen before the work: idle, slow window manager, loaded"
