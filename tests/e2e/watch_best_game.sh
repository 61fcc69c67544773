# The home screen's "watch best game" opens the best game's replay, fast, in a window of its own;
# Escape there is the way back, and the game waits where it was.
source "$(dirname "$0")/common.bash"
start_display

# A best game to watch: a few volleys of the bot, kept as the best in the player's data folder
# (played in a folder of its own, so no saved game waits to be resumed).
"$GAME" --headless --autoplay --volleys 6 --seed 4 --data-dir "$WORK/bot" >>"$GAME_LOG" 2>&1
mkdir -p "$DATA/replays"
cp "$WORK/bot/replays/best.tamrep" "$DATA/replays/" || fail "the bot's game was not kept as the best"

no_banner
start_game --size 450x800
wait_panel GamePanel
click_button WatchBestBtn

viewer_started() { viewer=$(pgrep -P "$GAME_PID" | head -n 1) || true; [[ -n $viewer ]]; }
wait_for "the best game's replay to start" viewer_started
viewer_started
track_pid "$viewer"
viewer_window() { view=$(xdotool search --onlyvisible --pid "$viewer" 2>/dev/null | head -n 1) || true; [[ -n $view ]]; }
wait_for "the replay's window" viewer_window
viewer_window
# The replay draws a picture (taken again until its first frame is there).
MAIN_WINDOW=$WINDOW
WINDOW=$view
shot "$WORK/viewer.png"

viewer_gone() { ! kill -0 "$viewer" 2>/dev/null; }
escape_leaves() {
  xdotool windowactivate --sync "$view" 2>/dev/null || true
  xdotool key --window "$view" Escape
  local i
  for i in $(seq 20); do
    viewer_gone && return 0
    sleep 0.1
  done
  return 1
}
wait_for "Escape to leave the replay" escape_leaves
WINDOW=$MAIN_WINDOW
kill -0 "$GAME_PID" 2>/dev/null || fail "the game closed with the replay"
wait_panel GamePanel
close_window
wait_exit
echo ok
