# A shipped digest salt that cannot be used stops the start with one clear line that never shows
# the salt; a salt placed in the data folder is not read at all.
source "$(dirname "$0")/common.bash"
cp -r "$SRC/assets" "$WORK/assets"
echo '{"storage":{"digest_salt":"OnlySixteenChars"}}' >"$WORK/assets/tamblor.json"
set +e
"$GAME" --headless --frames 1 --assets "$WORK/assets" --data-dir "$WORK/d" 2>"$WORK/err"; rc=$?
set -e
[[ $rc -eq 2 ]] || fail "a bad salt exited with $rc"
[[ $(wc -l <"$WORK/err") -eq 1 ]] || fail "more than one line: $(cat "$WORK/err")"
grep -q "tamblor.json: storage.digest_salt must be 17" "$WORK/err" || fail "message: $(cat "$WORK/err")"
! grep -q "OnlySixteenChars" "$WORK/err" || fail "the salt was shown"

# The profile stored by a normal run survives a data-folder file that names another salt.
cp "$SRC/assets/tamblor.json" "$WORK/assets/tamblor.json"
"$GAME" --headless --autoplay --volleys 2 --seed 3 --assets "$WORK/assets" --data-dir "$WORK/d" 2>/dev/null
before=$("$GAME" --dump-settings --data-dir "$WORK/d" | python3 -c 'import json,sys; print(json.load(sys.stdin)["key_useInfo"])')
printf '[storage]\ndigest_salt = AnotherSalt123456\n' >"$WORK/d/tamblor.ini"
"$GAME" --headless --frames 30 --seed 3 --assets "$WORK/assets" --data-dir "$WORK/d" 2>/dev/null
after=$("$GAME" --dump-settings --data-dir "$WORK/d" | python3 -c 'import json,sys; print(json.load(sys.stdin)["key_useInfo"])')
python3 - "$before" "$after" <<'PY' || fail "the profile changed: $before -> $after"
import json, sys
b, a = (json.loads(t) for t in sys.argv[1:3])
assert b["bestRecord"] == a["bestRecord"] and b["diamond"] == a["diamond"], (b, a)
PY
echo ok
