# Shared by the dialog journeys (sourced after common.bash): pictures of buttons, stored values,
# copies of the pictures for the docs.
WIN_SIZE=540x960

# button_crop FILE NAME OUT: the part of a window picture under a button of the buttons file.
button_crop() {
  local rect
  rect=$(python3 - "$BUTTONS" "$2" <<'PY'
import json, sys
for b in json.load(open(sys.argv[1])).get("buttons", []):
    if b["name"] == sys.argv[2]:
        print(f'{b["w"]}x{b["h"]}+{b["x"]}+{b["y"]}'); sys.exit(0)
sys.exit(1)
PY
) || fail "no button $2 to photograph"
  convert "$1" -crop "$rect" +repage "$3"
}
# same_picture A B: true when two pictures differ in almost no pixel.
same_picture() {
  local diff; diff=$(compare -metric AE -fuzz 8% "$1" "$2" null: 2>&1 || true)
  (( ${diff%%.*} < 40 ))
}
stored() { dump_settings | python3 -c "import json,sys; print(json.load(sys.stdin).get(sys.argv[1], ''))" "$1"; }
profile_field() {
  stored key_useInfo | python3 -c "import json,sys; v=json.load(sys.stdin).get(sys.argv[1]); print(len(v) if isinstance(v, list) else json.dumps(v))" "$1"
}
# keep_shot FILE NAME: a downscaled copy for the docs when SCREENSHOTS names a folder.
keep_shot() {
  [[ -n ${SCREENSHOTS:-} ]] || return 0
  mkdir -p "$SCREENSHOTS"
  convert "$1" -resize 66% -colors 128 "$SCREENSHOTS/$2.png"
}
# settle: panels pop in over a fraction of a second.
settle() { sleep "${1:-0.8}"; }
