# The developer tuning panel in a real window: Ctrl+Shift+T opens it, a typed number is saved under
# the value's name, text that is not a number changes nothing, and the stored value survives the
# window closing.
source "$(dirname "$0")/common.bash"

start_display
no_banner
start_game --size 450x800
wait_panel GamePanel
# The first key press may reach the window before it has the keyboard: press again until it opens.
opens_panel() {
  key ctrl+shift+t
  local i
  for i in $(seq 20); do
    has_button Button && return 0
    sleep 0.1
  done
  return 1
}
wait_for "Ctrl+Shift+T to open the tuning panel" opens_panel

# The text field is found where the buttons file says it is, like any button.
click_button InputField
key ctrl+a BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool type --window "$WINDOW" --delay 40 "4.5"
click_button Button
stored_is() { [[ $(setting Force) == "$1" ]]; }
wait_for "Force to be stored as 4.5" stored_is 4.5

# Text that is not a number: the field is marked and nothing is stored. The next good number is
# stored, so the refused one had its chance to be stored before it.
click_button InputField
key End BackSpace BackSpace BackSpace
xdotool type --window "$WINDOW" --delay 40 "fast"
click_button Button
[[ $(setting Force) == 4.5 ]] || fail "text that is not a number changed Force to $(setting Force)"
click_button InputField
key ctrl+a BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool type --window "$WINDOW" --delay 40 "6"
click_button Button
wait_for "Force to be stored as 6" stored_is 6

close_window
wait_exit
[[ $(setting Force) == 6 ]] || fail "Force is $(setting Force) after closing"
echo ok
