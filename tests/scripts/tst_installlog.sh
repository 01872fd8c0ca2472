#!/usr/bin/env bash
# The installer's secrets (the client's database password, the password key,
# the administrator's first password) never reach the server's general log.
# Runs on a private server of its own (ports 3350-3359; the connection test takes 3340-3349), with the general log
# on, and a configuration of its own.
set -u
root="$1"
tmp="$(mktemp -d /tmp/fumaro-log-XXXXXX)"
export FUMARO_DB_DIR="$tmp/db" FUMARO_CONFIG="$tmp/fumaro.conf"
started=0
cleanup() {
  [ "$started" -eq 1 ] && "$root/scripts/db" stop >/dev/null 2>&1
  rm -rf "$tmp"
}
trap cleanup EXIT

for port in $(seq 3350 3359); do
  export FUMARO_DB_PORT="$port"
  if "$root/scripts/db" start >"$tmp/start.out" 2>&1; then started=1; break; fi
done
[ "$started" -eq 1 ] || { echo "FAIL no private server: $(cat "$tmp/start.out")"; exit 1; }
"$root/scripts/config" ensure >/dev/null || { echo "FAIL scripts/config ensure"; exit 1; }

. "$root/scripts/lib.sh"
log="$tmp/general.log"
db_client -e "SET GLOBAL log_output='FILE'; SET GLOBAL general_log_file='$log'; SET GLOBAL general_log=1" \
  || { echo "FAIL general log not switched on"; exit 1; }

out="$("$root/scripts/db-install" --demo --quiet 2>&1)" || { echo "FAIL db-install: $out"; exit 1; }
db_client -e "SET GLOBAL general_log=0"

fail=0
grep -q "CREATE DATABASE" "$log" || { echo "FAIL the general log recorded nothing"; fail=1; }
for key in "database password" "secrets password_key" "secrets admin_initial_password"; do
  # shellcheck disable=SC2086
  secret="$(config_get $key)"
  [ -n "$secret" ] || { echo "FAIL no $key in the configuration"; fail=1; continue; }
  if grep -qF -- "$secret" "$log"; then echo "FAIL $key in the general log"; fail=1; else echo "PASS $key not logged"; fi
done

# the secrets did their work: the client logs in, the administrator's password decrypts with the key
user="$(config_get database user)"; pw="$(config_get database password)"
if mariadb --no-defaults -h 127.0.0.1 -P "$FUMARO_DB_PORT" -u "$user" -p"$pw" -N -e "select 1" kemeny >/dev/null 2>&1; then
  echo "PASS client logs in"
else
  echo "FAIL the client cannot log in"; fail=1
fi
n="$(db_client -N kemeny -e "select count(*) from felhasznalok where felhasznalo_loginnev='rendszergazda'
  and AES_DECRYPT(felhasznalo_jelszo, $(sql_quote "$(config_get secrets password_key)"))
      = $(sql_quote "$(config_get secrets admin_initial_password)")")"
[ "$n" = 1 ] && echo "PASS administrator password" || { echo "FAIL administrator password ($n)"; fail=1; }
exit "$fail"
