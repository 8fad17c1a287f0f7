#!/usr/bin/env bash
# The whole-month benchmark: demo companies of 1,000, 10,000 and 50,000
# employees, `salarii-cli compute` timed on each (median of several runs), and
# the I/O floor: a plain copy of the same three files, timed in the same run.
#
#   bench/month.sh [RUNS]        (default 5 runs per size)
#
# Goals: cost per employee constant (the 50,000 run at most 55 x the 1,000
# run); 10,000 employees computed and written back in under a second, within
# 5 x the I/O floor.
set -euo pipefail
cd "$(dirname "$0")/.."

source bench/common.sh

declare -A secs floor
for n in "${sizes[@]}"; do
  root="$work/root$n"
  "$cli" demo "$root" --employees "$n" --date 31.03.2011 >/dev/null
  company="$(dirname "$(find "$root" -iname 'STAT03.DAT' | head -1)")"
  # One run to warm the page cache; the month is the same after every run.
  "$cli" compute --company "$company" --date 31.03.2011 --root "$root" --quiet >/dev/null

  times=()
  copies=()
  for ((i = 0; i < runs; i++)); do
    t0=$(now)
    "$cli" compute --company "$company" --date 31.03.2011 --root "$root" --quiet >/dev/null
    t1=$(now)
    times+=("$(calc "$t1 - $t0")")

    # The floor: read the three files and write the same bytes back.
    copy="$work/copy$n"
    mkdir -p "$copy"
    t0=$(now)
    cp "$company"/VENIT.DAT "$company"/EVIDE.DAT "$company"/STAT03.DAT "$copy"/
    t1=$(now)
    copies+=("$(calc "$t1 - $t0")")
    rm -rf "$copy"
  done
  secs[$n]=$(printf '%s\n' "${times[@]}" | median)
  floor[$n]=$(printf '%s\n' "${copies[@]}" | median)
done

printf '\n%10s %12s %16s %12s %14s\n' employees seconds "us/employee" "I/O floor s" "x I/O floor"
for n in "${sizes[@]}"; do
  s=${secs[$n]}
  f=${floor[$n]}
  printf '%10d %12.4f %16.2f %12.4f %14.2f\n' "$n" "$s" "$(calc "$s * 1000000 / $n")" \
    "$f" "$(calc "$s / $f")"
done

ratio=$(calc "${secs[50000]} / ${secs[1000]}")
echo
printf 'goal: 50,000 run at most 55 x the 1,000 run: %.1f x -> %s\n' "$ratio" \
  "$(verdict "$ratio <= 55")"
s10=${secs[10000]}
f10=${floor[10000]}
printf 'goal: 10,000 employees under 1 s: %.3f s -> %s\n' "$s10" \
  "$(verdict "$s10 < 1")"
x10=$(calc "$s10 / $f10")
printf 'goal: 10,000 employees within 5 x the I/O floor: %.2f x -> %s\n' "$x10" \
  "$(verdict "$x10 <= 5")"
