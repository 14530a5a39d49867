#!/bin/bash
# Whole-process benchmarks of mecsel against GMT on the same data.
#
#   bench/run.sh [build-dir] [work-dir]
#
# build-dir defaults to ./build (a RelWithDebInfo or Release build of the
# tree); work-dir to a fresh temporary folder. Installs gmt and hyperfine
# with apt-get when they are missing, writes its own data deterministically
# (180,000 FPFIT events spread over 30..50 N, 110..130 W, depths 0..40 km,
# and the same events as lon/lat/depth text for GMT), then times each row
# with hyperfine (medians over RUNS runs, default 5; the long map and
# beach-ball rows over LONGRUNS, default 3):
#   (a) read + extract with a latitude test       vs gmt select -R -fg
#   (b) read + extract, great-circle polygon+depth vs gmt select -F -Z -fg
#   (c) read + write 180,000 FPFIT records, next to (a0) the read alone
#   (d) map of 180,000 epicentres with stress symbols and the Si-Sh file
#                                                  vs gmt psxy, a bar per point
#   (e) 100,000 beach-ball nets (5,000 pages)      vs gmt psmeca -Sa
#   (f) fitted maps of 200 events, each against the same map with the fit
#       off (map menu 15): world maps that run off (2, 14, 18) and bounded
#       ones (the orthographic 10 and Mollweide 24 world maps, regional
#       Mercator 15 and Lambert conic 3 maps), grids of 30 (the regional
#       maps 5 and 10), 1 and 0.1 degrees: CPU times, and instruction counts
#       where valgrind is installed (they do not depend on the machine's
#       load)
# mecsel is driven by answer files on its standard input. DATA_ONLY=1 only
# writes the data and answer files.
#
# Paired mode, REF=<other build dir>: every mecsel row is timed for both
# builds in one hyperfine command ("ref" is the other build, run in
# work-dir/ref on the same data; GMT is left out), and the files the two
# write (out.fpfit, map.ps, sish.txt, nets.ps) are compared byte for byte,
# the run stamp "(Run on <date> at <time>)" of the plots aside. With
# ALTERNATE=<rounds> as well, each row is then run again that many rounds,
# the two builds one after the other in turns (ref, this, this, ref, ...),
# so that a slower spell of a shared machine weighs on both alike; the
# medians and minima of wall and CPU time follow.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
work="${2:-$(mktemp -d)}"
mkdir -p "$work"
work="$(cd "$work" && pwd)"
runs="${RUNS:-5}"
longruns="${LONGRUNS:-3}"
exe="$build/program/mecsel"
[ -x "$exe" ] || { echo "no mecsel in $build: build the tree first" >&2; exit 1; }
ref=""
if [ -n "${REF:-}" ]; then
  ref="$(cd "$REF" && pwd)/program/mecsel"
  [ -x "$ref" ] || { echo "no mecsel in $REF: build it first" >&2; exit 1; }
fi

if ! command -v gmt > /dev/null || ! command -v hyperfine > /dev/null; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update && apt-get install -y gmt hyperfine
fi

cd "$work"
# 180,000 events from a fixed linear congruential sequence (exact in awk's
# doubles), written in the FPFIT columns; the same epicentres and depths as
# lon lat depth for GMT, with strike/dip/rake and magnitude for psmeca.
awk 'BEGIN {
  x = 12345
  for (n = 1; n <= 180000; ++n) {
    x = (x * 16807) % 2147483647; lat = 30 + 20 * x / 2147483647
    x = (x * 16807) % 2147483647; lon = 110 + 20 * x / 2147483647
    x = (x * 16807) % 2147483647; dep = 40 * x / 2147483647
    x = (x * 16807) % 2147483647; ddir = int(360 * x / 2147483647)
    x = (x * 16807) % 2147483647; dip = 10 + int(80 * x / 2147483647)
    x = (x * 16807) % 2147483647; rake = -180 + int(360 * x / 2147483647)
    x = (x * 16807) % 2147483647; mag = 1 + 4 * x / 2147483647
    latd = int(lat); latm = (lat - latd) * 60; lond = int(lon); lonm = (lon - lond) * 60
    if (latm >= 59.995) latm = 59.99
    if (lonm >= 59.995) lonm = 59.99
    printf "%4d%02d%02d %02d%02d%6.2f%3d %5.2f%4d %5.2f%7.2f  %5.2f%3d%4d%5.1f%5.2f%5.1f%5.1f  D %3d %2d%4d  %4.2f %3d %5.2f %4.2f %4.2f  %2d %2d %2d  %10d\n",
      2000 + n % 20, 1 + n % 12, 1 + n % 28, n % 24, n % 60, (n % 6000) / 100,
      latd, latm, lond, lonm, dep, mag, 20, 90, 12.5, 0.12, 0.5, 0.8,
      ddir, dip, rake, 0.12, 30, 0.05, 0.45, 0.33, 10, 5, 15, n > "events.fpfit"
    # The same rounded values as mecsel reads them.
    printf "%.6f %.6f %.2f\n", -(lond + sprintf("%.2f", lonm) / 60), latd + sprintf("%.2f", latm) / 60, sprintf("%.2f", dep) > "events.xyz"
    if (n <= 100000)
      printf "%.6f %.6f %.2f %d %d %d %.2f\n", -(lond + sprintf("%.2f", lonm) / 60), latd + sprintf("%.2f", latm) / 60, sprintf("%.2f", dep), ddir - 90, dip, rake, 5 > "events.meca"
  }
}'
head -n 100000 events.fpfit > events100k.fpfit
# A quadrilateral with great-circle sides and its GMT copy.
printf -- '-126 33\n-114 32\n-113 46\n-127 47\n' > poly.txt

# Answer files. The leading empty line answers the start-up pause.
read_lat=$'\n1000\n100\n10\ny\n100\ny\n110\n35\n45\n99\n1000\nevents.fpfit\n9999\n'
read_poly=$'\n1000\n100\n10\ny\n250\ny\n253\n4\n261\n-126\n33\n262\n-114\n32\n263\n-113\n46\n264\n-127\n47\n300\ny\n310\n5\n20\n99\n1000\nevents.fpfit\n9999\n'
read_all=$'\n1000\n1000\nevents.fpfit\n\n9999\n'  # the extra line: the store-full pause
write_all=$'\n1000\n1000\nevents.fpfit\n\n1200\n1000\nout.fpfit\ny\n99\n9999\n'
# The map's grid box takes in every event (events outside it are not drawn).
map=$'\n1000\n1000\nevents.fpfit\n\n7\ny\n2001\nsish.txt\n320\n21\n-135\n22\n-105\n11\n25\n12\n55\n99\n340\nn\n343\nn\n1000\n\nmap.ps\n20\n\n99\n9999\n'
for a in read_lat read_poly read_all write_all map; do printf '%s' "${!a}" > "$a.ans"; done
# Row f: the world box -180..180 by -80..80 on the ellipsoidal transverse
# Mercator (2), the modified polyconic (14) and the gnomonic centred on
# 75 E 10 N (18), whose regions run off, and on the orthographic centred on
# 10 E 45 N (10) and Mollweide (24), whose regions have a bound; the
# Mercator (15) on -130..-110 by 30..50 and the Lambert conformal conic (3)
# on -130..-100 by 20..60; grids of 30 by 20 degrees (5 and 10 on the
# regional boxes), 1 and 0.1 degrees, the fit on and off.
head -n 200 events.fpfit > events200.fpfit
fitmaps=()
for p in 2 14 18 10 24 15 3; do
  box0=$'21\n-180\n22\n180\n11\n-80\n12\n80\n'; coarse="30 20"
  case $p in
    2) proj=$'300\n2\n99\n99\n99\n99\n' ;;
    14) proj=$'300\n14\n99\n99\n99\n99\n99\n99\n99\n' ;;
    18) proj=$'300\n18\n99\n1\n75\n2\n10\n99\n1\n75\n2\n10\n99\n' ;;
    10) proj=$'300\n10\n99\n1\n10\n2\n45\n99\n1\n10\n2\n45\n99\n' ;;
    24) proj=$'300\n24\n99\n1\n0\n99\n1\n0\n99\n' ;;
    15) proj=$'300\n15\n99\n1\n0\n99\n'
        box0=$'21\n-130\n22\n-110\n11\n30\n12\n50\n'; coarse="5 5" ;;
    3) proj=$'300\n3\n99\n1\n0\n99\n99\n99\n1\n0\n99\n'
       box0=$'21\n-130\n22\n-100\n11\n20\n12\n60\n'; coarse="10 10" ;;
  esac
  for g in 30 1 0.1; do
    if [ "$g" = 30 ]; then set -- $coarse; gl=$1; gp=$2; else gl=$g; gp=$g; fi
    box=$box0$'23\n'$gl$'\n13\n'$gp$'\n'
    for fit in on off; do
      f=""; [ $fit = off ] && f=$'15\nn\n'
      printf '\n1000\n1000\nevents200.fpfit\n2001\n%s342\nn\n343\nn\n340\nn\n%s320\n%s99\n1000\n\nfit.ps\n20\n\n99\n9999\n' \
        "$proj" "$f" "$box" > "fit-$p-$g-$fit.ans"
    done
    fitmaps+=("$p-$g")
  done
done
# Pages 2 to 5,000 each ask whether to add a page: 4,999 empty answers.
{ printf '\n1000\n1000\nevents100k.fpfit\n3000\n1000\n\nnets.ps\n'
  printf '\n%.0s' $(seq 4999)
  printf '20\n\n99\n9999\n'; } > nets.ans
# DATA_ONLY=1: stop here, with the data and the answer files in work-dir.
[ -z "${DATA_ONLY:-}" ] || exit 0

if [ -n "$ref" ]; then
  # The other build runs in its own folder on the same data and answers.
  mkdir -p ref
  for f in events.fpfit events100k.fpfit poly.txt *.ans; do ln -sf "../$f" "ref/$f"; done
  rm -f {,ref/}{out.fpfit,map.ps,sish.txt,nets.ps}
  # Each run's CPU time (user + system) is noted by time(1), whose JSON
  # hyperfine gives only as means; the warm-up run's line is dropped.
  row() {  # row <runs> <name> <answers>: both builds in one hyperfine run
    rm -f "cpu-$3-ref.txt" "cpu-$3.txt"
    hyperfine -N --warmup 1 --runs "$1" --export-markdown "row-$3.md" --export-json "row-$3.json" \
      -n "$2 ref" "bash -c 'cd ref && /usr/bin/time -a -o ../cpu-$3-ref.txt -f \"%U %S\" $ref < $3.ans > /dev/null'" \
      -n "$2" "bash -c '/usr/bin/time -a -o cpu-$3.txt -f \"%U %S\" $exe < $3.ans > /dev/null'"
  }
  row "$runs" "(a) mecsel latitude" read_lat
  row "$runs" "(b) mecsel polygon+depth" read_poly
  row "$runs" "(a0) mecsel read only" read_all
  row "$runs" "(c) mecsel read + write" write_all
  row "$longruns" "(d) mecsel map + Si-Sh" map
  row "$longruns" "(e) mecsel 100,000 nets" nets
  # The same bytes: the plots' run stamps aside.
  same=0
  for f in out.fpfit map.ps sish.txt nets.ps; do
    if [ ! -f "$f" ] || [ ! -f "ref/$f" ]; then
      echo "missing: $f"; same=1
    elif cmp -s <(grep -av '^(Run on ' "$f") <(grep -av '^(Run on ' "ref/$f"); then
      echo "same bytes: $f ($(wc -c < "$f") bytes)"
    else
      echo "DIFFERENT: $f"; same=1
    fi
  done
  cat row-*.md
  if [ -n "${ALTERNATE:-}" ]; then
    echo "alternating runs (${ALTERNATE} rounds each, wall and cpu = user + system):"
    for a in read_lat read_poly read_all write_all map nets; do
      one() {  # one <build>: a run of row $a, its times appended to alt-$a-<build>.txt
        if [ "$1" = ref ]; then
          (cd ref && /usr/bin/time -a -o "../alt-$a-ref.txt" -f "%e %U %S" "$ref" < "$a.ans" > /dev/null)
        else
          /usr/bin/time -a -o "alt-$a-this.txt" -f "%e %U %S" "$exe" < "$a.ans" > /dev/null
        fi
      }
      rm -f "alt-$a-ref.txt" "alt-$a-this.txt"
      for ((i = 0; i < ALTERNATE; ++i)); do
        if ((i % 2)); then one this; one ref; else one ref; one this; fi
      done
      python3 - "$a" "alt-$a-ref.txt" "alt-$a-this.txt" <<'PY'
import statistics, sys
def times(path):
    rows = [list(map(float, l.split())) for l in open(path) if l.strip()]
    wall = [r[0] for r in rows]
    cpu = [r[1] + r[2] for r in rows]
    return statistics.median(wall), statistics.median(cpu), min(wall), min(cpu)
(w0, c0, mw0, mc0), (w1, c1, mw1, mc1) = times(sys.argv[2]), times(sys.argv[3])
print(f"  {sys.argv[1]:10s} ref {w0:.3f} s, cpu {c0:.3f} s; this {w1:.3f} s, cpu {c1:.3f} s: "
      f"{w0 / w1:.2f}x wall, {c0 / c1:.2f}x cpu (minima {mw0 / mw1:.2f}x, {mc0 / mc1:.2f}x)")
PY
    done
  fi
  # Medians in seconds and median CPU time (user + system) of each command,
  # and this build's speed-up over the other one, row by row.
  echo "medians (wall, cpu = user + system):"
  for a in read_lat read_poly read_all write_all map nets; do
    python3 - "row-$a.json" "cpu-$a-ref.txt" "cpu-$a.txt" <<'PY'
import json, statistics, sys
r = json.load(open(sys.argv[1]))["results"]
def cpu(path):  # the runs after the warm-up
    runs = [sum(map(float, l.split())) for l in open(path) if l.strip()]
    return statistics.median(runs[1:])
med = [(x["command"], x["median"], cpu(p)) for x, p in zip(r, sys.argv[2:])]
for c, w, t in med:
    print(f"  {c:32s} {w:.3f} s  cpu {t:.3f} s")
(_, w0, c0), (_, w1, c1) = med
print(f"  {'':32s} {w0 / w1:.2f}x wall, {c0 / c1:.2f}x cpu faster than ref")
PY
  done
  exit "$same"
fi

m() { echo "$exe < $1.ans > /dev/null"; }
export GMT_SESSION_NAME=mecselbench
gmt set PS_MEDIA a4 > /dev/null 2>&1 || true

hyperfine -N --warmup 1 --runs "$runs" --export-markdown ab.md --export-json ab.json \
  -n "(a) mecsel latitude" "bash -c '$(m read_lat)'" \
  -n "(a) gmt select -R -fg" "bash -c 'gmt select events.xyz -R-180/180/35/45 -fg > sel_a.txt'" \
  -n "(b) mecsel polygon+depth" "bash -c '$(m read_poly)'" \
  -n "(b) gmt select -F -Z" "bash -c 'gmt select events.xyz -Fpoly.txt -Z5/20 -fg > sel_b.txt'" \
  -n "(a0) mecsel read only" "bash -c '$(m read_all)'" \
  -n "(c) mecsel read + write" "bash -c '$(m write_all)'"
hyperfine -N --runs "$longruns" --export-markdown de.md --export-json de.json \
  -n "(d) mecsel map + Si-Sh" "bash -c '$(m map)'" \
  -n "(d) gmt psxy bars" "bash -c 'gmt psxy events.xyz -R-131/-109/29/51 -JM15c -Ba -SV0.2c+jc -W0.2p -i0,1,2+s9,2+s0+o0.4 > psxy.ps'" \
  -n "(e) mecsel 100,000 nets" "bash -c '$(m nets)'" \
  -n "(e) gmt psmeca -Sa" "bash -c 'gmt psmeca events.meca -R-131/-109/29/51 -JM15c -Sa0.3c -Ba > meca.ps'"
# What each side selected, for a look that both did the same work.
echo "selected: (a) mecsel $(grep -c . out.fpfit 2>/dev/null || echo -) read back, gmt $(wc -l < sel_a.txt); (b) gmt $(wc -l < sel_b.txt)"
ls -l map.ps sish.txt nets.ps psxy.ps meca.ps 2>/dev/null || true
cat ab.md de.md
# Row f: each fitted map against the same map with the fit off.
echo "(f) fitted maps against the fit off (projection-grid: cpu medians, ratio; instructions, ratio):"
for fm in "${fitmaps[@]}"; do
  for fit in on off; do
    rm -f "cpu-fit-$fm-$fit.txt"
    for ((i = 0; i < runs; ++i)); do
      /usr/bin/time -a -o "cpu-fit-$fm-$fit.txt" -f "%U %S" "$exe" < "fit-$fm-$fit.ans" > /dev/null
    done
  done
  ins=""
  if command -v valgrind > /dev/null; then
    count() { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$exe" < "$1" 2>&1 > /dev/null |
                awk '/Collected/ { print $NF }'; }
    on=$(count "fit-$fm-on.ans"); off=$(count "fit-$fm-off.ans")
    ins="; instructions $on against $off, $(awk -v a="$on" -v b="$off" 'BEGIN { printf "%.2f", a / b }')x"
  fi
  python3 - "$fm" "cpu-fit-$fm-on.txt" "cpu-fit-$fm-off.txt" "$ins" <<'PY'
import statistics, sys
def cpu(path):
    return statistics.median(sum(map(float, l.split())) for l in open(path) if l.strip())
on, off = cpu(sys.argv[2]), cpu(sys.argv[3])
ratio = f"{on / off:.2f}x" if off > 0 else "-"
print(f"  {sys.argv[1]:8s} cpu {on:.3f} s against {off:.3f} s, {ratio}{sys.argv[4]}")
PY
done
# Medians in seconds, command by command (hyperfine's JSON holds them).
echo "medians:"
awk -F': ' '/"command"/ { gsub(/[",]/, "", $2); c = $2 }
            /"median"/  { gsub(/,/, "", $2); printf "  %-28s %.3f s\n", c, $2 }' ab.json de.json
