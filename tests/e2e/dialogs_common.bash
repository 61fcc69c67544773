# Shared by the dialog journeys (sourced after common.bash): a window of a fixed size, so places
# on the design canvas (720 wide, 1280 high, origin in the middle, y up) map to window pixels.
WIN_W=540
WIN_H=960
WIN_SCALE=0.75

# start_window ARGS...: the game in a 540x960 window; waits for the window and a first frame.
start_window() {
  rm -f "$BUTTONS"
  TAMBLOR_UI_DUMP=$BUTTONS "$GAME" --data-dir "$DATA" --size ${WIN_W}x${WIN_H} "$@" >>"$WORK/game.log" 2>&1 &
  GAME_PID=$!
  WINDOW=$(wait_window)
  sleep 2
}

canvas_xy() { python3 -c "import sys; x,y=float(sys.argv[1]),float(sys.argv[2]); print(int($WIN_W/2+x*$WIN_SCALE), int($WIN_H/2-y*$WIN_SCALE))" "$1" "$2"; }
# click_canvas X Y: a real click at a place on the design canvas.
click_canvas() { local xy; xy=$(canvas_xy "$1" "$2"); click_at $xy; sleep 0.6; }

# crop_of FILE X Y W H OUT: the part of a window picture around a canvas place.
crop_of() {
  local xy; xy=$(canvas_xy "$2" "$3")
  local x=${xy% *} y=${xy#* }
  local w=$(python3 -c "print(int($4*$WIN_SCALE))") h=$(python3 -c "print(int($5*$WIN_SCALE))")
  convert "$1" -crop "${w}x${h}+$((x - w / 2))+$((y - h / 2))" +repage "$6"
}
# same_picture A B: true when two pictures differ in almost no pixel.
same_picture() {
  local diff; diff=$(compare -metric AE -fuzz 8% "$1" "$2" null: 2>&1 || true)
  (( ${diff%%.*} < 40 ))
}

stored() { dump_settings | python3 -c "import json,sys; print(json.load(sys.stdin).get(sys.argv[1], ''))" "$1"; }

# keep_shot FILE NAME: a downscaled copy for the docs when SCREENSHOTS is set.
keep_shot() {
  [[ -n ${SCREENSHOTS:-} ]] || return 0
  mkdir -p "$SCREENSHOTS"
  convert "$1" -resize 66% -colors 128 "$SCREENSHOTS/$2.png"
}
