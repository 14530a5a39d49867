#!/bin/bash
# Runs the fuzz targets of the file readers, each to a million inputs (or for
# a given time), from its corpus in the tree (tests/fuzz_corpus/<target>/),
# and prints each target's inputs, time, inputs per second and findings.
#
#   tests/fuzz/run_million.sh [--runs N] [--seconds S] [--build DIR] [target...]
#
#   --runs N      inputs per target (default 1000000)
#   --seconds S   run each target S seconds instead of a number of inputs
#   --build DIR   the build directory of the targets (default build-fuzz)
#   target        catalogue, readfile, linefiles, colourfile, settings (default
#                 all five)
#   JOBS=n        (environment) compile jobs of the build (default: all cores)
#
# The targets are built first when needed: clang with libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer, optimised (RelWithDebInfo).
# Each target works on a copy of its corpus, so the tree's corpus does not
# grow; the inputs it adds are dropped at the end. The targets run one after
# the other, each on one core.
#
# Speed: ASan keeps no allocation stacks and a 16 MiB quarantine while
# fuzzing, and libFuzzer schedules without its entropic weights; a finding is
# run once more with ASan's full reports, which are printed. Exit status 1
# when any target has a finding (a crash, a sanitizer report, a leak, a hang
# of 10 s or a memory blow-up), 2 when a target cannot be built or run. The
# inputs of the findings are kept under the build directory, in
# fuzz-findings/<target>/ (never in the source tree).
set -uo pipefail

top="$(cd "$(dirname "$0")/../.." && pwd)"
runs=1000000
seconds=0
build="$top/build-fuzz"
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --build) build="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"; shift 2 ;;
    -h|--help) sed -n '2,27p' "$0"; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=(catalogue readfile linefiles colourfile settings)

# The executable of each target, under the build directory.
exe_of() {
  case "$1" in
    catalogue) echo "$build/tests/catalogue/fuzz_catalogue" ;;
    readfile) echo "$build/tests/readfile/fuzz_readfile" ;;
    linefiles) echo "$build/tests/projection/fuzz_linefiles" ;;
    colourfile) echo "$build/tests/plot/fuzz_colourfile" ;;
    settings) echo "$build/tests/device_ps/fuzz_settings" ;;
    *) return 1 ;;
  esac
}

for t in "${targets[@]}"; do
  exe_of "$t" > /dev/null || { echo "unknown target $t" >&2; exit 2; }
  [ -d "$top/tests/fuzz_corpus/$t" ] || { echo "no corpus tests/fuzz_corpus/$t" >&2; exit 2; }
done

# Build (incremental: quick when the targets are up to date).
if ! command -v clang++ > /dev/null; then
  echo "the fuzz targets need clang and libFuzzer (apt-get install clang libclang-rt-14-dev)" >&2
  exit 2
fi
echo "=== building the fuzz targets in $build"
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMECSEL_SANITIZE=ON -DMECSEL_FUZZ=ON -DMECSEL_SCREEN=OFF > "$build.cmake.log" 2>&1 ||
  { cat "$build.cmake.log" >&2; exit 2; }
rm -f "$build.cmake.log"
names=()
for t in "${targets[@]}"; do names+=("fuzz_$t"); done
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target "${names[@]}" > /dev/null ||
  { cmake --build "$build" --target "${names[@]}" 2>&1 | tail -30 >&2; exit 2; }

load() { cut -d' ' -f1-3 /proc/loadavg; }
cpu="$(grep -m1 'model name' /proc/cpuinfo 2>/dev/null | cut -d: -f2 | sed 's/^ *//')"
echo "=== machine: $(nproc) cores${cpu:+, $cpu}; load average at the start: $(load)"
if [ "$seconds" -gt 0 ]; then
  limit=(-max_total_time="$seconds")
  echo "=== each target for $seconds s"
else
  limit=(-runs="$runs")
  echo "=== each target to $runs inputs"
fi

fast_asan="malloc_context_size=0:quarantine_size_mb=16:detect_leaks=1"
ubsan="print_stacktrace=1:halt_on_error=1"
# The working copies live in the build directory (a shared /tmp may be
# cleaned under a long run).
work="$(mktemp -d "$build/fuzz-run.XXXXXX")"
# Files a target writes while it runs (the settings file) go to memory where
# the machine has it: a file system that writes them out would slow the runs.
scratch="$work"
[ -d /dev/shm ] && scratch="$(mktemp -d /dev/shm/mecsel-fuzz-run.XXXXXX)"
trap 'rm -rf "$work" "$scratch"' EXIT
status=0
results=()
for t in "${targets[@]}"; do
  exe="$(exe_of "$t")"
  mkdir -p "$work/$t/corpus" "$work/$t/findings"
  cp "$top/tests/fuzz_corpus/$t/"* "$work/$t/corpus/"
  log="$work/$t/log"
  echo "--- $t (load $(load))"
  start=$(date +%s.%N)
  TIMEFORMAT='%3U %3S'
  { time MECSEL_FUZZ_DIR="$scratch" ASAN_OPTIONS="$fast_asan" UBSAN_OPTIONS="$ubsan" \
      "$exe" "${limit[@]}" -max_len=4096 \
      -entropic=0 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$work/$t/findings/" "$work/$t/corpus" > "$log" 2>&1; } 2> "$work/$t/cpu"
  rc=$?
  end=$(date +%s.%N)
  inputs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  [ -n "$inputs" ] || inputs=0
  secs=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }')
  cpu=$(awk '{ printf "%.1f", $1 + $2 }' "$work/$t/cpu")
  rate=$(awk -v n="$inputs" -v s="$secs" 'BEGIN { printf "%d", (s > 0 ? n / s : 0) }')
  cpurate=$(awk -v n="$inputs" -v s="$cpu" 'BEGIN { printf "%d", (s > 0 ? n / s : 0) }')
  found=$(find "$work/$t/findings" -type f ! -name 'slow-unit-*' | wc -l)
  if [ "$rc" -ne 0 ] && [ "$found" -eq 0 ]; then found=1; fi
  results+=("$(printf '%-11s %9s %8s %9s %9s %11s %9s' "$t" "$inputs" "$secs" "$rate" "$cpu" \
    "$cpurate" "$found")")
  if [ "$found" -gt 0 ]; then
    status=1
    echo "FINDING in $t (exit status $rc); the end of its log:"
    tail -40 "$log"
    for f in "$work/$t/findings/"*; do
      [ -f "$f" ] || continue
      case "$(basename "$f")" in slow-unit-*) continue ;; esac
      keep="$build/fuzz-findings/$t"
      mkdir -p "$keep" && cp "$f" "$keep/"
      echo "=== $t: $(basename "$f") (kept in $keep), full report:"
      UBSAN_OPTIONS="$ubsan" "$exe" "$f" 2>&1 | tail -60
    done
  fi
done

echo "=== load average at the end: $(load)"
# inputs/s: over the wall-clock time; per CPU s: over the CPU time the target
# used (user and system), its speed on one core whatever share of a core a
# loaded machine gave it.
printf '%-11s %9s %8s %9s %9s %11s %9s\n' target inputs seconds inputs/s "CPU s" "per CPU s" \
  findings
for r in "${results[@]}"; do echo "$r"; done
[ "$status" -eq 0 ] && echo "no finding"
exit "$status"
