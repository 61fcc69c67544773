# tamblor --check-layout: every screen fits in the four languages and six window sizes; a text
# made too long for its box is listed by name and the check exits 1.
source "$(dirname "$0")/common.bash"
"$GAME" --check-layout >"$WORK/out" 2>"$WORK/err" || fail "the shipped layout has problems:
$(cat "$WORK/out" "$WORK/err")"
grep -q "every text fits" "$WORK/out" || fail "no verdict: $(cat "$WORK/out")"

# A translator's long restart question and a long banner line.
cp -r "$SRC/assets" "$WORK/assets"
python3 - "$WORK/assets/lang/en.json" <<'PY'
import json, sys
path = sys.argv[1]
table = json.load(open(path, encoding="utf-8"))
table["gomenu"] = "Do you really want to restart? " * 12
table["ad_label"] = "Advertisement from our own house network"
json.dump(table, open(path, "w", encoding="utf-8"), ensure_ascii=False)
PY
set +e
"$GAME" --check-layout --assets "$WORK/assets" --lang en --size 450x800 >"$WORK/out" 2>"$WORK/err"; rc=$?
set -e
[[ $rc -eq 1 ]] || fail "a text too long exited with $rc: $(cat "$WORK/out" "$WORK/err")"
grep -q '^450x800 en empty TipPanel: allpa/Text "Do you really' "$WORK/out" || fail "the long question is not named: $(cat "$WORK/out")"
grep -q 'HouseBanner: Strip/AdMark "Advertisement' "$WORK/out" || fail "the long banner mark is not named: $(cat "$WORK/out")"
if grep -q ' id \| ja \|1080x2400' "$WORK/out"; then fail "--lang and --size were not kept to"; fi
echo ok
