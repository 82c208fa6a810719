#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine, builds, and runs the whole test suite: once with
# the offices in data files, once with them on a PostgreSQL server.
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
jobs="${AGENCY_TEST_JOBS:-$(nproc)}"
# Twice: every test with its offices in data files, then the tests labelled "server"
# (tests/CMakeLists.txt) with their offices on the server. Both passes run whatever the first gave.
start=$SECONDS
file_rc=0
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" --timeout 900 || file_rc=$?
file_time=$((SECONDS - start))
start=$SECONDS
server_rc=0
if [ -n "${AGENCY_TEST_PG:-}" ]; then
  AGENCY_DB_BACKEND=postgresql QT_QPA_PLATFORM=offscreen \
    ctest --output-on-failure -j "$jobs" --timeout 900 -L server || server_rc=$?
else
  echo "test.sh: no PostgreSQL server: the server pass did not run" >&2
  server_rc=1
fi
server_time=$((SECONDS - start))
echo "test.sh: data files ${file_time} s (exit ${file_rc}), server ${server_time} s (exit ${server_rc})"
[ "$file_rc" -eq 0 ] && [ "$server_rc" -eq 0 ]
