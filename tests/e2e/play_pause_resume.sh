# A player's first minutes in a real window: buy an upgrade on the home screen, tap the board to
# play, aim and fire, pause by the button, by Escape and by P, continue, close the window mid-game,
# start again, take the resume offer and find the board as it was.
source "$(dirname "$0")/common.bash"
SHOTS=${E2E_SHOTS:-$WORK/shots}
mkdir -p "$SHOTS"

# One game of the bot earns the diamonds a first upgrade costs, and leaves no game in progress.
"$GAME" --headless --autoplay --games 1 --seed 4 --data-dir "$DATA" >>"$GAME_LOG" 2>&1
diamonds=$(profile diamond)
(( diamonds >= 30 )) || fail "the warm-up earned only $diamonds diamonds"
[[ $(saved_balls) == 0 ]] || fail "the warm-up left a game in progress"
games=$(setting GameCount)

start_display
start_game --size 450x800
wait_panel GamePanel
wait_layer home
# The banner comes a few seconds after the start and may move the home screen's buttons: the
# purchase waits for it, so the click cannot land where a button was.
wait_banner
expect_look BallNumButton home_ball_upgrade
shot "$SHOTS/home.png"

# Buy one more ball: the price leaves the counter, the level is stored at once.
click_button BallNumButton
level_is() { [[ $(setting BallNumLevel) == "$1" ]]; }
wait_for "the ball level to be stored" level_is 2
(( $(profile diamond) == diamonds - 30 )) || fail "buying spent $(( diamonds - $(profile diamond) )) diamonds, not 30"
shot "$SHOTS/upgrade.png"

# Tap the board (the home screen goes), then aim and fire with a real drag: the volley is seen
# when the board stops taking aim and then moves up a round.
click_at 225 300
wait_layer play
fire_volley 225 400 120 430
shot "$SHOTS/ingame.png"

# Pause: by the button, then by Escape, then by P; each continue comes back to play.
click_button PauseButton
wait_panel PausePanel
expect_look ResumeButton pause_continue
shot "$SHOTS/pause.png"
[[ $(saved_balls) != 0 ]] || fail "pausing did not store the game"
click_button ResumeButton
wait_panel GamePanel
wait_layer play
key Escape
wait_panel PausePanel
key Escape
wait_panel GamePanel
key p
wait_panel PausePanel
click_button ResumeButton
wait_panel GamePanel

# Close the window mid-game: the quit path stores the game and flushes.
close_window
wait_exit
balls=$(saved_balls)
(( balls >= 2 )) || fail "closing mid-game stored $balls balls (the upgrade gives 2)"
# A game closed during a volley owes that volley's row: the resumed board has it.
rounds=$(( $(profile lastRollNumber) + $([[ $(profile lastAddRow) == true ]] && echo 1 || echo 0) ))
score=$(profile lastRecord)
(( $(setting GameCount) == games + 1 )) || fail "GameCount $(setting GameCount), expected $(( games + 1 ))"

# Start again: the resume offer; continue brings the same board back.
start_game --size 450x800
wait_panel ResumePanel
expect_look ResumeButton resume_offer
shot "$SHOTS/resume.png"
click_button ResumeButton
wait_panel GamePanel
wait_layer play
close_window
wait_exit
[[ $(profile lastRollNumber) == "$rounds" ]] || fail "resumed at round $(profile lastRollNumber), not $rounds"
[[ $(profile lastRecord) == "$score" ]] || fail "resumed with score $(profile lastRecord), not $score"
(( $(saved_balls) == balls )) || fail "resumed with $(saved_balls) balls, not $balls"
echo "ok"
