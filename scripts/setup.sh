#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ lld pkg-config clang-format
  qt6-base-dev libgl-dev qt6-translations-l10n
  libshp-dev libpugixml-dev libcsv-dev libsqlite3-dev libxxhash-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libqpdf-dev libharfbuzz-dev zlib1g-dev fonts-dejavu-core libcurl4-openssl-dev
  qt6-charts-dev libqt6opengl6-dev qt6-svg-dev
)
# Window tests and screenshots under a virtual display; PDF checks of tipar
# and of the pay slips; the local mail server of the delivery test.
optional=(xvfb xauth poppler-utils python3-aiosmtpd)

missing=()
for p in "${packages[@]}" "${optional[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [[ $(id -u) -ne 0 ]]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
