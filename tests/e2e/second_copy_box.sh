# A second copy started in a window on a data folder in use shows a message box saying so; once
# the player confirms it, the copy exits with status 1 and the running copy is untouched.
source "$(dirname "$0")/common.bash"
start_display

"$GAME" --headless --autoplay --games 1000 --seed 2 --data-dir "$DATA" >"$WORK/first.log" 2>&1 &
FIRST=$!
track_pid "$FIRST"  # stopped (and waited for) by the exit trap before the folder goes
first_holds_folder() { [[ -f $DATA/settings.db ]] && kill -0 "$FIRST" 2>/dev/null; }
wait_for "the first copy to open its data folder" first_holds_folder

launch --data-dir "$DATA"
# The box is a plain X window named after the game (no process id on it for xdotool to find).
box_shown() {
  box=$(xwininfo -root -tree 2>/dev/null | awk '/"Tamblor"/ {print $1; exit}') || true
  [[ -n $box ]]
}
wait_for "the second copy's message box" box_shown
box_shown
xdotool key --window "$box" Return  # the box's OK takes the Return key
wait_for "the second copy to exit once the box was confirmed" game_gone
set +e
wait "$GAME_PID"
rc=$?
set -e
GAME_PID=
[[ $rc -eq 1 ]] || fail "the second copy exited with $rc, not 1"
grep -q "Tamblor is already running with the data folder" "$GAME_LOG" || fail "no message on stderr"
kill -0 "$FIRST" 2>/dev/null || fail "the running copy stopped: $(tail -n 5 "$WORK/first.log")"
echo ok
