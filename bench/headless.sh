#!/usr/bin/env bash
# The capacity of one machine: `salarii-cli headless` over an installation of
# many companies (default 100, of 1,000 to 10,000 employees: company i has
# 1,000 x (1 + (i - 1) mod 10)), timed with one job and with one job per core
# (median of several runs each), in employee-months per minute.
#
#   bench/headless.sh [COMPANIES] [RUNS] [JOBS]     (defaults 100, 3, the cores)
#
# The companies are copies of ten demo companies; their employee files
# (VENIT.DAT, EVIDE.DAT), which the computation only reads, are hard links to
# the demo's, so 100 companies take the disk of ten.
#
# Goal: the parallel run faster than one job by at least half the number of
# cores.
set -euo pipefail
cd "$(dirname "$0")/.."

companies="${1:-100}"
runs="${2:-3}"
cores="$(nproc)"
jobs="${3:-$cores}"
set -- "$runs"
source bench/common.sh

date=31.03.2011
root="$work/bureau"
mkdir -p "$root/SAL2011"
register="$(printf '%4d' "$companies")"$'\r\n'
for ((k = 1; k <= 10; k++)); do
  "$cli" demo "$work/demo$k" --employees $((1000 * k)) --date "$date" >/dev/null
done
cp -r "$work/demo1/TP55" "$root/"
total=0
for ((i = 1; i <= companies; i++)); do
  k=$((1 + (i - 1) % 10))
  name="$(printf 'C%03d' "$i")"
  from="$work/demo$k/SAL2011/DEMO"
  to="$root/SAL2011/$name"
  mkdir -p "$to"
  for f in "$from"/*; do
    case "$(basename "$f")" in
      VENIT.DAT | EVIDE.DAT) ln "$f" "$to/" ;;
      SALARII.LCK) ;;
      *) cp "$f" "$to/" ;;
    esac
  done
  register+="$(printf '%-51s%s' "SC $name SRL" "\\SAL2011\\$name")"$'\r\n'
  total=$((total + 1000 * k))
done
printf '%s' "$register" >"$root/TP55/SAL2010/ANALIZA.CFG"

headless() { "$cli" headless --root "$root" --date "$date" --quiet --jobs "$1" >"$work/out.txt"; }
# One run to warm the page cache; every later run finds the months as it left them.
headless "$jobs"

declare -A secs
for j in 1 "$jobs"; do
  times=()
  for ((r = 0; r < runs; r++)); do
    t0=$(now)
    headless "$j"
    t1=$(now)
    times+=("$(calc "$t1 - $t0")")
  done
  secs[$j]=$(printf '%s\n' "${times[@]}" | median)
done
grep '^total:' "$work/out.txt"

printf '\n%10s %10s %12s %24s\n' jobs companies seconds "employee-months/minute"
for j in 1 "$jobs"; do
  printf '%10d %10d %12.3f %24.0f\n' "$j" "$companies" "${secs[$j]}" \
    "$(calc "$total * 60 / ${secs[$j]}")"
done
speedup=$(calc "${secs[1]} / ${secs[$jobs]}")
echo
printf 'goal: %d jobs faster than one by at least %d cores / 2 = %.1f: %.2f x -> %s\n' "$jobs" \
  "$cores" "$(calc "$cores / 2")" "$speedup" "$(verdict "$speedup >= $cores / 2")"
