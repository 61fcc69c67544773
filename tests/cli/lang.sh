# --lang starts in a language and stores it; an unknown code is refused with the known ones.
source "$(dirname "$0")/common.bash"
set +e
"$GAME" --headless --lang fr --frames 1 >"$WORK/out" 2>"$WORK/err"; rc=$?
set -e
[[ $rc -eq 2 ]] || fail "unknown language exited with $rc"
grep -q 'zh-CN, en, id, ja' "$WORK/err" || fail "the known languages are not listed: $(cat "$WORK/err")"

"$GAME" --headless --data-dir "$WORK/data" --lang ja --frames 30 >/dev/null 2>"$WORK/err" || fail "--lang ja: $(cat "$WORK/err")"
"$GAME" --data-dir "$WORK/data" --dump-settings >"$WORK/settings.json"
grep -q '"Language_Game": *"\?3"\?' "$WORK/settings.json" || fail "ja is not stored: $(cat "$WORK/settings.json")"
echo ok
