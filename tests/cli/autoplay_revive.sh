# The bot on the game-over screen: with videos it revives each game once (one record per game,
# marked revived, still with the revive's extra power when it is finally lost); without videos no
# game is revived.
source "$(dirname "$0")/common.bash"
run() { "$GAME" --headless --autoplay --games 2 --seed 5 --frames 3000000 --ads "$1" --data-dir "$WORK/$1" \
          --report "$WORK/$1.json" >"$WORK/$1.log" 2>&1 || fail "the $1 run failed: $(tail -n 5 "$WORK/$1.log")"; }
run house
run none
python3 - "$WORK/house.json" "$WORK/none.json" <<'PY'
import json, sys
house = json.load(open(sys.argv[1]))["games"]
none = json.load(open(sys.argv[2]))["games"]
assert len(house) == 2 and len(none) == 2, (len(house), len(none))
assert all(g["lost"] for g in house + none), "a game did not end lost"
assert all(g["revived"] for g in house), [g["revived"] for g in house]
assert not any(g["revived"] for g in none), [g["revived"] for g in none]
# The revive's extra power is still there when the revived game is lost.
assert all(g["ball_power"] >= 2 for g in house), [g["ball_power"] for g in house]
assert all(g["ball_power"] == 1 for g in none), [g["ball_power"] for g in none]
PY
echo ok
