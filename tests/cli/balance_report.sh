# The balance report plays bot games for each level pair and writes its plots, summary and data;
# after a sheet changes, the next report names the change and draws the old figures beside the new.
source "$(dirname "$0")/common.bash"
OUT=$WORK/balance
report() {  # assets folder
  python3 "$SRC/tools/balance/report.py" --binary "$GAME" --assets "$1" --games 2 --pairs 1:1,10:5 --jobs 2 \
    --grid 1:1,10:5 --grid-games 2 \
    --out "$OUT" --balance-notes "$SRC/docs/BALANCE.md" >"$WORK/report.out" 2>&1 ||
    fail "the report failed: $(cat "$WORK/report.out")"
}

report "$SRC/assets"
python3 - "$OUT" "$SRC/docs/BALANCE.md" <<'PY'
import json, os, sys
out = sys.argv[1]
plots = ["rounds.png", "score_by_round.png", "diamonds_by_round.png", "upgrades.png", "grid.png"]
for name in plots:
    with open(os.path.join(out, name), "rb") as f:
        assert f.read(8) == b"\x89PNG\r\n\x1a\n", f"{name} is not a PNG"
    assert os.path.getsize(os.path.join(out, name)) <= 100_000, f"{name} is over 100 KB"
data = json.load(open(os.path.join(out, "data.json")))
assert set(data["pairs"]) == {"1:1", "10:5"}, data["pairs"].keys()
for pair in data["pairs"].values():
    assert len(pair["rounds"]) == 2 and all(r > 0 for r in pair["rounds"]), pair["rounds"]
    assert pair["score_by_round"]["median"], "no score curve"
readme = open(os.path.join(out, "README.md")).read()
for name in plots:
    assert f"]({name})" in readme, f"the summary does not link {name}"
assert set(data["grid"]["pairs"]) == {"1:1", "10:5"}, data["grid"]
assert "| power \\ balls | 1 | 10 |" in readme, "the summary has no grid table"
# The notes' measured table is quoted as it stands, whatever its figures.
notes = open(sys.argv[2]).read().split("## Measured", 1)[1].split("\n## ", 1)[0]
rows = []
for line in notes[notes.index("\n|"):].strip().splitlines():
    if not line.startswith("|"):
        break
    rows.append(line)
assert rows and all(row in readme for row in rows), "the summary does not quote docs/BALANCE.md"
PY

# Another diamond rate: the next report says what changed and keeps the previous figures beside.
cp -r "$SRC/assets" "$WORK/assets"
python3 - "$WORK/assets/sheets/GamePool.csv" <<'PY'
import csv, sys
rows = list(csv.reader(open(sys.argv[1], newline="")))
rows[1][rows[0].index("diamondrate")] = "40"
csv.writer(open(sys.argv[1], "w", newline=""), lineterminator="\n").writerows(rows)
PY
report "$WORK/assets"
grep -q '`diamondrate` 8 -> 40' "$OUT/README.md" || fail "the summary does not name the changed sheet value"
grep -q '(was ' "$OUT/README.md" || fail "the summary does not show the previous figures"
echo ok
