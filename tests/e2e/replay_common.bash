# Shared by the replay journeys (sourced after common.bash): short games, and a player who plays
# them through with the mouse.

# Sheets whose rows come so hard that a game is lost in a dozen volleys, for journeys that need
# whole games in a real window.
short_game_assets() {
  cp -r "$SRC/assets" "$WORK/assets"
  sed -i '2s/^\([^,]*\),[^,]*/\1,100/' "$WORK/assets/sheets/GamePool.csv"  # rowdiffculty
  echo "$WORK/assets"
}

# Quick ads that always fill (the wake-up interstitial too), and a wake-up interstitial at every
# focus gain.
fast_ads() {
  mkdir -p "$DATA"
  cat >"$DATA/ads.json" <<'JSON'
{"video_seconds": 2, "interstitial_close_seconds": 1, "placements": {"rewarded": {"load_seconds": 0.3, "fill_percent": 100},
 "gameover_inter": {"load_seconds": 0.3, "fill_percent": 100}, "wakeup_inter": {"load_seconds": 0.3, "fill_percent": 100},
 "pause_inter": {"load_seconds": 0.3, "fill_percent": 100}, "inGame_banner": {"load_seconds": 0.1, "fill_percent": 100}}}
JSON
  echo '{"wakeup_inter": {"cdSeconds": 0}}' >"$DATA/remote_config.json"
}

# tap NAME: clicks the button when it is there now (false when it is not).
tap() {
  local xy
  xy=$(button_centre "$1" 2>/dev/null) || return 1
  click_at $xy
}

# One step of a player on whatever is on top; prints "restart" when a lost game was restarted.
player_step() {
  local panel layer try=$1
  panel=$(current_panel 2>/dev/null || true)
  layer=$(current_layer 2>/dev/null || true)
  case $panel in
    GamePanel)
      if [[ $layer == home ]]; then drag 225 560 $((160 + try % 5 * 20)) 640  # aiming takes the home screen away
      elif tap fastGo; then :
      elif has_button PauseButton; then drag 225 560 $((140 + try % 9 * 20)) 640
      fi ;;
    PassPanel)
      if tap SkipButton; then :
      elif tap RestartButton; then echo restart
      fi ;;
    ResumePanel) tap ResumeButton || true ;;
    *)  # a service screen: an interstitial or a video, closed as soon as it lets us
      tap CloseEnd || tap Close || true ;;
  esac
}

# play_games N: plays until N games were lost and restarted.
play_games() {
  local lost=0 try
  for try in $(seq 2000); do
    (( lost >= $1 )) && return 0
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game exited during play"
    [[ $(player_step "$try") == restart ]] && lost=$((lost + 1))
    sleep 0.3
  done
  fail "only $lost of $1 games were lost"
}

# focus_away_and_back: the window loses the keyboard focus to the root window and gets it back.
focus_away_and_back() {
  local root
  root=$(xwininfo -root 2>/dev/null | awk '/Window id:/ {print $4}')
  [[ -n $root ]] || fail "xwininfo is missing (x11-utils)"
  xdotool windowfocus --sync "$root" 2>/dev/null || true
  sleep 0.5
  xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true
}

# same_reports A B: two reports agree on everything but the wall time and the window's own frame
# figures (a measure of that window, not of the game).
same_reports() {
  python3 - "$1" "$2" <<'PY'
import json, sys
a, b = (json.load(open(p)) for p in sys.argv[1:])
for r in (a, b):
    r.pop("wall_seconds")
    r.pop("window", None)
assert a == b, f"\n{a}\n{b}"
PY
}
