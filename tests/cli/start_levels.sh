# --ball-level and --power-level store the levels before play, the game plays with them, and a later
# run without the flags keeps what is stored; bad levels are refused before anything runs.
source "$(dirname "$0")/common.bash"

levels() {  # data folder -> "balls power" as stored
  "$GAME" --data-dir "$1" --dump-settings | python3 -c '
import json, sys
d = json.load(sys.stdin)
print(d.get("BallNumLevel", 1), d.get("PowerLevel", 1))'
}

first_game() {  # report -> "balls power" of its first game
  python3 -c 'import json, sys; g = json.load(open(sys.argv[1]))["games"][0]; print(g["balls"], g["ball_power"])' "$1"
}

D="$WORK/levels"
"$GAME" --headless --autoplay --volleys 1 --seed 3 --ball-level 7 --power-level 4 --data-dir "$D" --report "$D.json"
[[ $(levels "$D") == "7 4" ]] || fail "stored levels are $(levels "$D"), not 7 4"
read -r balls power <<<"$(first_game "$D.json")"
[[ $power == 4 ]] || fail "the game played with power $power"
(( balls >= 7 )) || fail "the game had $balls balls, fewer than its level 7"

"$GAME" --headless --autoplay --volleys 1 --seed 3 --data-dir "$D" --report "$D.again.json"
[[ $(levels "$D") == "7 4" ]] || fail "a run without the flags changed the levels to $(levels "$D")"

F="$WORK/fresh"
"$GAME" --headless --autoplay --volleys 1 --seed 3 --data-dir "$F" --report "$F.json"
read -r balls power <<<"$(first_game "$F.json")"
[[ $power == 1 ]] || fail "a new player played with power $power"

# Each refusal names the flag, the value and the real bounds.
while IFS='|' read -r bad says; do
  set +e
  # shellcheck disable=SC2086
  "$GAME" --headless $bad --data-dir "$WORK/bad" >/dev/null 2>"$WORK/bad.err"
  status=$?
  set -e
  [[ $status == 2 ]] || fail "$bad: exit $status, not 2"
  grep -qF -- "$says" "$WORK/bad.err" || fail "$bad: the message does not say '$says': $(head -1 "$WORK/bad.err")"
done <<'CASES'
--ball-level 0|--ball-level: 0 is outside 1..1000
--power-level -2|--power-level: -2 is outside 1..1000
--power-level 1001|--power-level: 1001 is outside 1..1000
--ball-level 100000|--ball-level: 100000 is outside 1..1000
--ball-level many|--ball-level: "many" is not a number
--frames abc|--frames: "abc" is not a number
--seed 4294967296|--seed: 4294967296 is outside 0..4294967295
--size 16384x16384|each side must be 16..8192
--size 8193x800|each side must be 16..8192
--size 15x800|each side must be 16..8192
--size 12by4|is not WxH
CASES
[[ ! -e "$WORK/bad/settings.db" ]] || fail "a refused level still opened the store"

# Levels stored past the bound (an edited file) are played clamped, with one warning, and stored so.
E="$WORK/edited"
"$GAME" --headless --autoplay --volleys 1 --seed 3 --data-dir "$E" >/dev/null 2>&1
python3 - "$E/settings.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("UPDATE prefs SET value = 100000 WHERE key IN ('PowerLevel', 'BallNumLevel')")
db.execute("INSERT OR REPLACE INTO prefs VALUES ('PowerLevel', 2000000000)")
db.execute("INSERT OR REPLACE INTO prefs VALUES ('BallNumLevel', -5)")
db.commit()
PY
"$GAME" --headless --autoplay --volleys 1 --seed 3 --data-dir "$E" --report "$E.json" 2>"$E.err"
[[ $(grep -c "stored upgrade levels" "$E.err") == 1 ]] || fail "no single warning for the edited levels: $(cat "$E.err")"
read -r balls power <<<"$(first_game "$E.json")"
[[ $power == 1000 ]] || fail "the edited power level played as $power"
[[ $(levels "$E") == "1 1000" ]] || fail "the edited levels are stored as $(levels "$E")"
echo ok
