# Shared by the whole-command benchmarks: the built salarii-cli, a scratch
# folder removed at exit, and the small arithmetic helpers. Sourced after the
# script has gone to the repository's folder; sets cli, work, runs and sizes.

runs="${1:-5}"
sizes=(1000 10000 50000)

if [[ ! -x build/salarii-cli ]]; then
  scripts/setup.sh
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build --target salarii-cli >/dev/null
fi
cli="$PWD/build/salarii-cli"

work="$(mktemp -d "${TMPDIR:-/tmp}/salarii-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT

now() { date +%s.%N; }
calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }
verdict() { awk "BEGIN { print ($1) ? \"met\" : \"MISSED\" }"; }
median() { sort -g | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
