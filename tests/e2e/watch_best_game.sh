# The home screen's "watch best game" opens the best game's replay, fast, in a window of its own;
# Escape there is the way back, and the game waits where it was.
source "$(dirname "$0")/common.bash"
start_display

# A best game to watch: a few volleys of the bot, kept as the best in the player's data folder
# (played in a folder of its own, so no saved game waits to be resumed).
"$GAME" --headless --autoplay --volleys 6 --seed 4 --data-dir "$WORK/bot" >/dev/null 2>&1
mkdir -p "$DATA/replays"
cp "$WORK/bot/replays/best.tamrep" "$DATA/replays/" || fail "the bot's game was not kept as the best"

start_game --size 450x800
wait_panel GamePanel
click_button WatchBestBtn

viewer=""
for _ in $(seq 100); do
  viewer=$(pgrep -P "$GAME_PID" | head -n 1 || true)
  [[ -n $viewer ]] && break
  sleep 0.1
done
[[ -n $viewer ]] || fail "watch best game started nothing"
view=""
for _ in $(seq 150); do
  view=$(xdotool search --onlyvisible --pid "$viewer" 2>/dev/null | head -n 1 || true)
  [[ -n $view ]] && break
  sleep 0.1
done
[[ -n $view ]] || fail "the best game's replay showed no window"
sleep 1
import -window "$view" "$WORK/viewer.png" 2>/dev/null || fail "could not photograph the replay"
(( $(convert "$WORK/viewer.png" -format '%k' info:) > 8 )) || fail "the replay window is blank"

xdotool windowactivate --sync "$view" 2>/dev/null || true
xdotool key --window "$view" Escape
for _ in $(seq 100); do
  kill -0 "$viewer" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$viewer" 2>/dev/null && fail "Escape did not leave the replay"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game closed with the replay"
[[ $(current_panel) == GamePanel ]] || fail "the game is not on its main panel after the replay"
close_window
wait_exit
echo ok
