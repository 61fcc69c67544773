# An unknown flag prints the usage and exits with 2; --help exits with 0.
source "$(dirname "$0")/common.bash"
set +e
"$GAME" --no-such-flag >"$WORK/out" 2>"$WORK/err"; rc=$?
set -e
[[ $rc -eq 2 ]] || fail "unknown flag exited with $rc"
grep -q -- "--headless" "$WORK/err" || fail "no usage on stderr"
"$GAME" --help | grep -q -- "--autoplay" || fail "--help lists no flags"
set +e
"$GAME" --size 12by4 2>/dev/null; rc=$?
set -e
[[ $rc -eq 2 ]] || fail "bad --size exited with $rc"

# Values that cannot work are refused before anything starts, with the flag and the reason.
while IFS='|' read -r args says; do
  set +e
  eval timeout 20 '"$GAME"' "$args" --headless --frames 1 --data-dir '"$WORK/d"' >"$WORK/out" 2>"$WORK/err"; rc=$?
  set -e
  [[ $rc -eq 2 ]] || fail "$args exited with $rc"
  grep -q -- "$says" <(head -n 1 "$WORK/err") || fail "$args: $(head -n 1 "$WORK/err")"
  [[ ! -s "$WORK/out" ]] || fail "$args printed: $(head -c 200 "$WORK/out")"
done <<'CASES'
--replay-speed nan|--replay-speed: "nan" is not a number
--replay-speed inf|--replay-speed: "inf" is not a number
--replay-speed 0.01|--replay-speed: 0.01 is outside 0.1..64
--record /dev/full|--record: /dev/full is not a regular file
--record "$WORK"|is not a regular file
--data-dir "" --dump-settings|--data-dir: an empty value is not allowed
--assets ""|--assets: an empty value is not allowed
CASES
echo ok
