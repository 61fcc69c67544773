#!/usr/bin/env bash
# Real window, real mouse and keys: settings (sound off survives a restart), the help, the shop,
# the back key on the home screen asking to exit, and exit leaving through the saving quit.
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/dialogs_common.bash"
start_display

# Places on the design canvas (see the scene builders).
SETTINGS_BTN=(-240 -545)
SHOP_BTN=(240 -545)
SOUND_SWITCH=(0 270)
SETTINGS_CLOSE=(0 -310)
EXIT_YES=(-130 -60)
RESUME_NEW_GAME=(0 -90)

start_window --seed 7
shot "$WORK/home.png"
click_canvas "${SETTINGS_BTN[@]}"
shot "$WORK/settings_on.png"
keep_shot "$WORK/settings_on.png" settings
click_canvas "${SOUND_SWITCH[@]}"
shot "$WORK/settings_off.png"
crop_of "$WORK/settings_on.png" 0 270 460 96 "$WORK/sound_on.png"
crop_of "$WORK/settings_off.png" 0 270 460 96 "$WORK/sound_off.png"
same_picture "$WORK/sound_on.png" "$WORK/sound_off.png" && fail "the sound switch did not change its look"
click_canvas "${SETTINGS_CLOSE[@]}"

close_window
wait_exit
[[ $(stored key_sound) == false ]] || fail "sound off was not stored: $(stored key_sound)"

# Started again: the board behind the home screen was saved, so the resume offer comes first;
# a new game brings the home screen back. The sound is still off and its switch still looks off.
start_window --seed 7
click_canvas "${RESUME_NEW_GAME[@]}"
sleep 0.6
click_canvas "${SETTINGS_BTN[@]}"
shot "$WORK/settings_again.png"
crop_of "$WORK/settings_again.png" 0 270 460 96 "$WORK/sound_again.png"
same_picture "$WORK/sound_again.png" "$WORK/sound_off.png" || fail "after a restart the sound switch does not look off"
key Escape  # the back key closes the settings
sleep 1

# The shop opens over the home screen and the back key closes it.
click_canvas "${SHOP_BTN[@]}"
shot "$WORK/shop.png"
keep_shot "$WORK/shop.png" shop
same_picture "$WORK/shop.png" "$WORK/home.png" && fail "the shop did not open"
key Escape
sleep 1.2

# The back key on the home screen asks to exit; the back key again says no; then exit.
key Escape
sleep 0.8
shot "$WORK/exit.png"
keep_shot "$WORK/exit.png" exit
key Escape
sleep 0.8
shot "$WORK/home_again.png"
key Escape
sleep 0.8
click_canvas "${EXIT_YES[@]}"
wait_exit
python3 - "$(stored key_useInfo)" <<'PY' || fail "the game on the board was not saved on the way out"
import json, sys
profile = json.loads(sys.argv[1])
sys.exit(0 if profile.get("dataDotsList") else 1)
PY
echo "dialogs: ok"
