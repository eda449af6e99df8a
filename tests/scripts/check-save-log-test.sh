#!/usr/bin/env bash
# scripts/check-save-log on small planted stores: each case is a save log and what the store
# holds (rows of key, kind, value), and the verdict the check must give (ok, or a fragment of
# its message).
#
#   check-save-log-test.sh PATH/TO/check-save-log
set -uo pipefail

check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

S='{"set":"Money","int":5}'
D='{"done":true}'
F='{"done":false}'
# name | log lines (';' between) | store rows ('key,kind,value' with ';' between) | expected
cases=(
  "matches|$S;$D|Money,0,5|ok"
  "a later write wins|$S;$D;{\"set\":\"Money\",\"int\":9};$D|Money,0,9|ok"
  "a reported write lost|$S;$D;{\"set\":\"Money\",\"int\":9};$D|Money,0,5|Money reads (0, 5), the log says ('int', 9)"
  "a refused write keeps the old value|$S;$D;{\"set\":\"Money\",\"int\":9};$F|Money,0,5|ok"
  "cut by a kill: the old value|$S;$D;{\"set\":\"Money\",\"int\":9}|Money,0,5|ok"
  "cut by a kill: the new value|$S;$D;{\"set\":\"Money\",\"int\":9}|Money,0,9|ok"
  "cut by a kill, then a new run|$S;$D;{\"set\":\"Money\",\"int\":9};{\"set\":\"A\",\"int\":1};$D|Money,0,9;A,0,1|ok"
  "a torn last line|$S;$D;{\"set\":\"Mo|Money,0,5|ok"
  "a float|{\"set\":\"V\",\"float\":0.10000000149011612};$D|V,1,0.10000000149011612|ok"
  "a string of another kind|{\"set\":\"N\",\"string\":\"5\"};$D|N,0,5|N reads (0, 5)"
  "deleted|$S;$D;{\"delete\":\"Money\"};$D||ok"
  "deleted but still there|$S;$D;{\"delete\":\"Money\"};$D|Money,0,5|Money reads (0, 5), the log says absent"
  "a key nobody wrote|$S;$D|Money,0,5;Ghost,0,1|Ghost holds (0, 1), which no logged write put there"
  "a paid zone priced again|{\"set\":\"Z_currentCost\",\"int\":0};$D;{\"set\":\"Z_currentCost\",\"int\":300};$D|Z_currentCost,0,300|Z_currentCost was paid and is priced 300 again"
  "the tutorial taken back|{\"set\":\"IsTutorialComplete\",\"int\":1};$D;{\"set\":\"IsTutorialComplete\",\"int\":0};$D|IsTutorialComplete,0,0|IsTutorialComplete went back from 1 to 0"
  "moved aside|$S;$D|Money,0,5|moved aside in"
  "killed before the store was made|{\"set\":\"Money\",\"int\":5}|-|ok"
  "a store lost after a reported write|$S;$D|-|does not open"
)

failed=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name lines rows expected <<<"$entry"
  dir=$work/$RANDOM$RANDOM
  mkdir -p "$dir"
  tr ';' '\n' <<<"$lines" >"$dir/save.log"
  [[ $rows != - ]] && python3 - "$dir/prefs.sqlite" "$rows" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID")
for row in filter(None, sys.argv[2].split(";")):
    key, kind, value = row.split(",", 2)
    kind = int(kind)
    db.execute("INSERT INTO prefs VALUES(?, ?, ?)", (key, kind, int(value) if kind == 0 else float(value) if kind == 1 else value))
db.commit()
PY
  [[ $name == "moved aside" ]] && touch "$dir/prefs.sqlite.corrupt-20270103-120000"
  output=$(python3 "$check" "$dir/save.log" "$dir" 2>&1)
  code=$?
  if [[ $expected == ok ]]; then
    [[ $code == 0 ]] || { echo "FAIL $name: wanted a pass, got: $output"; failed=1; }
  elif [[ $code == 0 || $output != *"$expected"* ]]; then
    echo "FAIL $name: wanted a fault with '$expected', got ($code): $output"
    failed=1
  fi
done
[[ $failed == 0 ]] && echo "check-save-log: ${#cases[@]} cases as expected"
exit $failed
