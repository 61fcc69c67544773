# The services in a real window, with the mouse: the banner comes below the board, the free
# diamonds' video closed early pays nothing and watched to the end pays twice the base and starts
# half the cooldown, and the in-game extra-ball offer comes up by its pacing and its video adds
# ten balls.
source "$(dirname "$0")/common.bash"
SHOTS=${E2E_SHOTS:-$WORK/shots}
mkdir -p "$SHOTS" "$DATA"

# Quick ads that always fill; an offer that comes 3 s into play and stays up. A video lasts long
# enough to be closed early on a loaded machine: the journey closes it as soon as it shows.
cat >"$DATA/ads.json" <<'JSON'
{"video_seconds": 6, "placements": {"rewarded": {"load_seconds": 0.3, "fill_percent": 100},
 "gameover_inter": {"load_seconds": 0.3, "fill_percent": 100}, "wakeup_inter": {"load_seconds": 0.3, "fill_percent": 100},
 "pause_inter": {"load_seconds": 0.3, "fill_percent": 100}, "inGame_banner": {"load_seconds": 0.1, "fill_percent": 100}}}
JSON
echo '{"inGameBalls_reward": {"cdSeconds": 3, "showTime": 100, "showSeconds": 60}}' >"$DATA/remote_config.json"

start_display
start_game --size 450x800
wait_panel GamePanel
wait_layer home

# The banner comes five seconds after the ads start, in a band of its own below the board.
wait_banner
shot "$SHOTS/banner.png"

# Free diamonds: close the first video early (at once: the click's own check says it was the
# close button, not the end card's), watch the second to the end.
diamonds=$(profile diamond)
click_button AdBtn
wait_video
click_button adlook
wait_panel HouseVideo
click_button Close
wait_button adlook
[[ $(profile diamond) == "$diamonds" ]] || fail "a video closed early paid diamonds"
wait_video  # the closed video's replacement loads first
click_button adlook
wait_panel HouseVideo
shot "$SHOTS/video.png"
wait_button CloseEnd
expect_look CloseEnd video_end_card
click_button CloseEnd
wait_panel GamePanel
paid() { [[ $(profile diamond) == $((diamonds + 100)) ]]; }
wait_for "100 diamonds for the watched video" paid
[[ $(setting CdTime) == 1800 ]] || fail "the cooldown after a video is $(setting CdTime), not 1800"

# Play: the extra-ball offer comes up by its pacing; its video adds ten balls.
click_at 225 420
wait_layer play
wait_button AdButton
shot "$SHOTS/offer.png"
click_button AdButton
wait_button CloseEnd
click_button CloseEnd
key p  # pausing stores the game, with the balls and the offer's count
counted() { [[ $(profile showCount) == 1 ]]; }
wait_for "the offer's reward counted" counted
balls=$(saved_balls)
(( balls >= 11 )) || fail "the saved game has $balls balls, not the first one and ten more"
close_window
wait_exit
echo ok
