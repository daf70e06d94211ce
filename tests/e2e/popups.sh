#!/bin/sh
# The popups in the real program, driven by pointer and keyboard: a first start names a
# player (with an accented letter), a second player is made, the list switches between them
# and deletes one, the options drag the music down and switch to a window; after quitting,
# a second start finds the players, the volume and the window as they were left.
. "$(dirname "$0")/xvfb.inc"
start_xvfb 1366x768

# Positions on the 1366 x 768 full screen: the centre and the menu's pieces.
CX=683 CY=384
SIGN_Y=$((CY + 20))           # the welcome sign's button
OPTIONS_Y=$((CY + 240))       # the options button of the menu
QUIT_Y=$((CY + 320))          # the quit button of the menu
POPUP_ROW_Y=$((CY + 210))     # the player list's buttons (new, delete, OK)

click() { xdotool mousemove "$1" "$2"; sleep 0.15; xdotool click 1; sleep 0.7; }
shot() { import -window root "$SHOTS/popups-$1.png" 2>/dev/null; }
name_of() {  # the name bytes of a profile file, after the 29096 bytes of numbers and the length
  tail -c +29101 "$USERDIR/players$1.ppp"
}
setting() { sed -n "${1}p" "$USERDIR/settings.txt" | tr -d '\r'; }

# First start: full screen, no player yet.
start_game "$WORK/run1.log"
wait_for "$WORK/run1.log" "screen 0" 20
sleep 2

# The welcome sign asks for a name; typed with an accented letter, confirmed with Enter.
click $CX $SIGN_Y
xdotool type --delay 80 "Zoë"
sleep 0.3
shot name-entry
xdotool key Return
sleep 0.8
[ "$(name_of 1 | od -An -tx1 | tr -d ' \n')" = "5a4fcb" ] || fail "player 1 is '$(name_of 1)'"
[ "$(setting 5)" = "1" ] || fail "current player is $(setting 5), not 1"

# A second player from the list: the first free slot, 2, becomes current.
click $CX $SIGN_Y
click $((CX - 180)) $POPUP_ROW_Y
xdotool type --delay 80 "max"
xdotool key Return
sleep 0.8
[ "$(name_of 2)" = "MAX" ] || fail "player 2 is '$(name_of 2)'"
[ "$(setting 5)" = "2" ] || fail "the new player is not current"

# Back to the first (row 1 of the list, both have no score yet), then the list's OK.
click $CX $SIGN_Y
shot list
click $CX $((CY - 150 + 40 - 15))
click $((CX + 180)) $POPUP_ROW_Y
[ "$(setting 5)" = "1" ] || fail "switching back left player $(setting 5) current"

# Delete the second: pick its row, delete, confirm; the first takes over.
click $CX $SIGN_Y
click $CX $((CY - 150 + 80 - 15))
click $CX $POPUP_ROW_Y
shot delete
click $((CX + 110)) $((CY + 200))
click $((CX + 180)) $POPUP_ROW_Y
[ "$(name_of 2)" = "" ] || fail "player 2 still named '$(name_of 2)'"
[ "$(setting 5)" = "1" ] || fail "after deleting, player $(setting 5) is current"

# Options: drag the music knob from 280 to 100, then switch to the window.
click $CX $OPTIONS_Y
xdotool mousemove $((CX - 120 + 280)) $((CY - 115))
sleep 0.2
xdotool mousedown 1
for v in 240 200 150 100; do xdotool mousemove $((CX - 120 + v)) $((CY - 115)); sleep 0.1; done
sleep 0.2
xdotool mouseup 1
sleep 0.3
shot options
click $((CX + 125)) $((CY + 5))
sleep 1
[ "$(window_size)" = "800x600" ] || fail "the window is $(window_size) after choosing it"
# The window shows the 1024 x 768 screen at 800 x 600: a click goes on, then OK.
WID=$(xdotool search --name '^Tolvanor$' | head -1)
wclick() {
  xdotool mousemove --window "$WID" $(( $1 * 800 / 1024 )) $(( $2 * 600 / 768 ))
  sleep 0.15; xdotool click 1; sleep 0.7
}
wclick 512 384
wclick 512 $((384 + 200))
[ "$(setting 1)" = "0" ] || fail "settings say full screen $(setting 1)"
[ "$(setting 3)" = "100" ] || fail "music volume saved as $(setting 3), not 100"

# Quit through the quit popup.
wclick 512 $((384 + 320))
wclick $((512 + 110)) $((384 + 200))
for _ in $(seq 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not quit"

# Second start: a window with the same settings. A new player goes to the free slot 2, so
# slot 1 was found named; the settings it writes keep the volume it read.
start_game "$WORK/run2.log"
wait_for "$WORK/run2.log" "screen 0" 20
sleep 2
[ "$(window_size)" = "800x600" ] || fail "second start in a $(window_size) window"
WID=$(xdotool search --name '^Tolvanor$' | head -1)
wclick 512 $((384 + 20))
shot second-start-list
wclick $((512 - 180)) $((384 + 210))
xdotool type --delay 80 "Ida"
xdotool key Return
sleep 0.8
[ "$(name_of 1 | od -An -tx1 | tr -d ' \n')" = "5a4fcb" ] || fail "player 1 lost its name"
[ "$(name_of 2)" = "IDA" ] || fail "the new player went elsewhere: slot 2 is '$(name_of 2)'"
wclick 512 $((384 + 320))
wclick $((512 + 110)) $((384 + 200))
for _ in $(seq 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
[ "$(setting 1)" = "0" ] || fail "full screen $(setting 1) after the second start"
[ "$(setting 3)" = "100" ] || fail "music volume $(setting 3) after the second start"
[ "$(setting 5)" = "2" ] || fail "current player $(setting 5) after the second start"
echo "PASS"
