#!/usr/bin/env bash
# Real window, real mouse: a game about to be lost (prepared by the bot headless on the same data
# folder) is resumed and lost with real volleys. The revive offer counts down; the house video is
# watched to its end; the board comes back with five more balls and one more power. Lost again
# (the bot brings the revived game near its end), the game settles at once: the score counts up,
# the best score badge shows, the gift is taken for another video, the lost game's picture is
# shared into the pictures folder (the panel then offers to open it), and restart starts a new game.
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/dialogs_common.bash"
start_display
SEED=7
export XDG_PICTURES_DIR=$WORK/pictures
PICTURES=$XDG_PICTURES_DIR
mkdir -p "$PICTURES" "$DATA"
# Videos always load, and quickly; the gift is offered at every game over; no banner comes to
# move the layout.
cat >"$DATA/ads.json" <<'JSON'
{"video_seconds": 3, "placements": {"rewarded": {"load_seconds": 0.3, "fill_percent": 100},
 "gameover_inter": {"load_seconds": 0.3, "fill_percent": 0}, "inGame_banner": {"fill_percent": 0}}}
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
  volleys=$(jq '.games[0].volleys' "$WORK/probe.json")
  (( volleys > 1 )) || fail "the probe game ended after $volleys volleys"
  "$GAME" --headless --autoplay --ads none --volleys $((volleys - 1)) --seed $SEED --data-dir "$DATA" \
    >>"$WORK/game.log" 2>&1 || fail "the bot could not prepare the game"
}
# lose: volleys into the board, fast-forwarded, until the game-over panel opens. Each step acts on
# one read of the buttons file: aim when the board takes an aim, hurry a volley when its fast
# button shows (it hides by itself at the volley's end, so a click may find it gone: no matter).
lose() {
  local try=0 start
  now_ms
  start=$REPLY
  while true; do
    snapshot
    [[ $(field panel) == PassPanel ]] && return 0
    if [[ -n $(button_rect fastGo) ]]; then
      try_click fastGo || true
    elif [[ $(field aim) == true && -n $(button_rect PauseButton) ]]; then
      try=$((try + 1))
      drag 270 650 $((200 + try % 7 * 20)) 700
    fi
    now_ms
    ((REPLY - start < WAIT_SECONDS * 6000)) || fail "the game was not lost after $(elapsed "$start") s and $try volleys"
    sleep 0.1
  done
}

near_loss
SAVED_BALLS=$(profile_field dataDotsList)
start_game --seed $SEED --size $WIN_SIZE --ads house
wait_panel ResumePanel
click_button ResumeButton
wait_layer play
lose

# The revive offer with its countdown (five seconds: it is taken at once, photographed only for the
# docs); the video to its end; the game goes on.
wait_button ReviveButton
if [[ -n ${SCREENSHOTS:-} ]]; then
  shot "$WORK/revive.png"
  keep_shot "$WORK/revive.png" revive
fi
wait_video
click_button ReviveButton
wait_button CloseEnd
shot "$WORK/video_end.png"
click_button CloseEnd
wait_panel GamePanel
wait_layer play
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
# The panel opens with or without its offer in one frame: the read that showed the panel decides.
[[ -z $(button_rect ReviveButton) ]] || fail "a second revive was offered"
shot "$WORK/counting.png"
keep_shot "$WORK/counting.png" game_over_counting
wait_button RestartButton
has_button ReviveButton && fail "a second revive was offered"
wait_button givebtn
expect_look RestartButton settlement_restart
shot "$WORK/settled.png"
keep_shot "$WORK/settled.png" settlement
wait_video
click_button givebtn
wait_button CloseEnd
click_button CloseEnd
wait_panel PassPanel

# Share: the picture of the lost game, saved as a copy into the pictures folder.
click_button ShareButton
wait_panel SharePanel
expect_look ShareBtn share_save
shot "$WORK/share.png"
keep_shot "$WORK/share.png" share
click_button ShareBtn
wait_button OpenFolder  # saved: the panel offers the folder it went to
ls "$PICTURES"/tamblor-*.png >/dev/null 2>&1 || fail "sharing saved no copy into $PICTURES"
click_button CloseButton
wait_panel PassPanel

click_button RestartButton
wait_layer home
close_window
wait_exit
(( $(profile_field bestRecord) > 0 )) || fail "no best score was kept"
(( $(profile_field diamond) > DIAMONDS )) || fail "the gift brought no diamonds ($DIAMONDS -> $(profile_field diamond))"
echo "game_over: ok"
