#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Idempotent and non-interactive; run as root.
set -euo pipefail

packages=(
  cmake ninja-build ccache g++ clang libclang-rt-14-dev pkg-config git
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins libqt6svg6 qt6-translations-l10n
  liblcms2-dev libbz2-dev libpng-dev libjpeg-dev libturbojpeg0-dev zlib1g-dev libpugixml-dev
  libzip-dev libssl-dev libfontconfig-dev libfreetype-dev libharfbuzz-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk fonts-liberation2
  colord-data libgs-common
  libemf-dev
  libpodofo-dev libqrencode-dev
  poppler-utils ghostscript zbar-tools
  xvfb xauth xdotool x11-apps netpbm
  breeze-icon-theme
  dpkg-dev file lintian desktop-file-utils shared-mime-info xdg-utils librsvg2-bin help2man
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "install-deps: these packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
