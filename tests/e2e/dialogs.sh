#!/usr/bin/env bash
# Real window, real mouse and keys: settings (sound off survives a restart), the shop, the back key
# on the home screen asking to exit, and exit leaving through the saving quit.
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/dialogs_common.bash"
start_display

start_game --seed 7 --size $WIN_SIZE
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
start_game --seed 7 --size $WIN_SIZE
wait_panel ResumePanel
click_button RestartButton
wait_layer home
click_button SettingButton
wait_panel SettingPanel
settle
shot "$WORK/settings_again.png"
button_crop "$WORK/settings_again.png" SoundButton "$WORK/sound_again.png"
same_picture "$WORK/sound_again.png" "$WORK/sound_off.png" || fail "after a restart the sound switch does not look off"
key Escape  # the back key closes the settings
wait_panel GamePanel

# The shop opens over the home screen and the back key closes it.
settle
click_button ShoopBtn
wait_panel ShopPanel
settle
shot "$WORK/shop.png"
keep_shot "$WORK/shop.png" shop
key Escape
wait_panel GamePanel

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
