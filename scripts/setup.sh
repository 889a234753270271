#!/usr/bin/env bash
# Installs what building, running and testing the program need, on Debian 12.
# Installs only what is missing; safe to run again. Works as root or through sudo.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-charts-dev libqt6opengl6-dev libgl-dev qt6-qpa-plugins
  fonts-liberation2
  fonts-dejavu-core fonts-noto-core fonts-noto-cjk fonts-symbola
  xvfb xauth xdotool imagemagick x11-utils openbox
  dbus-daemon at-spi2-core python3-pyatspi
  poppler-utils
  wordnet-base
  libcsv-dev
  libfontconfig-dev
  libxcb1-dev
  desktop-file-utils appstream shared-mime-info xdg-utils libfile-mimeinfo-perl
  python3-pil qt6-gtk-platformtheme
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  kdeedu-kvtml-data libkeduvocdocument-dev
)

"$(dirname "${BASH_SOURCE[0]}")/install-missing.sh" "${packages[@]}"
