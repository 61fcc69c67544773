# A run killed (kill -9) in the middle of its second game: the first game's record (the best game
# kept so far) replays to the very report of that game played alone, and the run's record replays up
# to its last flush, says the run was cut, and exits 0.
source "$(dirname "$0")/common.bash"
D="$WORK/data"

"$GAME" --headless --autoplay --games 3 --seed 11 --data-dir "$D" >/dev/null 2>"$WORK/err" &
pid=$!
# The first game is over once its record is kept; the second is under way once the run's record
# has flushed frames past the first game's end.
run_past_game_one() {
  [[ -s $D/replays/best.tamrep ]] || return 1
  local run
  run=$(find "$D/replays" -name 'run-*.tamrep' | head -n 1)
  [[ -n $run ]] && (( $(stat -c %s "$run") > $(stat -c %s "$D/replays/best.tamrep") + 2000 ))
}
for _ in $(seq 4000); do  # a loaded machine plays slowly: up to a few minutes
  run_past_game_one && break
  kill -0 "$pid" 2>/dev/null || { cat "$WORK/err" >&2; fail "the run ended before it was killed"; }
  sleep 0.05
done
run_past_game_one || fail "the run never got into its second game"
kill -9 "$pid"
wait "$pid" 2>/dev/null || true

"$GAME" --headless --autoplay --games 1 --seed 11 --data-dir "$WORK/alone" --report "$WORK/alone.json" >/dev/null
out=$("$GAME" --headless --replay best --data-dir "$D" --report "$WORK/game1.json") || fail "game 1 did not replay: $out"
[[ $out == *"ended as recorded"* ]] || fail "game 1's record did not end as recorded: $out"
python3 - "$WORK/alone.json" "$WORK/game1.json" <<'PY' || fail "game 1's replay reports otherwise than game 1 played alone"
import json, sys
a, b = (json.load(open(p)) for p in sys.argv[1:])
for r in (a, b):
    r.pop("wall_seconds")
assert a == b and len(a["games"]) == 1, f"\n{a}\n{b}"
PY

set +e
out=$("$GAME" --headless --replay last --data-dir "$D" --report "$WORK/cut.json" 2>&1)
status=$?
set -e
[[ $status -eq 0 ]] || fail "the cut record exited $status: $out"
[[ $out =~ "the record ends at round "([0-9]+)": the run was cut" ]] || fail "the cut record did not say so: $out"
round=${BASH_REMATCH[1]}
python3 - "$WORK/cut.json" "$round" <<'PY' || fail "the cut replay did not reach game 2"
import json, sys
r = json.load(open(sys.argv[1]))
assert len(r["games"]) == 2 and r["games"][0]["lost"] and not r["games"][1]["lost"], r
assert r["games"][1]["rounds"] == int(sys.argv[2]), r
PY
echo ok
