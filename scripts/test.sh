#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine, builds, and runs the whole test suite.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
build="${AGENCY_BUILD_DIR:-$root/build}"
cd "$build"
# The tests that need a PostgreSQL server use the one AGENCY_TEST_PG names; when none is named,
# one private server serves the whole run and is stopped at its end.
if [ -z "${AGENCY_TEST_PG:-}" ]; then
  pgdir="$(mktemp -d)"
  trap 'bash "$root/scripts/pgserver.sh" stop "$pgdir" || true; rm -rf "$pgdir"' EXIT
  if url="$(bash "$root/scripts/pgserver.sh" start "$pgdir")"; then
    export AGENCY_TEST_PG="$url"
  else
    echo "test.sh: no private PostgreSQL server; the server tests start their own or are skipped" >&2
  fi
fi
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "${AGENCY_TEST_JOBS:-$(nproc)}" --timeout 900
