#!/usr/bin/env bash
# The headless main job: computes the demo installation's month with salarii-cli.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$1"
shift || true
build/salarii-cli headless --root "$root" "$@"
