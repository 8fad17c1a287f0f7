#!/usr/bin/env bash
# The whole month and each of its steps on demo companies of 1,000, 10,000 and
# 50,000 employees. Each step runs on a fresh copy of the month as the payroll
# run leaves it, paired with `salarii-cli compute` on the same copy in the same
# run, and is printed as a ratio to that compute, with its peak memory
# (/usr/bin/time %M) beside compute's.
#
#   bench/month.sh [RUNS]          (default 1 run of each step; the median of RUNS)
#   SIZES="1000 10000" STEPS="d112 reform" bench/month.sh     (fewer of them)
#
# Steps: payroll (the run with every listing), payslips, card-file (the bank
# file), d112 (the declaration), import (a timesheet CSV with a row for every
# employee), advances (40 % for everyone, with the lists), reform (April from
# March), sheets (the attendance sheets). The whole month is payroll +
# payslips + card-file + d112.
#
# Goals: the declaration's time per employee flat from 10,000 to 50,000 (the
# 50,000 run at most 5.5 x the 10,000 run); re-forming's peak memory within
# 2 x compute's; at 50,000 the whole month within 10 x compute and the import
# within 3 x compute. And compute's own: its cost per employee constant (the
# 50,000 run at most 55 x the 1,000 run), 10,000 employees in under a second,
# within 5 x the I/O floor (a plain copy of the same three files).
set -euo pipefail
cd "$(dirname "$0")/.."

source bench/common.sh
runs="${1:-1}"
if [[ -n "${SIZES:-}" ]]; then read -ra sizes <<<"$SIZES"; fi
all_steps=(payroll payslips card-file d112 import advances reform sheets)
read -ra steps <<<"${STEPS:-${all_steps[*]}}"
month_steps=(payroll payslips card-file d112)
date=31.03.2011

# Runs a command; prints its wall seconds and its peak memory in KB.
timed() {
  local t0 t1
  t0=$(now)
  if ! /usr/bin/time -f '%M' -o "$work/time.txt" "$@" >"$work/out.txt" 2>"$work/err.txt"; then
    echo "bench/month.sh: failed: $*" >&2
    tail -5 "$work/err.txt" >&2
    exit 1
  fi
  t1=$(now)
  echo "$(calc "$t1 - $t0") $(tail -1 "$work/time.txt")"
}

# STEP on the company folder COMPANY of the installation ROOT; scratch in OUT.
step() {
  local name=$1 company=$2 root=$3 out=$4
  local on=(--company "$company" --root "$root")
  case "$name" in
    compute) timed "$cli" compute "${on[@]}" --date "$date" --quiet ;;
    payroll) timed "$cli" payroll "${on[@]}" --date "$date" ;;
    payslips)
      mkdir -p "$out/slips"
      timed "$cli" payslips "${on[@]}" --date "$date" --out "$out/slips"
      ;;
    card-file)
      mkdir -p "$out/bank"
      timed "$cli" card-file "${on[@]}" --date "$date" --transfer-date 05.04.2011 --out "$out/bank"
      ;;
    d112) timed "$cli" d112 "${on[@]}" --date "$date" ;;
    import) timed "$cli" import "${on[@]}" --date "$date" --kind pontaj "$root/pontaj.csv" ;;
    advances) timed "$cli" advances "${on[@]}" --date "$date" --percent 40 --lists --yes ;;
    reform) timed "$cli" reform "${on[@]}" --date 30.04.2011 --yes ;;
    sheets) timed "$cli" sheets "${on[@]}" --date "$date" ;;
    *)
      echo "bench/month.sh: no step $name" >&2
      exit 2
      ;;
  esac
}

declare -A secs kb comp comp_kb
declare -A floor
for n in "${sizes[@]}"; do
  root="$work/root$n"
  "$cli" demo "$root" --employees "$n" --date "$date" >/dev/null
  base="$root/SAL2011/DEMO"
  # The month as a clerk has it when the run is done: computed and run.
  "$cli" compute --company "$base" --root "$root" --date "$date" --quiet >/dev/null
  "$cli" payroll --company "$base" --root "$root" --date "$date" >/dev/null
  awk -v n="$n" 'BEGIN { printf "\xef\xbb\xbfMARCA;PRIME\r\n";
    for (i = 1; i <= n; i++) printf "%d;%d,50\r\n", i, 100 + (i % 7) * 10 }' >"$root/pontaj.csv"

  # The I/O floor: the three files compute reads and writes, copied.
  copies=()
  for ((r = 0; r < runs; r++)); do
    mkdir -p "$work/floor"
    t0=$(now)
    cp "$base"/VENIT.DAT "$base"/EVIDE.DAT "$base"/STAT03.DAT "$work/floor/"
    t1=$(now)
    copies+=("$(calc "$t1 - $t0")")
    rm -rf "$work/floor"
  done
  floor[$n]=$(printf '%s\n' "${copies[@]}" | median)

  for s in compute "${steps[@]}"; do
    step_secs=() step_kb=() comp_secs=() comp_mem=()
    for ((r = 0; r < runs; r++)); do
      copy="$root/SAL2011/COPIE"
      rm -rf "$copy" "$work/scratch"
      cp -a "$base" "$copy"
      mkdir -p "$work/scratch"
      read -r cs ck < <(step compute "$copy" "$root" "$work/scratch")
      comp_secs+=("$cs")
      comp_mem+=("$ck")
      if [[ $s == compute ]]; then
        step_secs+=("$cs")
        step_kb+=("$ck")
      else
        read -r ss sk < <(step "$s" "$copy" "$root" "$work/scratch")
        step_secs+=("$ss")
        step_kb+=("$sk")
      fi
    done
    rm -rf "$copy" "$work/scratch"
    secs[$n,$s]=$(printf '%s\n' "${step_secs[@]}" | median)
    kb[$n,$s]=$(printf '%s\n' "${step_kb[@]}" | median)
    comp[$n,$s]=$(printf '%s\n' "${comp_secs[@]}" | median)
    comp_kb[$n,$s]=$(printf '%s\n' "${comp_mem[@]}" | median)
  done
  rm -rf "$root"
done

# "compute s" is the compute paired with the step, on the same copy.
printf '\n%10s %-10s %10s %10s %10s %11s %10s %10s\n' employees step seconds "compute s" \
  "x compute" "us/employee" "peak MB" "x compute"
for n in "${sizes[@]}"; do
  month=0 month_comp=0 complete=1
  for s in compute "${steps[@]}"; do
    printf '%10d %-10s %10.3f %10.3f %10.2f %11.2f %10.1f %10.2f\n' "$n" "$s" "${secs[$n,$s]}" \
      "${comp[$n,$s]}" "$(calc "${secs[$n,$s]} / ${comp[$n,$s]}")" \
      "$(calc "${secs[$n,$s]} * 1000000 / $n")" "$(calc "${kb[$n,$s]} / 1024")" \
      "$(calc "${kb[$n,$s]} / ${comp_kb[$n,$s]}")"
  done
  for s in "${month_steps[@]}"; do
    if [[ -z "${secs[$n,$s]:-}" ]]; then complete=0; continue; fi
    month=$(calc "$month + ${secs[$n,$s]}")
    month_comp=$(calc "$month_comp + ${comp[$n,$s]} / ${#month_steps[@]}")
  done
  if ((complete)); then
    secs[$n,month]=$month
    comp[$n,month]=$month_comp
    printf '%10d %-10s %10.3f %10.3f %10.2f %11.2f\n' "$n" month "$month" "$month_comp" \
      "$(calc "$month / $month_comp")" "$(calc "$month * 1000000 / $n")"
  fi
done

# Each goal only when its steps and sizes were run.
have() { [[ -n "${secs[$1]:-}" ]]; }
echo
if have 10000,d112 && have 50000,d112; then
  x=$(calc "${secs[50000,d112]} / ${secs[10000,d112]}")
  printf 'goal: declaration at 50,000 at most 5.5 x the 10,000 run: %.2f x -> %s\n' "$x" \
    "$(verdict "$x <= 5.5")"
fi
for n in 50000 10000; do
  if have "$n,reform"; then
    x=$(calc "${kb[$n,reform]} / ${comp_kb[$n,reform]}")
    printf 'goal: re-forming peak memory at %d within 2 x compute: %.2f x -> %s\n' "$n" "$x" \
      "$(verdict "$x <= 2")"
    break
  fi
done
if have 50000,month; then
  x=$(calc "${secs[50000,month]} / ${comp[50000,month]}")
  printf 'goal: whole month at 50,000 within 10 x compute: %.1f x -> %s\n' "$x" "$(verdict "$x <= 10")"
fi
if have 50000,import; then
  x=$(calc "${secs[50000,import]} / ${comp[50000,import]}")
  printf 'goal: import at 50,000 within 3 x compute: %.1f x -> %s\n' "$x" "$(verdict "$x <= 3")"
fi
if have 1000,compute && have 50000,compute; then
  x=$(calc "${secs[50000,compute]} / ${secs[1000,compute]}")
  printf 'goal: compute at 50,000 at most 55 x the 1,000 run: %.1f x -> %s\n' "$x" \
    "$(verdict "$x <= 55")"
fi
if have 10000,compute; then
  s10=${secs[10000,compute]}
  printf 'goal: compute of 10,000 employees under 1 s: %.3f s -> %s\n' "$s10" "$(verdict "$s10 < 1")"
  x=$(calc "$s10 / ${floor[10000]}")
  printf 'goal: compute of 10,000 employees within 5 x the I/O floor: %.2f x -> %s\n' "$x" \
    "$(verdict "$x <= 5")"
fi
