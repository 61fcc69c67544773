# A second copy of the game on a data folder in use says so and exits 1 without touching the
# folder; --dump-settings still shows the store beside the running game; the first copy goes on.
source "$(dirname "$0")/common.bash"
D="$WORK/data"
"$GAME" --headless --autoplay --games 1000 --seed 4 --data-dir "$D" --report "$WORK/first.json" 2>"$WORK/first.err" &
pid=$!
trap 'kill -9 "$pid" 2>/dev/null || true; rm -rf "$WORK"' EXIT  # a failed check must not leave the game running
has_profile() { "$GAME" --data-dir "$D" --dump-settings 2>/dev/null | grep -q '"key_useInfo"'; }
for _ in $(seq 1 100); do
  has_profile && break
  sleep 0.1
done
has_profile || fail "the first copy stored no profile"

set +e
"$GAME" --headless --autoplay --games 1 --data-dir "$D" >"$WORK/second.out" 2>"$WORK/second.err"
rc=$?
set -e
[[ $rc -eq 1 ]] || fail "the second copy exited with $rc, not 1"
grep -qF "Tamblor is already running with the data folder $D" "$WORK/second.err" ||
  fail "the second copy did not say why: $(cat "$WORK/second.err")"
ls "$D" | grep -q '^tamblor.log.1$' && fail "the second copy moved the first copy's log"

"$GAME" --data-dir "$D" --dump-settings >"$WORK/dump.json" || fail "--dump-settings failed beside a running game"
python3 -c 'import json, sys; json.loads(json.load(open(sys.argv[1]))["key_useInfo"])' "$WORK/dump.json" ||
  fail "the dump beside a running game shows no profile"

kill -0 "$pid" 2>/dev/null || fail "the first copy stopped"
kill -TERM "$pid"
set +e
wait "$pid"
rc=$?
set -e
[[ $rc -eq 143 ]] || { cat "$WORK/first.err" >&2; fail "the first copy ended with $rc"; }
# Once the first copy is gone the folder is free again.
"$GAME" --headless --autoplay --volleys 1 --data-dir "$D" || fail "the folder stayed locked"
echo ok
