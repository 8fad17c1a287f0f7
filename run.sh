#!/usr/bin/env bash
# Sets up, builds and starts the payroll application.
# --headless (or no display): computes the demo month on the command line instead.
set -euo pipefail
cd "$(dirname "$0")"

headless=0
args=()
for arg in "$@"; do
  case "$arg" in
    --headless) headless=1 ;;
    *) args+=("$arg") ;;
  esac
done
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  headless=1
fi

scripts/setup.sh
echo "run.sh: building (the first time takes a few minutes)..."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if ! log=$(cmake --build build 2>&1); then
  echo "$log" | tail -40
  exit 1
fi

root="${SALARII_ROOT:-${XDG_DATA_HOME:-$HOME/.local/share}/salarii}"
export SALARII_ROOT="$root"

# A first start gets the demo installation: one company, 25 employees, March 2011.
if [[ ! -e "$root/TP55/SAL2010/ANALIZA.CFG" ]]; then
  build/salarii-cli demo "$root"
fi

if ((headless)); then
  exec scripts/headless.sh "$root" "${args[@]}"
fi
# The demo company holds March 2011: open it on that month unless told otherwise.
if [[ -e "$root/SAL2011/DEMO/STAT03.DAT" && " ${args[*]-} " != *" --date"* ]]; then
  args+=(--date 31.03.2011)
fi
exec build/salarii --root "$root" "${args[@]}"
