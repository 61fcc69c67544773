#!/usr/bin/env bash
# Real window, real mouse and keys: settings (sound off survives a restart), the shop (a skin
# unlocked by its video, selected, and shown on the home screen), the back key on the home screen
# asking to exit, and exit leaving through the saving quit.
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/dialogs_common.bash"
start_display

mkdir -p "$DATA"
# Videos always load, quickly, and are short; no banner comes to move the layout.
cat >"$DATA/ads.json" <<'JSON'
{"video_seconds": 2, "placements": {"rewarded": {"load_seconds": 0.3, "fill_percent": 100},
 "gameover_inter": {"load_seconds": 0.3, "fill_percent": 0}, "wakeup_inter": {"load_seconds": 0.3, "fill_percent": 0},
 "inGame_banner": {"fill_percent": 0}}}
JSON
start_game --seed 7 --size $WIN_SIZE --ads house
wait_layer home
shot "$WORK/home.png"
click_button SettingButton
wait_panel SettingPanel
expect_look CloseButton settings_close
expect_look SoundButton sound_switch_on
shot "$WORK/settings_on.png"
keep_shot "$WORK/settings_on.png" settings
click_button SoundButton
expect_look SoundButton sound_switch_off
click_button CloseButton
wait_panel GamePanel

close_window
wait_exit
[[ $(stored key_sound) == false ]] || fail "sound off was not stored: $(stored key_sound)"

# Started again: no ball was fired on the saved board, so no resume offer comes; the home screen
# is back at once. The sound is still off and its switch still looks off.
start_game --seed 7 --size $WIN_SIZE --ads house
wait_layer home
[[ $(current_panel) == ResumePanel ]] && fail "a board without a volley was offered for resuming"
click_button SettingButton
wait_panel SettingPanel
expect_look SoundButton sound_switch_off
key Escape  # the back key closes the settings
wait_panel GamePanel

# The shop: skin 2 is unlocked by watching its video and selected; two taps on it close the shop,
# and the next game's balls look different. (The picture of the home screen before is taken once
# the settings have closed over their darkening clip: it is what the new skin must change.)
settle
shot "$WORK/home_skin1.png"
click_button ShoopBtn
wait_panel ShopPanel
if [[ -n ${SCREENSHOTS:-} ]]; then
  settle
  shot "$WORK/shop.png"
  keep_shot "$WORK/shop.png" shop
fi
wait_video
click_button ShopBallItem_2
wait_button CloseEnd
click_button CloseEnd
wait_panel ShopPanel
selected_2() { [[ $(stored Current_Ball) == 2 ]]; }
wait_for "skin 2 to be selected" selected_2
[[ $(stored Ball_Buy_Status) == *"2|1"* ]] || fail "skin 2 is not owned: $(stored Ball_Buy_Status)"
click_button ShopBallItem_2
click_button ShopBallItem_2
wait_panel GamePanel
wait_layer home
new_skin_shows() {
  shot "$WORK/home_skin2.png"
  ! same_picture "$WORK/home_skin1.png" "$WORK/home_skin2.png"
}
wait_for "the new skin to show on the home screen" new_skin_shows
keep_shot "$WORK/home_skin2.png" home_new_skin

# The back key on the home screen asks to exit; the back key again says no; then exit. (A key
# sent while a panel is still closing is not heard: it is pressed again until the panel changes,
# with time enough between presses that a second press never undoes the first.)
key_opens() {  # PANEL KEY: presses KEY until PANEL is on top
  local i
  key "$2"
  for i in $(seq 50); do
    panel_is "$1" && return 0
    sleep 0.1
  done
  return 1
}
wait_for "the back key to ask to exit" key_opens ExitPanel Escape
expect_look ExitButton exit_confirm
shot "$WORK/exit.png"
keep_shot "$WORK/exit.png" exit
wait_for "the back key to say no" key_opens GamePanel Escape
wait_for "the back key to ask to exit again" key_opens ExitPanel Escape
click_button ExitButton
wait_exit
(( $(profile_field dataDotsList) > 0 )) || fail "the game on the board was not saved on the way out"
echo "dialogs: ok"
