#!/usr/bin/env bash
# The server scripts refuse bad input with a clear message and a non-zero exit,
# and never touch a server they did not start. Runs beside the test server that
# scripts/test started (FUMARO_DB_PORT is its port).
set -u
root="$1"
pass=0; fail=0
check() { # name expected-exit-nonzero(1/0) pattern command...
  local name="$1" nonzero="$2" pattern="$3"; shift 3
  local out rc
  out="$("$@" 2>&1)"; rc=$?
  if { [ "$nonzero" = 1 ] && [ $rc -ne 0 ]; } || { [ "$nonzero" = 0 ] && [ $rc -eq 0 ]; }; then
    if printf '%s' "$out" | grep -q -- "$pattern"; then pass=$((pass+1)); echo "PASS $name"; return; fi
  fi
  fail=$((fail+1)); echo "FAIL $name (exit $rc): $out"
}

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# the port of the running test server is taken
check "port taken" 1 "foglalt" env FUMARO_DB_PORT="${FUMARO_DB_PORT:?}" FUMARO_DB_DIR="$tmp/a" "$root/scripts/db" start
check "port not a number" 1 "nem szám" env FUMARO_DB_PORT=33x7 FUMARO_DB_DIR="$tmp/b" "$root/scripts/db" start
check "port out of range" 1 "tartomány" env FUMARO_DB_PORT=70000 FUMARO_DB_DIR="$tmp/b" "$root/scripts/db" start
# a data folder that cannot be made (a file stands in the way)
touch "$tmp/fajl"
check "folder not writable" 1 "adatmappa" env FUMARO_DB_PORT=3999 FUMARO_DB_DIR="$tmp/fajl/db" "$root/scripts/db" start

# a pid file that names a process which is not our server: stop leaves it alone
mkdir -p "$tmp/idegen"
sleep 300 & victim=$!
echo "$victim" > "$tmp/idegen/mariadbd.pid"
check "foreign pid not stopped" 0 "Nem fut" env FUMARO_DB_DIR="$tmp/idegen" "$root/scripts/db" stop
if kill -0 "$victim" 2>/dev/null; then pass=$((pass+1)); echo "PASS foreign process alive"; else fail=$((fail+1)); echo "FAIL foreign process was killed"; fi
kill "$victim" 2>/dev/null

check "installer without server" 1 "Nem fut az adatbázis-szerver" env FUMARO_DB_DIR="$tmp/nincs" "$root/scripts/db-install"
check "unknown option" 1 "Ismeretlen" "$root/scripts/db-install" --nincs-ilyen
check "help" 0 "Usage" "$root/scripts/db" --help

echo "$pass passed, $fail failed"
[ "$fail" -eq 0 ]
