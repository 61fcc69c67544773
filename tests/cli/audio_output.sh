# The real game makes real sound: with SDL's disk driver the mixed output lands in a file, which must
# carry more than silence after a few seconds of autoplay in a window (real time: the virtual clock
# of a headless run would end every effect before the device has mixed it), and no effect the game
# plays may lack its clip.
source "$(dirname "$0")/common.bash"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$WORK/mix.raw"
"$GAME" --autoplay --frames 300 --seed 5 --data-dir "$WORK/data" 2>"$WORK/stderr" \
  || fail "the run failed: $(cat "$WORK/stderr")"
if [[ ! -s "$WORK/mix.raw" ]]; then
  echo "skipped: no disk audio driver in this SDL"
  exit 0
fi
if grep -q 'no clip for the effect' "$WORK/data/tamblor.log" 2>/dev/null; then
  fail "$(grep 'no clip for the effect' "$WORK/data/tamblor.log" | head -3)"
fi
python3 - "$WORK/mix.raw" <<'PY' || fail "the mixed output is silent"
import struct, sys
data = open(sys.argv[1], "rb").read()
samples = struct.unpack("<%dh" % (len(data) // 2), data[: len(data) // 2 * 2])
peak = max((abs(s) for s in samples), default=0)
print("peak", peak)
sys.exit(0 if peak > 1000 else 1)
PY
echo ok
