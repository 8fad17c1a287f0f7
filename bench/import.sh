#!/usr/bin/env bash
# The import benchmark: demo companies of 1,000, 10,000 and 50,000 employees,
# `salarii-cli import` of a timesheet, an advances and a deductions file with a
# row for every employee, each on a fresh copy of the company and paired with
# `compute` on a fresh copy in the same run (median of several runs), with the
# peak memory of each.
#
#   bench/import.sh [RUNS]        (default 5 runs per size)
#
# Goal: at 50,000 employees every import within 3 x compute.
set -euo pipefail
cd "$(dirname "$0")/.."

source bench/common.sh

kinds=(pontaj avansuri retineri)

# One timed command on a fresh copy of the company: "seconds peak-kB".
timed() {
  local n=$1
  shift
  rm -rf "$work/run"
  cp -a "$work/root$n" "$work/run"
  sync
  local t0 t1
  t0=$(now)
  /usr/bin/time -f '%M' -o "$work/peak" "$@" >/dev/null 2>"$work/err" ||
    { cat "$work/err" >&2; exit 1; }
  t1=$(now)
  echo "$(calc "$t1 - $t0") $(cat "$work/peak")"
}

declare -A secs peak
for n in "${sizes[@]}"; do
  root="$work/root$n"
  "$cli" demo "$root" --employees "$n" --date 31.03.2011 >/dev/null
  rel="$(realpath --relative-to="$root" "$(dirname "$(find "$root" -iname 'STAT03.DAT' | head -1)")")"
  for kind in "${kinds[@]}"; do
    awk -v n="$n" -v kind="$kind" 'BEGIN {
      if (kind == "pontaj") print "MARCA;ORE_LUCRATE;PRIME";
      else if (kind == "avansuri") print "MARCA;AVANS";
      else print "MARCA;TIP;SUMA";
      for (c = 1; c <= n; c++) {
        if (kind == "pontaj") printf "%d;%d;%d,50\n", c, 10 + c % 20, c % 500;
        else if (kind == "avansuri") printf "%d;%d\n", c, 100 + c % 300;
        else printf "%d;1;%d,25\n", c, 10 + c % 90;
      }
    }' >"$work/$kind$n.csv"
  done

  for step in compute "${kinds[@]}"; do
    times=()
    peaks=()
    for ((i = 0; i < runs; i++)); do
      company="$work/run/$rel"
      if [[ $step == compute ]]; then
        read -r s p < <(timed "$n" "$cli" compute --company "$company" --date 31.03.2011 \
          --root "$work/run" --quiet)
      else
        read -r s p < <(timed "$n" "$cli" import --company "$company" --date 31.03.2011 \
          --root "$work/run" --kind "$step" "$work/$step$n.csv")
      fi
      times+=("$s")
      peaks+=("$p")
    done
    secs[$step$n]=$(printf '%s\n' "${times[@]}" | median)
    peak[$step$n]=$(printf '%s\n' "${peaks[@]}" | median)
  done
done

printf '\n%10s %10s %10s %12s %12s\n' employees step seconds "x compute" "peak MB"
for n in "${sizes[@]}"; do
  for step in compute "${kinds[@]}"; do
    printf '%10d %10s %10.3f %12.2f %12.1f\n' "$n" "$step" "${secs[$step$n]}" \
      "$(calc "${secs[$step$n]} / ${secs[compute$n]}")" "$(calc "${peak[$step$n]} / 1024")"
  done
done

echo
for kind in "${kinds[@]}"; do
  x=$(calc "${secs[${kind}50000]} / ${secs[compute50000]}")
  printf 'goal: import %s of 50,000 rows within 3 x compute: %.2f x -> %s\n' "$kind" "$x" \
    "$(verdict "$x <= 3")"
done
