# shellcheck shell=bash
# Shared by the test scripts that run the real program on a virtual X
# server under a window manager; sourced, not run.
#
#   require_tools TOOL...      exits 77 (skipped) when a tool is missing
#   start_x_session HOME_DIR   starts Xvfb (1024x768) on a free display of
#                              its own, so that parallel tests do not meet,
#                              and Openbox with HOME=HOME_DIR; exports
#                              DISPLAY, sets openbox_pid and appends both
#                              processes to the caller's `pids` array.

require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" > /dev/null; then
      echo "$tool not found: skipped"
      exit 77
    fi
  done
}

start_x_session() {
  local display="" n
  for _ in $(seq 20); do
    n=$((100 + RANDOM % 900))
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      display=":$n"
      break
    fi
  done
  [ -n "$display" ] || { echo "no free display"; exit 1; }
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp > /dev/null 2>&1 &
  pids+=($!)
  export DISPLAY=$display
  for _ in $(seq 100); do xwininfo -root > /dev/null 2>&1 && break; sleep 0.05; done
  HOME="$1" openbox > /dev/null 2>&1 &
  openbox_pid=$!
  pids+=("$openbox_pid")
  sleep 0.5
}
