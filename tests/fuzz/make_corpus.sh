#!/bin/bash
# Writes the seed corpus of the five fuzz targets, tests/fuzz_corpus/<target>/,
# from the test data (tests/data) and a few files written here. Each seed is
# the target's input: for catalogue, readfile and linefiles a selector byte
# (see the target's source) before the file's bytes, for colourfile and
# settings the file alone. Run from anywhere; it replaces the seeds it
# writes and leaves any other file of the corpus as it is.
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
data="$top/tests/data"
out="$top/tests/fuzz_corpus"

# seed <target> <name> <selector hex or ""> <file or "-" for standard input>
seed() {
  local target=$1 name=$2 sel=$3 src=$4
  mkdir -p "$out/$target"
  {
    if [ -n "$sel" ]; then printf "\\x$sel"; fi
    if [ "$src" = - ]; then cat; else cat "$src"; fi
  } > "$out/$target/$name"
}

# catalogue: bits 0-1 the reader (0 FPFIT, 1 HASH, 2 polygon), bit 2
# great-circle sides, bit 7 the output level of a command file.
seed catalogue fpfit3 00 "$data/catalogue/fpfit3.txt"
seed catalogue hash3 01 "$data/catalogue/hash3.txt"
seed catalogue fpfit3-gc-cmdlevel 84 "$data/catalogue/fpfit3.txt"
seed catalogue hash3-cmdlevel 81 "$data/catalogue/hash3.txt"
sed 's/$/\r/' "$data/catalogue/fpfit3.txt" | seed catalogue fpfit3-crlf 00 -
head -c 200 "$data/catalogue/hash3.txt" | seed catalogue hash3-cut 01 -
printf '4 0\n0 0\n10 0\n10 10\n0 10\n' | seed catalogue polygon-plane 02 -
printf '3 1\n-120 30, -110 30\n-115 40\n' | seed catalogue polygon-gc 02 -
printf '5 0\n0 0\n1 1\n' | seed catalogue polygon-short 02 -
printf '3 0\n0 0\nx y\n1 1\n' | seed catalogue polygon-bad-vertex 02 -
printf '200 0\n0 0\n' | seed catalogue polygon-too-many 02 -
printf '5 1\n5 43\n9 43\n9 47\n5 47\n5 43\n' | seed catalogue polygon-closed 06 -
printf '101 0\n0 0\n' | seed catalogue polygon-101 02 -

# readfile: bits 0-2 the array size - 1, bits 3-4 the lines displayed - 1,
# bits 5-6 the header lines (1 title, 2 title and column names), bit 7 the
# output level of a command file.
for f in "$data"/readfile/*.dat; do
  name=$(basename "$f" .dat)
  [ "$(stat -c %s "$f")" -le 4096 ] || continue  # longer than the runs' inputs
  seed readfile "$name" 47 "$f"
  seed readfile "$name-notitle" 07 "$f"
done
seed readfile points-display4-cmdlevel d9 "$data/readfile/points.dat"
seed readfile twelve-titleonly 22 "$data/readfile/twelve.dat"

# linefiles: bits 0-2 the format (value % 6: 0 UTIG, 1 IGN, 2 GEBCO, 3 USGS,
# 4 GSHHS, 5 selection polygon), bit 3 clipping, bits 4-5 the clip box, bit 7
# the output level of a command file.
p="$data/projection"
for s in "00 utig" "08 utig" "00 utig_eof" "08 utig_eof" "00 utig_bad" "01 ign" "09 ign" \
         "02 gebco" "0a gebco" "02 gebco_short" "03 usgs" "0b usgs" "03 usgs_col26" \
         "03 usgs_single" "04 gshhs" "0c gshhs" "04 gshhs_bad" "05 selection_gc" \
         "0d selection_gc" "05 selection_plane" "05 selection_badfirst" "05 selection_equal" \
         "05 selection_missing" "05 selection_nan" "00 empty" "18 utig" "2c gshhs" "3b usgs" \
         "88 utig" "8d selection_plane"; do
  set -- $s
  seed linefiles "$1-$2" "$1" "$p/$2.txt"
done
# Selection polygons: a count no closing point can follow, sides longer than
# the curve buffer, a density far beyond it (clipped, long-lat sides).
printf '2147483647 1 1 5.0\n0 0\n10 0\n10 10\n' | seed linefiles 05-selection_maxcount 05 -
printf '4 1 1 10.3\n0 0\n165 0\n165 10\n0 10\n' | seed linefiles 05-selection_longsides 05 -
printf '3 2 0 1e9\n0 0\n90 0\n90 45\n' | seed linefiles 0d-selection_dense 0d -

# colourfile: the colour-table file.
seed colourfile colors4 "" "$data/plot/colors4.txt"
printf '1\n0 100 100 100 White\n1 0 0 0 Black\n' | seed colourfile one-colour "" -
printf '12\n0 100 100 100 White\n1 0 0 0 Black\n2 100 0 0 Red\n3 0 100 0 Green\n4 0 0 100 Blue\n5 0 100 100 Cyan\n6 100 0 100 Magenta\n7 100 100 0 Yellow\n8 50 50 50 Grey\n9 25 25 25 Dark\n10 75 75 75 Light\n11 100 50 0 Orange\n12 50 0 100 Violet\n' | seed colourfile twelve "" -
printf '3\n0 100 100 100 White\n1 120 -5 0 Out\n2 1e9 0 0 Huge\n' | seed colourfile out-of-range "" -
printf '2\n0 100 100 100\n1 x 0 0 Bad\n' | seed colourfile bad-item "" -
printf '99\n0 0 0 0 A\n' | seed colourfile too-many "" -

# settings: the PostScript settings file (overlay, copies, orientation, type).
printf '  T   3 LA4  1\n' | seed settings la4 "" -
printf '  F   1 P    2\n \n' | seed settings default "" -
printf ' .t 999 LUS  3\n' | seed settings lus "" -
printf '  F   1 L    9\n' | seed settings bad-type "" -
printf '  X   1 P    2\n' | seed settings bad-logical "" -
printf '  F\n' | seed settings short "" -
printf '' | seed settings empty "" -
