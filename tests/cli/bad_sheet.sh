# A tuning sheet that does not parse stops the start with one line naming file, row and column.
source "$(dirname "$0")/common.bash"
cp -r "$SRC/assets" "$WORK/assets"
python3 - "$WORK/assets/sheets/Share.csv" <<'PY'
import sys
p = sys.argv[1]
lines = open(p, encoding='utf-8').read().splitlines()
head = lines[0].split(',')
row = lines[1].split(',')
row[head.index('sharediamond')] = 'ten'
lines[1] = ','.join(row)
open(p, 'w', encoding='utf-8').write('\n'.join(lines) + '\n')
PY
set +e
"$GAME" --headless --frames 1 --assets "$WORK/assets" --data-dir "$WORK/d" 2>"$WORK/err"; rc=$?
set -e
[[ $rc -eq 2 ]] || fail "bad sheet exited with $rc"
[[ $(wc -l <"$WORK/err") -eq 1 ]] || fail "more than one line: $(cat "$WORK/err")"
grep -q "Share.csv, row 2, column sharediamond" "$WORK/err" || fail "message: $(cat "$WORK/err")"

# A number that parses but makes play impossible (a ball that never leaves) stops the start the same way.
cp "$SRC/assets/sheets/Share.csv" "$WORK/assets/sheets/Share.csv"
python3 - "$WORK/assets/sheets/DotBall.csv" <<'PY'
import sys
p = sys.argv[1]
lines = open(p, encoding='utf-8').read().splitlines()
head = lines[0].split(',')
row = lines[1].split(',')
row[head.index('force')] = '0'
lines[1] = ','.join(row)
open(p, 'w', encoding='utf-8').write('\n'.join(lines) + '\n')
PY
set +e
"$GAME" --headless --frames 1 --assets "$WORK/assets" --data-dir "$WORK/d" 2>"$WORK/err"; rc=$?
set -e
[[ $rc -eq 2 ]] || fail "an out-of-range sheet value exited with $rc"
grep -q "DotBall.csv, row 2, column force: 0 is outside 1..50" "$WORK/err" || fail "message: $(cat "$WORK/err")"
echo ok
