#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine and starts the program on its database.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
dist="${AGENCY_BUILD_DIR:-$root/build}/dist"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  # No desktop session: run on a virtual screen so that the program still starts.
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$dist/agency"
fi
exec "$dist/agency"
