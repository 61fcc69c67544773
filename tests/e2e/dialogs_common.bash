# Shared by the dialog journeys (sourced after common.bash): pictures of buttons, stored values,
# copies of the pictures for the docs.
WIN_SIZE=540x960

# button_crop FILE NAME OUT: the part of a window picture under a button of the buttons file.
button_crop() {
  snapshot
  local x y w h
  read -r x y w h <<<"$(button_rect "$2")" && [[ -n $x ]] || fail "no button $2 to photograph"
  convert "$1" -crop "${w}x${h}+${x}+${y}" +repage "$3"
}
# same_picture A B: true when two pictures differ in almost no pixel.
same_picture() {
  local diff
  diff=$(compare -metric AE -fuzz 8% "$1" "$2" null: 2>&1 || true)
  ((${diff%%.*} < 40))
}
# The names the dialog journeys have always used for the stored values.
stored() { setting "$1"; }
profile_field() { profile "$1"; }
# keep_shot FILE NAME: a downscaled copy for the docs when SCREENSHOTS names a folder.
keep_shot() {
  [[ -n ${SCREENSHOTS:-} ]] || return 0
  mkdir -p "$SCREENSHOTS"
  convert "$1" -resize 66% -colors 128 "$SCREENSHOTS/$2.png"
}
# settle: panels pop in over a fraction of a second (only before a photograph: a click never needs
# it, the buttons file says when a button can be clicked).
settle() { sleep "${1:-0.8}"; }
