#!/usr/bin/env bash
# A private PostgreSQL server for the tests, in a folder of its own:
#   pgserver.sh start DIR   makes a new server in DIR (initdb), starts it on a free port of
#                           127.0.0.1 and prints its connection URL on the one line of stdout
#   pgserver.sh stop DIR    stops the server of DIR (DIR itself is the caller's to remove)
# The server listens on 127.0.0.1 and on a socket inside DIR only, and asks for the password that
# start makes up (it is in the URL, and in DIR, readable by the server's user alone). It is a
# throwaway: it does not sync to disk, so a crash of the machine loses it.
# PostgreSQL refuses to run as root: run as root, the server runs as the system user agencypg
# (made on first use, no login, no home), which owns DIR. Exit status 3: no PostgreSQL binaries.
set -euo pipefail

usage() {
  echo "usage: $0 start|stop DIR" >&2
  exit 2
}
[ $# -eq 2 ] || usage
cmd="$1"
dir="$2"
[ -n "$dir" ] || usage

# The newest PostgreSQL of the machine (PG_BINDIR names another).
bindir="${PG_BINDIR:-}"
if [ -z "$bindir" ]; then
  for d in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
    if [ -x "$d/initdb" ] && [ -x "$d/pg_ctl" ]; then
      bindir="$d"
      break
    fi
  done
fi
if [ -z "$bindir" ] && command -v initdb >/dev/null 2>&1 && command -v pg_ctl >/dev/null 2>&1; then
  bindir="$(dirname "$(command -v initdb)")"
fi
if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ] || [ ! -x "$bindir/pg_ctl" ]; then
  echo "pgserver: no PostgreSQL server binaries (initdb, pg_ctl); scripts/install-deps.sh installs them" >&2
  exit 3
fi

pguser=agencypg
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u "$pguser" -- "$@"
  else
    "$@"
  fi
}

ensure_user() {
  [ "$(id -u)" -eq 0 ] || return 0
  id -u "$pguser" >/dev/null 2>&1 && return 0
  # Two starts at once may both try: the loser's useradd fails and the user is there all the same.
  useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
    "$pguser" 2>/dev/null || true
  id -u "$pguser" >/dev/null 2>&1 || {
    echo "pgserver: cannot make the system user $pguser" >&2
    exit 1
  }
}

port_in_use() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

start() {
  if [ -e "$dir/data" ]; then
    echo "pgserver: $dir already holds a server" >&2
    exit 1
  fi
  ensure_user
  mkdir -p "$dir"
  dir="$(cd "$dir" && pwd)"
  mkdir -p "$dir/data" "$dir/run"
  if [ "$(id -u)" -eq 0 ]; then
    chown -R "$pguser:$pguser" "$dir"
  fi
  chmod 700 "$dir" "$dir/data"
  if ! as_owner test -w "$dir/data"; then
    echo "pgserver: the server's user cannot reach $dir (a folder above it is closed to it); use one under /tmp" >&2
    exit 1
  fi
  local password
  password="$(od -An -N18 -tx1 /dev/urandom | tr -d ' \n')"
  as_owner sh -c "umask 077; printf '%s\n' '$password' > '$dir/password'"
  as_owner "$bindir/initdb" -D "$dir/data" -U agency -E UTF8 --no-locale --no-sync \
    --auth-local=scram-sha-256 --auth-host=scram-sha-256 --pwfile="$dir/password" \
    >"$dir/initdb.log" 2>&1 || {
    cat "$dir/initdb.log" >&2
    exit 1
  }
  as_owner sh -c "cat >> '$dir/data/postgresql.conf'" <<EOF
listen_addresses = '127.0.0.1'
unix_socket_directories = '$dir/run'
fsync = off
synchronous_commit = off
full_page_writes = off
EOF
  # A port that looks free may be taken before the server binds it: then try another.
  local tries=0 port
  while :; do
    tries=$((tries + 1))
    port=$((20000 + (RANDOM * 32768 + RANDOM) % 40000))
    port_in_use "$port" && continue
    if as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -o "-p $port" -w -t 60 start >/dev/null 2>&1; then
      break
    fi
    if [ "$tries" -ge 10 ] || ! grep -q "could not bind\|already in use" "$dir/server.log" 2>/dev/null; then
      echo "pgserver: the server did not start:" >&2
      tail -n 20 "$dir/server.log" >&2 2>/dev/null || true
      exit 1
    fi
  done
  local url="postgresql://agency:$password@127.0.0.1:$port/postgres"
  as_owner sh -c "umask 077; printf '%s\n' '$url' > '$dir/url'"
  printf '%s\n' "$url"
}

stop() {
  [ -d "$dir/data" ] || return 0
  as_owner "$bindir/pg_ctl" -D "$dir/data" -m fast -w -t 60 stop >/dev/null 2>&1 || {
    # Not running (never started, or already stopped) is not an error.
    as_owner "$bindir/pg_ctl" -D "$dir/data" status >/dev/null 2>&1 && {
      echo "pgserver: the server of $dir did not stop" >&2
      exit 1
    }
  }
  return 0
}

case "$cmd" in
  start) start ;;
  stop) stop ;;
  *) usage ;;
esac
