#!/usr/bin/env bash
# The kit stays apart from the system layer: no system header in a kit file,
# no Hungarian text outside the text table. First the checker is tried on
# small trees with one planted fault each, then run over the real sources.
set -u
root="$1"
checker="$(dirname "$0")/kitlayers.pl"
pass=0; fail=0
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# case name | file | content | expected exit (0 clean, 1 finding)
cases=(
  'system include|src/widgets/a.cpp|#include "data/kapcsolat.h"|1'
  'relative system include|src/db/a.h|#  include "../generic/jogosultsagok.h"|1'
  'angle system include|src/reports/a.cpp|#include <admin/adminsegedek.h>|1'
  'kit include|src/widgets/a.cpp|#include "db/dataset.h"|0'
  'system file may include system|src/generic/a.cpp|#include "data/kapcsolat.h"|0'
  'accented literal|src/widgets/a.cpp|auto s = QStringLiteral("Mégse");|1'
  'accented raw literal|src/db/a.cpp|auto s = R"x(törlés)x";|1'
  'accented char literal|src/widgets/a.cpp|auto c = QChar(u'"'"'ő'"'"');|1'
  'accent in a line comment|src/widgets/a.cpp|int a = 0; // "Mégse" is the Hungarian cancel|0'
  'accent in a block comment|src/widgets/a.h|/* "Mégse" */ int a = 0;|0'
  'quote inside a literal|src/widgets/a.cpp|auto s = "a \" // b"; auto t = "é";|1'
  'plain literal|src/widgets/a.cpp|auto s = QStringLiteral("Cancel…");|0'
  'text table itself|src/db/texts.cpp|auto s = QStringLiteral("Mégse");|0'
  'accented literal in system layer|src/generic/a.cpp|auto s = QStringLiteral("Mégse");|0'
  'kit library links the system|src/widgets/CMakeLists.txt|target_link_libraries(fumaro_widgets PUBLIC fumaro_data)|1'
)
i=0
for c in "${cases[@]}"; do
  IFS='|' read -r name file content expected <<<"$c"
  i=$((i+1)); t="$tmp/$i"
  mkdir -p "$t/src/db" "$t/src/widgets" "$t/src/reports" "$(dirname "$t/$file")"
  printf '%s\n' "$content" > "$t/$file"
  out="$(perl "$checker" "$t" 2>&1)"; rc=$?
  if [ "$rc" -eq "$expected" ] && { [ "$expected" -eq 0 ] || printf '%s' "$out" | grep -q "^$file:1:"; }; then
    pass=$((pass+1)); echo "PASS $name"
  else
    fail=$((fail+1)); echo "FAIL $name (exit $rc, expected $expected): $out"
  fi
done

out="$(perl "$checker" "$root" 2>&1)"; rc=$?
if [ "$rc" -eq 0 ]; then pass=$((pass+1)); echo "PASS kit sources"; else fail=$((fail+1)); echo "FAIL kit sources:"; echo "$out"; fi

echo "$pass passed, $fail failed"
[ "$fail" -eq 0 ]
