# No upgrade may shorten a game: a small grid of level pairs, a few fixed seeds each, played by the
# bot on the committed sheets. A sheet change that lets the blocks outgrow the upgrades fails here.
# The pairs are far enough apart that the rule holds with a wide margin on these seeds; the full
# grid with 30 games a pair is tools/balance/report.py's (docs/balance/README.md).
source "$(dirname "$0")/common.bash"
GRID=$SRC/tools/balance/grid.py
PAIRS=1:1,15:1,30:1,5:2,10:5,30:15
JOBS=$(( $(nproc 2>/dev/null || echo 2) < 6 ? $(nproc 2>/dev/null || echo 2) : 6 ))

# The fall check itself, on made-up medians: a higher pair with a shorter game is a fall, and
# pairs that are not above one another in both levels are never compared.
python3 - "$SRC/tools/balance" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import grid
pairs = [(1, 1), (5, 1), (1, 5), (5, 5)]
ok = {"1:1": 70, "5:1": 90, "1:5": 80, "5:5": 200}
assert grid.falls(pairs, ok) == [], grid.falls(pairs, ok)
bad = dict(ok, **{"5:5": 75})          # above 5:1 and 1:5 in both levels, yet shorter than both
assert sorted(grid.falls(pairs, bad)) == [((1, 5), (5, 5)), ((5, 1), (5, 5))], grid.falls(pairs, bad)
side = {"1:1": 70, "5:1": 90, "1:5": 60, "5:5": 200}   # 1:5 below 1:1: a fall; 5:1 vs 1:5 never compared
assert grid.falls(pairs, side) == [((1, 1), (1, 5))], grid.falls(pairs, side)
PY

python3 "$GRID" --binary "$GAME" --assets "$SRC/assets" --pairs "$PAIRS" --games 8 --first-seed 1 \
  --jobs "$JOBS" --json "$WORK/grid.json" >"$WORK/grid.out" 2>&1 ||
  fail "an upgrade makes the median game shorter on the committed sheets: $(cat "$WORK/grid.out")"
grep -q "no upgrade makes the median game shorter" "$WORK/grid.out" || fail "no verdict: $(cat "$WORK/grid.out")"
python3 - "$WORK/grid.json" <<'PY'
import json, sys
pairs = json.load(open(sys.argv[1]))["pairs"]
assert set(pairs) == {"1:1", "15:1", "30:1", "5:2", "10:5", "30:15"}, pairs.keys()
for name, pair in pairs.items():
    assert len(pair["rounds"]) == 8 and pair["unfinished"] == 0, (name, pair)
# A new player's first games stay near the band the balance notes promise (60 to 90 over 200
# games; eight games scatter more).
assert 30 <= pairs["1:1"]["median"] <= 130, pairs["1:1"]
assert min(pairs["1:1"]["rounds"]) >= 15, pairs["1:1"]
PY
echo ok
