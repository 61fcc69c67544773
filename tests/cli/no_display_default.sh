# In the environment a new user has (no DISPLAY, no SDL_VIDEODRIVER), the window mode must say that
# there is no display and name --headless, rather than run on an invisible fallback driver.
source "$(dirname "$0")/common.bash"
set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$GAME" --frames 30 --data-dir "$WORK/d" 2>"$WORK/err"; rc=$?
set -e
[[ $rc -ne 124 ]] || fail "the window mode ran unseen until killed"
[[ $rc -ne 0 ]] || fail "the window mode ran without a display"
grep -q "no display" "$WORK/err" || fail "the message does not say there is no display: $(cat "$WORK/err")"
grep -q -- "--headless" "$WORK/err" || fail "the message does not name --headless: $(cat "$WORK/err")"
echo ok
