#!/usr/bin/env bash
# Starts the window program's own binary on a virtual X server with a real
# window manager (Openbox) and checks that what a user meets first lies
# wholly on the screen, frame and title bar included: the help window of a
# first start, the chooser, and a message box over the chooser. Runs at
# 1024x768, and with every size doubled (QT_SCALE_FACTOR=2) at 1920x1080
# and at 1024x768, where the windows are larger than the screen.
# Screenshots of each state go to OUTPUT_DIR when ImageMagick's import is
# there.
# Usage: xvfb_placement.sh ZELMAR_BINARY OUTPUT_DIR [SIZE SCALE]...
# Exits 77 (skipped) when Xvfb, Openbox or the X tools are not installed.
set -euo pipefail
binary=$1
output=$2
shift 2
cases=("$@")
[[ ${#cases[@]} -gt 0 ]] || cases=(1024x768 1 1920x1080 2 1024x768 2)
for tool in Xvfb openbox xwininfo xdotool xprop; do
  if ! command -v "$tool" > /dev/null; then
    echo "$tool not found: skipped"
    exit 77
  fi
done
mkdir -p "$output"
scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

main_title="Шифратор Зельмара v.1.4 ZUREV, 2012 г."
failures=0

# Waits until a window whose title is exactly $1 is viewable; prints its id.
wait_window() {
  local id
  for _ in $(seq 150); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2> /dev/null | head -1 || true)
    if [[ -n $id ]]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  echo "no window \"$1\"" >&2
  return 1
}

wait_gone() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$1\$" > /dev/null 2>&1 || return 0
    sleep 0.1
  done
  echo "window \"$1\" still open" >&2
  return 1
}

# Client geometry of window $1 in screen pixels: X Y WIDTH HEIGHT.
client_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                            /^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print x, y, w, h}'
}

# Checks that window $1 (titled $2), its frame included, lies on the screen.
# A window larger than the screen cannot: its title bar and left end must.
check_on_screen() {
  local id=$1 title=$2 x y w h left right top bottom
  read -r x y w h < <(client_geometry "$id")
  read -r left right top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS |
                                    sed -n 's/.*= *//p' | tr -d ',') || true
  left=${left:-0} right=${right:-0} top=${top:-0} bottom=${bottom:-0}
  local fx=$((x - left)) fy=$((y - top)) fw=$((w + left + right)) fh=$((h + top + bottom))
  echo "  \"$title\": frame ${fw}x${fh} at $fx,$fy on ${screen_w}x${screen_h}"
  if ((fx < 0 || fy < 0 || (fw <= screen_w && fx + fw > screen_w) ||
        (fh <= screen_h && fy + fh > screen_h))); then
    echo "  FAIL: \"$title\" is not on the screen"
    failures=$((failures + 1))
  fi
}

shoot() {
  if command -v import > /dev/null; then import -window root "$output/$1.png"; fi
}

# Clicks the point at (fx, fy), fractions of window $1's client area.
click_at() {
  local x y w h
  local px py
  read -r x y w h < <(client_geometry "$1")
  px=$(awk -v a="$x" -v b="$w" -v f="$2" 'BEGIN {printf "%d", a + b * f}')
  py=$(awk -v a="$y" -v b="$h" -v f="$3" 'BEGIN {printf "%d", a + b * f}')
  ((px < screen_w && py < screen_h)) || return 1
  xdotool mousemove "$px" "$py" click 1
}

run_case() {
  local size=$1 scale=$2 name="${1}_scale${2}"
  screen_w=${size%x*} screen_h=${size#*x}
  echo "== $size, QT_SCALE_FACTOR=$scale"
  # The server picks a free display itself, so parallel runs never meet.
  local display_file="$scratch/display_$name" display
  Xvfb -displayfd 1 -screen 0 "${size}x24" -nolisten tcp > "$display_file" 2> /dev/null &
  pids+=($!)
  for _ in $(seq 100); do [[ -s $display_file ]] && break; sleep 0.1; done
  display=$(head -1 "$display_file")
  export DISPLAY=":$display"
  for _ in $(seq 100); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done
  openbox > /dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q "window id" && break
    sleep 0.1
  done

  local folder="$scratch/$name"
  mkdir -p "$folder/program" "$folder/home" "$folder/temp"
  cp "$binary" "$folder/program/zelmar"
  # Something for the chooser's file list, a hidden file among it.
  echo text > "$folder/home/report.doc"
  echo text > "$folder/home/.profile"
  HOME="$folder/home" XDG_CONFIG_HOME="$folder/home/.config" TEMP="$folder/temp" \
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" "$folder/program/zelmar" &
  local program=$!
  pids+=($program)

  # A first start: the help window over the main window.
  local help main chooser box
  help=$(wait_window "Справка")
  main=$(wait_window "$main_title")
  sleep 1
  check_on_screen "$help" "Справка"
  check_on_screen "$main" "$main_title"
  shoot "${name}_help"

  # Escape closes the help; the source "Выбрать" opens the chooser.
  xdotool windowactivate --sync "$help" key Escape
  wait_gone "Справка"
  sleep 0.3
  if ! click_at "$main" 0.9336 0.1105; then
    echo "  the main window's \"Выбрать\" is off the screen: no chooser"
    kill "$program" 2> /dev/null || true
    wait "$program" 2> /dev/null || true
    for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
    pids=()
    return 0
  fi
  chooser=$(wait_window "Выберите файл для обработки.")
  sleep 1
  check_on_screen "$chooser" "Выберите файл для обработки."
  shoot "${name}_chooser"

  # "Выбрать" with no file chosen: the message box over the chooser.
  xdotool windowactivate --sync "$chooser" key Return
  box=$(wait_window "Шифратор Зельмара v.1.4 ZUREV")
  sleep 1
  check_on_screen "$box" "Шифратор Зельмара v.1.4 ZUREV"
  shoot "${name}_message"
  xdotool windowactivate --sync "$box" key Return
  wait_gone "Шифратор Зельмара v.1.4 ZUREV"
  xdotool windowactivate --sync "$chooser" key Escape
  wait_gone "Выберите файл для обработки."

  kill "$program" 2> /dev/null || true
  wait "$program" 2> /dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  pids=()
  sleep 0.3
}

while [[ ${#cases[@]} -ge 2 ]]; do
  run_case "${cases[0]}" "${cases[1]}"
  cases=("${cases[@]:2}")
done
if ((failures > 0)); then
  echo "$failures window(s) not on the screen"
  exit 1
fi
echo "every window on the screen"
