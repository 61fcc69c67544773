# A good settings file on a disk that cannot take writes (full, then read-only) stays exactly
# where it is: the game plays on from memory with one warning, nothing is moved aside, no progress
# is lost, and once the disk takes writes again the run's progress lands in the file.
# Needs a tmpfs of its own (root); says SKIP and passes where none can be mounted.
source "$(dirname "$0")/common.bash"
M="$WORK/disk"
mkdir -p "$M"
if ! mount -t tmpfs -o size=3m tmpfs "$M" 2>"$WORK/mount.err"; then
  echo "SKIP: cannot mount a tmpfs here ($(cat "$WORK/mount.err"))"
  exit 0
fi
pid=
trap '[[ -n $pid ]] && kill -9 "$pid" 2>/dev/null; umount -l "$M" 2>/dev/null || true; rm -rf "$WORK"' EXIT
D="$M/data"

profile() { "$GAME" --data-dir "${1:-$D}" --dump-settings | python3 -c '
import json, sys
print(json.load(sys.stdin).get("key_useInfo", ""))'; }
fill() { dd if=/dev/zero of="$M/filler" bs=4k 2>/dev/null || true; }
check_kept() {  # the profile the last run must have left in place [, its data folder]
  local folder=${2:-$D}
  [[ $(grep -c "cannot be written" "$WORK/run.err") == 1 ]] || fail "not one clear warning: $(cat "$WORK/run.err")"
  ls "$folder" | grep -q corrupt && fail "a good settings file was moved aside: $(ls "$folder")"
  [[ $(profile "$folder") == "$1" ]] || fail "the stored profile changed where it could not be written"
}

"$GAME" --headless --autoplay --volleys 6 --seed 2 --data-dir "$D" 2>/dev/null
before=$(profile)
[[ -n $before ]] || fail "the first run stored no profile"

# Full.
fill
"$GAME" --headless --autoplay --volleys 6 --seed 3 --data-dir "$D" 2>"$WORK/run.err" || fail "a full disk stopped the game"
grep -q "full" "$WORK/run.err" || fail "the warning does not say the disk is full: $(cat "$WORK/run.err")"
check_kept "$before"
[[ ! -e "$D/.write-probe" ]] || fail "the write probe was left behind"

# Read-only.
rm -f "$M/filler"
mount -o remount,ro "$M"
"$GAME" --headless --autoplay --volleys 6 --seed 3 --data-dir "$D" 2>"$WORK/run.err" || fail "a read-only disk stopped the game"
grep -q "read-only" "$WORK/run.err" || fail "the warning does not say read-only: $(cat "$WORK/run.err")"
check_kept "$before"
mount -o remount,rw "$M"

# A read-only settings file in a writable folder, for a player who is not root (root writes any
# file, so the run drops to the nobody user where it can).
# The game must be reachable by that user: a build inside a private folder (a fresh clone under
# mktemp, say) is not, and then this case is skipped with a message.
if [[ $(id -u) == 0 ]] && command -v setpriv >/dev/null &&
  ! setpriv --reuid=65534 --regid=65534 --clear-groups test -x "$GAME"; then
  echo "skipped the read-only file case: the nobody user cannot run $GAME"
elif [[ $(id -u) == 0 ]] && command -v setpriv >/dev/null; then
  R="$M/readonly"
  cp -a "$D" "$R"
  rm -f "$R"/settings.db-*
  chown -R 65534:65534 "$R"
  chmod 444 "$R/settings.db"
  chmod 755 "$WORK" "$M"
  setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$R" \
    "$GAME" --headless --autoplay --volleys 6 --seed 3 --data-dir "$R" 2>"$WORK/run.err" ||
    fail "a read-only settings file stopped the game: $(cat "$WORK/run.err")"
  grep -q "read-only" "$WORK/run.err" || fail "the warning does not say read-only: $(cat "$WORK/run.err")"
  check_kept "$before" "$R"
else
  echo "SKIP: the read-only file case needs root and setpriv to run as another user"
fi

# Full at the start, room again during the run: the writes are retried and the progress lands.
fill
"$GAME" --headless --autoplay --games 1000 --seed 4 --data-dir "$D" 2>"$WORK/run.err" &
pid=$!
sleep 1.5
rm -f "$M/filler"
sleep 6  # past the retry interval, with rounds saved meanwhile
kill -TERM "$pid"
set +e
wait "$pid"
rc=$?
set -e
pid=
[[ $rc -eq 143 ]] || fail "the run ended with $rc: $(cat "$WORK/run.err")"
after=$(profile)
[[ -n $after && $after != "$before" ]] || fail "the progress of a run that regained room was not written"
python3 - "$before" "$after" <<'PY'
import json, sys
a, b = json.loads(sys.argv[1]), json.loads(sys.argv[2])
assert b["diamond"] >= a["diamond"] and b["bestRecord"] >= a["bestRecord"], (a, b)
PY
echo ok
