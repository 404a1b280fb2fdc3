#!/usr/bin/env bash
# Builds the Debian package from the build tree as a user would (cpack -G
# DEB, into a scratch folder), then checks it: the control fields (name,
# version, architecture, a Depends that dpkg-shlibdeps computed), the exact
# list of files (the programs and their desktop, manual and completion
# files, nothing else: no test or benchmark program), and, unpacked into a
# scratch root, that the programs are stripped and find their libraries and
# that the unpacked zelmar-cli reports its version and encodes and decodes
# a file with Method 1 and Method 2.
# Usage: package_test.sh CPACK BUILD_DIR VERSION GUI(0|1)
# Exits 77 (skipped) when dpkg-deb, dpkg-shlibdeps (dpkg-dev) or file, which
# CPack needs to find the programs among the files, is missing.
set -euo pipefail
cpack=$1
build=$2
version=$3
gui=$4
for tool in dpkg-deb dpkg-shlibdeps file "$cpack"; do
  if ! command -v "$tool" > /dev/null; then
    echo "$tool not found: skipped"
    exit 77
  fi
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The build tree is packed as it is (packing never builds, so it cannot
# relink a program another test is running).
if ! (cd "$build" && "$cpack" -G DEB -B "$scratch/out" > "$scratch/cpack.log" 2>&1); then
  cat "$scratch/cpack.log"
  exit 1
fi
debs=("$scratch"/out/zelmar_*.deb)
if ((${#debs[@]} != 1)) || [ ! -f "${debs[0]}" ]; then
  echo "expected one zelmar_*.deb, found: ${debs[*]}"
  exit 1
fi
deb=${debs[0]}
echo "package: $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
fail() {
  echo "$*"
  exit 1
}
[ "$(field Package)" = zelmar ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version-1" ] || fail "Version: $(field Version), want $version-1"
arch=$(dpkg --print-architecture)
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture), want $arch"
for name in Maintainer Description Section Homepage; do
  [ -n "$(field "$name")" ] || fail "no $name"
done
depends=$(field Depends)
echo "Depends: $depends"
# Versioned entries for the C library and for zxcvbn come only from
# dpkg-shlibdeps reading the programs.
grep -Eq '(^|, )libc6 \(>= [0-9.]+\)' <<< "$depends" || fail "Depends not computed"
grep -Eq '(^|, )libzxcvbn0 \(' <<< "$depends" || fail "Depends misses libzxcvbn0"
if [ "$gui" = 1 ]; then
  grep -Eq '(^|, )libqt6widgets6 \(' <<< "$depends" || fail "Depends misses Qt Widgets"
fi

expected=(
  ./usr/bin/zelmar-cli
  ./usr/share/bash-completion/completions/zelmar-cli
  ./usr/share/man/man1/zelmar-cli.1
)
if [ "$gui" = 1 ]; then
  expected+=(
    ./usr/bin/zelmar
    ./usr/share/applications/zelmar.desktop
    ./usr/share/icons/hicolor/scalable/apps/zelmar.svg
    ./usr/share/man/man1/zelmar.1
    ./usr/share/metainfo/zelmar.metainfo.xml
    ./usr/share/mime/packages/zelmar.xml
  )
fi
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ { print $6 }' <<< "$listing" | sort)
want=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$files" != "$want" ]; then
  echo "files in the package:"
  echo "$files"
  echo "differences (< package, > expected):"
  diff <(echo "$files") <(echo "$want") || true
  exit 1
fi
if awk '{ print $2 }' <<< "$listing" | grep -vqx root/root; then
  fail "files not owned by root"
fi

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
for program in "$root"/usr/bin/*; do
  [ -x "$program" ] || fail "$program is not executable"
  # The build's debugging information stays out of the package.
  file "$program" | grep -q ', stripped' || fail "$program is not stripped"
  if ldd "$program" | grep -q 'not found'; then
    ldd "$program"
    fail "$program misses a library"
  fi
done

cli="$root/usr/bin/zelmar-cli"
# --version arrived with the batch command line; older programs lack it.
if "$cli" --help 2>&1 | grep -q -- --version; then
  [ "$("$cli" --version)" = "zelmar-cli $version" ] || fail "--version: $("$cli" --version)"
fi

work="$scratch/work"
mkdir -p "$work/in"
printf 'пароль\n' > "$work/pw"
# Odd size, every byte value, and more than one 10000-byte cipher piece.
for _ in $(seq 1 50); do printf '%b' "$(printf '\\%03o' $(seq 0 255))"; done > "$work/in/sample.bin"
printf 'tail' >> "$work/in/sample.bin"
for method in 1 2; do
  mkdir "$work/enc$method" "$work/dec$method"
  encoded=$("$cli" encode --method "$method" --password-file "$work/pw" \
    "$work/in/sample.bin" "$work/enc$method" < /dev/null 2> "$work/err") ||
    { cat "$work/err"; fail "encoding with Method $method failed"; }
  [ "$encoded" = "$work/enc$method/sample.zlm" ] || fail "encoded to '$encoded'"
  decoded=$("$cli" decode --method "$method" --password-file "$work/pw" \
    "$encoded" "$work/dec$method" < /dev/null 2> "$work/err") ||
    { cat "$work/err"; fail "decoding with Method $method failed"; }
  cmp "$work/in/sample.bin" "$decoded" || fail "Method $method: the decoded file differs"
done
echo "package built, unpacked and working"
