# The services from the command line: --ads is checked and stored, the report counts each game's
# ads, bad configuration files give one warning each and the game still runs, and the analytics
# summary reads what a run wrote.
source "$(dirname "$0")/common.bash"

status=0
"$GAME" --headless --frames 5 --ads sometimes --data-dir "$WORK/x" >/dev/null 2>&1 || status=$?
[[ $status -eq 2 ]] || fail "--ads sometimes gave status $status, not 2"

"$GAME" --headless --frames 30 --ads none --data-dir "$WORK/a"
"$GAME" --data-dir "$WORK/a" --dump-settings | python3 -c '
import json, sys
s = json.load(sys.stdin)
assert s.get("key_ads_mode") == "none", s.get("key_ads_mode")'

# A bot run with house ads: the bot takes the extra-ball offer when it comes up.
mkdir -p "$WORK/b"
echo '{"inGameBalls_reward": {"cdSeconds": 3, "showTime": 100}}' > "$WORK/b/remote_config.json"
"$GAME" --headless --autoplay --games 1 --seed 5 --frames 3000000 --data-dir "$WORK/b" --report "$WORK/b.json"
python3 - "$WORK/b.json" <<'PY'
import json, sys
g = json.load(open(sys.argv[1]))["games"][0]
assert "ads_shown" in g and "ads_rewarded" in g, g
assert g["ads_rewarded"] >= 0 and g["ads_rewarded"] <= g["ads_shown"], g
PY
python3 "$SRC/tools/analytics/summarize.py" --json "$WORK/b/analytics/tracking.jsonl" | python3 -c '
import json, sys
s = json.load(sys.stdin)
assert s["bad_lines"] == 0, s
for code in ["T01", "T0F"]:
    assert s["per_code"].get(code) == 1, (code, s["per_code"])'

# Bad files: one warning naming each file and key; the game still runs and exits 0.
mkdir -p "$WORK/c"
echo '{"wakeup_inter": {"cdSeconds": "soon"}}' > "$WORK/c/remote_config.json"
echo 'not json' > "$WORK/c/ads.json"
"$GAME" --headless --frames 60 --data-dir "$WORK/c" 2>"$WORK/c.err" || fail "bad files stopped the game"
grep -q 'remote_config.json", key "wakeup_inter.cdSeconds"' "$WORK/c.err" || fail "no warning naming the remote key: $(cat "$WORK/c.err")"
grep -q 'ads.json" is not a JSON object' "$WORK/c.err" || fail "no warning naming the ads file"
[[ $(grep -c 'remote configuration' "$WORK/c.err") -eq 1 ]] || fail "more than one warning for one bad value"

# The bot closes whatever service screen is on top, as a player would, so a preview never holds it.
for service in video interstitial banner leaderboard consent; do
  set +e
  timeout 120 "$GAME" --headless --autoplay --volleys 3 --seed 4 --preview-service "$service" \
    --data-dir "$WORK/preview-$service" --report "$WORK/preview-$service.json" 2>"$WORK/preview.err"
  rc=$?
  set -e
  [[ $rc -eq 0 ]] || fail "--preview-service $service --autoplay ended with $rc (124: it never ended)"
  python3 -c 'import json,sys; assert sum(g["volleys"] for g in json.load(open(sys.argv[1]))["games"]) >= 3' "$WORK/preview-$service.json" \
    || fail "--preview-service $service: the bot did not play on"
done
echo ok
