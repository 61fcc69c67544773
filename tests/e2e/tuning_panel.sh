# The developer tuning panel in a real window: Ctrl+Shift+T opens it, a typed number is saved under
# the value's name, text that is not a number changes nothing, and the stored value survives the
# window closing.
source "$(dirname "$0")/common.bash"
setting() { dump_settings | python3 -c 'import json,sys; print(json.load(sys.stdin).get(sys.argv[1], ""))' "$1"; }

start_display
start_game --size 450x800
wait_panel GamePanel
sleep 0.5
# The first key press may reach the window before it has the keyboard: press again until it opens.
for _ in 1 2 3; do
  key ctrl+shift+t
  for _ in $(seq 20); do has_button Button && break 2; sleep 0.1; done
done
wait_button Button
# The field sits at (0, 50) on the 720-unit canvas, the save and close buttons at (-140, -110) and
# (140, -110): the field's pixel follows from theirs, whatever part of the window the canvas gets.
read -r field_x field_y < <(python3 -c '
import json, sys
b = {x["name"]: x for x in json.load(open(sys.argv[1]))["buttons"]}
save, close = b["Button"], b["Close"]
sx, cx = save["x"] + save["w"] / 2, close["x"] + close["w"] / 2
units = (cx - sx) / 280
print(int((sx + cx) / 2), int(save["y"] + save["h"] / 2 - 160 * units))' "$BUTTONS")

click_at "$field_x" "$field_y"
sleep 0.2
key ctrl+a BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool type --window "$WINDOW" --delay 40 "4.5"
sleep 0.2
click_button Button
stored_is() { [[ $(setting Force) == "$1" ]]; }
wait_for "Force to be stored as 4.5" stored_is 4.5

click_at "$field_x" "$field_y"
sleep 0.2
key End BackSpace BackSpace BackSpace
xdotool type --window "$WINDOW" --delay 40 "fast"
sleep 0.2
click_button Button
sleep 0.5
[[ $(setting Force) == 4.5 ]] || fail "text that is not a number changed Force to $(setting Force)"

close_window
wait_exit
[[ $(setting Force) == 4.5 ]] || fail "Force is $(setting Force) after closing"
echo ok
