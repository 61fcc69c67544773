# Shared by the real-window journeys: $1 is the game binary, $2 the source folder.
# Each journey gets its own Xvfb (the display number comes from -displayfd, so parallel journeys
# never collide), its own data folder and its own buttons file. The game writes the buttons file
# (TAMBLOR_UI_DUMP) whenever the UI changes: {"panel": NAME, "layer": L, "width": W, "height": H,
# "buttons": [{"name": N, "x": X, "y": Y, "w": W, "h": H}, ...], "releases": R, "clicked": B}
# in window pixels; R counts the pointer's releases and B names the button the last one clicked.
#
# The rules that keep a journey from racing the game:
# - every decision reads the buttons file once (a snapshot) and acts on what that read says;
# - waits are measured on the wall clock and fail loudly: what was awaited, for how long, the last
#   buttons file and the game log;
# - a click re-reads the button under the pointer before pressing (it tries again if the button
#   moved or went) and then checks, from the game's own record, that the release clicked it;
# - the exit trap never fails and stops the game, Xvfb and any tracked process by their PIDs.
set -eEuo pipefail
GAME=$1
SRC=$2
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/tamblor-e2e.XXXXXX")
DATA=$WORK/data
BUTTONS=$WORK/buttons.json
GAME_LOG=$WORK/game.log
GAME_PID=
XVFB_PID=
DISPLAY_READY=
WINDOW=
TRACKED_PIDS=()
# How long a wait may take before the journey fails; a loaded CI machine needs the margin.
WAIT_SECONDS=${E2E_WAIT_SECONDS:-45}
# How long a click may go without the game recording its release before it is made again.
UNHEARD_SECONDS=${E2E_UNHEARD_SECONDS:-8}
export SDL_AUDIODRIVER=dummy
: >"$GAME_LOG"

# ---- clock --------------------------------------------------------------------------------------
# Milliseconds on the wall clock, without starting a process.
now_ms() { local t=${EPOCHREALTIME/[.,]/}; REPLY=$((t / 1000)); }
now_ms
JOURNEY_START=$REPLY
elapsed() {  # seconds since START_MS (default: the journey's start), one decimal
  now_ms
  local ms=$((REPLY - ${1:-$JOURNEY_START}))
  printf '%d.%d' $((ms / 1000)) $((ms % 1000 / 100))
}

# ---- failing loudly -----------------------------------------------------------------------------
# fail MESSAGE: says what went wrong with everything needed to see why, and ends the journey.
# (Inside a $(...) the message is printed there; the marker file keeps the outer shell quiet.)
fail() {
  trap - ERR
  if [[ ! -e $WORK/.failed ]]; then
    : >"$WORK/.failed"
    {
      echo "FAIL: $* (at $(elapsed) s into the journey)"
      if [[ -s $BUTTONS ]]; then
        echo "--- last buttons file"
        jq -c '{panel, layer, releases, clicked, buttons: [.buttons[] | "\(.name)@\(.x),\(.y) \(.w)x\(.h)"]}' \
          "$BUTTONS" 2>/dev/null || cat "$BUTTONS"
      else
        echo "--- no buttons file yet"
      fi
      if [[ -n $GAME_PID ]]; then
        kill -0 "$GAME_PID" 2>/dev/null && echo "--- the game (pid $GAME_PID) still runs" ||
          echo "--- the game (pid $GAME_PID) has exited"
      fi
      if [[ -z $DISPLAY_READY && -s $WORK/xvfb.log ]]; then
        echo "--- Xvfb log"
        tail -n 10 "$WORK/xvfb.log"
      fi
      echo "--- game log (last 40 lines of $GAME_LOG)"
      tail -n 40 "$GAME_LOG" 2>/dev/null
      if [[ -s $DATA/tamblor.log ]]; then
        echo "--- data folder log (last 15 lines)"
        tail -n 15 "$DATA/tamblor.log"
      fi
    } >&2
  fi
  exit 1
}
# A command that fails outside a check (under set -e) is reported like any other failure. Only the
# journey's own shell reports (a failure inside a $(...) shows as the failed assignment outside),
# and only under set -e (a journey's "set +e; cmd; rc=$?" stays its own business).
trap 'ERR_STATUS=$?; [[ $BASH_SUBSHELL != 0 || $- != *e* ]] || fail "line $LINENO: \"$BASH_COMMAND\" failed with status $ERR_STATUS"' ERR

# ---- stopping what the journey started ----------------------------------------------------------
# stop_pid PID: asks the process to end, waits for it a few seconds, then kills it. Never fails.
stop_pid() {
  local pid=$1 i
  [[ -n $pid ]] || return 0
  if kill -TERM "$pid" 2>/dev/null; then
    for i in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
  fi
  wait "$pid" 2>/dev/null || true
}
# track_pid PID: another process of the journey (a second copy, a viewer) the exit trap stops.
track_pid() { TRACKED_PIDS+=("$1"); }
cleanup() {
  local rc=$?
  set +eE
  trap - ERR
  stop_pid "$GAME_PID"
  local pid
  for pid in "${TRACKED_PIDS[@]}"; do stop_pid "$pid"; done
  stop_pid "$XVFB_PID"
  rm -rf "$WORK" 2>/dev/null
  exit "$rc"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# ---- tools --------------------------------------------------------------------------------------
# A missing tool is the one reason to skip (exit 77); everything after this fails instead.
for tool in Xvfb xdotool import convert compare jq; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (scripts/test installs it)"; exit 77; }
done
# The real interpreter behind any shim, found once (only the window-close helper needs it).
PYTHON=
python() {
  if [[ -z $PYTHON ]]; then
    PYTHON=$(python3 -c 'import sys; print(sys.executable)' 2>/dev/null) || fail "python3 is missing"
  fi
  "$PYTHON" "$@"
}

# ---- the display --------------------------------------------------------------------------------
# Starts a virtual display. Two servers starting at once can pick the same number; a server that
# does not come up is tried again, and after three tries the journey fails (it is not skipped).
start_display() {
  local attempt n start
  for attempt in 1 2 3; do
    rm -f "$WORK/displayfd"
    mkfifo "$WORK/displayfd"
    exec 8<>"$WORK/displayfd"
    Xvfb -displayfd 8 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    n=""
    now_ms
    start=$REPLY
    while [[ -z $n ]] && kill -0 "$XVFB_PID" 2>/dev/null; do
      read -r -t 0.2 n <&8 || n=""
      now_ms
      ((REPLY - start < 30000)) || break
    done
    exec 8<&-
    if [[ -n $n ]] && xdpyinfo_ok ":$n"; then
      export DISPLAY=":$n"
      DISPLAY_READY=1
      return 0
    fi
    echo "Xvfb try $attempt did not start: $(tail -n 3 "$WORK/xvfb.log" | tr '\n' ' ')" >&2
    stop_pid "$XVFB_PID"
    XVFB_PID=
  done
  fail "no X server could start after 3 tries"
}
xdpyinfo_ok() { DISPLAY=$1 xdotool getdisplaygeometry >/dev/null 2>&1; }

# no_banner: the house banner never fills in this data folder. It comes a few seconds after the
# start and moves the layout; a journey not about the banner is spared the jump (a click aimed
# just before it could land where a button was). A journey with its own ads.json lists
# "inGame_banner": {"fill_percent": 0} in it instead.
no_banner() {
  mkdir -p "$DATA"
  echo '{"placements": {"inGame_banner": {"fill_percent": 0}}}' >"$DATA/ads.json"
}
# wait_banner: the banner has come (and moved the layout), for journeys that have it.
wait_banner() { wait_button Strip; }

# ---- the game -----------------------------------------------------------------------------------
# start_game ARGS...: starts the game in a window on the display and waits for its first buttons
# file and its window.
start_game() {
  rm -f "$BUTTONS"
  echo "=== start_game $* (at $(elapsed) s)" >>"$GAME_LOG"
  TAMBLOR_UI_DUMP=$BUTTONS "$GAME" --data-dir "$DATA" "$@" >>"$GAME_LOG" 2>&1 &
  GAME_PID=$!
  wait_for "the first buttons file" test -s "$BUTTONS"
  wait_window >/dev/null
}
# launch ARGS...: starts the game without a buttons file (replays, copies) as the journey's game.
launch() {
  echo "=== launch $* (at $(elapsed) s)" >>"$GAME_LOG"
  "$GAME" "$@" >>"$GAME_LOG" 2>&1 &
  GAME_PID=$!
}

# wait_window: the game's own window, in WINDOW (only visible windows of our process count, so a
# passing helper window never does).
window_of_game() {
  WINDOW=$(xdotool search --onlyvisible --pid "$GAME_PID" 2>/dev/null | head -n 1) || true
  [[ -n $WINDOW ]]
}
# (It also prints the window, for journeys that read it as WINDOW=$(wait_window).)
wait_window() {
  wait_for "a window of the game" window_of_game
  echo "$WINDOW"
}

# wait_for [-t SECONDS] WHAT CMD...: runs CMD until it succeeds, for up to SECONDS (default
# WAIT_SECONDS) of wall-clock time; fails naming WHAT when the time is up or the game exits.
wait_for() {
  local limit=$WAIT_SECONDS
  if [[ $1 == -t ]]; then limit=$2; shift 2; fi
  local what=$1 start
  shift
  now_ms
  start=$REPLY
  while true; do
    "$@" >/dev/null 2>&1 && return 0
    if [[ -n $GAME_PID ]] && ! kill -0 "$GAME_PID" 2>/dev/null; then
      "$@" >/dev/null 2>&1 && return 0
      fail "the game exited after $(elapsed "$start") s of waiting for $what"
    fi
    now_ms
    ((REPLY - start < limit * 1000)) || fail "timed out after $(elapsed "$start") s waiting for $what"
    sleep 0.1
  done
}

# ---- reading the buttons file -------------------------------------------------------------------
# snapshot: one read of the buttons file into SNAP (the file is replaced whole, never half written).
# (Builtins only: a journey polls it many times a second.)
snapshot() {
  SNAP=
  [[ -f $BUTTONS ]] && { IFS= read -r -d '' SNAP <"$BUTTONS" || true; } 2>/dev/null
  return 0
}
# snap QUERY: a jq query on the last snapshot, raw output.
snap() { jq -r "$@" <<<"$SNAP" 2>/dev/null; }
# field NAME: a top-level number, boolean or string of the last snapshot, without starting jq
# (the game writes compact JSON); empty when absent.
field() {
  if [[ $SNAP =~ \"$1\":\"([^\"]*)\" || $SNAP =~ \"$1\":([0-9a-z.-]+) ]]; then
    REPLY=${BASH_REMATCH[1]}
  else
    REPLY=
  fi
  echo "$REPLY"
}
current_panel() { snapshot; field panel; }
current_layer() { snapshot; field layer; }
# button_rect NAME [still]: "x y w h" of the button in the last snapshot; fails when it is not
# there (with "still": when it is there but its centre is still sliding).
button_rect() {
  local r
  r=$(snap --arg n "$1" --arg still "${2:-}" \
    'first(.buttons[] | select(.name == $n and ($still == "" or (.moving | not))) | "\(.x) \(.y) \(.w) \(.h)") // empty')
  [[ -n $r ]] && echo "$r"
}
# button_centre NAME: the centre of the button in a fresh read, in window pixels.
button_centre() {
  snapshot
  local x y w h
  read -r x y w h <<<"$(button_rect "$1")" || return 1
  [[ -n $x ]] && echo "$((x + w / 2)) $((y + h / 2))"
}
has_button() { snapshot; [[ -n $(button_rect "$1") ]]; }
panel_is() { snapshot; field panel >/dev/null; [[ $REPLY == "$1" ]]; }
layer_is() { snapshot; field layer >/dev/null; [[ $REPLY == "$1" ]]; }
wait_panel() { wait_for "panel $1" panel_is "$1"; }
wait_layer() { wait_for "layer $1" layer_is "$1"; }
wait_button() { wait_for "button $1" has_button "$1"; }
video_ready() { snapshot; field video_ready >/dev/null; [[ $REPLY == true ]]; }
# wait_video: a rewarded video is loaded (a video button pressed before that shows nothing).
wait_video() { wait_for "a rewarded video to load" video_ready; }
# buttons_list: the names in the last snapshot, for messages.
buttons_list() { snap '[.buttons[].name] | join(" ")'; }

# ---- real mouse and key events on the game's window ---------------------------------------------
click_at() {
  xdotool mousemove --window "$WINDOW" "$1" "$2" sleep 0.05 mousedown 1 sleep 0.08 mouseup 1
}

# try_click NAME: one attempt at a click on the button where the game last said it is, at rest
# (its centre not sliding). The pointer goes to the centre of the rectangle just read; the file
# is read again before the press, and when the button moved or went meanwhile nothing is pressed
# (status 1). After the release the game's own
# record must name the button (status 0); a press that clicked something else gives status 2, with
# what it clicked in CLICK_HIT. A game that exits on the click (an exit button) counts as clicked.
try_click() {
  local name=$1 x y w h cx cy releases start
  CLICK_HIT=
  snapshot
  read -r x y w h <<<"$(button_rect "$name" still)" && [[ -n $x ]] || return 1
  cx=$((x + w / 2)) cy=$((y + h / 2))
  xdotool mousemove --window "$WINDOW" "$cx" "$cy" sleep 0.03
  # Read again: the centre must be where the pointer is, within a pixel (a pulsing button changes
  # its size, not its centre).
  snapshot
  read -r x y w h <<<"$(button_rect "$name" still)" && [[ -n $x ]] || return 1
  (((x + w / 2 - cx) ** 2 <= 1 && (y + h / 2 - cy) ** 2 <= 1)) || return 1
  releases=$(field releases)
  releases=${releases:-0}
  xdotool mousedown 1 sleep 0.06 mouseup 1
  now_ms
  start=$REPLY
  while true; do
    snapshot
    field releases >/dev/null
    if ((${REPLY:-0} > releases)); then
      CLICK_HIT=$(field clicked)
      [[ $CLICK_HIT == "$name" ]] && return 0
      CLICK_HIT="\"$CLICK_HIT\" at ($cx,$cy)"
      return 2
    fi
    [[ -n $GAME_PID ]] && ! kill -0 "$GAME_PID" 2>/dev/null && return 0
    now_ms
    if ((REPLY - start >= UNHEARD_SECONDS * 1000)); then
      # The press never reached the game's buttons (nothing was clicked, so pressing again is safe).
      echo "click on $name at ($cx,$cy) not heard after $(elapsed "$start") s: trying again" >&2
      return 1
    fi
    sleep 0.03
  done
}
# click_button NAME: waits for the button and clicks it (see try_click); fails loudly when it never
# shows, or when the click hit something else.
click_button() {
  local name=$1 start status
  now_ms
  start=$REPLY
  while true; do
    status=0
    try_click "$name" || status=$?
    case $status in
      0) return 0 ;;
      2) fail "the click meant for $name clicked $CLICK_HIT instead" ;;
    esac
    if [[ -n $GAME_PID ]] && ! kill -0 "$GAME_PID" 2>/dev/null; then
      fail "the game exited while the journey waited to click $name"
    fi
    now_ms
    ((REPLY - start < WAIT_SECONDS * 1000)) ||
      fail "timed out after $(elapsed "$start") s waiting for button $name to click (shown: $(buttons_list))"
    sleep 0.05
  done
}

# drag X1 Y1 X2 Y2: press, slide in steps, lift.
drag() {
  xdotool mousemove --window "$WINDOW" "$1" "$2" mousedown 1
  local i
  for i in 1 2 3 4 5 6; do
    xdotool mousemove --window "$WINDOW" $(($1 + ($3 - $1) * i / 6)) $(($2 + ($4 - $2) * i / 6)) sleep 0.03
  done
  xdotool sleep 0.1 mouseup 1
}
# fire_volley X1 Y1 X2 Y2: a real drag that fires a volley, and the volley seen to its end: the
# drag is made when the board takes an aim; it counts once the board stops taking aim (the balls
# fly) and then moves up a round. A drag the board did not take (it may come a frame too early)
# is made again; a drag while balls fly aims nothing, so a repeat never fires twice.
aiming() { snapshot; field aim >/dev/null; [[ $REPLY == true ]]; }
round_past() { snapshot; field round >/dev/null; ((${REPLY:-0} > $1)); }
volley_started() {
  snapshot
  field aim >/dev/null
  [[ $REPLY != true ]] || { field round >/dev/null; ((${REPLY:-0} > $1)); }
}
fire_volley() {
  local round try i
  wait_for "the board to take an aim" aiming
  round=$(field round)
  for try in 1 2 3 4 5; do
    drag "$@"
    for i in $(seq 30); do
      volley_started "$round" && break 2
      sleep 0.1
    done
    ((try < 5)) || fail "five drags fired no volley from round $round"
  done
  # A volley at normal speed can take many times its length on a loaded machine's slow frames.
  wait_for -t $((WAIT_SECONDS * 4)) "the volley from round $round to end" round_past "$round"
}
key() { xdotool windowactivate --sync "$WINDOW" 2>/dev/null || true; xdotool key --window "$WINDOW" "$@"; }
close_window() { python "$E2E_DIR/close_window.py" "$WINDOW" || fail "could not ask the window to close"; }
# wait_exit: waits for the game to end by itself (the journey asked it to).
game_gone() { ! kill -0 "$GAME_PID" 2>/dev/null; }
wait_exit() {
  wait_for "the game to exit" game_gone
  wait "$GAME_PID" 2>/dev/null || true
  GAME_PID=
}

# ---- pictures -----------------------------------------------------------------------------------
# shot FILE: a photograph of the window. A window just shown is one flat colour until the game's
# first frame reaches it, so the photograph is taken again until it shows a picture; a window
# that stays blank fails.
shot() {
  local start colours=0
  now_ms
  start=$REPLY
  while true; do
    if import -window "$WINDOW" "$1" 2>/dev/null; then
      colours=$(convert "$1" -format '%k' info: 2>/dev/null) || colours=0
      ((colours > 8)) && return 0
    fi
    now_ms
    ((REPLY - start < WAIT_SECONDS * 1000)) ||
      fail "the window still shows a blank picture ($colours colours) after $(elapsed "$start") s"
    sleep 0.1
  done
}

# expect_look NAME REF: the window shows what only that panel draws: the picture under button NAME
# matches the small reference crop tests/e2e/ref/REF.png within a tolerance. Photographed again
# until it does (a panel pops in over a few frames); fails with the last difference found.
# E2E_UPDATE_REFS=1 writes the crops as the new references instead.
LOOK_TOLERANCE=${E2E_LOOK_TOLERANCE:-0.08}
look_matches() {
  local name=$1 ref=$E2E_DIR/ref/$2.png crop=$WORK/look-$2.png x y w h metric
  snapshot
  read -r x y w h <<<"$(button_rect "$name" still)" && [[ -n $x ]] || { LOOK_LAST="no button $name at rest"; return 1; }
  import -window "$WINDOW" "$WORK/look.png" 2>/dev/null || { LOOK_LAST="no photograph"; return 1; }
  convert "$WORK/look.png" -crop "${w}x${h}+${x}+${y}" +repage "$crop"
  if [[ -n ${E2E_UPDATE_REFS:-} ]]; then
    # A new reference is the panel at rest: the same crop twice running.
    if [[ -f $crop.last ]] && [[ $(compare -metric AE "$crop" "$crop.last" null: 2>&1) == 0 ]]; then
      mkdir -p "$E2E_DIR/ref"
      convert "$crop" -strip "$ref"
      return 0
    fi
    mv "$crop" "$crop.last"
    LOOK_LAST="not at rest yet"
    return 1
  fi
  [[ -f $ref ]] || { LOOK_LAST="no reference $ref (E2E_UPDATE_REFS=1 makes it)"; return 1; }
  metric=$(compare -metric RMSE "$crop" "$ref" null: 2>&1) || true
  metric=${metric##*(}
  metric=${metric%)*}
  [[ $metric =~ ^[0-9.e+-]+$ ]] || { LOOK_LAST="not comparable: $(compare -metric RMSE "$crop" "$ref" null: 2>&1 | head -c 200)"; return 1; }
  LOOK_LAST="difference $metric (tolerance $LOOK_TOLERANCE)"
  awk -v m="$metric" -v t="$LOOK_TOLERANCE" 'BEGIN { exit !(m <= t) }'
}
expect_look() {
  LOOK_LAST=
  local start
  now_ms
  start=$REPLY
  while ! look_matches "$1" "$2"; do
    now_ms
    if ((REPLY - start >= WAIT_SECONDS * 1000)); then
      local kept=${TMPDIR:-/tmp}/tamblor-e2e-look-$2.png
      cp "$WORK/look-$2.png" "$kept" 2>/dev/null || kept="none"
      fail "the look under $1 never matched tests/e2e/ref/$2.png in $(elapsed "$start") s: $LOOK_LAST (the crop: $kept)"
    fi
    sleep 0.1
  done
}

# ---- stored data --------------------------------------------------------------------------------
dump_settings() { "$GAME" --data-dir "$DATA" --dump-settings; }
# setting KEY: a stored value ("" when not stored).
setting() { dump_settings | jq -r --arg k "$1" '.[$k] // "" | tostring'; }
# profile FIELD: a field of the stored profile (a list gives its length; 0 when there is no profile).
profile() {
  dump_settings | jq -r --arg f "$1" '(.key_useInfo // "{}" | fromjson | .[$f]) as $v
    | if ($v | type) == "array" then ($v | length) elif $v == null then 0 else $v end | tostring'
}
saved_balls() { profile dataDotsList; }
