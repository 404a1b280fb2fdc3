#!/usr/bin/env bash
# Whole-program benchmark of zelmar-cli: encodes and decodes a 256 MiB file
# with each method of METHODS and compares the time with peers in the same
# run: plain `cp` of the same file, and `openssl enc -aes-256-cbc -pbkdf2`
# encrypting and decrypting it (the cipher methods' peer); then measures the
# peak resident memory of encoding and decoding a 16 MiB and a 256 MiB file.
#
# Goals: Method 1 encode and decode within 3x of cp's time; Method 2 encode
# and decode at 105 MB/s or more (60 % of libmcrypt's raw rijndael-256 ECB
# speed, see bench/cipher_bench); the same peak memory for 16 and 256 MiB
# (the pipeline streams).
#
# Environment:
#   ZELMAR_CLI  the program to measure (default: a Release build made in
#               build/bench)
#   METHODS     methods to measure (default "1 2 3")
#   PEERS       reference commands, each a function peer_NAME below
#               (default "cp openssl_enc openssl_dec"); the first is the
#               reference of the "x cp" column
#   REPEAT      runs per measurement, the fastest counts (default 3)
#   BENCH_DIR   where the work folder is made (default /tmp)
#   SIZE_MIB    size of the timed file (default 256)
set -euo pipefail
cd "$(dirname "$0")/.."

METHODS=${METHODS:-1 2 3}
PEERS=${PEERS:-cp openssl_enc openssl_dec}
REPEAT=${REPEAT:-3}
SIZE_MIB=${SIZE_MIB:-256}

if [ -z "${ZELMAR_CLI:-}" ]; then
  cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DZELMAR_BUILD_GUI=OFF \
    -DZELMAR_BUILD_TESTS=OFF -DZELMAR_BUILD_BENCH=OFF >/dev/null
  cmake --build build/bench --target zelmar-cli -j"$(nproc)" >/dev/null
  ZELMAR_CLI=$PWD/build/bench/src/cli/zelmar-cli
fi
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (package time)" >&2; exit 1; }

work=$(mktemp -d "${BENCH_DIR:-/tmp}/zelmar-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/temp" "$work/enc" "$work/dec" "$work/peer"
export TEMP=$work/temp
printf 'пароль\n' >"$work/password"

# Runs a command once under /usr/bin/time; prints "seconds max_rss_kib".
measure() {
  /usr/bin/time -f "%e %M" -o "$work/time.out" "$@" >/dev/null 2>"$work/stderr.out" || {
    echo "failed: $*" >&2
    cat "$work/stderr.out" >&2
    exit 1
  }
  cat "$work/time.out"
}

# The fastest of REPEAT runs of a command; `prepare` runs before each.
best_of() {
  local prepare=$1
  shift
  local best="" line
  for _ in $(seq "$REPEAT"); do
    $prepare
    line=$(measure "$@")
    if [ -z "$best" ] || awk -v a="${line%% *}" -v b="${best%% *}" 'BEGIN{exit !(a<b)}'; then
      best=$line
    fi
  done
  echo "$best"
}

method_args() {
  local method=$1
  echo "--method $method --overwrite"
  [ "$method" = 1 ] || echo "--password-file $work/password"
}

clear_enc() { rm -f "$work/enc/"*; }
clear_dec() { rm -f "$work/dec/"*; }
clear_peer() { rm -f "$work/peer/"*; }

# Peers: each prints the command that copies or transforms $1 into the
# folder $2. openssl_dec decrypts the file openssl_enc made.
peer_cp() { echo cp "$1" "$2/"; }
peer_openssl_enc() {
  echo openssl enc -aes-256-cbc -pbkdf2 -pass "file:$work/password" -in "$1" -out "$work/big.aes"
}
peer_openssl_dec() {
  echo openssl enc -d -aes-256-cbc -pbkdf2 -pass "file:$work/password" -in "$work/big.aes" \
    -out "$2/big.bin"
}

make_file() {  # name size_mib
  head -c "$(($2 << 20))" /dev/urandom >"$work/$1"
  cat "$work/$1" >/dev/null
}

mbs() { awk -v mib="$1" -v s="$2" 'BEGIN{ if (s > 0) printf "%.0f", mib * 1.048576 / s; else print "inf" }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN{ if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }

echo "zelmar-cli: $ZELMAR_CLI"
echo "file: ${SIZE_MIB} MiB of random bytes; fastest of $REPEAT runs"
make_file big.bin "$SIZE_MIB"

declare -A peer_time
printf '\n%-12s %10s %10s %10s %10s\n' "command" "seconds" "MB/s" "x cp" "x openssl"
for peer in $PEERS; do
  # shellcheck disable=SC2046
  read -r secs _ < <(best_of clear_peer $("peer_$peer" "$work/big.bin" "$work/peer"))
  peer_time[$peer]=$secs
  printf '%-12s %10s %10s %10s %10s\n' "$peer" "$secs" "$(mbs "$SIZE_MIB" "$secs")" \
    "$(ratio "$secs" "${peer_time[${PEERS%% *}]}")" ""
done
first_peer=${PEERS%% *}
ref=${peer_time[$first_peer]}

verdict=0
for method in $METHODS; do
  # shellcheck disable=SC2046
  read -r enc_secs _ < <(best_of clear_enc "$ZELMAR_CLI" encode $(method_args "$method") \
    "$work/big.bin" "$work/enc")
  # shellcheck disable=SC2046
  read -r dec_secs _ < <(best_of clear_dec "$ZELMAR_CLI" decode $(method_args "$method") \
    "$work/enc/big.zlm" "$work/dec")
  cmp -s "$work/big.bin" "$work/dec/big.bin" || { echo "method $method: round trip differs" >&2; exit 1; }
  for op in encode decode; do
    secs=$enc_secs
    [ "$op" = decode ] && secs=$dec_secs
    r=$(ratio "$secs" "$ref")
    # Time relative to openssl doing the same direction: 2.00 takes twice as long.
    peer=openssl_enc
    [ "$op" = decode ] && peer=openssl_dec
    o=n/a
    [ -n "${peer_time[$peer]:-}" ] && o=$(ratio "$secs" "${peer_time[$peer]}")
    speed=$(mbs "$SIZE_MIB" "$secs")
    printf '%-12s %10s %10s %10s %10s\n' "m$method $op" "$secs" "$speed" "$r" "$o"
    if [ "$method" = 1 ] && awk -v r="$r" 'BEGIN{exit !(r > 3)}'; then verdict=1; fi
    if [ "$method" = 2 ] && awk -v v="$speed" 'BEGIN{exit !(v < 105)}'; then verdict=1; fi
  done
done

echo
echo "peak resident memory (KiB)"
printf '%-12s %10s %10s\n' "command" "16 MiB" "${SIZE_MIB} MiB"
make_file small.bin 16
for method in $METHODS; do
  declare -A rss=()
  for file in small big; do
    clear_enc
    clear_dec
    # shellcheck disable=SC2046
    read -r _ rss[enc_$file] < <(measure "$ZELMAR_CLI" encode $(method_args "$method") \
      "$work/$file.bin" "$work/enc")
    # shellcheck disable=SC2046
    read -r _ rss[dec_$file] < <(measure "$ZELMAR_CLI" decode $(method_args "$method") \
      "$work/enc/$file.zlm" "$work/dec")
  done
  printf '%-12s %10s %10s\n' "m$method encode" "${rss[enc_small]}" "${rss[enc_big]}"
  printf '%-12s %10s %10s\n' "m$method decode" "${rss[dec_small]}" "${rss[dec_big]}"
  for op in enc dec; do
    # "The same": within 10 % or 1 MiB of each other.
    if ! awk -v a="${rss[${op}_small]}" -v b="${rss[${op}_big]}" \
      'BEGIN{d = b - a; if (d < 0) d = -d; exit !(d <= 1024 || d <= a / 10)}'; then
      verdict=1
    fi
  done
done

echo
if [ "$verdict" = 0 ]; then
  echo "goals met: method 1 within 3x of ${first_peer}; method 2 at 105 MB/s or more;"
  echo "peak memory independent of size"
else
  echo "goals NOT met (see above)"
fi
exit "$verdict"
