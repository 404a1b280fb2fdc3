#!/usr/bin/env bash
# Starts the window program's own binary as a file manager does for a
# double-clicked encoded file, `zelmar FILE.zlm`, on a virtual 1024x768 X
# server with a window manager, over a settings file from an earlier run
# (which encoded another file into another folder). Checks that the window
# opens with FILE as the source, "Раскодирование" selected and FILE's folder
# as the destination: the window is closed with Alt+F4 as a user would, and
# the settings it saves on closing tell the request. Then starts it with a
# path that names nothing and checks that a message box says so.
# Screens are saved to OUTPUT_PREFIX-*.png when ImageMagick's import is
# there: the started window with Shift+Tab moved twice back from the source
# field, onto the link, and the message box.
# Usage: binary_open_file.sh ZELMAR_BINARY OUTPUT_PREFIX
# Exits 77 (skipped) when xvfb-run, openbox, xdotool or xwininfo is missing.
set -euo pipefail
binary=$1
output=$2
for tool in xvfb-run openbox xdotool xwininfo; do
  if ! command -v "$tool" > /dev/null; then
    echo "$tool not found: skipped"
    exit 77
  fi
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
folder="$scratch/program folder"
work="$scratch/work files"
mkdir -p "$folder" "$scratch/home" "$scratch/temp" "$work"
cp "$binary" "$folder/zelmar"
printf 'encoded' > "$work/report.zlm"
# A whole settings file as a run saves it; visiting the author's site on
# closing is off, so no browser starts.
{
  printf '%s\r\n' '[Main_form]' Main_form_Check_code_file_delete=1 Main_form_Check_code_file=1 \
    Main_form_Method_combo=False Main_form_Check_method_name=0 Main_form_Check_site=0 \
    Main_form_Check_rewrite=0 Main_form_Method_nopassword=False Main_form_Method_password=True \
    Main_form_File_dest=/saved/out/ Main_form_File_source=/saved/old.doc \
    Main_form_Type_coding=True Main_form_Type_decoding=False \
    '[Program_Settings]' Form_Left=1500 Form_Top=750
} > "$folder/Settings.ini"
rm -f "$output"-*.png

export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" TEMP="$scratch/temp"
export QT_QPA_PLATFORM=xcb
title="Шифратор Зельмара v.1.4 ZUREV, 2012 г."
box_title="Шифратор Зельмара v.1.4 ZUREV"
# The session on the virtual server: ARGUMENT, then what to do with the
# window (close or message).
session='
  set -euo pipefail
  binary=$1 argument=$2 mode=$3 shot=$4 title=$5 box_title=$6
  openbox & wm=$!
  sleep 0.5
  "$binary" "$argument" & pid=$!
  shoot() { if command -v import > /dev/null; then import -window root "$1"; fi; }
  # The first visible window whose whole title is $1. A search can fail
  # when a window goes away while it walks the tree; it is repeated.
  find_window() {
    local id
    for _ in $(seq 150); do
      id=$(xdotool search --onlyvisible --name "^$1\$" 2> /dev/null | head -1) || true
      if [ -n "$id" ]; then
        echo "$id"
        return
      fi
      sleep 0.1
    done
    echo "no window \"$1\"" >&2
    return 1
  }
  if [ "$mode" = close ]; then
    window=$(find_window "$title")
    sleep 0.5
    xdotool windowactivate --sync "$window"
    # From the source field back over "Сообщить об ошибке" onto the link.
    xdotool key --delay 100 shift+Tab shift+Tab
    sleep 0.3
    shoot "$shot-link-focus.png"
    xdotool key --window "$window" --clearmodifiers alt+F4 || true
  else
    box=$(find_window "$box_title")
    window=$(find_window "$title")
    sleep 0.5
    xwininfo -root -tree | grep -F "$box_title"
    shoot "$shot-missing.png"
    xdotool windowactivate --sync "$box" key Return
    sleep 0.3
    xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
  fi
  for _ in $(seq 100); do kill -0 "$pid" 2> /dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2> /dev/null; then
    echo "the window did not close"
    kill "$pid"
    exit 1
  fi
  kill "$wm" || true
'
display=$((RANDOM % 900 + 100))
timeout 90 xvfb-run -a -n "$display" -s "-screen 0 1024x768x24" \
  bash -c "$session" _ "$folder/zelmar" "$work/report.zlm" close "$output" "$title" "$box_title"
cat "$folder/Settings.ini"
settings=$(tr -d '\r' < "$folder/Settings.ini")
grep -qxF "Main_form_File_source=$work/report.zlm" <<< "$settings"
grep -qxF "Main_form_Type_decoding=True" <<< "$settings"
grep -qxF "Main_form_File_dest=$work/" <<< "$settings"
echo "zelmar FILE.zlm: ready to decode FILE into its folder"

timeout 90 xvfb-run -a -n "$display" -s "-screen 0 1024x768x24" \
  bash -c "$session" _ "$folder/zelmar" "$work/gone.zlm" message "$output" "$title" "$box_title"
# The request stayed as the earlier run left it.
settings=$(tr -d '\r' < "$folder/Settings.ini")
grep -qxF "Main_form_File_source=$work/report.zlm" <<< "$settings"
echo "zelmar MISSING: a message box, the request kept"
