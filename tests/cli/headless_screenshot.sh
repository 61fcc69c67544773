# A headless run writes a PNG of the asked size.
source "$(dirname "$0")/common.bash"
"$GAME" --headless --frames 90 --screenshot "$WORK/s.png" --data-dir "$WORK/d"
[[ -s $WORK/s.png ]] || fail "no screenshot"
size=$(python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); print(*struct.unpack('>II', d[16:24]))" "$WORK/s.png")
[[ $size == "720 1280" ]] || fail "screenshot is $size"
"$GAME" --headless --size 1080x1920 --frames 2 --screenshot "$WORK/t.png" --data-dir "$WORK/d"
size=$(python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); print(*struct.unpack('>II', d[16:24]))" "$WORK/t.png")
[[ $size == "1080 1920" ]] || fail "sized screenshot is $size"
echo ok
