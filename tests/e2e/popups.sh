#!/bin/sh
# The popups in the real program, driven by pointer and keyboard: a first start names a
# player (with an accented letter), a second player is made, the list switches between them
# and deletes one, the options drag the music down and switch to a window; after quitting,
# a second start finds the players, the volume and the window as they were left.
. "$(dirname "$0")/xvfb.inc"
start_xvfb 1366x768
# Typed letters beyond ASCII reach the game through the input method, which needs a UTF-8
# locale.
export LC_ALL=C.UTF-8

# Positions on the 1366 x 768 full screen: the centre and the menu's pieces.
CX=683 CY=384
SIGN_Y=$((CY + 22))           # the welcome sign's button
OPTIONS_Y=$((CY + 240))       # the options button of the menu
POPUP_ROW_Y=$((CY + 210))     # the player list's buttons (new, delete, OK)
SCALE=1                       # window pixels per logical pixel, times 1024 (see wclick)

press() {
  if [ $SCALE = 1 ]; then xdotool mousemove "$1" "$2"
  else xdotool mousemove --window "$WID" $(( $1 * 800 / 1024 )) $(( $2 * 600 / 768 )); fi
  sleep 0.3
  xdotool click 1
}
# A click at logical (x, y), then the popup that must be shown after it. On a machine busy
# enough to lose a click, the player clicks once more when nothing has happened.
click() {
  before=$(popup_now)
  press "$1" "$2"
  if [ -n "$3" ]; then
    if ! popup_shown "$3" 50 && [ "$(popup_now)" = "$before" ]; then press "$1" "$2"; fi
    wait_popup "$3"
  fi
  sleep 0.3
}
type_name() { xdotool type --delay 200 "$1"; sleep 1; xdotool key Return; wait_popup 0; }
name_of() {  # the name bytes of a profile file: after 7274 numbers and the length
  tail -c +29101 "$USERDIR/players$1.ppp"
}
hex_name_of() { name_of "$1" | od -An -tx1 | tr -d ' \n'; }
wait_gone() {
  for _ in $(seq 100); do kill -0 "$GAME_PID" 2>/dev/null || return 0; sleep 0.1; done
  fail "the game did not quit"
}

# First start: full screen, no player yet.
LOG="$WORK/run1.log"
start_game "$LOG"
skip_to_menu "$LOG"

# The welcome sign asks for a name; typed with an accented letter, confirmed with Enter.
# xdotool types a letter the keyboard lacks by binding a spare key for the moment of its
# press; a game that reads its input a frame later may find the key unbound again, and the
# name then arrives without its "ë". Such a player is deleted and named again.
name_first_player() {
  for _ in 1 2 3 4 5; do
    click $CX $SIGN_Y 105
    xdotool type --delay 600 "Zoë"
    sleep 1
    shot name-entry
    xdotool key Return
    wait_popup 0
    [ "$(hex_name_of 1)" = "5a4fcb" ] && return 0
    echo "note: the typed name arrived as '$(name_of 1)'; once more"
    click $CX $SIGN_Y 103
    click $CX $POPUP_ROW_Y 106
    click $((CX + 110)) $((CY + 200)) 0
    [ "$(setting 5)" = "-1" ] || fail "deleting the only player left player $(setting 5)"
  done
  fail "player 1 is '$(name_of 1)' after five tries"
}
name_first_player
[ "$(setting 5)" = "1" ] || fail "current player is $(setting 5), not 1"

# A second player from the list: the first free slot, 2, becomes current.
click $CX $SIGN_Y 103
click $((CX - 180)) $POPUP_ROW_Y 105
type_name "max"
[ "$(name_of 2)" = "MAX" ] || fail "player 2 is '$(name_of 2)'"
[ "$(setting 5)" = "2" ] || fail "the new player is not current"

# Back to the first (row 1 of the list, both have no score yet), then the list's OK.
click $CX $SIGN_Y 103
shot list
click $CX $((CY - 150 + 40 - 15))
click $((CX + 180)) $POPUP_ROW_Y 0
[ "$(setting 5)" = "1" ] || fail "switching back left player $(setting 5) current"

# Delete the second: pick its row, delete, confirm; the first takes over.
click $CX $SIGN_Y 103
click $CX $((CY - 150 + 80 - 15))
click $CX $POPUP_ROW_Y 106
shot delete
click $((CX + 110)) $((CY + 200)) 103
click $((CX + 180)) $POPUP_ROW_Y 0
[ "$(name_of 2)" = "" ] || fail "player 2 still named '$(name_of 2)'"
[ "$(setting 5)" = "1" ] || fail "after deleting, player $(setting 5) is current"

# Options: drag the music knob from 280 to 100, then switch to the window.
click $CX $OPTIONS_Y 100
xdotool mousemove $((CX - 120 + 280)) $((CY - 115))
sleep 0.6
xdotool mousedown 1
sleep 1  # the press is seen on the knob before the pointer moves on
for v in 240 200 150 100; do xdotool mousemove $((CX - 120 + v)) $((CY - 115)); sleep 0.4; done
sleep 0.6
xdotool mouseup 1
sleep 0.6
shot options
click $((CX + 125)) $((CY + 5))
for _ in $(seq 100); do [ "$(window_size)" = "800x600" ] && break; sleep 0.1; done
[ "$(window_size)" = "800x600" ] || fail "the window is $(window_size) after choosing it"
# The window shows the 1024 x 768 screen at 800 x 600: a click ends the pause that follows
# the switch, then OK.
WID=$(xdotool search --name '^Tolvanor$' | head -1)
SCALE=800 CX=512 CY=384
click $((CX + 250)) $((CY - 150))
click $CX $((CY + 240)) 0
[ "$(setting 1)" = "0" ] || fail "settings say full screen $(setting 1)"
[ "$(setting 3)" = "100" ] || fail "music volume saved as $(setting 3), not 100"

# Quit through the quit popup.
click $CX $((CY + 320)) 99
click $((CX + 110)) $((CY + 200))
wait_gone

# Second start: a window with the same settings. A new player goes to the free slot 2, so
# slot 1 was found named; the settings written on quitting keep the volume that was read.
LOG="$WORK/run2.log"
start_game "$LOG"
skip_to_menu "$LOG"
[ "$(window_size)" = "800x600" ] || fail "second start in a $(window_size) window"
WID=$(xdotool search --name '^Tolvanor$' | head -1)
click $CX $SIGN_Y 103
shot second-start-list
click $((CX - 180)) $POPUP_ROW_Y 105
type_name "Ida"
[ "$(hex_name_of 1)" = "5a4fcb" ] || fail "player 1 lost its name"
[ "$(name_of 2)" = "IDA" ] || fail "the new player went elsewhere: slot 2 is '$(name_of 2)'"
click $CX $((CY + 320)) 99
click $((CX + 110)) $((CY + 200))
wait_gone
[ "$(setting 1)" = "0" ] || fail "full screen $(setting 1) after the second start"
[ "$(setting 3)" = "100" ] || fail "music volume $(setting 3) after the second start"
[ "$(setting 5)" = "2" ] || fail "current player $(setting 5) after the second start"
echo "PASS"
