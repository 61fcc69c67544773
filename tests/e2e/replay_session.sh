# A window session as a player has it: real mouse play, no --seed, house ads on, the focus lost
# and a wake-up interstitial on its return, two whole games and a data-folder remote_config.json.
# Its record replays headless to the very same report, every time.
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/replay_common.bash"
start_display
ASSETS=$(short_game_assets)
fast_ads

start_game --size 450x800 --ads house --assets "$ASSETS" --record "$WORK/session.tamrep" --report "$WORK/played.json"
wait_panel GamePanel
wait_layer home
# A press while the home screen still comes in is not taken: aim again until play begins.
start_play() { layer_is play && return 0; drag 225 560 180 640; sleep 0.3; layer_is play; }
wait_for "play to begin" start_play
focus_away_and_back
shown_wakeup() { [[ $(current_panel) == HouseInterstitial ]]; }
wait_for "the wake-up interstitial" shown_wakeup
play_games 2
close_window
wait_exit

PYTHONPATH="$SRC/tools/replay" python3 - "$WORK/session.tamrep" "$WORK/played.json" <<'PY' || fail "the session is not the one meant"
import json, sys, tamrep
body = tamrep.read_body(sys.argv[1])
report = json.load(open(sys.argv[2]))
assert body["end"] is not None and body["start"]["window"], "not a whole window record"
assert any(e[1] == 512 and e[2] == 13 for e in body["app"]), "no focus loss was recorded"
assert body["start"]["config"]["remote_config.json"]["player"], "the data folder's remote_config.json is not in the start"
assert len(report["games"]) >= 2 and all(g["volleys"] > 0 for g in report["games"][:2]), report
PY

# Every replay of it ends as recorded, with the same report (the by-hand count runs it 20 times).
for run in $(seq "${REPLAY_RUNS:-3}"); do
  out=$("$GAME" --headless --assets "$ASSETS" --replay "$WORK/session.tamrep" --report "$WORK/replayed.json" 2>&1) ||
    fail "replay $run failed: $out"
  [[ $out == *"ended as recorded"* ]] || fail "replay $run did not end as recorded: $out"
  same_reports "$WORK/played.json" "$WORK/replayed.json" || fail "replay $run reports otherwise"
done
echo ok
