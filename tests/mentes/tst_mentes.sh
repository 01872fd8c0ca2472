#!/usr/bin/env bash
# scripts/backup while a workstation writes into both databases, and
# scripts/restore into a second, fresh server: every row committed before the
# backup's moment is there, none after it, the two databases agree with each
# other (a write to both lands in both or in neither), and every other table,
# routine, trigger and view is as on the first server.
# Two private servers of its own (ports 3360-3379) with a configuration of its own.
set -u
root="$1"
tmp="$(mktemp -d /tmp/fumaro-bk-XXXXXX)"
export FUMARO_CONFIG="$tmp/fumaro.conf"
src_port=""; dst_port=""
writer=""
cleanup() {
  [ -n "$writer" ] && kill "$writer" 2>/dev/null
  [ -n "$src_port" ] && FUMARO_DB_PORT="$src_port" FUMARO_DB_DIR="$tmp/a" "$root/scripts/db" stop >/dev/null 2>&1
  [ -n "$dst_port" ] && FUMARO_DB_PORT="$dst_port" FUMARO_DB_DIR="$tmp/b" "$root/scripts/db" stop >/dev/null 2>&1
  rm -rf "$tmp"
}
trap cleanup EXIT

start_server() { # folder -> prints the port
  local port
  for port in $(seq 3360 3379); do
    if FUMARO_DB_PORT="$port" FUMARO_DB_DIR="$1" "$root/scripts/db" start >"$tmp/start.out" 2>&1; then
      echo "$port"; return 0
    fi
  done
  return 1
}
on_a() { FUMARO_DB_PORT="$src_port" FUMARO_DB_DIR="$tmp/a" "$@"; }
on_b() { FUMARO_DB_PORT="$dst_port" FUMARO_DB_DIR="$tmp/b" "$@"; }
sql_a() { on_a "$root/scripts/db" sql -N -B "$@"; }
sql_b() { on_b "$root/scripts/db" sql -N -B "$@"; }

"$root/scripts/config" ensure >/dev/null || { echo "FAIL scripts/config ensure"; exit 1; }
src_port="$(start_server "$tmp/a")" || { echo "FAIL no first server: $(cat "$tmp/start.out")"; exit 1; }
out="$(on_a "$root/scripts/db-install" --demo --quiet 2>&1)" || { echo "FAIL db-install: $out"; exit 1; }

fail=0
check() { if [ "$2" = "$3" ]; then echo "PASS $1"; else echo "FAIL $1: '$2' <> '$3'"; fail=1; fi; }

# The workstation: one transaction per pair of rows (a worksheet in kemeny, a
# company in uzlet with the same tag), one after the other, until told to stop.
n=600
{
  for i in $(seq 1 "$n"); do
    tag="$(printf 'B-%06d' "$i")"
    echo "START TRANSACTION;"
    echo "INSERT INTO kemeny.munkalap (munkalap_azon, munkalap_cegnev) VALUES ('$tag', 'Mentés $i');"
    echo "INSERT INTO uzlet.cegadat (CEGADAT_CEGNEV, CEGADAT_VAROS) VALUES ('$tag', 'Győr');"
    echo "COMMIT;"
    echo "DO SLEEP(0.005);"
  done
} > "$tmp/writes.sql"
sql_a --default-character-set=utf8mb4 < "$tmp/writes.sql" >"$tmp/writer.out" 2>&1 &
writer=$!

# the backup starts once the writes are under way
for _ in $(seq 1 200); do
  before="$(sql_a -e "select count(*) from kemeny.munkalap where munkalap_azon like 'B-%'")"
  [ "${before:-0}" -ge 20 ] && break
  sleep 0.05
done
backup="$tmp/mentes.sql.gz"
out="$(on_a "$root/scripts/backup" --quiet "$backup" 2>&1)" || { echo "FAIL backup: $out"; exit 1; }
after="$(sql_a -e "select count(*) from kemeny.munkalap where munkalap_azon like 'B-%'")"
wait "$writer"; status=$?; writer=""
check "the workstation's writes all succeeded" "$status" 0
check "all $n pairs on the first server" "$(sql_a -e "select count(*) from uzlet.cegadat where CEGADAT_CEGNEV like 'B-%'")" "$n"
[ "$after" -lt "$n" ] && echo "PASS the backup ran while rows were written ($before before, $after after)" \
  || echo "NOTE the writes ended before the backup did ($before before, $after after)"

# a damaged file is refused, a backup is not left half-written
gzip -dc "$backup" | head -n 50 | gzip -c > "$tmp/csonka.sql.gz"
dst_port="$(start_server "$tmp/b")" || { echo "FAIL no second server: $(cat "$tmp/start.out")"; exit 1; }
if on_b "$root/scripts/restore" --quiet "$tmp/csonka.sql.gz" >/dev/null 2>&1; then
  echo "FAIL a truncated backup was restored"; fail=1
else
  echo "PASS a truncated backup is refused"
fi
check "nothing restored from it" "$(sql_b -e "show databases like 'kemeny'")" ""

out="$(on_b "$root/scripts/restore" --quiet "$backup" 2>&1)" || { echo "FAIL restore: $out"; exit 1; }
if on_b "$root/scripts/restore" --quiet "$backup" >/dev/null 2>&1; then
  echo "FAIL a second restore overwrote the databases"; fail=1
else
  echo "PASS a restore never overwrites"
fi

# the rows of the moment: a prefix of the writes, the same in both databases
k="$(sql_b -e "select count(*) from kemeny.munkalap where munkalap_azon like 'B-%'")"
ku="$(sql_b -e "select count(*) from uzlet.cegadat where CEGADAT_CEGNEV like 'B-%'")"
check "both databases of one moment" "$ku" "$k"
last="$(sql_b -e "select ifnull(max(munkalap_azon), '') from kemeny.munkalap where munkalap_azon like 'B-%'")"
check "no gap in the restored writes" "$last" "$([ "$k" -gt 0 ] && printf 'B-%06d' "$k")"
[ "$k" -ge "$before" ] && echo "PASS every row committed before the backup began is there ($k >= $before)" \
  || { echo "FAIL rows committed before the backup are missing ($k < $before)"; fail=1; }
[ "$k" -le "$after" ] || { echo "FAIL rows committed after the backup are there ($k > $after)"; fail=1; }
pairs="$(sql_b -e "select count(*) from kemeny.munkalap m join uzlet.cegadat c on c.CEGADAT_CEGNEV = m.munkalap_azon")"
check "every worksheet has its company" "$pairs" "$k"

# everything else as on the first server: rows of every table (the written
# ones without the writes after the moment), routines, triggers, views
compared=0
for db in kemeny uzlet; do
  for t in $(sql_a -e "select table_name from information_schema.tables where table_schema='$db' and table_type='BASE TABLE' order by 1"); do
    case "$db.$t" in
      kemeny.munkalap) cond="where munkalap_azon not like 'B-%' or munkalap_azon <= '$last'";;
      uzlet.cegadat) cond="where CEGADAT_CEGNEV not like 'B-%' or CEGADAT_CEGNEV <= '$last'";;
      *) cond="";;
    esac
    cols="$(sql_a -e "select group_concat(concat('\`', column_name, '\`') order by ordinal_position) from information_schema.columns where table_schema='$db' and table_name='$t'")"
    q="select count(*), ifnull(sum(crc32(concat_ws('|', $cols))), 0) from \`$db\`.\`$t\` $cond"
    a="$(sql_a -e "$q")"; b="$(sql_b -e "$q")"
    [ "$a" = "$b" ] || { echo "FAIL $db.$t differs: $a <> $b"; fail=1; }
    compared=$((compared + $(echo "$a" | cut -f1)))
  done
  for what in "routine_name|routines|routine_schema" "trigger_name|triggers|trigger_schema" "table_name|views|table_schema"; do
    IFS='|' read -r col view schema <<<"$what"
    q="select ifnull(group_concat($col order by $col), '') from information_schema.$view where $schema='$db'"
    check "$db: the same $view" "$(sql_b -e "$q")" "$(sql_a -e "$q")"
  done
done
echo "NOTE $compared rows compared"

# the client logs in on the restored server and calls a routine
user="$(FUMARO_CONFIG="$FUMARO_CONFIG" bash -c ". '$root/scripts/lib.sh'; config_get database user")"
pw="$(FUMARO_CONFIG="$FUMARO_CONFIG" bash -c ". '$root/scripts/lib.sh'; config_get database password")"
if mariadb --no-defaults -h 127.0.0.1 -P "$dst_port" -u "$user" -p"$pw" -N -e "select generate_munkalap_azon()" kemeny >/dev/null 2>&1; then
  echo "PASS the client works on the restored databases"
else
  echo "FAIL the client cannot use the restored databases"; fail=1
fi
exit "$fail"
