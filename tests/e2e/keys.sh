#!/bin/sh
# The keyboard alone in the real program: from the menu a player is named and level 1 is
# reached through its story, a few stones are aimed and dropped with the arrows and Space,
# and the pause menu leads back to the menu; the mouse is never touched. Screenshots of the
# focus on the menu, in the name entry, in a level and in the pause menu are kept in
# e2e-shots/.
. "$(dirname "$0")/xvfb.inc"
start_xvfb 1366x768

key() { xdotool key "$@"; sleep 0.4; }
screens_seen() { grep -c "^screen $1\$" "$LOG"; }

LOG="$WORK/run.log"
start_game "$LOG"
skip_to_menu "$LOG"

# The welcome sign's button, then Play below it.
key Down
key Down
shot menu-focus
key Return
wait_popup 105                  # no player yet: the name comes first
xdotool type --delay 200 "Kai"
sleep 0.5
shot name-entry
key Return
wait_popup 0
key Return                      # the focus still on Play
wait_for "$LOG" "screen 18" 30  # level 1's story
sleep 2
key Right                       # its skip button, at the right
key Return
wait_for "$LOG" "screen 12" 30
wait_popup 102                  # the level's help
shot help-keys
key Escape
wait_popup 777                  # the difficulty choice
key Escape
wait_popup 0
sleep 3                         # the level's opening
shot level-before
for k in Left Left space Right Right Right space Up space; do key $k; sleep 0.6; done
shot level-keys
grep -q "^popup 298" "$LOG" && fail "the pause menu opened by itself"
key Escape
wait_popup 298                  # the pause menu, the focus on its first button (Help)
key Right                       # the main menu, on the same row
shot pause-focus
key Return
for _ in $(seq 100); do [ "$(screens_seen 0)" -ge 2 ] && break; sleep 0.2; done
[ "$(screens_seen 0)" -ge 2 ] || fail "not back on the menu: $(grep '^screen' "$LOG" | tr '\n' ' ')"
# The level was left unfinished in the named player's file.
[ -s "$USERDIR/players1.ppp" ] || fail "no player was saved"
check_folder "after the keyboard's round"
echo "PASS"
