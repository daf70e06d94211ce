#!/bin/sh
# Kill during save: the real program is killed with SIGKILL at random moments while it
# writes its files: during a first start (seventeen new files), while the quit popup opens
# (the settings) and when quitting is confirmed (the profile). After every kill each file
# of the user folder must be whole: during a first start absent or the complete fresh file,
# later a complete file of its format; the next start clears what a killed save left.
# KILLS sets the number of kills (default 8, half of them in first starts: the run of
# `make test`); KILLS=300 for a long run. Then END_KILLS (default 3) kills while a level's
# end waits for a click, by turns on a board's win panel, during a minigame's reveal and on
# the loss panel: after each the level is won in full or not at all.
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
stop_game

# ---------------------------------------------------------------- the end of a level
END_KILLS=${END_KILLS:-3}
PLAYER="$USERDIR/players1.ppp"
profile_int() { od -An -td4 -j $(($1 * 4)) -N4 "$PLAYER" | tr -d ' '; }

# Player ADA at difficulty 5 (the time bar runs out in about fourteen seconds), current.
fresh_player() {
  rm -rf "$XDG_DATA_HOME/Fennwright"
  mkdir -p "$USERDIR" && cp "$REF"/* "$USERDIR"/
  name_player "$REF/players1.ppp"
  printf '\005' | dd of="$PLAYER" bs=1 count=1 conv=notrunc 2>/dev/null
  write_settings 1 1 280 280 1 1 -1
}

# The popups a level opens as it starts (its help page, the difficulty) closed by their
# buttons, all at the same place; a level without them is left alone.
close_level_popups() {
  for _ in 1 2; do
    popup_shown 777 30 || popup_shown 102 1 || return 0
    xdotool mousemove $CX $((CY + 218)); sleep 0.3; xdotool click 1
    for _ in $(seq 30); do [ "$(popup_now)" = 0 ] && break; sleep 0.1; done
  done
}

# end_kill KIND LEVEL: into the level, its end brought about, then a kill at a random moment
# while the end waits; the profile holds the whole win or none of it, and the whole win once
# the log said the level was won.
end_kill() {
  fresh_player
  : > "$LOG"
  start_game "$LOG" --level "$2" --developer
  wait_for "$LOG" "screen 12" 30
  close_level_popups
  if [ "$1" = loss ]; then
    wait_for "$LOG" "level $2 lost" 30
    pause_ms "$(random_below 3000)"
  else
    xdotool keydown F3; sleep 0.3; xdotool keyup F3
    pause_ms "$(random_below 9000)"
  fi
  killed
  check_folder "$1 kill $kills"
  stars=$(profile_int $((74 + 2 * ($2 - 1)))) artifact=$(profile_int $((22 + $2 / 5)))
  case "$1" in
    loss) [ "$stars" = 0 ] || fail "a lost level has $stars stars" ;;
    reveal)
      if [ "$stars" -gt 0 ]; then won=1; else won=0; fi
      if [ "$artifact" -gt 0 ]; then found=1; else found=0; fi
      [ $won = $found ] || fail "a half-stored minigame win: $stars stars, artifact $artifact" ;;
  esac
  [ "$(profile_int 4)" = 0 ] || fail "$1 kill $kills: level $2 still kept unfinished"
  if grep -q "^level $2 won" "$LOG"; then  # decided before the kill: it must be on disk
    [ "$stars" -gt 0 ] || fail "$1 kill $kills: level $2 was won, its stars are lost"
  fi
}

ends=0
while [ $ends -lt "$END_KILLS" ]; do
  case $((ends % 3)) in
    0) end_kill win 2 ;;
    1) end_kill reveal 5 ;;
    2) end_kill loss 2 ;;
  esac
  ends=$((ends + 1))
done
echo "killsave: $kills kills: $((kills - saves - ends)) in first starts ($torn_first of them" \
  "left a temporary file), $saves while saving on the menu and $ends while a level's end" \
  "waited; every file whole, every win whole or absent"
