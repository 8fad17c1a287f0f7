#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from the project's .clang-format.
# --fix formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [[ "${1:-}" == "--fix" ]]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/salarii-format.$$; then
  grep -o '^[^:]*\.\(cpp\|h\)' /tmp/salarii-format.$$ | sort -u | sed 's/^/format: differs from .clang-format: /' >&2
  rm -f /tmp/salarii-format.$$
  echo "format: run scripts/check_format.sh --fix" >&2
  exit 1
fi
rm -f /tmp/salarii-format.$$
