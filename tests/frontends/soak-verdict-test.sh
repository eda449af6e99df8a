#!/usr/bin/env bash
# The soak's verdict through the executable: a saved game whose reception pile already holds the
# most money an int can cannot keep the first prisoner's payment, so money is not conserved; the
# run must say so in one line on stderr with the frame and the seed, exit with 4, and leave the
# rest of the store as it was.
#   soak-verdict-test.sh WARDEN
set -euo pipefail
warden=$1
work=$(mktemp -d -t warden-soak-verdict.XXXXXX)
trap 'rm -rf "$work"' EXIT
data=$work/data

fail() {
    echo "soak-verdict-test: $*" >&2
    exit 1
}

"$warden" --headless --frames 2 --data-dir "$data" >"$work/first.txt" 2>&1 || fail "the first run failed: $(cat "$work/first.txt")"
python3 - "$data/prefs.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("INSERT OR REPLACE INTO prefs VALUES ('MoneyKeeper_1_Money', 0, 2147483647)")
db.commit()
PY

code=0
"$warden" --headless --soak --seconds 120 --seed 7 --data-dir "$data" >"$work/out.txt" 2>"$work/err.txt" || code=$?
[[ $code == 4 ]] || fail "exit code $code, wanted 4; stderr: $(cat "$work/err.txt")"
verdict='^warden: soak: money is not conserved: at the start [0-9]+ \+ earned [0-9]+ = [0-9]+, but held [0-9]+ \+ spent [0-9]+ = [0-9]+ \(frame [0-9]+, seed 7\)$'
grep -Eq "$verdict" "$work/err.txt" || fail "no verdict line like '$verdict' on stderr: $(cat "$work/err.txt")"
[[ $(grep -c '^warden: soak:' "$work/err.txt") == 1 ]] || fail "more than one verdict line: $(cat "$work/err.txt")"
grep -q 'every invariant held' "$work/out.txt" && fail "a broken soak also said every invariant held"

pile=$(python3 -c "import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute(\"SELECT value FROM prefs WHERE key='MoneyKeeper_1_Money'\").fetchone()[0])" "$data/prefs.sqlite")
[[ $pile == 2147483647 ]] || fail "the pile's saved money changed to $pile"
echo "soak-verdict-test: exit 4 with $(cat "$work/err.txt" | grep '^warden: soak:')"
