#!/usr/bin/env bash
# No statement text is built from a value that is not a constant, a bound
# parameter or the kit's quoting (sqlszoveg.py). First the checker is tried
# on small trees with one planted case each, then run over the real sources
# with the allow-list of names the program owns.
set -u
root="$1"
here="$(dirname "$0")"
checker="$here/sqlszoveg.py"
pass=0; fail=0
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
: > "$tmp/allow"

# case name | content | expected exit (0 clean, 1 finding)
cases=(
  'value joined|db::exec(c, QStringLiteral("select * from t where a = \"") + nev + QStringLiteral("\""));|1'
  'value by arg|db::exec(c, QStringLiteral("delete from t where a = %1").arg(nev));|1'
  'value into a data set|q->setSql(QStringLiteral("select a from t where b like ") + minta);|1'
  'value in a call|SqlHiv(QStringLiteral("call SetX(") + ertek + QLatin1Char(QLatin1Char(41)), 1);|1'
  'bound parameter|db::exec(c, QStringLiteral("select * from t where a = :a"), {{QStringLiteral("a"), nev}});|0'
  'kit literal|db::exec(c, QStringLiteral("select * from t where a = ") + db::literal(nev, c));|0'
  'kit quoting by arg|db::exec(c, QStringLiteral("update t set a = 1 where b = %1").arg(db::quoted(nev)));|0'
  'number|db::exec(c, QStringLiteral("select * from t where a = ") + QString::number(n));|0'
  'not a statement|setWindowTitle(QStringLiteral("Keresés: like ") + szoveg);|1'
)
i=0
for c in "${cases[@]}"; do
  IFS='|' read -r name content expected <<<"$c"
  i=$((i+1)); t="$tmp/$i"
  mkdir -p "$t/src/x"
  printf 'void f()\n{\n    %s\n}\n' "$content" > "$t/src/x/a.cpp"
  out="$(python3 "$checker" "$t" "$tmp/allow" 2>&1)"; rc=$?
  if [ "$rc" -eq "$expected" ]; then
    pass=$((pass+1)); echo "PASS $name"
  else
    fail=$((fail+1)); echo "FAIL $name (exit $rc, expected $expected): $out"
  fi
done

out="$(python3 "$checker" "$root" "$here/sqlszoveg-engedett.txt" 2>&1)"; rc=$?
if [ "$rc" -eq 0 ]; then pass=$((pass+1)); echo "PASS sources"; else fail=$((fail+1)); echo "FAIL sources:"; echo "$out"; fi

echo "$pass passed, $fail failed"
[ "$fail" -eq 0 ]
