#!/usr/bin/env bash
# The month as a clerk finishes it, with its pay slips: on demo companies of
# 1,000, 10,000 and 50,000 employees, each step timed (median of several runs)
# beside `salarii-cli compute` on the same company in the same run, with its
# peak memory:
#   payroll     the payroll run with every listing
#   payslips    one typeset PDF per employee (written, synced, renamed)
#   listing     the same with --layout listing (FLUT.LST's slip)
#   protected   the typeset slips with --protect (AES-256, one key per file)
#   card-file   the bank file
#   d112        the declaration
#   month       payroll + payslips + card-file + d112
#
#   bench/payslips.sh [RUNS]        (default 3 runs per size)
#
# Goal: at 50,000 employees the month within 10 x compute.
set -euo pipefail
cd "$(dirname "$0")/.."

set -- "${1:-3}"
source bench/common.sh
# SALARII_BENCH_SIZES="1000 10000" for a shorter run.
if [[ -n "${SALARII_BENCH_SIZES:-}" ]]; then read -ra sizes <<<"$SALARII_BENCH_SIZES"; fi

steps=(payroll payslips listing protected card-file d112)
declare -A secs mem comp

# Seconds of one run of "$@" (its output dropped); its peak memory (KB) in $work/mem.
timed() {
  local t0 t1
  t0=$(now)
  /usr/bin/time -f '%M' -o "$work/mem" "$@" >/dev/null 2>"$work/err" || {
    cat "$work/err" >&2
    return 1
  }
  t1=$(now)
  calc "$t1 - $t0"
}

for n in "${sizes[@]}"; do
  root="$work/root$n"
  "$cli" demo "$root" --employees "$n" --date 31.03.2011 >/dev/null
  company="$(dirname "$(find "$root" -iname 'STAT03.DAT' | head -1)")"
  at=(--company "$company" --date 31.03.2011 --root "$root")
  out="$work/out$n"
  # The command of a step in the array `cmd`.
  command_of() {
    case "$1" in
      payroll) cmd=("$cli" payroll "${at[@]}") ;;
      payslips) cmd=("$cli" payslips "${at[@]}" --out "$out") ;;
      listing) cmd=("$cli" payslips "${at[@]}" --out "$out" --layout listing) ;;
      protected) cmd=("$cli" payslips "${at[@]}" --out "$out" --protect) ;;
      card-file) cmd=("$cli" card-file "${at[@]}" --transfer-date 05.04.2011) ;;
      d112) cmd=("$cli" d112 "${at[@]}" --out "$work") ;;
    esac
  }
  # One run of each to warm the page cache and store the month's figures.
  "$cli" compute "${at[@]}" --quiet >/dev/null
  for s in payroll card-file; do
    command_of "$s"
    "${cmd[@]}" >/dev/null
  done

  declare -A samples=()
  c=()
  for ((i = 0; i < runs; i++)); do
    c+=("$(timed "$cli" compute "${at[@]}" --quiet)")
    for s in "${steps[@]}"; do
      command_of "$s"
      rm -rf "$out"
      samples[$s]+="$(timed "${cmd[@]}") "
      mem[$s,$n]=$(tail -1 "$work/mem")
    done
  done
  comp[$n]=$(printf '%s\n' "${c[@]}" | median)
  for s in "${steps[@]}"; do
    secs[$s,$n]=$(printf '%s\n' ${samples[$s]} | median)
  done
  secs[month,$n]=$(calc "${secs[payroll,$n]} + ${secs[payslips,$n]} + ${secs[card-file,$n]} + ${secs[d112,$n]}")
  rm -rf "$root" "$out"
done

printf '\n%10s %10s %12s %10s %12s\n' employees step seconds "x compute" "peak MB"
for n in "${sizes[@]}"; do
  printf '%10d %10s %12.3f %10.2f\n' "$n" compute "${comp[$n]}" 1
  for s in "${steps[@]}" month; do
    printf '%10d %10s %12.3f %10.2f %12s\n' "$n" "$s" "${secs[$s,$n]}" \
      "$(calc "${secs[$s,$n]} / ${comp[$n]}")" \
      "$([[ -n "${mem[$s,$n]:-}" ]] && calc "${mem[$s,$n]} / 1024" || echo)"
  done
done

last=${sizes[-1]}
x=$(calc "${secs[month,$last]} / ${comp[$last]}")
echo
printf 'goal: the month at 50,000 within 10 x compute: at %d %.2f x -> %s\n' "$last" "$x" \
  "$(verdict "$x <= 10")"
