#!/usr/bin/env bash
# Puts the Vazir fonts from the npm registry into the program folder's Fonts/, under the file
# names the program registers at start. Usage: fonts.sh <program-folder>
set -euo pipefail
dest="$1/Fonts"
version=30.1.0
cache="${AGENCY_CACHE:-$HOME/.cache/agency}/vazir-font-$version"
if [ ! -d "$cache/package" ]; then
  mkdir -p "$cache"
  (cd "$cache" && npm pack --silent "vazir-font@$version" >/dev/null && tar xzf "vazir-font-$version.tgz")
fi
mkdir -p "$dest"
src="$cache/package/dist/Farsi-Digits-Without-Latin"
for weight in Bold Light Medium Thin; do
  install -m 0644 "$src/Vazir-$weight-FD-WOL.ttf" "$dest/Vazir-$weight-FD-WOL.TTF"
done
install -m 0644 "$src/Vazir-Regular-FD-WOL.ttf" "$dest/Vazir-FD-WOL.TTF"
# The full regular face (with Latin letters) for reports and the mixed texts of the program.
install -m 0644 "$cache/package/dist/Vazir-Regular.ttf" "$dest/Vazir-Regular.ttf"
install -m 0644 "$cache/package/dist/Vazir-Bold.ttf" "$dest/Vazir-Bold.ttf"
