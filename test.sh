#!/usr/bin/env bash
# Sets up, builds and runs every test. --sanitize builds with ASan + UBSan.
set -euo pipefail
cd "$(dirname "$0")"

build=build
cmake_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
# SALARII_WERROR=ON (as CI sets it) fails the build on any warning.
werror=(-DSALARII_WERROR="${SALARII_WERROR:-OFF}")
for arg in "$@"; do
  case "$arg" in
    --sanitize)
      build=build-sanitize
      cmake_args=(-DCMAKE_BUILD_TYPE=Debug -DSALARII_SANITIZE=ON -DSALARII_BENCH=OFF)
      ;;
    *) echo "test.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done

scripts/setup.sh
cmake -S . -B "$build" -G Ninja "${cmake_args[@]}" "${werror[@]}" >/dev/null
cmake --build "$build"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
