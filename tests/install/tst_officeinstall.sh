#!/usr/bin/env bash
# Installing onto the office's own MariaDB server (scripts/db-install --host).
# The "office server" is a MariaDB of this test's own, started as an office
# would have it: over TCP, an administrator account with a password, binary
# logging on without log_bin_trust_function_creators, the general log on. The
# installer runs from a fresh copy of scripts/ and server/ (no var/, so no
# private server or configuration of the scripts can be used).
# Ports: FUMARO_OFFICE_TEST_PORT, else the first free of 3380-3389.
set -u
root="$1"
tmp="$(mktemp -d /tmp/fumaro-office-XXXXXX)"
office="$tmp/office"; etc="$tmp/etc"; src="$tmp/src"
mkdir -p "$office" "$etc" "$src"
cp -r "$root/scripts" "$root/server" "$src/"
unset FUMARO_CONFIG FUMARO_DB_PORT FUMARO_DB_DIR FUMARO_DB_SOCKET FUMARO_ADMIN_PASSWORD
sock="$office/s.sock"
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid"; for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT

fail=0
pass() { echo "PASS $*"; }
failed() { echo "FAIL $*"; fail=1; }
. "$src/scripts/lib.sh"
super() { mariadb --no-defaults --socket="$sock" -u "$(id -un)" "$@"; }

user_opt=(); [ "$(id -u)" -eq 0 ] && user_opt=(--user=root)
mariadb-install-db --no-defaults --datadir="$office/data" "${user_opt[@]}" \
  --auth-root-authentication-method=socket --skip-test-db >"$office/install-db.log" 2>&1 \
  || { echo "FAIL mariadb-install-db"; tail "$office/install-db.log"; exit 1; }
for port in ${FUMARO_OFFICE_TEST_PORT:-$(seq 3380 3389)}; do
  port_in_use "$port" && continue
  setsid "$(command -v mariadbd || echo /usr/sbin/mariadbd)" --no-defaults --datadir="$office/data" "${user_opt[@]}" \
    --bind-address=127.0.0.1 --port="$port" --socket="$sock" --pid-file="$office/pid" \
    --log-error="$office/error.log" --skip-name-resolve \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_hungarian_ci \
    --log-bin="$office/binlog" --server-id=1 --log-output=FILE --general-log-file="$office/general.log" \
    --innodb-buffer-pool-size=64M </dev/null >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 1 200); do
    super -N -e 'select 1' >/dev/null 2>&1 && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  super -N -e 'select 1' >/dev/null 2>&1 && break
  pid=""
done
[ -n "$pid" ] || { echo "FAIL no office server"; tail "$office/error.log" 2>/dev/null; exit 1; }

# The office's administrator, with a password the shell and option files
# could trip over; then the general log on.
admin=irodai_admin
admin_pw="Ad\"m'in #1\\x \$y;"
super -e "SET SESSION sql_log_off = 1; SET SESSION sql_log_bin = 0;
  CREATE USER '$admin'@'127.0.0.1' IDENTIFIED BY $(sql_quote "$admin_pw");
  GRANT ALL PRIVILEGES ON *.* TO '$admin'@'127.0.0.1' WITH GRANT OPTION;" \
  || { echo "FAIL administrator not made"; exit 1; }
super -e "SET GLOBAL general_log = 1"
printf '%s\n' "$admin_pw" > "$tmp/admin.pw"; chmod 600 "$tmp/admin.pw"

conf="$etc/fumaro.conf"
install() { "$src/scripts/db-install" --host 127.0.0.1 --port "$port" --admin "$admin" --config "$conf" "$@"; }
outputs="$tmp/outputs"; : > "$outputs"
run() { # name expected-status expected-text command...
  local name="$1" want="$2" text="$3"; shift 3
  local out st
  out="$("$@" 2>&1)"; st=$?
  printf '%s\n' "$out" >> "$outputs"
  if [ "$st" -ne "$want" ]; then failed "$name: status $st, want $want: $out"; return 1; fi
  if [ -n "$text" ] && ! grep -qF -- "$text" <<< "$out"; then failed "$name: no '$text' in: $out"; return 1; fi
  pass "$name"
}

# Refusals: a password on the command line, none at all, a wrong one.
run "password on the command line refused" 1 "Ismeretlen kapcsoló" install --admin-password "$admin_pw"
run "no password source and no terminal" 1 "FUMARO_ADMIN_PASSWORD" setsid -w bash -c '"$@" </dev/null' _ \
  "$src/scripts/db-install" --host 127.0.0.1 --port "$port" --admin "$admin" --config "$conf"
run "wrong password" 1 "Nem sikerült kapcsolódni" env FUMARO_ADMIN_PASSWORD=rossz-jelszo-42 \
  "$src/scripts/db-install" --host 127.0.0.1 --port "$port" --admin "$admin" --config "$conf"
run "remote options need --host" 1 "csak --host mellett" "$src/scripts/db-install" --client-host '%'
[ ! -e "$conf" ] && [ ! -e "$etc/adatbazis.ini" ] && pass "nothing written before a log-in" || failed "configuration written by a refused run"

# An older installation with rows: no optional tables, the demo data.
run "first install (older schema, demo data)" 0 "A munkaállomásoknak" \
  install --admin-password-file "$tmp/admin.pw" --no-optional --demo --workstation-host iroda-szerver.lan
counts() {
  super -N -B -e "SELECT TABLE_SCHEMA, TABLE_NAME FROM information_schema.TABLES
                  WHERE TABLE_SCHEMA IN ('kemeny','uzlet') AND TABLE_TYPE = 'BASE TABLE' ORDER BY 1, 2" |
  while read -r s t; do
    printf '%s.%s %s\n' "$s" "$t" "$(super -N -B -e "SELECT COUNT(*) FROM \`$s\`.\`$t\`")"
  done
}
sums() { # tables whose columns did not change keep their checksum
  super -N -B -e "SELECT TABLE_SCHEMA, TABLE_NAME, GROUP_CONCAT(COLUMN_NAME, ' ', COLUMN_TYPE ORDER BY ORDINAL_POSITION)
                  FROM information_schema.COLUMNS WHERE TABLE_SCHEMA IN ('kemeny','uzlet') GROUP BY 1, 2 ORDER BY 1, 2" |
  while IFS=$'\t' read -r s t cols; do
    printf '%s.%s %s %s\n' "$s" "$t" "$(printf '%s' "$cols" | md5sum | cut -c1-12)" \
      "$(super -N -B -e "CHECKSUM TABLE \`$s\`.\`$t\`" | cut -f2)"
  done
}
counts | LC_ALL=C sort > "$tmp/counts.1"; sums | LC_ALL=C sort > "$tmp/sums.1"
[ "$(awk '$2 > 0' "$tmp/counts.1" | wc -l)" -gt 10 ] && pass "demo rows in the older installation" \
  || failed "few tables with rows: $(cat "$tmp/counts.1")"

# The upgrade: the whole schema, the password from the environment.
run "upgrade" 0 "A munkaállomásoknak" env FUMARO_ADMIN_PASSWORD="$admin_pw" \
  "$src/scripts/db-install" --host 127.0.0.1 --port "$port" --admin "$admin" --config "$conf" \
  --workstation-host iroda-szerver.lan
counts | LC_ALL=C sort > "$tmp/counts.2"; sums | LC_ALL=C sort > "$tmp/sums.2"
lost="$(LC_ALL=C join "$tmp/counts.1" "$tmp/counts.2" | awk '$2 != $3')"
missing="$(LC_ALL=C join -v1 "$tmp/counts.1" "$tmp/counts.2")"
[ -z "$lost$missing" ] && pass "the upgrade keeps every row" || failed "rows changed by the upgrade: $lost $missing"
changed="$(LC_ALL=C join "$tmp/sums.1" "$tmp/sums.2" | awk '$2 == $4 && $3 != $5')"
[ -z "$changed" ] && pass "unchanged tables keep their contents" || failed "contents changed: $changed"
[ "$(wc -l < "$tmp/counts.2")" -gt "$(wc -l < "$tmp/counts.1")" ] && pass "the upgrade adds the optional tables" \
  || failed "no table added by the upgrade"

run "third run changes nothing" 0 "" install --admin-password-file "$tmp/admin.pw" --quiet
counts | LC_ALL=C sort > "$tmp/counts.3"
echo "--- what the installer says"; tail -n 16 "$outputs"; echo "---"
cmp -s "$tmp/counts.2" "$tmp/counts.3" && pass "row counts after a third run" || failed "a third run changed rows"

# What the workstations are told, and where it is kept.
out="$(tail -n 20 "$outputs")"
for w in "iroda-szerver.lan" "$port" "kemeny" "uzlet" "qrv_user" "$conf" "$etc/adatbazis.ini"; do
  grep -qF -- "$w" <<< "$out" || failed "the summary does not name $w"
done
export FUMARO_CONFIG="$conf"
[ "$(config_get database host)" = iroda-szerver.lan ] && [ "$(config_get database port)" = "$port" ] \
  && pass "the office configuration names the server" || failed "configuration: $(cat "$conf")"
[ "$(stat -c %a "$conf")" = 600 ] && pass "configuration readable by its owner only" || failed "mode $(stat -c %a "$conf")"
ini="$etc/adatbazis.ini"
grep -qx "TcpIp=iroda-szerver.lan" "$ini" && grep -qx "Port=$port" "$ini" && grep -qx "db=kemeny" "$ini" \
  && pass "connection file" || failed "connection file: $(cat "$ini" 2>&1)"
[ ! -e "$src/var" ] && pass "the scripts' own configuration untouched" || failed "the installer made $src/var"
[ "$(super -N -e 'SELECT @@GLOBAL.log_bin_trust_function_creators')" = 0 ] \
  && pass "log_bin_trust_function_creators restored" || failed "log_bin_trust_function_creators left on"

# The client's database user: works, and can do nothing more than it needs.
user="$(config_get database user)"; pw="$(config_get database password)"
client() { mariadb --no-defaults -h 127.0.0.1 -P "$port" -u "$user" -p"$pw" -N -B "$@"; }
[ "$(client kemeny -e "SELECT GetEgyBeallitas('nincs ilyen beallitas')" 2>&1)" = "-1" ] \
  && pass "client user calls a routine" || failed "client user cannot call a routine"
client kemeny -e "INSERT INTO beallitasok (beallitasok_megnevezes, beallitasok_ertek) VALUES ('telepites_probaja', '1');
                  DELETE FROM beallitasok WHERE beallitasok_megnevezes = 'telepites_probaja'" >/dev/null 2>&1 \
  && pass "client user writes rows" || failed "client user cannot write"
grants="$(client -e "SHOW GRANTS" 2>&1)"
if grep -q "ON \*\.\*" <<< "$grants" && ! grep "ON \*\.\*" <<< "$grants" | grep -q "GRANT USAGE ON"; then
  failed "global rights: $grants"
elif grep -qi "GRANT OPTION\|ALL PRIVILEGES" <<< "$grants"; then
  failed "too many rights: $grants"
else
  pass "client user has no global rights"
fi
for stmt in "SELECT COUNT(*) FROM mysql.user" "CREATE DATABASE tolvaj" "CREATE USER tolvaj@'%'" \
            "DELETE FROM kemeny.naplozas" "DROP TABLE kemeny.naplozas" "ALTER TABLE kemeny.munkalap ADD x INT"; do
  if client -e "$stmt" >/dev/null 2>&1; then failed "client user may: $stmt"; else pass "client user refused: $stmt"; fi
done

# No secret in any log, in the installer's output or in the binary log.
mariadb-binlog "$office"/binlog.[0-9]* > "$tmp/binlog.txt" 2>/dev/null \
  || mysqlbinlog "$office"/binlog.[0-9]* > "$tmp/binlog.txt" 2>/dev/null
grep -q "CREATE DATABASE" "$office/general.log" && pass "general log recorded the install" || failed "empty general log"
grep -qi "CREATE.*TRIGGER" "$tmp/binlog.txt" && pass "binary log recorded the install" || failed "empty binary log"
leak=0
for secret in "admin_pw:$admin_pw" "database password:$pw" "password_key:$(config_get secrets password_key)" \
              "admin_initial_password:$(config_get secrets admin_initial_password)" \
              "local_settings_key:$(config_get secrets local_settings_key)"; do
  name="${secret%%:*}"; value="${secret#*:}"
  [ -n "$value" ] || { failed "no $name"; continue; }
  # the binary log's text shows user variables in hexadecimal
  hex="$(printf '%s' "$value" | od -An -tx1 | tr -d ' \n' | tr a-f A-F)"
  for f in "$office/general.log" "$tmp/binlog.txt" "$office/error.log" "$outputs"; do
    if grep -qF -- "$value" "$f" || grep -qiF -- "$hex" "$f"; then failed "$name in $(basename "$f")"; leak=1; fi
  done
done
[ "$leak" -eq 0 ] && pass "no secret in the logs, the binary log or the installer's output"

# The demo administrator's password decrypts with the office's key: the
# secrets that the installer used are those it wrote down.
n="$(super -N kemeny -e "select count(*) from felhasznalok where felhasznalo_loginnev='rendszergazda'
  and AES_DECRYPT(felhasznalo_jelszo, $(sql_quote "$(config_get secrets password_key)"))
      = $(sql_quote "$(config_get secrets admin_initial_password)")")"
[ "$n" = 1 ] && pass "administrator password under the office's key" || failed "administrator password ($n)"
exit "$fail"
