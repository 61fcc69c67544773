# A second copy started in a window on a data folder in use shows a message box saying so; once
# the player confirms it, the copy exits with status 1 and the running copy is untouched.
source "$(dirname "$0")/common.bash"
start_display

"$GAME" --headless --autoplay --games 1000 --seed 2 --data-dir "$DATA" >"$WORK/first.log" 2>&1 &
FIRST=$!
trap 'kill "$FIRST" 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 100); do
  [[ -f "$DATA/settings.db" ]] && break
  sleep 0.1
done

"$GAME" --data-dir "$DATA" >>"$WORK/game.log" 2>&1 &
GAME_PID=$!
box=""
for _ in $(seq 100); do
  # The box is a plain X window named after the game (no process id on it for xdotool to find).
  box=$(xwininfo -root -tree 2>/dev/null | awk '/"Tamblor"/ {print $1; exit}' || true)
  [[ -n $box ]] && break
  kill -0 "$GAME_PID" 2>/dev/null || fail "the second copy ended without a message box"
  sleep 0.1
done
[[ -n $box ]] || fail "no message box appeared"
xdotool key --window "$box" Return  # the box's OK takes the Return key
for _ in $(seq 100); do
  kill -0 "$GAME_PID" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$GAME_PID" 2>/dev/null && fail "the second copy still runs after the box was confirmed"
set +e
wait "$GAME_PID"
rc=$?
set -e
GAME_PID=
[[ $rc -eq 1 ]] || fail "the second copy exited with $rc, not 1"
grep -q "Tamblor is already running with the data folder" "$WORK/game.log" || fail "no message on stderr"
kill -0 "$FIRST" 2>/dev/null || fail "the running copy stopped"
echo ok
