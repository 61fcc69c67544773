# The bot plays whole games to the loss, and the same seed gives the same report (but wall time).
# A headless run leaves no picture to share unless it asked for pictures, and asking changes nothing
# of the game.
source "$(dirname "$0")/common.bash"
run() { "$GAME" --headless --autoplay --games 3 --seed 11 --frames 3000000 --data-dir "$WORK/$1" --report "$WORK/$1.json" "${@:2}"; }
# The two runs are independent: played side by side.
run a &
a=$!
run b --screenshot "$WORK/b.png" &
b=$!
wait "$a" || fail "the first run failed"
wait "$b" || fail "the second run failed"
[[ ! -e $WORK/a/share.png ]] || fail "a headless run without pictures drew a share picture"
[[ -s $WORK/b/share.png && -s $WORK/b.png ]] || fail "a headless run that asked for pictures has no share picture"
strip() { python3 -c "import json,sys; r=json.load(open(sys.argv[1])); r.pop('wall_seconds'); print(json.dumps(r, sort_keys=True))" "$1"; }
[[ "$(strip "$WORK/a.json")" == "$(strip "$WORK/b.json")" ]] || fail "reports differ"
python3 - "$WORK/a.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
games = r["games"]
assert len(games) == 3, f"{len(games)} games"
assert all(g["lost"] for g in games), "a game did not end lost"
assert sum(g["blocks_destroyed"] for g in games) > 0, "no block destroyed"
assert sum(g["volleys"] for g in games) > 0, "no volley counted"
for key in ["seed", "frames", "sim_seconds", "wall_seconds", "games"]:
    assert key in r, key
for key in ["rounds", "volleys", "score", "balls", "ball_power", "blocks_destroyed", "line_blasts",
            "boom_blasts", "random_blasts", "pickups", "diamonds", "lost", "revived", "resumed",
            "start_rounds"]:
    assert key in games[0], key
PY
echo ok
