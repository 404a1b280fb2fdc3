#!/usr/bin/env bash
# Builds the fuzz targets as libFuzzer programs under AddressSanitizer and
# UBSan (Debian's clang) and runs each for a chosen time on one core.
#
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET ...]
#
# SECONDS_PER_TARGET defaults to 60; the targets default to all of them
# (fuzz/CMakeLists.txt lists them). Each run starts from the committed seed
# corpus fuzz/corpus/TARGET and grows a working corpus under build/fuzz/work,
# so the committed folders change only when someone copies a finding in.
# A crashing input is kept in build/fuzz/artifacts/TARGET; copy it into
# fuzz/corpus/TARGET (and write a regression test) once it is mended.
# The last line per target gives executions, coverage and findings.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
all_targets=(cipher_line cipher_header tail_record swap_layout hex_codec method_detection profile_text
  password_line decode_file)
targets=("$@")
((${#targets[@]})) || targets=("${all_targets[@]}")

need=()
command -v clang++ >/dev/null || need+=(clang)
dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q "install ok installed" ||
  need+=(libclang-rt-14-dev)
if ((${#need[@]})); then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
scripts/deps.sh

cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_COMPILER=clang -DZELMAR_FUZZ=ON -DZELMAR_SANITIZE=ON -DZELMAR_BUILD_GUI=OFF \
  -DZELMAR_BUILD_BENCH=OFF -DZELMAR_BUILD_TESTS=OFF >/dev/null
cmake --build build/fuzz -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
summary=()
for t in "${targets[@]}"; do
  work=build/fuzz/work/$t
  artifacts=build/fuzz/artifacts/$t
  mkdir -p "$work" "$artifacts"
  log=build/fuzz/$t.log
  echo "== fuzz_$t for ${seconds}s (log: $log)"
  if ! build/fuzz/fuzz/fuzz_"$t" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
       -rss_limit_mb=2048 -artifact_prefix="$artifacts/" "$work" "fuzz/corpus/$t" >"$log" 2>&1; then
    status=1
  fi
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo 0)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo 0)
  found=$(find "$artifacts" -type f | wc -l)
  summary+=("$(printf '%-14s %6ss  executions %10s  coverage %5s edges %6s features  findings %s' \
    "$t" "$seconds" "$execs" "$cov" "$ft" "$found")")
done
printf '%s\n' "${summary[@]}"
exit "$status"
