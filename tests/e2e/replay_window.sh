# A game played by hand in a real window (real mouse, real frame times, the clock's own seed) is
# recorded, and its record plays back to the very same end headless and in a window.
source "$(dirname "$0")/common.bash"
start_display

"$GAME" --data-dir "$DATA" --record "$WORK/window.tamrep" --report "$WORK/played.json" >>"$WORK/game.log" 2>&1 &
GAME_PID=$!
WINDOW=$(wait_window)
sleep 1.5  # the main panel starts play
for x in 140 310 220 260; do
  drag "$x" 520 $((x + 25)) 560
  sleep 2.5  # the volley comes back
done
close_window
wait_exit
[[ -s $WORK/window.tamrep ]] || fail "the window game left no record"
[[ -n $(find "$DATA/replays" -name 'run-*.tamrep') ]] || fail "the data folder keeps no record of the game"

same_report() {
  python3 - "$WORK/played.json" "$1" <<'PY' || fail "the replay's report differs from the game's"
import json, sys
a, b = (json.load(open(p)) for p in sys.argv[1:])
for r in (a, b):
    r.pop("wall_seconds")
    r.pop("window", None)  # how the window's frames went: the player's machine, not the game
assert a == b, f"\n{a}\n{b}"
assert a["games"] and a["games"][0]["volleys"] >= 2, f"the hand-played volleys did not count: {a}"
PY
}

"$GAME" --headless --replay "$WORK/window.tamrep" --report "$WORK/headless.json" >"$WORK/headless.out" ||
  fail "the headless replay failed: $(cat "$WORK/headless.out")"
same_report "$WORK/headless.json"

"$GAME" --replay "$WORK/window.tamrep" --replay-speed 8 --report "$WORK/window.json" >"$WORK/window.out" 2>>"$WORK/game.log" ||
  fail "the window replay failed: $(cat "$WORK/window.out")"
grep -q "ended as recorded" "$WORK/window.out" || fail "the window replay did not end as recorded"
same_report "$WORK/window.json"

# The back key is the way out of a replay being watched.
"$GAME" --replay "$WORK/window.tamrep" --replay-speed 0.25 >"$WORK/left.out" 2>>"$WORK/game.log" &
GAME_PID=$!
WINDOW=$(wait_window)
sleep 1
key Escape
wait_exit
grep -q "replay stopped at frame" "$WORK/left.out" || fail "Escape did not leave the replay: $(cat "$WORK/left.out")"
echo ok
