# Every run leaves a record; playing it back ends with the very same report. Records that are
# damaged, cut short, not records at all or made by another build are refused with exit 2.
source "$(dirname "$0")/common.bash"

same_report() {  # two reports agree on everything but the wall time
  python3 - "$1" "$2" <<'PY'
import json, sys
a, b = (json.load(open(p)) for p in sys.argv[1:])
for r in (a, b):
    r.pop("wall_seconds")
assert a == b, f"the replay's report differs:\n{a}\n{b}"
assert a["games"], "the run played no game"
PY
}

# record_and_replay NAME ARGS...: plays a run with ARGS, then its record, and compares the reports.
record_and_replay() {
  local name=$1; shift
  local d="$WORK/$name"
  "$GAME" --headless --data-dir "$d" --report "$d.played.json" --record "$d.tamrep" "$@" >/dev/null
  local out
  out=$("$GAME" --headless --replay "$d.tamrep" --report "$d.replayed.json") || fail "$name: the replay failed"
  [[ $out == *"ended as recorded"* ]] || fail "$name: the replay did not say it ended as recorded: $out"
  same_report "$d.played.json" "$d.replayed.json" || fail "$name: reports differ"
}

# Seeds and play styles: a whole game, fast mode, the game sent to the background mid-volley, both.
# The rows are independent and run side by side; each says why it failed.
rows=()
while read -r name seed args; do
  record_and_replay "$name" --seed "$seed" --autoplay $args &
  rows+=("$!:$name")
done <<'TABLE'
whole_game   11 --games 1
fast         12 --games 1 --bot-habits fast
background   13 --volleys 12 --bot-habits pause
fast_pause   14 --volleys 12 --bot-habits fast,pause
play_at_once 15 --volleys 3 --play
TABLE
for row in "${rows[@]}"; do
  wait "${row%%:*}" || fail "the ${row#*:} row failed"
done

# A resumed game: the first run stops in the middle of a volley, the second (recorded) resumes it.
"$GAME" --headless --autoplay --frames 700 --seed 5 --data-dir "$WORK/resumed" >/dev/null
record_and_replay resumed --autoplay --volleys 4
python3 -c 'import json,sys; assert json.load(open(sys.argv[1]))["games"][0]["resumed"], "not resumed"' \
  "$WORK/resumed.played.json" || fail "the second run did not resume the saved game"

# best and last name the records kept in the data folder, and playing them leaves that folder alone.
D="$WORK/whole_game"
before=$(cd "$D" && find . -type f -exec md5sum {} + | sort)
for which in best last; do
  "$GAME" --headless --replay "$which" --data-dir "$D" >/dev/null || fail "--replay $which failed"
done
after=$(cd "$D" && find . -type f -exec md5sum {} + | sort)
[[ $before == "$after" ]] || fail "a replay changed the player's data folder"

# The data folder keeps the last 20 runs (the oldest go first), and the best game beside them.
K="$WORK/kept"
mkdir -p "$K/replays"
for i in $(seq -w 1 21); do cp "$WORK/whole_game.tamrep" "$K/replays/run-000000000000$i-1.tamrep"; done
"$GAME" --headless --frames 2 --data-dir "$K" >/dev/null
[[ $(find "$K/replays" -name 'run-*.tamrep' | wc -l) -eq 20 ]] || fail "not exactly 20 runs kept"
[[ ! -e $K/replays/run-00000000000002-1.tamrep && -e $K/replays/run-00000000000003-1.tamrep ]] ||
  fail "the runs pruned were not the oldest"
# ... and, with the best game, within 20 MB: big records push the oldest out sooner.
rm -f "$K"/replays/run-*
for i in 01 02 03 04 05 06 07 08; do head -c $((3 << 20)) /dev/zero >"$K/replays/run-000000000000$i-1.tamrep"; done
"$GAME" --headless --frames 2 --data-dir "$K" >/dev/null
kept=$(du -cb "$K"/replays/*.tamrep | tail -n 1 | cut -f 1)
(( kept <= 20 << 20 )) || fail "the kept records take $kept bytes"
[[ ! -e $K/replays/run-00000000000002-1.tamrep && -e $K/replays/run-00000000000008-1.tamrep ]] ||
  fail "the runs pruned for size were not the oldest"

# Refused records: exit 2 and a message naming the reason.
R="$WORK/whole_game.tamrep"
head -c 60 "$R" >"$WORK/truncated.tamrep"  # not even its start
python3 - "$R" "$WORK/flipped.tamrep" <<'PY'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
data[-20] ^= 0x55
open(sys.argv[2], "wb").write(data)
PY
head -c 3000 /dev/urandom >"$WORK/junk.tamrep"
: >"$WORK/empty.tamrep"
mkdir -p "$WORK/folder.tamrep"
cp -r "$SRC/assets" "$WORK/assets"
sed -i '2s/^\([^,]*\),[^,]*/\1,9.5/' "$WORK/assets/sheets/GamePool.csv"  # another rowdiffculty
while IFS='|' read -r file reason extra; do
  set +e
  msg=$("$GAME" --headless --replay "$WORK/$file" $extra 2>&1 >/dev/null)
  status=$?
  set -e
  [[ $status -eq 2 ]] || fail "$file: exit $status, not 2 ($msg)"
  [[ $msg == *"$reason"* ]] || fail "$file: the message does not say \"$reason\": $msg"
done <<TABLE
truncated.tamrep|truncated|
flipped.tamrep|damaged|
junk.tamrep|not a replay record|
empty.tamrep|not a replay record|
missing.tamrep|no replay record|
folder.tamrep|not a regular file|
whole_game.tamrep|another version of the game|--assets $WORK/assets
TABLE

# A record cut in the middle (the run was killed) replays to its last whole chunk and says so.
size=$(stat -c %s "$R")
head -c $((size * 2 / 3)) "$R" >"$WORK/cut.tamrep"
out=$("$GAME" --headless --replay "$WORK/cut.tamrep") || fail "a cut record did not replay: $out"
[[ $out =~ "the record ends at round "[0-9]+": the run was cut" ]] || fail "a cut record did not say so: $out"

# Records rewritten by hand with fitting digests: a start of the wrong shape is refused naming the
# member, and a checkpoint the game does not reach (or an end it does not come to) stops the replay.
repack() {  # record, output, python statement changing `body` (tools/replay/tamrep.py's form)
  PYTHONPATH="$SRC/tools/replay" python3 - "$1" "$2" "$3" <<'PY'
import sys, tamrep
body = tamrep.read_body(sys.argv[1])
exec(sys.argv[3])
tamrep.write_body(sys.argv[2], body)
PY
}
repack "$R" "$WORK/bad_start.tamrep" 'body["start"]["entries"] = [["Current_Ball", "i", [1, 2]]]'
repack "$R" "$WORK/bad_services.tamrep" 'body["start"]["services"]["watch_at_once"] = "yes"'
repack "$R" "$WORK/bad_ads.tamrep" 'body["start"]["services"]["ads"] = 5'
repack "$R" "$WORK/huge_screen.tamrep" 'body["start"]["screen"] = [16384, 16384]'
repack "$R" "$WORK/bad_checkpoint.tamrep" 'body["checkpoints"][3][2] += 1'
repack "$R" "$WORK/bad_end.tamrep" 'body["end"]["board"] = "0" * 32'
repack "$R" "$WORK/endless.tamrep" 'body["steps"].append([100, 10**12])'
while IFS='|' read -r file reason; do
  set +e
  msg=$("$GAME" --headless --replay "$WORK/$file" 2>&1 >/dev/null)
  status=$?
  set -e
  [[ $status -eq 2 && $msg == *"$reason"* ]] || fail "$file: exit $status, message: $msg"
done <<TABLE
bad_start.tamrep|"entries"
bad_services.tamrep|"services.watch_at_once" is not true or false
bad_ads.tamrep|"services.ads"
huge_screen.tamrep|"screen"
bad_checkpoint.tamrep|left the recorded game at frame
bad_end.tamrep|did not end as recorded: board
endless.tamrep|frame step
TABLE

# A replay is the recorded run: flags that would change it are refused.
set +e
"$GAME" --headless --replay "$R" --autoplay >/dev/null 2>&1
[[ $? -eq 2 ]] || fail "--replay with --autoplay was not refused"
set -e
echo ok
