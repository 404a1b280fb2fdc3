#!/usr/bin/env bash
# Whole-program benchmark: zelmar-cli (and one window run) beside the tools a
# user would pick instead, in the same run, on a SIZE_MIB file held in the
# page cache. Every figure is a ratio of medians: the commands of a group
# run in turn, ROUNDS times over (A B C A B C ...), so that a slow moment of
# the machine touches all of them alike; each output is removed before its
# command runs, outside the timing.
#
# Groups and goals (ours ÷ peer; lower is faster):
#   Method 2 encode ÷ openssl enc -aes-256-cbc -pbkdf2          ≤ 1.0
#   Method 2 decode ÷ openssl enc -d                            ≤ 1.5
#   Method 3 ÷ Method 2, each way                               ≤ 1.25
#   Method 1 ÷ cp, each way (dd conv=swab shown beside it)      ≤ 1.6
#   TEMP on another file system (SHM_DIR) ÷ TEMP on the
#     destination's (a folder in BENCH_DIR), each method and way ≤ 1.0
#   Method 2 through the window (offscreen, the real Qt event
#     pump) ÷ the same through zelmar-cli, each way             ≤ 1.1
#   Peak resident memory (/usr/bin/time %M) for a 16 MiB and a
#     BIG_MIB source, each method and way: below 16 MiB, and the same
#     (within 1 MiB) for both sizes.
#
# Environment:
#   ZELMAR_CLI     the program to measure; ZELMAR_WINDOW_BENCH the window
#                  driver (bench/window_run.cc). Default: both built in
#                  Release in build/bench.
#   WINDOW         0 skips the window group (no Qt needed then)
#   ROUNDS         runs of each command (default 5); the median counts
#   SIZE_MIB       size of the timed file (default 256)
#   BIG_MIB        the large file of the memory group (default 1024)
#   BENCH_DIR      a folder on a disk for the work files (default /var/tmp)
#   SHM_DIR        a folder on another file system (default /dev/shm)
#   BENCH_GROUPS   which groups run (default "m1 m2 temp window memory")
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C

ROUNDS=${ROUNDS:-5}
SIZE_MIB=${SIZE_MIB:-256}
BIG_MIB=${BIG_MIB:-1024}
WINDOW=${WINDOW:-1}
BENCH_DIR=${BENCH_DIR:-/var/tmp}
SHM_DIR=${SHM_DIR:-/dev/shm}
BENCH_GROUPS=${BENCH_GROUPS:-m1 m2 temp window memory}

if [ -z "${ZELMAR_CLI:-}" ]; then
  gui=OFF
  targets=(zelmar-cli)
  if [ "$WINDOW" = 1 ]; then
    gui=ON
    targets+=(zelmar_window_bench)
  fi
  cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DZELMAR_BUILD_GUI=$gui \
    -DZELMAR_BUILD_TESTS=OFF -DZELMAR_BUILD_BENCH=ON >/dev/null
  cmake --build build/bench --target "${targets[@]}" -j"$(nproc)" >/dev/null
  ZELMAR_CLI=$PWD/build/bench/src/cli/zelmar-cli
  : "${ZELMAR_WINDOW_BENCH:=$PWD/build/bench/bench/zelmar_window_bench}"
fi
if [ "$WINDOW" = 1 ] && [ ! -x "${ZELMAR_WINDOW_BENCH:-}" ]; then
  echo "no window driver (ZELMAR_WINDOW_BENCH); the window group is skipped" >&2
  WINDOW=0
fi
[ "$WINDOW" = 1 ] || BENCH_GROUPS=${BENCH_GROUPS//window/}
for tool in /usr/bin/time openssl dd cp; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done

work=$(mktemp -d "$BENCH_DIR/zelmar-bench.XXXXXX")
shm=$(mktemp -d "$SHM_DIR/zelmar-bench.XXXXXX")
trap 'rm -rf "$work" "$shm"' EXIT
mkdir -p "$work/in" "$work/out" "$work/temp"
printf 'пароль\n' >"$work/password"
same_fs_temp=$work/temp
# shellcheck disable=SC2034  # used by the cmd_m*_shm functions made with eval
other_fs_temp=$shm
if [ "$(stat -c %d "$work")" = "$(stat -c %d "$shm")" ]; then
  echo "warning: $SHM_DIR is on the same file system as $work" >&2
fi

make_file() {  # path size_mib
  head -c "$(($2 << 20))" /dev/urandom >"$1"
  cat "$1" >/dev/null
}

# --- commands: each writes only into the folder "$out" -------------------
pw=$work/password
src=$work/in/big.bin
cli() { TEMP=${temp:-$same_fs_temp} "$ZELMAR_CLI" "$@"; }
cmd_cp() { cp "$src" "$out/"; }
cmd_dd_swab() { dd if="$src" of="$out/big.bin" bs=1M conv=swab status=none; }
cmd_openssl_enc() { openssl enc -aes-256-cbc -pbkdf2 -pass "file:$pw" -in "$src" -out "$out/big.aes"; }
cmd_openssl_dec() {
  openssl enc -d -aes-256-cbc -pbkdf2 -pass "file:$pw" -in "$work/in/big.aes" -out "$out/big.bin"
}
cmd_m() {  # method encode|decode
  local method=$1 op=$2 input=$src
  [ "$op" = decode ] && input=$work/in/m$method/big.zlm
  cli "$op" --method "$method" --password-file "$pw" "$input" "$out"
}
for m in 1 2 3; do
  for op in enc dec; do
    verb=encode
    [ "$op" = dec ] && verb=decode
    eval "cmd_m${m}_$op() { cmd_m $m $verb; }"
    eval "cmd_m${m}_${op}_shm() { temp=\$other_fs_temp cmd_m $m $verb; }"
  done
done
cmd_window_m2() {  # encode|decode; prints the seconds of the click
  local input=$src
  [ "$1" = decode ] && input=$work/in/m2/big.zlm
  TEMP=$same_fs_temp QT_QPA_PLATFORM=offscreen "$ZELMAR_WINDOW_BENCH" "$1" 2 "$pw" "$input" "$out"
}
cmd_win_m2_enc() { cmd_window_m2 encode; }
cmd_win_m2_dec() { cmd_window_m2 decode; }

declare -A samples=()  # name -> seconds separated by spaces
declare -A cpu=()      # name -> processor seconds (user + system, children included)
declare -A inner=()    # window runs: the click's own seconds
declare -A inner_cpu=()

# Runs command NAME once into a fresh output folder; records its seconds.
run_once() {
  local name=$1 line real user sys
  out=$work/out/$name
  rm -rf "$out"
  mkdir -p "$out"
  local TIMEFORMAT='%4R %4U %4S'
  if ! { time "cmd_$name" >"$work/stdout.out" 2>"$work/stderr.out"; } 2>"$work/time.out"; then
    echo "failed: $name" >&2
    cat "$work/stderr.out" >&2
    exit 1
  fi
  read -r real user sys <"$work/time.out"
  samples[$name]+="$real "
  cpu[$name]+="$(awk -v u="$user" -v s="$sys" 'BEGIN{printf "%.4f", u + s}') "
  case $name in
    win_*)
      line=$(tail -n 1 "$work/stdout.out")
      inner[$name]+="${line% *} "
      inner_cpu[$name]+="${line#* } "
      ;;
  esac
  rm -rf "$out"
}

# Runs the named commands in turn, ROUNDS times; their samples start afresh.
alternate() {
  local name
  for name in "$@"; do
    samples[$name]=""
    cpu[$name]=""
    inner[$name]=""
    inner_cpu[$name]=""
  done
  for _ in $(seq "$ROUNDS"); do
    for name in "$@"; do run_once "$name"; done
  done
}

median() {  # seconds...
  tr ' ' '\n' <<<"$*" | grep -v '^$' | sort -g | awk '{v[NR] = $1} END {
    if (NR == 0) print "n/a"; else if (NR % 2) print v[(NR + 1) / 2];
    else printf "%.4f", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
med() { median "${samples[$1]}"; }
med_cpu() { median "${cpu[$1]}"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN{ if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
mbs() { awk -v s="$1" -v mib="$SIZE_MIB" 'BEGIN{ if (s > 0) printf "%.0f", mib * 1.048576 / s; else print "inf" }'; }

not_met=()
# Prints one row: label, ours, peer, ratio and the goal; notes a miss.
row() {  # label ours_seconds peer_seconds goal ("-": none)
  local r goal="≤ $4" verdict=met
  r=$(ratio "$2" "$3")
  if [ "$4" = - ]; then
    goal=""
    verdict=""
  elif awk -v r="$r" -v g="$4" 'BEGIN{exit !(r + 0 > g + 0)}'; then
    verdict="NOT met"
    not_met+=("$1")
  fi
  printf '%-44s %8s %8s %7s  %-6s %s\n' "$1" "$2" "$3" "$r" "$goal" "$verdict"
}
header() {
  printf '\n%-44s %8s %8s %7s  %s\n' "$1" "ours s" "peer s" "ratio" "goal"
}
times() {  # names...
  local name
  for name in "$@"; do
    printf '  %-16s median %8s s (%4s MB/s), processor %8s s  runs: %s\n' "$name" \
      "$(med "$name")" "$(mbs "$(med "$name")")" "$(med_cpu "$name")" "${samples[$name]}"
  done
}

echo "zelmar-cli: $ZELMAR_CLI"
echo "work folder: $work ($(df --output=fstype "$work" | tail -n 1)), other: $shm" \
  "($(df --output=fstype "$shm" | tail -n 1))"
echo "file: $SIZE_MIB MiB of random bytes in the page cache; median of $ROUNDS alternating runs"
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')," \
  "load $(cut -d' ' -f1-3 /proc/loadavg)"
make_file "$src" "$SIZE_MIB"
openssl enc -aes-256-cbc -pbkdf2 -pass "file:$pw" -in "$src" -out "$work/in/big.aes"
for m in 1 2 3; do
  mkdir -p "$work/in/m$m"
  out=$work/in/m$m
  cmd_m "$m" encode >/dev/null
  out=$work/out/check
  mkdir -p "$out"
  cmd_m "$m" decode >/dev/null
  cmp -s "$src" "$out/big.bin" || { echo "method $m: round trip differs" >&2; exit 1; }
  rm -rf "$out"
done

for group in $BENCH_GROUPS; do
  case $group in
    m1)
      alternate cp dd_swab m1_enc m1_dec
      header "Method 1 against copying"
      row "m1 encode ÷ cp" "$(med m1_enc)" "$(med cp)" 1.6
      row "m1 decode ÷ cp" "$(med m1_dec)" "$(med cp)" 1.6
      row "m1 encode ÷ dd conv=swab" "$(med m1_enc)" "$(med dd_swab)" 1.6
      row "m1 decode ÷ dd conv=swab" "$(med m1_dec)" "$(med dd_swab)" 1.6
      times cp dd_swab m1_enc m1_dec
      ;;
    m2)
      alternate openssl_enc m2_enc m3_enc openssl_dec m2_dec m3_dec
      header "Methods 2 and 3 against openssl"
      row "m2 encode ÷ openssl enc -aes-256-cbc -pbkdf2" "$(med m2_enc)" "$(med openssl_enc)" 1.0
      row "m2 decode ÷ openssl enc -d" "$(med m2_dec)" "$(med openssl_dec)" 1.5
      row "m3 encode ÷ m2 encode" "$(med m3_enc)" "$(med m2_enc)" 1.25
      row "m3 decode ÷ m2 decode" "$(med m3_dec)" "$(med m2_dec)" 1.25
      times openssl_enc m2_enc m3_enc openssl_dec m2_dec m3_dec
      ;;
    temp)
      names=()
      for m in 1 2 3; do names+=("m${m}_enc" "m${m}_enc_shm" "m${m}_dec" "m${m}_dec_shm"); done
      alternate "${names[@]}"
      header "TEMP on $SHM_DIR ÷ TEMP beside the destination"
      for m in 1 2 3; do
        row "m$m encode" "$(med "m${m}_enc_shm")" "$(med "m${m}_enc")" 1.0
        row "m$m decode" "$(med "m${m}_dec_shm")" "$(med "m${m}_dec")" 1.0
      done
      times "${names[@]}"
      ;;
    window)
      alternate win_m2_enc m2_enc win_m2_dec m2_dec
      header "Method 2 through the window ÷ through zelmar-cli"
      # The run is the click; the whole process adds the start of Qt and of
      # the window twice over (shown, not held to the goal).
      row "window encode (the click)" "$(median "${inner[win_m2_enc]}")" "$(med m2_enc)" 1.1
      row "window decode (the click)" "$(median "${inner[win_m2_dec]}")" "$(med m2_dec)" 1.1
      row "window encode (whole process)" "$(med win_m2_enc)" "$(med m2_enc)" -
      row "window decode (whole process)" "$(med win_m2_dec)" "$(med m2_dec)" -
      # Processor time is less swayed by other load on the machine.
      row "window encode, processor s (the click)" "$(median "${inner_cpu[win_m2_enc]}")" \
        "$(med_cpu m2_enc)" -
      row "window decode, processor s (the click)" "$(median "${inner_cpu[win_m2_dec]}")" \
        "$(med_cpu m2_dec)" -
      times win_m2_enc m2_enc win_m2_dec m2_dec
      echo "  the click alone: encode ${inner[win_m2_enc]}; decode ${inner[win_m2_dec]}"
      echo "  its processor s: encode ${inner_cpu[win_m2_enc]}; decode ${inner_cpu[win_m2_dec]}"
      ;;
    memory)
      echo
      echo "peak resident memory (KiB), /usr/bin/time %M; goal: below 16384, same for both sizes"
      printf '%-12s %10s %10s  %s\n' "command" "16 MiB" "$BIG_MIB MiB" "verdict"
      make_file "$work/in/small.bin" 16
      make_file "$work/in/large.bin" "$BIG_MIB"
      for m in 1 2 3; do
        declare -A rss=()
        for file in small large; do
          out=$work/out/mem
          rm -rf "$out" "$work/out/mem_dec"
          mkdir -p "$out" "$work/out/mem_dec"
          /usr/bin/time -f %M -o "$work/rss" env TEMP="$same_fs_temp" "$ZELMAR_CLI" encode \
            --method "$m" --password-file "$pw" "$work/in/$file.bin" "$out" >/dev/null
          rss[enc_$file]=$(cat "$work/rss")
          /usr/bin/time -f %M -o "$work/rss" env TEMP="$same_fs_temp" "$ZELMAR_CLI" decode \
            --method "$m" --password-file "$pw" "$out/$file.zlm" "$work/out/mem_dec" >/dev/null
          rss[dec_$file]=$(cat "$work/rss")
          rm -rf "$out" "$work/out/mem_dec"
        done
        for op in enc dec; do
          a=${rss[${op}_small]}
          b=${rss[${op}_large]}
          verdict=met
          if ! awk -v a="$a" -v b="$b" \
            'BEGIN{d = b - a; if (d < 0) d = -d; exit !(a < 16384 && b < 16384 && d <= 1024)}'; then
            verdict="NOT met"
            not_met+=("memory m$m $op")
          fi
          printf '%-12s %10s %10s  %s\n' "m$m $op" "$a" "$b" "$verdict"
        done
      done
      rm -f "$work/in/large.bin"
      ;;
    *) echo "unknown group $group" >&2; exit 2 ;;
  esac
done

echo
if [ ${#not_met[@]} -eq 0 ]; then
  echo "every goal met"
else
  echo "goals not met: ${not_met[*]}"
fi
