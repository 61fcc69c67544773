# The banner comes into a band the window keeps for it from the first frame: no button of the home
# screen moves between the first second and the banner's arrival, and one click each still opens
# and closes the settings while it is up.
source "$(dirname "$0")/common.bash"
mkdir -p "$DATA"
cat >"$DATA/ads.json" <<'JSON'
{"placements": {"inGame_banner": {"load_seconds": 0.1, "fill_percent": 100}}}
JSON

# moved BEFORE AFTER: the buttons of BEFORE whose centre is elsewhere in AFTER (more than a pixel
# of rounding). Buttons may come (the free diamonds once a video is loaded) and pulse in size.
moved() {
  python3 - "$1" "$2" <<'PY'
import json, sys
def centres(path):
    data = json.load(open(path))
    return {b["name"]: (b["x"] + b["w"] / 2, b["y"] + b["h"] / 2) for b in data.get("buttons", []) if b["name"] != "Strip"}
before, after = centres(sys.argv[1]), centres(sys.argv[2])
for name, (x, y) in sorted(before.items()):
    if name in after and (abs(after[name][0] - x) > 1 or abs(after[name][1] - y) > 1):
        print(f"{name}: ({x}, {y}) -> {after[name]}")
PY
}

start_display
start_game --size 450x800
wait_panel GamePanel
wait_layer home
sleep 1
cp "$BUTTONS" "$WORK/before.json"
wait_button Strip
cp "$BUTTONS" "$WORK/after.json"
shifted=$(moved "$WORK/before.json" "$WORK/after.json")
[[ -z $shifted ]] || fail "buttons moved when the banner came:
$shifted"

click_button SettingButton
wait_panel SettingPanel
click_button CloseButton
wait_panel GamePanel
close_window
wait_exit
echo ok
