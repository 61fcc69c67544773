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

for bad in "--ball-level 0" "--power-level -2" "--ball-level many"; do
  set +e
  # shellcheck disable=SC2086
  "$GAME" --headless $bad --data-dir "$WORK/bad" >/dev/null 2>&1
  status=$?
  set -e
  [[ $status == 2 ]] || fail "$bad: exit $status, not 2"
done
[[ ! -e "$WORK/bad/settings.db" ]] || fail "a refused level still opened the store"
echo ok
