#!/usr/bin/env bash
# Real window, real mouse and keys: settings (sound off survives a restart), the shop (a skin
# unlocked by its video, selected, and shown on the home screen), the back key on the home screen
# asking to exit, and exit leaving through the saving quit.
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/dialogs_common.bash"
start_display

mkdir -p "$DATA"
# Videos always load, quickly, and are short.
cat >"$DATA/ads.json" <<'JSON'
{"video_seconds": 2, "placements": {"rewarded": {"load_seconds": 0.3, "fill_percent": 100},
 "gameover_inter": {"load_seconds": 0.3, "fill_percent": 0}, "wakeup_inter": {"load_seconds": 0.3, "fill_percent": 0}}}
JSON
start_game --seed 7 --size $WIN_SIZE --ads house
wait_layer home
settle
shot "$WORK/home.png"
click_button SettingButton
wait_panel SettingPanel
settle
shot "$WORK/settings_on.png"
keep_shot "$WORK/settings_on.png" settings
button_crop "$WORK/settings_on.png" SoundButton "$WORK/sound_on.png"
click_button SoundButton
settle 0.4
shot "$WORK/settings_off.png"
button_crop "$WORK/settings_off.png" SoundButton "$WORK/sound_off.png"
same_picture "$WORK/sound_on.png" "$WORK/sound_off.png" && fail "the sound switch did not change its look"
click_button CloseButton
wait_panel GamePanel

close_window
wait_exit
[[ $(stored key_sound) == false ]] || fail "sound off was not stored: $(stored key_sound)"

# Started again: the board behind the home screen was saved, so the resume offer comes first; a
# new game brings the home screen back. The sound is still off and its switch still looks off.
start_game --seed 7 --size $WIN_SIZE --ads house
wait_panel ResumePanel
click_button RestartButton
wait_layer home
click_button SettingButton
wait_panel SettingPanel
settle
shot "$WORK/settings_again.png"
button_crop "$WORK/settings_again.png" SoundButton "$WORK/sound_again.png"
same_picture "$WORK/sound_again.png" "$WORK/sound_on.png" && fail "after a restart the sound switch looks on again"
key Escape  # the back key closes the settings
wait_panel GamePanel

# The shop: skin 2 is unlocked by watching its video and selected; two taps on it close the shop,
# and the next game's balls look different.
settle
shot "$WORK/home_skin1.png"
click_button ShoopBtn
wait_panel ShopPanel
settle
shot "$WORK/shop.png"
keep_shot "$WORK/shop.png" shop
wait_video
click_button ShopBallItem_2
wait_button CloseEnd
click_button CloseEnd
wait_panel ShopPanel
settle
[[ $(stored Current_Ball) == 2 ]] || fail "skin 2 was not selected: $(stored Current_Ball)"
[[ $(stored Ball_Buy_Status) == *"2|1"* ]] || fail "skin 2 is not owned: $(stored Ball_Buy_Status)"
click_button ShopBallItem_2
settle 0.3
click_button ShopBallItem_2
wait_panel GamePanel
wait_layer home
settle 1
shot "$WORK/home_skin2.png"
keep_shot "$WORK/home_skin2.png" home_new_skin
same_picture "$WORK/home_skin1.png" "$WORK/home_skin2.png" && fail "the new skin does not show"

# The back key on the home screen asks to exit; the back key again says no; then exit.
settle
key Escape
wait_panel ExitPanel
settle
shot "$WORK/exit.png"
keep_shot "$WORK/exit.png" exit
key Escape
wait_panel GamePanel
settle
key Escape
wait_panel ExitPanel
click_button ExitButton
wait_exit
(( $(profile_field dataDotsList) > 0 )) || fail "the game on the board was not saved on the way out"
echo "dialogs: ok"
