# SIGTERM, SIGINT and SIGHUP during a game end the run as a quit: the game is saved, the report
# is written, the exit status is 128 + the signal, and the next run resumes at the same round.
source "$(dirname "$0")/common.bash"
set -m  # background jobs keep SIGINT, as a game started from a terminal has it

saved_mid_volley() {
  "$GAME" --data-dir "$1" --dump-settings | python3 -c '
import json, sys
print(str(json.loads(json.load(sys.stdin)["key_useInfo"])["lastAddRow"]).lower())'
}

for sig in TERM INT HUP; do
  D="$WORK/$sig"
  "$GAME" --headless --autoplay --games 1000 --seed 7 --data-dir "$D" --report "$D.first.json" 2>"$D.err" &
  pid=$!
  trap 'kill -9 "$pid" 2>/dev/null || true; rm -rf "$WORK"' EXIT  # a failed check must not leave the game running
  # Signal only once play is under way: the report then holds a game with rounds.
  for _ in $(seq 1 100); do
    [[ -f "$D/settings.db" ]] && grep -q '"useInfo"\|key_useInfo' <("$GAME" --data-dir "$D" --dump-settings 2>/dev/null) && break
    sleep 0.1
  done
  sleep 0.5
  kill -s "$sig" "$pid"
  set +e
  wait "$pid"
  rc=$?
  set -e
  expected=$((128 + $(kill -l "$sig")))
  [[ $rc -eq $expected ]] || { cat "$D.err" >&2; fail "SIG$sig: exit status $rc, not $expected"; }
  [[ -s "$D.first.json" ]] || fail "SIG$sig: no report written"

  owed=$(saved_mid_volley "$D")
  "$GAME" --headless --autoplay --volleys 1 --data-dir "$D" --report "$D.second.json"
  python3 - "$D.first.json" "$D.second.json" "$owed" "$sig" <<'PY'
import json, sys
first = json.load(open(sys.argv[1]))["games"][-1]
second = json.load(open(sys.argv[2]))["games"][0]
owed = 1 if sys.argv[3] == "true" else 0
assert second["resumed"] is True, f"SIG{sys.argv[4]}: not resumed: {second}"
assert second["start_rounds"] == first["rounds"] + owed, \
    f"SIG{sys.argv[4]}: resumed at {second['start_rounds']}, stopped at {first['rounds']} (+{owed} owed)"
print(f"SIG{sys.argv[4]}: stopped at round {first['rounds']}, resumed at {second['start_rounds']}")
PY
done
echo ok
