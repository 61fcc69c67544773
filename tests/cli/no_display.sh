# Without a display the window mode names --headless instead of failing obscurely.
source "$(dirname "$0")/common.bash"
set +e
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$GAME" --frames 1 --data-dir "$WORK/d" 2>"$WORK/err"; rc=$?
set -e
[[ $rc -ne 0 ]] || fail "a window opened without a display"
grep -q -- "--headless" "$WORK/err" || fail "the message does not name --headless: $(cat "$WORK/err")"
echo ok
