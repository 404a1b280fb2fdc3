#!/usr/bin/env bash
# Runs the screenshot test of the windows on a virtual X server.
# Usage: xvfb_screenshot.sh TEST_PROGRAM OUTPUT.png
# Exits 77 (skipped) when xvfb-run is not installed.
set -euo pipefail
program=$1
output=$2
if ! command -v xvfb-run > /dev/null; then
  echo "xvfb-run not found: skipped"
  exit 77
fi
rm -f "$output"
xvfb-run -a -s "-screen 0 1280x1024x24" \
  env QT_QPA_PLATFORM=xcb ZELMAR_XVFB_SCREENSHOT="$output" \
  "$program" --gtest_filter='Xvfb*'
test -s "$output"
echo "saved $output"
