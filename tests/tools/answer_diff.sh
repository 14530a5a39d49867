#!/bin/bash
# Differential run of the test suite's program runs: every run the end-to-end
# tests make through runProgram (its answers, its input files, how it was
# started) is recorded, then replayed with two builds, and whatever the two
# write (console, exit status, every file left in the run's directory) is
# compared.
#
#   answer_diff.sh record  <build-dir> <rec-dir> [ctest -R regex]
#       runs the tests of <build-dir> (default: every test) with
#       MECSEL_RECORD_RUNS=<rec-dir>, so that each program run is kept in
#       <rec-dir>/<Suite.Test>.<pid>.<n>/
#   answer_diff.sh compare <old-build-dir> <new-build-dir> <rec-dir> [out-dir]
#       replays every recorded run with the program of each build and prints
#       one line per run that differs (DIFF <run>), then a count; the masked
#       outputs of differing runs are kept under out-dir (default
#       <rec-dir>.diff) as <run>/old and <run>/new, with <run>/diff.txt.
#       Exit status 0 when no run differs, 1 otherwise. Runs are replayed
#       JOBS at a time (default: the number of processors).
#
# The clock is masked (dates of today and times with seconds, and the closing
# banner's picture, which the clock chooses), so two runs a few seconds apart
# compare equal. Runs are replayed one after the other in
# the directory they were recorded in, so absolute paths in the answers lead
# where they led when the tests ran. Run it under xvfb-run when the recorded
# runs include mecsel-screen.
#
# Example: changes of a branch against main
#   tests/tools/answer_diff.sh record build-main /tmp/runs
#   tests/tools/answer_diff.sh compare build-main build-branch /tmp/runs
set -uo pipefail

usage() { sed -n '2,30p' "$0" >&2; exit 2; }
mode="${1:-}"

case "$mode" in
record)
  build="$(realpath "${2:?}")"; rec="${3:?}"; regex="${4:-}"
  mkdir -p "$rec"; rec="$(realpath "$rec")"
  args=(--test-dir "$build" -j"$(nproc)")
  [ -n "$regex" ] && args+=(-R "$regex")
  MECSEL_RECORD_RUNS="$rec" ctest "${args[@]}" > "$rec.ctest.log" 2>&1
  echo "recorded $(find "$rec" -mindepth 1 -maxdepth 1 -type d | wc -l) runs in $rec (ctest log: $rec.ctest.log)"
  ;;
compare)
  old="$(realpath "${2:?}")"; new="$(realpath "${3:?}")"; rec="$(realpath "${4:?}")"
  out="${5:-$rec.diff}"
  rm -rf "$out"; mkdir -p "$out"; out="$(realpath "$out")"
  today="$(date +%Y-%m-%d)"
  mask() {  # masks the clock in every regular file below $1
    find "$1" -type f -print0 | xargs -0 -r sed -i -E \
      -e "s/$today|$(date -d yesterday +%Y-%m-%d)/DATE/g" \
      -e 's/\b[0-9]{2}:[0-9]{2}:[0-9]{2}\b/TIME/g'
    # the closing banner's picture is chosen by the clock's seconds
    find "$1" -type f -name .stdout -print0 | while IFS= read -r -d '' f; do
      awk '/EXECUTION TERMINATED AT/ { skip = 1; print; next }
           skip && /^ *@@@@@@@@@@/ { skip = 0; print "(picture)" }
           !skip' "$f" > "$f.m" && mv "$f.m" "$f"
    done
  }
  replay() {  # replay <run> <build> <dest>
    local run="$1" bin="$2" dest="$3" dir exe limit timeout path
    dir="$(sed -n 's/^dir=//p' "$run/run")"; exe="$(sed -n 's/^exe=//p' "$run/run")"
    limit="$(sed -n 's/^limit=//p' "$run/run")"; timeout="$(sed -n 's/^timeout=//p' "$run/run")"
    path="$exe"; [ "${exe#/}" = "$exe" ] && path="$bin/$exe"
    rm -rf "$dir"; mkdir -p "$(dirname "$dir")"; cp -a "$run/files" "$dir"
    ( cd "$dir" && eval "$limit" && exec $timeout "$path" ) < "$dir/.stdin" > "$dir/.stdout" 2>&1
    echo "$?" > "$dir/.status"
    rm -f "$dir/.stdin"
    chmod -R u+rwX "$dir" 2>/dev/null
    rm -rf "$dest"; mv "$dir" "$dest"; mask "$dest"
  }
  one() {  # one <run>: replays it with both builds, keeps the outputs when they differ
    local run="${1%/}" name tmp
    name="$(basename "$run")"; tmp="$out/.work.$name"; mkdir -p "$tmp"
    replay "$run" "$old" "$tmp/old"
    replay "$run" "$new" "$tmp/new"
    if ! diff -r "$tmp/old" "$tmp/new" > "$tmp/diff.txt" 2>&1; then
      echo "DIFF $name"; mv "$tmp" "$out/$name"
    else
      rm -rf "$tmp"
    fi
  }
  export -f one replay mask; export old new out today
  total="$(find "$rec" -mindepth 1 -maxdepth 1 -type d | wc -l)"
  # Runs recorded in one directory (several runs of one test) are replayed
  # one after the other, in their order, so that they never share it at the
  # same time; groups of different directories run side by side.
  groups="$out/.groups"; mkdir -p "$groups"
  find "$rec" -mindepth 1 -maxdepth 1 -type d -print0 | sort -z |
    while IFS= read -r -d '' r; do
      key="$(sed -n 's/^dir=//p' "$r/run" | md5sum | cut -c1-16)"
      printf '%s\n' "$r" >> "$groups/$key"
    done
  group() { local r; while IFS= read -r r; do one "$r"; done < "$1"; }
  export -f group
  find "$groups" -type f -print0 |
    xargs -0 -r -n 1 -P "${JOBS:-$(nproc)}" bash -c 'group "$1"' _ | sort
  rm -rf "$groups"
  differ="$(find "$out" -mindepth 1 -maxdepth 1 -type d | wc -l)"
  echo "$differ of $total runs differ (outputs kept in $out)"
  [ "$differ" -eq 0 ]
  ;;
*) usage ;;
esac
