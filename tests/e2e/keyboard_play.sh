#!/usr/bin/env bash
# A whole session with the keyboard alone, in a real window: buy an upgrade on the home screen,
# aim and fire a volley, pause and continue, come back to the resume offer, open the shop and
# unlock a skin by its video, switch fullscreen on and off; then the run's record plays back the
# keyboard's game exactly.
source "$(dirname "$0")/common.bash"

buttons_field() { snapshot; field "$1"; }
focus_is() { [[ $(buttons_field focus 2>/dev/null) == "$1" ]]; }
aim_is() { [[ $(buttons_field aim 2>/dev/null) == "$1" ]]; }
focus_moved() { [[ $(buttons_field focus 2>/dev/null) != "$1" ]]; }
# tab_to NAME: Tab until the focus is on NAME (each press waits for the focus to move).
tab_to() {
  local i before
  for i in $(seq 40); do
    focus_is "$1" && return 0
    before=$(buttons_field focus)
    key Tab
    wait_for "the focus to leave '$before'" focus_moved "$before"
  done
  fail "Tab never reached $1 (focus on $(buttons_field focus))"
}
# hold KEY SECONDS: a hand keeps a key down that long.
hold() { xdotool windowactivate --sync "$WINDOW" 2>/dev/null || true; xdotool keydown --window "$WINDOW" "$1" sleep "$2" keyup --window "$WINDOW" "$1"; }

# Two bot games earn the diamonds of a first upgrade; videos always load, quickly, and are short.
"$GAME" --headless --autoplay --games 2 --seed 4 --data-dir "$DATA" >>"$WORK/game.log" 2>&1
cat >"$DATA/ads.json" <<'JSON'
{"video_seconds": 2, "placements": {"rewarded": {"load_seconds": 0.3, "fill_percent": 100},
 "gameover_inter": {"load_seconds": 0.3, "fill_percent": 0}, "wakeup_inter": {"load_seconds": 0.3, "fill_percent": 0}}}
JSON

start_display
start_game --size 540x960 --ads house --record "$WORK/keys.tamrep"
wait_panel GamePanel
wait_layer home

# Buy one more ball: Tab to the upgrade, Enter buys it.
key Tab
wait_for "a visible focus" focus_moved ""
tab_to BallNumButton
key Return
level_is() { [[ $(setting BallNumLevel) == "$1" ]]; }
wait_for "the ball level to be stored" level_is 2

# A volley: the arrows sweep the aim (the home screen steps aside), Space fires.
wait_for "the launcher to take an aim" aim_is true
hold Right 0.4
wait_layer play
[[ $(buttons_field focus) == "" ]] || fail "aiming kept the focus on $(buttons_field focus)"
key space
wait_for "the volley to fly" aim_is false
# P pauses; the pause panel opens with its focus on continue, and Enter presses it.
key p
wait_panel PausePanel
wait_for "the focus on continue" focus_is ResumeButton
shot "$WORK/pause_focus.png"
key Return
wait_panel GamePanel
wait_layer play
wait_for "the volley to end" aim_is true
# Fast mode on the next volley, with the keys only: Left aims, Enter fires, F speeds it up.
hold Left 0.3
key Return
wait_for "the volley to fly" aim_is false
key f
close_window
wait_exit

# The record of that run plays back the keyboard's game exactly.
out=$("$GAME" --headless --replay "$WORK/keys.tamrep") || fail "the keyboard run's replay failed: $out"
[[ $out == *"ended as recorded"* ]] || fail "the keyboard run's replay did not end as recorded: $out"

# Started again: the resume offer, by keys. A new game brings the home screen back.
start_game --size 540x960 --ads house
wait_panel ResumePanel
key Tab  # a new run: the first key shows where the focus starts
wait_for "the focus on continue" focus_is ResumeButton
key Down
wait_for "the focus on the new game" focus_is RestartButton
key Return
wait_layer home

# The shop: Tab to it, Enter opens it; skin 2's video plays to its end, its close button is pressed.
tab_to ShoopBtn
key Return
wait_panel ShopPanel
tab_to ShopBallItem_2
key Return
wait_button CloseEnd
tab_to CloseEnd
key Return
wait_panel ShopPanel
[[ $(setting Ball_Buy_Status) == *"2|1"* ]] || fail "skin 2 was not unlocked: $(setting Ball_Buy_Status)"
key Escape
wait_panel GamePanel

# F11 and Alt+Enter switch fullscreen; the state is stored at once.
fullscreen_is() { [[ $(setting window_fullscreen) == "$1" ]]; }
# toggle_key KEYS STATE: presses KEYS until the stored fullscreen state is STATE. xdotool sends its
# keys as synthetic events, which never reach the X server's own keymap; when the window gets its
# focus back after a switch, SDL squares its modifiers with that keymap, so the first Alt+Enter
# after a switch can arrive without its Alt (a real keyboard's Alt is in the keymap). A press that
# was heard is never repeated: each wait outlasts the store's write by far.
toggle_key() {
  local try start
  for try in 1 2 3; do
    key "$1"
    now_ms
    start=$REPLY
    while ((REPLY - start < 10000)); do
      fullscreen_is "$2" && return 0
      sleep 0.2
      now_ms
    done
    echo "$1 not heard after $(elapsed "$start") s (fullscreen stored: $(setting window_fullscreen)): pressing again" >&2
  done
  fail "$1 never stored fullscreen $2 (stored: $(setting window_fullscreen))"
}
toggle_key F11 1
toggle_key alt+Return 0
[[ $(current_panel) == GamePanel ]] || fail "Alt+Enter also pressed a button: $(current_panel)"
close_window
wait_exit
echo "keyboard journey passed"
