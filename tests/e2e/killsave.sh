#!/bin/sh
# Kill during save: the real program is killed with SIGKILL at random moments while it
# writes its files: during a first start (seventeen new files), while the quit popup opens
# (the settings) and when quitting is confirmed (the profile). After every kill each file
# of the user folder must be whole: during a first start absent or the complete fresh file,
# later a complete file of its format; the next start clears what a killed save left.
# KILLS sets the number of kills (default 8, half of them in first starts: the run of
# `make test`); KILLS=300 for a long run.
. "$(dirname "$0")/xvfb.inc"
start_xvfb 1366x768
KILLS=${KILLS:-8}
CX=683 CY=384
QUIT_Y=$((CY + 320)) CONFIRM_X=$((CX + 110)) CONFIRM_Y=$((CY + 200))
REF="$WORK/reference"
LOG="$WORK/game.log"

pause_ms() { sleep "$(awk "BEGIN { print $1 / 1000 }")"; }

# Starts the game and skips the splash pages to the menu; no file may still be a leftover.
start_to_menu() {
  : > "$LOG"
  start_game "$LOG"
  skip_to_menu "$LOG"
  ls "$USERDIR" | grep -q '\.tmp$' && fail "the start left $(ls "$USERDIR" | grep '\.tmp$')"
  return 0
}

killed() {
  stop_game
  kills=$((kills + 1))
}

# The complete files of a first start, all written before the loading screen.
: > "$LOG"
start_game "$LOG"
skip_to "$LOG" -1
stop_game
mkdir -p "$REF" && cp "$USERDIR"/* "$REF"/
[ "$(ls "$REF" | wc -l)" = 17 ] || fail "a first start wrote $(ls "$REF" | wc -l) files"

kills=0 torn_first=0
# First starts killed within their first 600 ms, where the files are written.
while [ $kills -lt $((KILLS / 2)) ]; do
  rm -rf "$XDG_DATA_HOME/Fennwright"
  : > "$LOG"; start_game "$LOG"
  pause_ms "$(random_below 600)"
  killed
  tmp=$(ls "$USERDIR" 2>/dev/null | grep -c '\.tmp$')
  [ "$tmp" -gt 0 ] && torn_first=$((torn_first + 1))
  check_folder "first start, kill $kills" fresh
done

# A player with a name, on the menu: the quit popup saves the settings as it opens, and the
# profile as quitting is confirmed.
rm -rf "$XDG_DATA_HOME/Fennwright"
mkdir -p "$USERDIR" && cp "$REF"/* "$USERDIR"/
name_player "$REF/players1.ppp"
write_settings 1 1 280 280 1 1 -1
saves=0
while [ $kills -lt "$KILLS" ]; do
  start_to_menu
  check_folder "start after kill $kills"
  xdotool mousemove $CX $QUIT_Y; sleep 0.2
  if [ "$(random_below 2)" = 0 ]; then
    xdotool click 1
  else
    xdotool click 1; wait_for "$LOG" "popup 99" 10
    xdotool mousemove $CONFIRM_X $CONFIRM_Y; sleep 0.2; xdotool click 1
  fi
  pause_ms "$(random_below 60)"
  killed
  check_folder "kill $kills"
  saves=$((saves + 1))
done
start_to_menu
check_folder "the last start"
echo "killsave: $kills kills: $((kills - saves)) in first starts ($torn_first of them left a" \
  "temporary file) and $saves while saving on the menu; every file whole"
