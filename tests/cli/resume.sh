# A game left by one run comes back in the next: after a run that stopped between volleys with the
# rounds it had, after one that stopped during a volley with the row that volley still owed.
source "$(dirname "$0")/common.bash"

saved_mid_volley() {
  "$GAME" --data-dir "$1" --dump-settings | python3 -c '
import json, sys
print(str(json.loads(json.load(sys.stdin)["key_useInfo"])["lastAddRow"]).lower())'
}

check_resume() {  # data folder, report of the first run, whether it stopped during a volley
  "$GAME" --headless --autoplay --volleys 1 --data-dir "$1" --report "$1.second.json"
  python3 - "$2" "$1.second.json" "$3" <<'PY'
import json, sys
first = json.load(open(sys.argv[1]))["games"][-1]
second = json.load(open(sys.argv[2]))["games"][0]
owed = 1 if sys.argv[3] == "true" else 0
assert second["resumed"] is True, f"not resumed: {second}"
assert second["start_rounds"] == first["rounds"] + owed, \
    f"start_rounds {second['start_rounds']}, first run ended at {first['rounds']} (+{owed} owed)"
PY
}

# Stopped after four whole volleys.
D="$WORK/volleys"
"$GAME" --headless --autoplay --volleys 4 --seed 5 --data-dir "$D" --report "$D.first.json"
[[ $(saved_mid_volley "$D") == false ]] || fail "a run that ends between volleys saved a volley under way"
check_resume "$D" "$D.first.json" false

# Stopped by the frame limit while balls were in flight (the first limit that does so).
for frames in $(seq 400 23 1200); do
  D="$WORK/frames$frames"
  "$GAME" --headless --autoplay --frames "$frames" --seed 5 --data-dir "$D" --report "$D.first.json"
  if [[ $(saved_mid_volley "$D") == true ]]; then
    check_resume "$D" "$D.first.json" true
    echo ok
    exit 0
  fi
done
fail "no frame limit stopped the bot during a volley"
