#!/usr/bin/env bash
# Configures and builds the program and its tests into build/, and lays out the program folder
# build/dist: the executable, mData (made once, never overwritten) and Fonts/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${AGENCY_BUILD_DIR:-$root/build}"
type="${AGENCY_BUILD_TYPE:-RelWithDebInfo}"
jobs="${AGENCY_JOBS:-$(nproc)}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null
cmake --build "$build" -j "$jobs"
dist="$build/dist"
bash "$root/scripts/fonts.sh" "$dist"
if [ ! -f "$dist/mData" ]; then
  "$dist/mkdata" "$dist/mData" "${AGENCY_MASTER_PASSWORD:-master123}"
fi
