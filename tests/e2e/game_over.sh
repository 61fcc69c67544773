#!/usr/bin/env bash
# Real window, real mouse: a game about to be lost (prepared by the bot headless on the same data
# folder) is resumed and lost with a real volley; the game-over panel settles it: the score counts
# up to the final score, the best score badge shows, the best score is kept, the picture of the
# lost game is shared (saved into the pictures folder), and restart starts a new game.
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/dialogs_common.bash"
start_display
SEED=7
export XDG_PICTURES_DIR=$WORK/pictures
PICTURES=$XDG_PICTURES_DIR
mkdir -p "$PICTURES"

# The bot's game on this seed, then the same game stopped one volley before its end.
"$GAME" --headless --autoplay --games 1 --seed $SEED --data-dir "$WORK/probe" --report "$WORK/probe.json" \
  >>"$WORK/game.log" 2>&1 || fail "the probe game did not run"
VOLLEYS=$(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['games'][0]['volleys'])" "$WORK/probe.json")
"$GAME" --headless --autoplay --volleys $((VOLLEYS - 1)) --seed $SEED --data-dir "$DATA" >>"$WORK/game.log" 2>&1 \
  || fail "the bot could not prepare the game"
SAVED_SCORE=$(profile_field lastRecord)
(( SAVED_SCORE > 0 )) || fail "no game was saved to lose"

start_game --seed $SEED --size $WIN_SIZE
wait_panel ResumePanel
click_button ResumeButton
wait_layer play

# Volleys into the board until the game is lost.
for volley in $(seq 8); do
  [[ $(current_panel) == PassPanel ]] && break
  wait_for "aiming to be allowed" has_button PauseButton
  drag 270 650 $((200 + volley * 20)) 700
  for _ in $(seq 80); do
    [[ $(current_panel) == PassPanel ]] && break
    sleep 0.1
  done
done
wait_panel PassPanel
settle 0.3
shot "$WORK/counting.png"
keep_shot "$WORK/counting.png" game_over_counting
wait_button RestartButton
settle 1.5
shot "$WORK/settled.png"
keep_shot "$WORK/settled.png" game_over_settled

# The settlement is stored: the best score is the game's score, the lost game is gone.
BEST=$(profile_field bestRecord)
(( BEST >= SAVED_SCORE )) || fail "the best score $BEST is below the saved score $SAVED_SCORE"
(( $(profile_field dataDotsList) == 0 )) || fail "the lost game is still offered"

# Share: the picture of the lost game, saved as a copy into the pictures folder.
click_button ShareButton
wait_panel SharePanel
settle
shot "$WORK/share.png"
keep_shot "$WORK/share.png" share
click_button ShareBtn
wait_panel PassPanel
ls "$PICTURES"/tamblor-*.png >/dev/null 2>&1 || fail "sharing saved no copy into $PICTURES"

click_button RestartButton
wait_layer home
has_button SettingButton || fail "the home screen is not back"
close_window
wait_exit
echo "game_over: ok"
