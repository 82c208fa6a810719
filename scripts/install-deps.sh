#!/usr/bin/env bash
# Installs what the program and its tests need on a fresh Debian 12 machine:
# the Qt 6 libraries, tools and Persian translations, the Excel libraries, libsodium, the PostgreSQL
# server, client library and QtSql driver (an office on a server; the tests start a private one), and
# the tools the tests use.
# Safe to run again: apt skips what is already there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6svg6 qt6-charts-dev qt6-translations-l10n
  libqt6opengl6-dev libgl-dev
  libsqlite3-dev libsodium-dev
  postgresql-15 libqt6sql6-psql libpq-dev
  libxlsxwriter-dev libfreexl-dev libminizip-dev libquazip1-qt6-dev zlib1g-dev
  fonts-dejavu-core
  xvfb xauth poppler-utils
)
# Node and npm fetch the fonts; a machine that already has them (from any source) keeps its own.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
