# Twenty runs of the bot on one data folder, each killed with SIGKILL at a random moment and the
# next started on what it left: every run starts, the settings file is never damaged, and the
# diamonds and the best score never go down.
source "$(dirname "$0")/common.bash"
D="$WORK/data"
diamonds=0
best=0

read_progress() {  # prints "diamonds best", or nothing while no profile is stored yet
  "$GAME" --data-dir "$D" --dump-settings | python3 -c '
import json, sys
entries = json.load(sys.stdin)
if "key_useInfo" in entries:
    profile = json.loads(entries["key_useInfo"])
    print(profile["diamond"], profile["bestRecord"])'
}

for run in $(seq 1 20); do
  "$GAME" --headless --autoplay --games 1000 --seed "$run" --data-dir "$D" 2>"$WORK/err.$run" &
  pid=$!
  delay="$((RANDOM % 2)).$((RANDOM % 10))$((RANDOM % 10))"
  sleep "$delay"
  kill -0 "$pid" 2>/dev/null || { cat "$WORK/err.$run" >&2; fail "run $run ended before it was killed"; }
  set +e
  { kill -9 "$pid" && wait "$pid"; } 2>/dev/null
  rc=$?
  set -e
  [[ $rc -eq 137 ]] || fail "run $run: exit status $rc, not the kill"

  [[ -f "$D/settings.db" ]] || continue  # killed before the store was made
  check=$(python3 -c 'import sqlite3, sys
print(sqlite3.connect(sys.argv[1]).execute("PRAGMA integrity_check").fetchone()[0])' "$D/settings.db")
  [[ $check == ok ]] || fail "run $run left a damaged settings.db: $check"
  progress=$(read_progress)
  if [[ -z $progress ]]; then
    [[ $diamonds -eq 0 && $best -eq 0 ]] || fail "run $run: the stored profile is gone"
    continue
  fi
  read -r d b <<<"$progress"
  (( d >= diamonds )) || fail "run $run: diamonds went down from $diamonds to $d"
  (( b >= best )) || fail "run $run: best score went down from $best to $b"
  echo "run $run: killed after $delay s; diamonds $d, best $b"
  diamonds=$d
  best=$b
done

# What the kills left still plays.
"$GAME" --headless --autoplay --volleys 2 --data-dir "$D" --report "$WORK/after.json"
progress=$(read_progress)
read -r d b <<<"$progress"
(( d >= diamonds && b >= best )) || fail "progress lost after the last kill"
(( d > 0 )) || fail "no diamond was ever collected: the check proved nothing"
echo ok
