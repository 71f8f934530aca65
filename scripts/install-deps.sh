#!/usr/bin/env bash
# Installs what building and testing DORVIK needs on Debian 12 (run as root).
# Packages already present are left alone, so a second call is quick.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config
          libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev
          clang-format python3 strace)
if [ "${DORVIK_GUI:-1}" = "1" ]; then
  packages+=(qt6-base-dev qt6-svg-dev libqt6opengl6-dev libgl1-mesa-dev libglu1-mesa-dev
             libxlsxwriter-dev libminizip-dev xvfb xauth openbox x11-utils poppler-utils fonts-dejavu-core
             python3-openpyxl libreoffice-calc-nogui)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
