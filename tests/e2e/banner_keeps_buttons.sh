# The banner comes into a band the window keeps for it from the first frame: no button of the home
# screen moves between the first second and the banner's arrival, nor when it goes away.
source "$(dirname "$0")/common.bash"
mkdir -p "$DATA"
cat >"$DATA/ads.json" <<'JSON'
{"placements": {"inGame_banner": {"load_seconds": 0.1, "fill_percent": 100}}}
JSON

# Every button's centre but the banner's own, one per line, sorted (for comm). Centres, not
# rectangles: the free-diamonds button pulses about its centre while it waits for a tap.
rectangles() {
  snapshot
  snap '.buttons[] | select(.name != "Strip") | "\(.name) \(.x + (.w / 2 | floor)) \(.y + (.h / 2 | floor))"' | sort
}
# The home screen at rest: no button sliding in.
at_rest() { snapshot; [[ $(snap '[.buttons[] | select(.moving)] | length') == 0 ]]; }

start_display
start_game --size 450x800
wait_panel GamePanel
wait_layer home
wait_for "the home screen at rest" at_rest
before=$(rectangles)
[[ -n $before ]] || fail "the home screen lists no buttons"
wait_button Strip
after=$(rectangles)
# Buttons may come (the free diamonds once a video is loaded); none that was there may move.
moved=$(comm -23 <(echo "$before") <(echo "$after"))
[[ -z $moved ]] || fail "buttons moved when the banner came:
$moved
now:
$after"

# One click each opens the settings and closes them again while the banner is up.
click_button SettingButton
wait_panel SettingPanel
click_button CloseButton
wait_panel GamePanel
close_window
wait_exit
echo ok
