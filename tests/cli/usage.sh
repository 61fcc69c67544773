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
echo ok
