#!/bin/bash
# run_million.sh keeps the inputs of its findings under its build directory,
# never in the source tree. The script runs as it stands, from a copy laid
# out like the source tree, with stand-ins for clang++, cmake and a fuzz
# target that finds something on every run; the test then looks where the
# finding was kept.
set -euo pipefail

src="$(cd "$(dirname "$0")/../.." && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

tree="$scratch/tree"
mkdir -p "$tree/tests/fuzz" "$tree/tests/fuzz_corpus/settings"
cp "$src/tests/fuzz/run_million.sh" "$tree/tests/fuzz/"
echo seed > "$tree/tests/fuzz_corpus/settings/seed"

bin="$scratch/bin"
mkdir "$bin"
printf '#!/bin/sh\nexit 0\n' > "$bin/clang++"
# cmake: the configure does nothing; the build makes the target, which
# writes a crash input where libFuzzer writes its artifacts and fails (and
# fails again when run on that input alone).
cat > "$bin/cmake" <<'STANDIN'
#!/bin/bash
[ "$1" = "--build" ] || exit 0
mkdir -p "$2/tests/device_ps"
cat > "$2/tests/device_ps/fuzz_settings" <<'TARGET'
#!/bin/bash
for a in "$@"; do
  case "$a" in -artifact_prefix=*) echo crash > "${a#-artifact_prefix=}crash-1" ;; esac
done
echo "stat::number_of_executed_units: 1"
exit 1
TARGET
chmod +x "$2/tests/device_ps/fuzz_settings"
STANDIN
chmod +x "$bin/clang++" "$bin/cmake"

status=0
PATH="$bin:$PATH" bash "$tree/tests/fuzz/run_million.sh" --runs 1 --build "$scratch/build" \
  settings > "$scratch/out" 2>&1 || status=$?
fail() { echo "FAILED: $*"; cat "$scratch/out"; exit 1; }
[ "$status" -eq 1 ] || fail "exit status $status, not 1 (a finding)"
[ -f "$scratch/build/fuzz-findings/settings/crash-1" ] ||
  fail "the finding is not in the build directory's fuzz-findings/settings/"
[ ! -e "$tree/fuzz-findings" ] || fail "the finding was written into the source tree"
[ -z "$(find "$tree" -name 'crash-*')" ] || fail "a finding was left in the source tree"
echo "the finding is kept in the build directory only"
