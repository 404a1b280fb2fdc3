#!/usr/bin/env bash
# Installs the desktop files of the build (the "desktop" install component)
# into a scratch root and validates them with appstreamcli validate-tree
# (no network): the metainfo itself, and that its launchable desktop entry
# is installed beside it. Also checks that it names the desktop entry and
# the type it opens, and that the build filled in every placeholder.
# One warning is accepted: the ID is not a reverse domain name. The ID is
# the desktop entry's name, which is also the program's name and window
# class; a reverse-domain ID would need the entry renamed to match, and the
# program has no domain of its own to reverse. Any other warning or error
# fails.
# Usage: metainfo_test.sh BUILD_DIR
# Exits 77 (skipped) when appstreamcli is missing.
set -euo pipefail
build=$1
if ! command -v appstreamcli > /dev/null; then
  echo "appstreamcli not found: skipped"
  exit 77
fi
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root/usr" --component desktop > /dev/null
file="$root/usr/share/metainfo/zelmar.metainfo.xml"
test -f "$file"

status=0
report=$(appstreamcli validate-tree --no-net --no-color "$root" 2>&1) || status=$?
echo "$report"
if grep -E '^ *[EW]:' <<< "$report" | grep -v 'cid-desktopapp-is-not-rdns'; then
  echo "unexpected errors or warnings"
  exit 1
fi
# Exit code 3 is "warnings only"; anything else but success is a failure.
if ((status != 0 && status != 3)); then
  exit 1
fi
grep -q '<id>zelmar</id>' "$file"
grep -q '<launchable type="desktop-id">zelmar.desktop</launchable>' "$file"
grep -q '<mediatype>application/x-zelmar</mediatype>' "$file"
if grep -q '@[A-Z_]*@' "$file"; then
  echo "a placeholder was not replaced"
  exit 1
fi
echo "metainfo accepted"
