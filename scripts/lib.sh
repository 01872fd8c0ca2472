# Shared helpers of the Fumaro scripts. Sourced, not run.
# shellcheck shell=bash

FUMARO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export FUMARO_ROOT

die() { printf 'HIBA: %s\n' "$*" >&2; exit 1; }
say() { printf '%s\n' "$*"; }

# The private server: port, data folder, socket, pid file, log.
db_port()   { printf '%s' "${FUMARO_DB_PORT:-3307}"; }
db_dir()    { printf '%s' "${FUMARO_DB_DIR:-$FUMARO_ROOT/var/db}"; }
db_data()   { printf '%s/data' "$(db_dir)"; }
db_pidfile(){ printf '%s/mariadbd.pid' "$(db_dir)"; }
db_log()    { printf '%s/mariadbd.err' "$(db_dir)"; }
# Unix socket paths must stay short (about 100 characters); long folders get
# a socket in /tmp named after the folder.
db_socket() {
  local s; s="$(db_dir)/mysqld.sock"
  if [ "${#s}" -gt 90 ]; then
    s="/tmp/fumaro-$(printf '%s' "$(db_dir)" | md5sum | cut -c1-12).sock"
  fi
  printf '%s' "$s"
}
db_admin_user() { id -un; }

check_port_number() {
  case "$1" in
    ''|*[!0-9]*) die "A port nem szám: '$1' (FUMARO_DB_PORT)";;
  esac
  [ "$1" -ge 1 ] && [ "$1" -le 65535 ] || die "A port kívül esik az 1-65535 tartományon: $1"
}

port_in_use() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null && return 0
  return 1
}

# The installation configuration (secrets and installation settings).
config_file() { printf '%s' "${FUMARO_CONFIG:-$FUMARO_ROOT/var/fumaro.conf}"; }

# Reads KEY from [SECTION] of the configuration file.
config_get() {
  local section="$1" key="$2" file; file="$(config_file)"
  [ -f "$file" ] || die "Nincs telepítési konfiguráció: $file (scripts/config ensure)"
  awk -v s="[$section]" -v k="$key" '
    /^\[/ { in_s = ($0 == s); next }
    in_s && index($0, "=") { n = substr($0, 1, index($0, "=") - 1); gsub(/[ \t]+$/, "", n);
                             if (n == k) { print substr($0, index($0, "=") + 1); exit } }' "$file"
}

# SQL string literal with quotes and backslashes escaped.
sql_quote() {
  local v="$1"
  v="${v//\\/\\\\}"
  v="${v//\'/\'\'}"
  printf "'%s'" "$v"
}

db_running() {
  local pidfile pid; pidfile="$(db_pidfile)"
  [ -f "$pidfile" ] || return 1
  pid="$(cat "$pidfile" 2>/dev/null)"
  [ -n "$pid" ] && [ -r "/proc/$pid/cmdline" ] || return 1
  # only our own server: a mariadbd with our data folder (the pid may be reused)
  tr '\0' '\n' < "/proc/$pid/cmdline" | grep -qx -- "--datadir=$(db_data)" || return 1
  tr '\0' '\n' < "/proc/$pid/cmdline" | head -n1 | grep -q 'mariadbd' || return 1
  return 0
}

# The administrator's client. On the private server: the socket, as the user
# running the scripts. db_client_cnf (set by scripts/db-install --host) names a
# private option file instead, with the host, port and administrator account
# of another server (the password stays out of the command line).
db_client() {
  if [ -n "${db_client_cnf:-}" ]; then
    mariadb --defaults-file="$db_client_cnf" "$@"
  else
    mariadb --no-defaults --socket="$(db_socket)" -u "$(db_admin_user)" "$@"
  fi
}

# Writes KEY=VALUE into [SECTION] of the configuration file (the section and
# the key are added when missing); the file keeps its mode.
config_set() {
  local section="$1" key="$2" value="$3" file tmp; file="$(config_file)"
  [ -f "$file" ] || die "Nincs telepítési konfiguráció: $file"
  tmp="$(mktemp "$file.XXXXXX")" || die "Nem írható a konfiguráció mappája: $(dirname "$file")"
  CONFIG_VALUE="$value" awk -v s="[$section]" -v k="$key" '
    BEGIN { v = ENVIRON["CONFIG_VALUE"] }
    function put() { if (!done) { print k "=" v; done = 1 } }
    function blanks() { for (; held > 0; held--) print "" }
    /^\[/ { if (in_s) put(); blanks(); in_s = ($0 == s); if (in_s) seen = 1; print; next }
    in_s && /^[ \t]*$/ { held++; next }
    { blanks() }
    in_s && index($0, "=") { n = substr($0, 1, index($0, "=") - 1); gsub(/[ \t]+$/, "", n);
                             if (n == k) { put(); next } }
    { print }
    END { if (in_s) put(); blanks(); if (!seen) { print ""; print s; put() } }' "$file" > "$tmp" \
    || { rm -f "$tmp"; die "Nem írható a konfiguráció: $file"; }
  chmod --reference="$file" "$tmp" 2>/dev/null || chmod 600 "$tmp"
  chgrp --reference="$file" "$tmp" 2>/dev/null || true
  mv -f "$tmp" "$file" || { rm -f "$tmp"; die "Nem írható a konfiguráció: $file"; }
}

export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -u)}"
mkdir -p "$XDG_RUNTIME_DIR" 2>/dev/null && chmod 700 "$XDG_RUNTIME_DIR" 2>/dev/null || true
