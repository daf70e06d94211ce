#!/bin/sh
# Stop signals in a real window: SIGTERM on the menu and during a level, SIGINT and SIGHUP
# too, end the game within a second with status 0, the player and the settings written
# (a level in play is kept for later: tests/desktop_test.cpp checks that part headless).
# Before that, a second copy started while the first plays, with the first's runtime folder
# and with one of its own, says that the game runs and ends without touching the saves.
. "$(dirname "$0")/xvfb.inc"
start_xvfb 1366x768
CX=683 CY=384
SIGN_Y=$((CY + 22))  # the welcome sign's button, which asks for a name

stamp() { stat -c %.9Y "$1" 2>/dev/null || echo none; }  # the time of the last write

# stop_with SIGNAL: the game must end within a second with status 0.
stop_with() {
  before_settings=$(stamp "$USERDIR/settings.txt")
  before_player=$(stamp "$USERDIR/players1.ppp")
  start=$(date +%s%N)
  kill -"$1" "$GAME_PID"
  for _ in $(seq 20); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.05; done
  took=$(( ($(date +%s%N) - start) / 1000000 ))
  kill -0 "$GAME_PID" 2>/dev/null && fail "SIG$1: the game still runs after $took ms"
  wait "$GAME_PID"; rc=$?
  [ $rc -eq 0 ] || fail "SIG$1: status $rc"
  [ $took -le 1000 ] || fail "SIG$1: the game took $took ms to end"
  grep -q "^Signal " "$LOG" || fail "SIG$1: no log line"
  [ "$(stamp "$USERDIR/settings.txt")" != "$before_settings" ] || fail "SIG$1: settings not saved"
  if [ "$2" = player ]; then
    [ "$(stamp "$USERDIR/players1.ppp")" != "$before_player" ] || fail "SIG$1: player not saved"
  fi
  echo "SIG$1 ended the game in $took ms"
}

# fingerprint: every file of the user folder (the lock too) with its size, time and inode.
fingerprint() { (cd "$USERDIR" && find . -type f | sort | xargs -r stat -c '%n %s %.9Y %i'); }

# second_copy RUNTIME_FOLDER: a copy started while the first plays ends at once with status
# 0 and says why; the first copy plays on and no file of the user folder changed.
second_copy() {
  before=$(fingerprint)
  mkdir -p "$1" && chmod 700 "$1"
  XDG_RUNTIME_DIR="$1" timeout 10 "$GAME" > "$WORK/second.log" 2>&1
  rc=$?
  [ $rc -eq 0 ] || fail "second copy ($1): status $rc: $(tail -3 "$WORK/second.log")"
  grep -q "^Tolvanor is already running" "$WORK/second.log" ||
    fail "second copy ($1) did not say so: $(tail -3 "$WORK/second.log")"
  [ "$(fingerprint)" = "$before" ] || fail "second copy ($1) changed the user folder"
  kill -0 "$GAME_PID" 2>/dev/null || fail "the first copy ended with the second"
  echo "a second copy with runtime folder $1 said the game runs and ended"
}

# First start, on the menu: a player is named; two more copies are refused; then SIGTERM.
LOG="$WORK/run1.log"
start_game "$LOG"
skip_to_menu "$LOG"
click_for_popup "$LOG" $CX $SIGN_Y 105
xdotool type --delay 150 "Ada"
sleep 0.5
xdotool key Return
for _ in $(seq 50); do [ "$(setting 5)" = "1" ] && break; sleep 0.1; done
[ "$(setting 5)" = "1" ] || fail "no player was named"
second_copy "$XDG_RUNTIME_DIR"
second_copy "$WORK/another-login"
stop_with TERM player

# During a level, with the player: SIGTERM, then SIGINT, then SIGHUP.
for sig in TERM INT HUP; do
  LOG="$WORK/level-$sig.log"
  start_game "$LOG" --level 2
  wait_for "$LOG" "screen 12" 30
  sleep 2
  stop_with $sig player
done
echo "PASS"
