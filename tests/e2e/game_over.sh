#!/usr/bin/env bash
# Real window, real mouse: a game about to be lost (prepared by the bot headless on the same data
# folder) is resumed and lost with real volleys. The revive offer counts down; the house video is
# watched to its end; the board comes back with five more balls and one more power. Lost again
# (the bot brings the revived game near its end), the game settles at once: the score counts up,
# the best score badge shows, the gift is taken for another video, the lost game's picture is
# shared into the pictures folder, and restart starts a new game.
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/dialogs_common.bash"
start_display
SEED=7
export XDG_PICTURES_DIR=$WORK/pictures
PICTURES=$XDG_PICTURES_DIR
mkdir -p "$PICTURES" "$DATA"
# Videos always load, and quickly; the gift is offered at every game over.
cat >"$DATA/ads.json" <<'JSON'
{"video_seconds": 3, "placements": {"rewarded": {"load_seconds": 0.3, "fill_percent": 100},
 "gameover_inter": {"load_seconds": 0.3, "fill_percent": 0}}}
JSON
cat >"$DATA/remote_config.json" <<'JSON'
{"afterGameCoins_reward": {"showTime": 100}}
JSON

# near_loss: the bot plays the game in the data folder (new or saved) to one volley before its end.
near_loss() {
  rm -rf "$WORK/probe"
  cp -r "$DATA" "$WORK/probe"
  "$GAME" --headless --autoplay --ads none --games 1 --seed $SEED --data-dir "$WORK/probe" --report "$WORK/probe.json" \
    >>"$WORK/game.log" 2>&1 || fail "the probe game did not run"
  local volleys
  volleys=$(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['games'][0]['volleys'])" "$WORK/probe.json")
  (( volleys > 1 )) || fail "the probe game ended after $volleys volleys"
  "$GAME" --headless --autoplay --ads none --volleys $((volleys - 1)) --seed $SEED --data-dir "$DATA" \
    >>"$WORK/game.log" 2>&1 || fail "the bot could not prepare the game"
}
# lose: volleys into the board, fast-forwarded, until the game-over panel opens (a drag while the
# balls fly aims nothing, so the finger just tries again).
lose() {
  local try
  for try in $(seq 60); do
    [[ $(current_panel) == PassPanel ]] && return 0
    # The fast button lives only while the balls fly: read its place once and click it there, or the
    # volley may end between seeing it and waiting for it.
    local xy
    if xy=$(button_centre fastGo 2>/dev/null); then click_at $xy; continue; fi
    has_button PauseButton && drag 270 650 $((200 + try % 7 * 20)) 700
    sleep 0.4
  done
  wait_panel PassPanel
}

near_loss
SAVED_BALLS=$(profile_field dataDotsList)
start_game --seed $SEED --size $WIN_SIZE --ads house
wait_panel ResumePanel
click_button ResumeButton
wait_layer play
lose

# The revive offer with its countdown; the video to its end; the game goes on.
wait_button ReviveButton
settle 0.6
shot "$WORK/revive.png"
keep_shot "$WORK/revive.png" revive
click_button ReviveButton
wait_button CloseEnd
shot "$WORK/video_end.png"
click_button CloseEnd
wait_panel GamePanel
wait_layer play
settle 1
close_window
wait_exit
[[ $(profile_field lastNewGameStatus) == false ]] \
  || fail "the revived game is not marked revived"
[[ $(profile_field lastRevivePower) == 1 ]] || fail "the revive's power is not kept: $(profile_field lastRevivePower)"
(( $(profile_field dataDotsList) >= SAVED_BALLS + 5 )) || fail "the revive gave $(profile_field dataDotsList) balls, had $SAVED_BALLS"

# Lost again: no second offer, the settlement at once.
near_loss
DIAMONDS=$(profile_field diamond)
start_game --seed $SEED --size $WIN_SIZE --ads house
wait_panel ResumePanel
click_button ResumeButton
wait_layer play
lose
settle 0.3
has_button ReviveButton && fail "a second revive was offered"
shot "$WORK/counting.png"
keep_shot "$WORK/counting.png" game_over_counting
wait_button RestartButton
wait_button givebtn
settle 1.5
shot "$WORK/settled.png"
keep_shot "$WORK/settled.png" settlement
click_button givebtn
wait_button CloseEnd
click_button CloseEnd
wait_panel PassPanel
settle 2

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
close_window
wait_exit
(( $(profile_field bestRecord) > 0 )) || fail "no best score was kept"
(( $(profile_field diamond) > DIAMONDS )) || fail "the gift brought no diamonds ($DIAMONDS -> $(profile_field diamond))"
echo "game_over: ok"
