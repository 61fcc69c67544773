# A game played by hand in a real window (real mouse, real frame times, the clock's own seed) is
# recorded, and its record plays back to the very same end headless and in a window.
source "$(dirname "$0")/common.bash"
start_display

start_game --record "$WORK/window.tamrep" --report "$WORK/played.json"
# Volleys by hand.
for x in 140 310 220; do
  fire_volley "$x" 520 $((x + 25)) 560
done
close_window
wait_exit
[[ -s $WORK/window.tamrep ]] || fail "the window game left no record"
[[ -n $(find "$DATA/replays" -name 'run-*.tamrep') ]] || fail "the data folder keeps no record of the game"

# same_report FILE: the replay's report is the game's, but for the wall time and the window figures.
same_report() {
  # The window figures tell how the player's machine drew, not what the game did.
  local played replayed
  played=$(jq -Sc 'del(.wall_seconds, .window)' "$WORK/played.json")
  replayed=$(jq -Sc 'del(.wall_seconds, .window)' "$1")
  [[ $played == "$replayed" ]] || fail "the replay's report differs from the game's:
$played
$replayed"
  (($(jq '.games[0].volleys // 0' "$WORK/played.json") >= 3)) ||
    fail "the hand-played volleys did not count: $played"
}

"$GAME" --headless --replay "$WORK/window.tamrep" --report "$WORK/headless.json" >"$WORK/headless.out" ||
  fail "the headless replay failed: $(cat "$WORK/headless.out")"
same_report "$WORK/headless.json"

launch --replay "$WORK/window.tamrep" --replay-speed 8 --report "$WORK/window.json"
wait_exit
grep -q "ended as recorded" "$GAME_LOG" || fail "the window replay did not end as recorded"
same_report "$WORK/window.json"

# The back key is the way out of a replay being watched. It is pressed again until the replay says
# it stopped (a key sent before the window has the keyboard is lost; a click in the window, which
# a replay ignores, gives it the keyboard where nothing else does).
"$GAME" --replay "$WORK/window.tamrep" --replay-speed 0.25 >"$WORK/left.out" 2>>"$GAME_LOG" &
GAME_PID=$!
wait_window >/dev/null
left() { grep -q "replay stopped at frame" "$WORK/left.out"; }
escape_leaves() {
  key Escape
  local i
  for i in $(seq 20); do
    left && return 0
    sleep 0.1
  done
  game_gone || click_at 20 20
  return 1
}
wait_for "Escape to leave the replay" escape_leaves
wait_exit
left || fail "Escape did not leave the replay: $(cat "$WORK/left.out")"
echo ok
