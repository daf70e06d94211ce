#!/bin/sh
# A level played in the real program, and the map it leads to: a first start with the
# developer keys on (F3 during the intro), a player named at the play button, story scene 1
# left by a click on its skip button, level 1 with its help and difficulty popups closed by
# Esc, a few stones dropped with real clicks, the win by F3, the win panel clicked away; the
# map's pages turned with the arrow and a dot, a level's preview, and level 2 started by
# clicking its button. The player's file holds level 1's stars. Screenshots of the HUD, the
# win panel, two map pages and the preview are kept in e2e-shots/.
. "$(dirname "$0")/xvfb.inc"
start_xvfb 1366x768

CX=683 CY=384
PLAY_Y=$((CY + 80))                       # the menu's play button
CONTROLS_Y=718                            # the map's page arrows and dots
SKIP_X=$((1366 - 100)) SKIP_Y=$((768 - 40))  # the story's skip button
LEVEL2_X=506 LEVEL2_Y=170                 # level 2's button on page 1
STARS_OF_LEVEL1=296                       # byte of level 1's stars in a player's file

screens_seen() { grep -c "^screen $1\$" "$LOG"; }
wait_screen_count() {  # until screen $1 has been entered $2 times, clicking at ($3, $4) if given
  for _ in $(seq 200); do
    [ "$(screens_seen "$1")" -ge "$2" ] && return 0
    [ -n "$3" ] && xdotool mousemove "$3" "$4" click 1
    sleep 0.3
  done
  fail "screen $1 was not entered $2 times: $(grep '^screen' "$LOG" | tr '\n' ' ')"
}
at() { xdotool mousemove "$1" "$2"; sleep 0.3; }
tap() { xdotool keydown "$1"; sleep 0.1; xdotool keyup "$1"; }  # held for a few frames, as a finger does
stars_of_level1() { od -An -tu4 -j $STARS_OF_LEVEL1 -N4 "$USERDIR/players1.ppp" | tr -d ' '; }

LOG="$WORK/run.log"
start_game "$LOG"
for _ in $(seq 50); do
  grep -q '^screen 0' "$LOG" 2>/dev/null && break
  tap F3 2>/dev/null
  sleep 0.2
done
wait_for "$LOG" "screen 0" 30
sleep 2  # the menu's buttons fade in

# No player yet: the play button asks for a name first, then starts level 1 (its story first).
at $CX $PLAY_Y
xdotool click 1
wait_popup 105
xdotool type --delay 200 "max"
sleep 0.5
xdotool key Return
wait_popup 0
at $CX $PLAY_Y
xdotool click 1
wait_screen_count 18 1
wait_screen_count 12 1 $SKIP_X $SKIP_Y

# The level's help and the difficulty choice, each closed with Esc once shown.
wait_popup 102
tap Escape
wait_popup 777
tap Escape
wait_popup 0
sleep 4  # the banner, the stones falling in, the cannon
for x in 420 640 860; do at $x 300; xdotool click 1; sleep 1.5; done
shot hud
[ "$(screens_seen 12)" = 1 ] || fail "the level was left while playing it"

tap F3
sleep 12  # the win's rows and stars
shot win
xdotool click 1
wait_screen_count 13 1
[ "$(stars_of_level1)" -ge 1 ] || fail "level 1 has $(stars_of_level1) stars in the file"

# The map: page 2 by the arrow, back to page 1 by its dot, level 2's preview, level 2 started.
sleep 3
at $CX $CY
shot map-page1
at $((CX + 250)) $CONTROLS_Y
xdotool click 1
sleep 2
shot map-page2
differ=$(compare -metric AE "$SHOTS/play-map-page1.png" "$SHOTS/play-map-page2.png" null: 2>&1)
[ "${differ%%.*}" -gt 100000 ] || fail "the arrow did not turn the page ($differ pixels differ)"
at $((CX - 256 + 64)) $CONTROLS_Y
xdotool click 1
sleep 2
at $LEVEL2_X $LEVEL2_Y
sleep 2
shot map-preview
xdotool click 1
wait_screen_count 12 2
echo "PASS: level 1 won with $(stars_of_level1) stars; the map turned pages and started level 2"
