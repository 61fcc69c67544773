# Shared by the real-window journeys: $1 is the game binary, $2 the source folder.
# Each journey gets its own Xvfb (the display number comes from -displayfd, so parallel journeys
# never collide), its own data folder and its own buttons file. The game writes the buttons file
# (TAMBLOR_UI_DUMP) whenever the UI changes: {"panel": NAME, "width": W, "height": H,
# "buttons": [{"name": N, "x": X, "y": Y, "w": W, "h": H}, ...]} in window pixels.
set -euo pipefail
GAME=$1
SRC=$2
WORK=$(mktemp -d)
DATA=$WORK/data
BUTTONS=$WORK/buttons.json
GAME_PID=
XVFB_PID=
export SDL_AUDIODRIVER=dummy
fail() {
  echo "FAIL: $*" >&2
  [[ -f $WORK/game.log ]] && { echo "--- game log" >&2; tail -n 40 "$WORK/game.log" >&2; }
  [[ -f $BUTTONS ]] && { echo "--- buttons" >&2; cat "$BUTTONS" >&2; }
  exit 1
}
cleanup() {
  [[ -n $GAME_PID ]] && kill "$GAME_PID" 2>/dev/null && wait "$GAME_PID" 2>/dev/null
  [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

# Starts a virtual display; exits 77 (CTest: skipped) with a clear message where none can start.
start_display() {
  for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (scripts/test installs it)"; exit 77; }
  done
  exec 8<> <(:)
  Xvfb -displayfd 8 -screen 0 1280x1024x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local n=""
  for _ in $(seq 100); do
    read -r -t 0.1 n <&8 && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
  done
  [[ -n $n ]] || { echo "SKIP: no X server could start: $(tail -n 3 "$WORK/xvfb.log")"; exit 77; }
  export DISPLAY=":$n"
}

# start_game ARGS...: starts the game in a window on the display and waits for its first buttons file.
start_game() {
  rm -f "$BUTTONS"
  TAMBLOR_UI_DUMP=$BUTTONS "$GAME" --data-dir "$DATA" "$@" >>"$WORK/game.log" 2>&1 &
  GAME_PID=$!
  wait_for "the first buttons file" test -s "$BUTTONS"
  WINDOW=$(wait_window)
}

# The game's own window: only visible windows of our process, so a passing helper window never counts.
wait_window() {
  local w=""
  for _ in $(seq 100); do
    w=$(xdotool search --onlyvisible --pid "$GAME_PID" 2>/dev/null | head -n 1 || true)
    [[ -n $w ]] && { echo "$w"; return 0; }
    sleep 0.1
  done
  fail "no window of the game appeared"
}

# wait_for WHAT CMD...: retries CMD for up to 20 s.
wait_for() {
  local what=$1; shift
  for _ in $(seq 200); do
    "$@" >/dev/null 2>&1 && return 0
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game exited while waiting for $what"
    sleep 0.1
  done
  fail "timed out waiting for $what"
}

# The panel the buttons file names, and a button's centre in window pixels.
current_panel() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get("panel",""))' "$BUTTONS"; }
button_centre() {
  python3 - "$BUTTONS" "$1" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
for b in data.get("buttons", []):
    if b["name"] == sys.argv[2]:
        print(int(b["x"] + b["w"] / 2), int(b["y"] + b["h"] / 2)); sys.exit(0)
sys.exit(1)
PY
}
has_button() { button_centre "$1" >/dev/null; }
# The panel is read again on every try (a $(...) in the wait_for arguments would be read only once).
panel_is() { [[ $(current_panel 2>/dev/null) == "$1" ]]; }
wait_panel() { wait_for "panel $1" panel_is "$1"; }
# The main panel's layer: "home" while the home screen covers the board, "play" during a game.
current_layer() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get("layer",""))' "$BUTTONS"; }
layer_is() { [[ $(current_layer 2>/dev/null) == "$1" ]]; }
wait_layer() { wait_for "layer $1" layer_is "$1"; }
wait_button() { wait_for "button $1" has_button "$1"; }

# Real mouse and key events on the game's window.
click_at() {
  xdotool mousemove --window "$WINDOW" "$1" "$2" sleep 0.05 mousedown 1 sleep 0.08 mouseup 1
}
click_button() {
  wait_button "$1"
  local xy; xy=$(button_centre "$1")
  click_at $xy
}
# drag X1 Y1 X2 Y2: press, slide in steps, lift.
drag() {
  xdotool mousemove --window "$WINDOW" "$1" "$2" mousedown 1
  local i
  for i in 1 2 3 4 5 6; do
    xdotool mousemove --window "$WINDOW" $(( $1 + ($3 - $1) * i / 6 )) $(( $2 + ($4 - $2) * i / 6 )) sleep 0.03
  done
  xdotool sleep 0.1 mouseup 1
}
key() { xdotool windowactivate --sync "$WINDOW" 2>/dev/null || true; xdotool key --window "$WINDOW" "$@"; }
close_window() { python3 "$(dirname "${BASH_SOURCE[0]}")/close_window.py" "$WINDOW" || fail "could not ask the window to close"; }
wait_exit() {
  for _ in $(seq 200); do
    kill -0 "$GAME_PID" 2>/dev/null || { wait "$GAME_PID" 2>/dev/null || true; GAME_PID=; return 0; }
    sleep 0.1
  done
  fail "the game did not exit"
}

# shot FILE: a photograph of the window; fails when the picture is one flat colour.
shot() {
  import -window "$WINDOW" "$1" 2>/dev/null || fail "could not photograph the window"
  local colours; colours=$(convert "$1" -format '%k' info:)
  (( colours > 8 )) || fail "the window shows a blank picture ($colours colours)"
}

dump_settings() { "$GAME" --data-dir "$DATA" --dump-settings; }
