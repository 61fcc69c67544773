# Pipes, endless devices and folders in the place of the files the game reads (the shipped settings,
# links and a language table, the player's ads and remote configuration) or appends to (the
# analytics sinks) never hold the start or the first event: each is named "not a regular file"
# and the run plays on with its defaults (a shipped settings file that cannot be read stops the start
# with status 2, as a bad one does).
source "$(dirname "$0")/common.bash"
cp -r "$SRC/assets" "$WORK/assets"
D="$WORK/d"
mkdir -p "$D/analytics"
rm "$WORK/assets/tamblor.json" "$WORK/assets/links.json"
mkfifo "$WORK/assets/tamblor.json"
ln -s /dev/zero "$WORK/assets/links.json"
mkfifo "$D/ads.json"
ln -s /dev/zero "$D/remote_config.json"
mkfifo "$D/analytics/tracking.jsonl"
mkdir "$D/analytics/attribution.jsonl"
set +e
timeout 60 "$GAME" --headless --frames 1 --assets "$WORK/assets" --data-dir "$WORK/d0" 2>"$WORK/err0"
rc=$?
set -e
[[ $rc -eq 2 ]] || fail "a pipe for the shipped settings ended with $rc (124: it hung)"
grep -q "tamblor.json: cannot be read (not a regular file)" "$WORK/err0" || fail "message: $(cat "$WORK/err0")"
rm "$WORK/assets/tamblor.json"
cp "$SRC/assets/tamblor.json" "$WORK/assets/tamblor.json"

set +e
timeout 120 "$GAME" --headless --autoplay --volleys 3 --seed 5 --assets "$WORK/assets" --data-dir "$D" \
  --report "$WORK/report.json" 2>"$WORK/err"
rc=$?
set -e
[[ $rc -eq 0 ]] || { cat "$WORK/err" >&2; fail "the run ended with $rc (124: it hung)"; }
[[ -s "$WORK/report.json" ]] || fail "no report"
for f in "$D/ads.json" "$D/remote_config.json" "$D/analytics/tracking.jsonl"; do
  [[ $(grep -c "\"$f\".*not a regular file" "$WORK/err") -eq 1 ]] || { cat "$WORK/err" >&2; fail "no single warning for $f"; }
done
echo ok
