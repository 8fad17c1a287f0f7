#!/usr/bin/env bash
# The payroll run with every listing (`salarii-cli payroll`) on demo companies
# of 1,000, 10,000 and 50,000 employees, timed beside `salarii-cli compute` on
# the same company in the same run (median of several runs each).
#
#   bench/payroll.sh [RUNS]        (default 5 runs per size)
#
# Goals: 10,000 employees in under 2 s and within 3 x compute; cost per
# employee constant (the 50,000 run at most 55 x the 1,000 run).
set -euo pipefail
cd "$(dirname "$0")/.."

source bench/common.sh

declare -A pay comp
for n in "${sizes[@]}"; do
  root="$work/root$n"
  "$cli" demo "$root" --employees "$n" --date 31.03.2011 >/dev/null
  company="$(dirname "$(find "$root" -iname 'STAT03.DAT' | head -1)")"
  # One run of each to warm the page cache and store the month's figures;
  # every later run finds the month as it leaves it.
  "$cli" compute --company "$company" --date 31.03.2011 --root "$root" --quiet >/dev/null
  "$cli" payroll --company "$company" --date 31.03.2011 --root "$root" >/dev/null

  p=()
  c=()
  for ((i = 0; i < runs; i++)); do
    t0=$(now)
    "$cli" payroll --company "$company" --date 31.03.2011 --root "$root" >/dev/null
    t1=$(now)
    p+=("$(calc "$t1 - $t0")")
    t0=$(now)
    "$cli" compute --company "$company" --date 31.03.2011 --root "$root" --quiet >/dev/null
    t1=$(now)
    c+=("$(calc "$t1 - $t0")")
  done
  pay[$n]=$(printf '%s\n' "${p[@]}" | median)
  comp[$n]=$(printf '%s\n' "${c[@]}" | median)
  rm -rf "$root"
done

printf '\n%10s %12s %16s %12s %12s\n' employees "payroll s" "us/employee" "compute s" "x compute"
for n in "${sizes[@]}"; do
  printf '%10d %12.4f %16.2f %12.4f %12.2f\n' "$n" "${pay[$n]}" \
    "$(calc "${pay[$n]} * 1000000 / $n")" "${comp[$n]}" "$(calc "${pay[$n]} / ${comp[$n]}")"
done

echo
s10=${pay[10000]}
printf 'goal: 10,000 employees under 2 s: %.3f s -> %s\n' "$s10" "$(verdict "$s10 < 2")"
x10=$(calc "$s10 / ${comp[10000]}")
printf 'goal: 10,000 employees within 3 x compute: %.2f x -> %s\n' "$x10" "$(verdict "$x10 <= 3")"
ratio=$(calc "${pay[50000]} / ${pay[1000]}")
printf 'goal: 50,000 run at most 55 x the 1,000 run: %.1f x -> %s\n' "$ratio" \
  "$(verdict "$ratio <= 55")"
