# After three games in one window run, ▶ on the home screen plays the best of them alone, from its
# first volley, inside the same window: a "replay" banner with the game, round and score, pause,
# speed, skip to the end, and close (a button, or Escape) back to the home screen as it was, with
# nothing stored changed.
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/replay_common.bash"
source "$(dirname "$0")/dialogs_common.bash"
start_display
ASSETS=$(short_game_assets)
fast_ads

start_game --size 450x800 --assets "$ASSETS" --report "$WORK/played.json"
wait_panel GamePanel
play_games 3
wait_layer home
wait_button WatchBestBtn

# The viewer's state, as the replay describes it in the buttons file (it keeps no click record of
# its own: a control is pressed with a plain click and its effect awaited).
viewer() { snapshot; field "$1"; }
viewer_is() { [[ $(viewer "$1") == "$2" ]]; }
press() {
  wait_button "$1"
  local xy
  xy=$(button_centre "$1") || fail "no $1 to press"
  click_at $xy
}
before=$(dump_settings)
home=$(current_layer)
press WatchBestBtn
wait_panel ReplayViewer
# A game's board is born at round 3: the viewer's first picture is the best game before its first
# volley (not the run's start, not later).
(( $(viewer start_round) <= 3 )) || fail "the replay did not start where the game began (round $(viewer start_round))"
GAME_SHOWN=$(viewer game)
viewer_is speed 4.0 || fail "the replay does not start at 4x"
press ReplayPause
wait_for "the pause" viewer_is paused true
round=$(viewer round) score=$(viewer score)
shot "$WORK/viewer.png"
keep_shot "$WORK/viewer.png" replay_viewer
sleep 1  # nothing may move while paused
[[ $(viewer round) == "$round" && $(viewer score) == "$score" ]] || fail "the paused replay went on"
press ReplaySpeed
wait_for "16x" viewer_is speed 16.0
press ReplayPause
wait_for "the replay to go on" viewer_is paused false
press ReplaySkip
wait_for "the end of the game" viewer_is ended true
viewer_is left_record false || fail "the replay left its record"
shot "$WORK/viewer_end.png"
press ReplayClose
wait_panel GamePanel
[[ $(current_layer) == "$home" ]] || fail "the viewer did not return to the home screen"
[[ $(dump_settings) == "$before" ]] || fail "watching a replay changed what is stored"

# Escape is the other way out.
press WatchBestBtn
wait_panel ReplayViewer
key Escape
wait_panel GamePanel
[[ $(dump_settings) == "$before" ]] || fail "watching a replay changed what is stored"
close_window
wait_exit

python3 - "$WORK/played.json" "$GAME_SHOWN" <<'PY' || fail "the viewer did not show the best game"
import json, sys
games = json.load(open(sys.argv[1]))["games"][:3]
best = max(range(3), key=lambda i: games[i]["score"])
assert int(sys.argv[2]) == best + 1, f"showed game {sys.argv[2]}, the best was {best + 1}: {games}"
PY
echo ok
