#!/bin/bash
# Byte-for-byte check of the program's output files against references
# recorded from an earlier build of the program.
#
#   golden.sh make  <mecsel> [refs]   record the references (SHA-256 and size
#                                     of each masked output) from <mecsel>
#   golden.sh check <mecsel> [refs]   run <mecsel> on the same inputs and
#                                     compare; exit 1 on any difference
#
# refs defaults to references.txt beside this script. The inputs are made
# here, deterministically: a FPFIT catalogue of 20000 events, a HASH
# catalogue of 20000 events and the first 1000 FPFIT events for the
# beach-ball nets. The runs: each of the four catalogue writes, the map of
# the first nodal planes (stress symbols, default spherical Mercator) with
# the Si-Sh file, and the beach-ball nets of 1000 events. Lines that carry
# the run's date, user, host or system are masked before hashing.
#
# And a map whose symbols' ink keeps on the page by every edge: a HASH
# catalogue of 3000 events in the box 4..12 E by 42..48 N, four in five on
# its edges, drawn with stress symbols of major size 1.1 (the fit shrinks
# and shifts the map, the events whose ink would still leave the page or
# reach its header are left out) and the plunge threshold 60 degrees (the
# mechanisms below it listed on the console), with the Si-Sh file; its
# console from the projection of the events to the end of the stress step
# (the counts of the events left out, the listing) is kept as an output.
# Its references were recorded from the build of commit 9e20e47, before
# the map run's measure of the ink came to take each of its parts once.
#
# The map's reference was recorded again when events outside the grid box
# stopped being drawn (11,079 of the 20,000 lie outside the default box, by
# longitude): it is the map that the earlier program drew from the 8,921
# events inside the box alone, byte for byte; and again when the fitted map
# came to stand below the page's header: the start-up box, taller than the
# page's rectangle, is drawn at a smaller scale, the same paths, symbols and
# labels; and again when the ink of every symbol came to stay on the page:
# the stress symbols of the events on the box's western edge reached 11.4
# points past the page's left edge, and the map moved right by that much
# in its rectangle, the same paths, symbols and labels.
#
# To record references from the program before a change:
#   git worktree add --detach /tmp/mecsel-ref <commit>
#   cmake -S /tmp/mecsel-ref -B /tmp/mecsel-ref/build -DCMAKE_BUILD_TYPE=RelWithDebInfo
#   cmake --build /tmp/mecsel-ref/build --target mecsel -j3
#   tests/e2e/golden/golden.sh make /tmp/mecsel-ref/build/program/mecsel
set -euo pipefail

mode="${1:?usage: golden.sh make|check <mecsel> [refs]}"
exe="$(realpath "${2:?usage: golden.sh make|check <mecsel> [refs]}")"
here="$(cd "$(dirname "$0")" && pwd)"
refs="${3:-$here/references.txt}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

# Park-Miller generator: exact in awk's doubles (products below 2^46).
gen() {
  awk -v n="$1" -v kind="$2" -v seed="$3" '
    function r(m) { s = (s * 16807) % 2147483647; return s % m }
    BEGIN {
      s = seed
      for (i = 0; i < n; i++) {
        yr = 1980 + r(40); mo = 1 + r(12); dy = 1 + r(28); hh = r(24); mn = r(60)
        sec = r(6000) / 100
        lat = r(12000) - 6000; lon = r(36000) - 18000   # hundredths of a degree
        dep = r(6000) / 100; mag = r(600) / 100
        dd = r(360); dip = r(91); rake = r(361) - 180; str = r(360)
        if (kind == "fpfit") {
          alat = lat < 0 ? -lat : lat; alon = lon < 0 ? -lon : lon
          printf "%04d%02d%02d %02d%02d%6.2f%3d%1s%5.2f%4d%1s%5.2f%7.2f  %5.2f%3d%4d%5.1f%5.2f%5.1f%5.1f  %1s %3d %2d%4d  %4.2f %3d %5.2f %4.2f %4.2f  %2d %2d %2d%1s%1s%10d\n",
            yr, mo, dy, hh, mn, sec, int(alat / 100), (lat < 0 ? "S" : " "), (alat % 100) * 0.6,
            int(alon / 100), (lon < 0 ? " " : "E"), (alon % 100) * 0.6, dep, mag, r(99), r(360),
            r(990) / 10, r(90) / 100, r(90) / 10, r(90) / 10, "L", dd, (dip > 90 ? 90 : dip) % 100,
            rake, r(90) / 100, r(99), r(90) / 100, r(90) / 100, r(90) / 100, r(30), r(30), r(30),
            (r(2) ? "*" : " "), " ", 1000000 + i
        } else {
          if (kind == "edges") {  # in the box 4..12 E, 42..48 N, four in five on an edge
            lat = 4200 + r(601); lon = 400 + r(801); e = i % 5
            if (e == 0) lon = 400; else if (e == 1) lon = 1200; else if (e == 2) lat = 4200; else if (e == 3) lat = 4800
          }
          printf "%4d %2d %2d %2d %2d %6.3f %8d %9.5f %10.5f %7.3f %6.3f %4d %3d %4d %3d %3d %4d %5.2f %4d %5.2f %1s\n",
            yr, mo, dy, hh, mn, sec, 100000 + i, lat / 100, lon / 100, dep, mag, str, dip, rake,
            r(60), r(60), r(99), r(90) / 100, r(99), r(90) / 100, substr("ABCD", 1 + r(4), 1)
        }
      }
    }'
}

gen 20000 fpfit 12345 > fpfit.txt
gen 20000 hash 54321 > hash.txt
head -n 1000 fpfit.txt > fpfit1000.txt
gen 3000 edges 2468 > edges.txt

run() {  # run <dir> <answers>: one process in its own directory
  mkdir -p "$1"
  cp fpfit.txt hash.txt fpfit1000.txt edges.txt "$1/"
  (cd "$1" && printf '%b' "$2" | "$exe" > console.txt 2>&1) || {
    echo "golden: the run in $1 failed" >&2
    return 1
  }
  # An error frame means the answers went out of step with the questions.
  if grep -q "ERROR" "$1/console.txt"; then
    echo "golden: the run in $1 met an error, see $1/console.txt" >&2
    return 1
  fi
}

run writes '\n1000\n1000\nfpfit.txt\n1200\n1000\nout.fpfit\ny\n2000\nout.fpfit.tab\ny\n99\n1000\n1001\nhash.txt\n1200\n1001\nout.hash\ny\n2001\nout.hash.tab\ny\n99\n9999\n'
run map '\n1000\n1000\nfpfit.txt\n7\ny\n2001\nsish.txt\n340\nn\n343\nn\n1000\n\nmap.ps\n20\n\n99\n9999\n'
run edges '\n1000\n1001\nedges.txt\n7\ny\n2001\nsish.txt\n315\n10\n1.1\n20\n0.5\n99\n400\n60\n320\n21\n4\n22\n12\n11\n42\n12\n48\n99\n340\nn\n343\nn\n1000\n\nmap.ps\n20\n\n99\n9999\n'
awk '/ PROJECTING EPICENTERS/ { on = 1 } /PLOTTING STRESS DIRECTIONS/ { stress = 1 }
     stress && /@ subroutine mapseis/ { exit } on' edges/console.txt > edges/events.txt
# 20 nets a page: the 49 new pages are each confirmed with RETURN.
run nets "\n1000\n1000\nfpfit1000.txt\n3000\n1000\n\nnets.ps\n$(printf '\\n%.0s' $(seq 49))20\n\n99\n9999\n"

outputs=(writes/out.fpfit writes/out.fpfit.tab writes/out.hash writes/out.hash.tab
         map/map.ps map/sish.txt nets/nets.ps edges/map.ps edges/sish.txt edges/events.txt)

# The run's date (any of its usual forms), the user, the host and the system.
today_iso="$(date +%Y-%m-%d)"
today_dmy="$(date +%d-%m-%Y)"
masks=("$today_iso" "$today_dmy" "$(id -un)" "$(uname -n)" "$(uname -s)" "$(uname -r)" "$(uname -m)")
mask() {
  local pattern="" m
  for m in "${masks[@]}"; do
    [ -n "$m" ] && pattern="$pattern${pattern:+|}$(printf '%s' "$m" | sed 's/[.[\*^$()+?{|]/\\&/g')"
  done
  # Only the texts drawn on the plot carry them: lines that begin with "(".
  # The name line of a tabulated file (its first) holds the path of this
  # run's scratch directory, cut to 40 columns when $TMPDIR makes it longer.
  awk -v p="$pattern" -v w="$work" '{
    if ((substr($0, 1, 1) == "(" && $0 ~ p) || index($0, w) > 0 ||
        (FNR == 1 && FILENAME ~ /\.tab$/)) print "(masked)"; else print
  }' "$1"
}

summary() {
  local f
  for f in "${outputs[@]}"; do
    [ -f "$f" ] || { echo "golden: $f was not written" >&2; return 1; }
    mask "$f" > masked
    printf '%s %s %s\n' "$f" "$(stat -c %s masked)" "$(sha256sum masked | cut -d' ' -f1)"
  done
}

case "$mode" in
  make)
    summary > "$refs"
    cat "$refs"
    ;;
  check)
    summary > got.txt
    if ! diff "$refs" got.txt; then
      echo "golden: the outputs differ from the references (< expected, > got)" >&2
      exit 1
    fi
    if command -v gs > /dev/null; then
      for f in map/map.ps nets/nets.ps; do
        gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage "$f" > /dev/null 2>&1 || {
          echo "golden: Ghostscript cannot read $f" >&2
          exit 1
        }
      done
    fi
    echo "golden: ${#outputs[@]} outputs identical to the references"
    ;;
  *) echo "usage: golden.sh make|check <mecsel> [refs]" >&2; exit 2 ;;
esac
