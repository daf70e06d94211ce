#!/bin/sh
# The game cut off at awkward moments, in a real window, and what it keeps on disk:
# SIGTERM while the "well done" panel waits for its click (the win must already be stored),
# SIGINT with nobody reading the game's output any more (it must still save and end with
# status 0), and the X server going away under a running level (it must save and end with a
# clear line and status 1).
. "$(dirname "$0")/xvfb.inc"
start_xvfb 1366x768
CX=683 CY=384
PLAYER="$USERDIR/players1.ppp"  # --level names a new player in slot 1 on a fresh folder

# profile_int N: the N-th number of player 1's file (0 difficulty, 4 unfinished level,
# 12 furthest level; the stars of level L at 74 + 2 (L - 1)).
profile_int() { od -An -td4 -j $(($1 * 4)) -N4 "$PLAYER" | tr -d ' '; }
stars_of() { profile_int $((74 + 2 * ($1 - 1))); }
stamp() { stat -c %.9Y "$1" 2>/dev/null || echo none; }

# ended_with STATUS WHAT: the game ends within two seconds with that status.
ended_with() {
  for _ in $(seq 40); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$GAME_PID" 2>/dev/null && fail "$2: the game still runs"
  wait "$GAME_PID"; rc=$?
  [ "$rc" = "$1" ] || fail "$2: status $rc, not $1"
}

# into_level LOG N: level N started from the command line with the developer keys, its
# difficulty chosen, running.
into_level() {
  start_game "$1" --level "$2" --developer
  wait_for "$1" "screen 12" 30
  wait_popup 777
  xdotool mousemove $CX $((CY + 218)); sleep 0.3; xdotool click 1
  for _ in $(seq 50); do [ "$(popup_now)" = 0 ] && break; sleep 0.1; done
}

# 1. The win is stored the moment the board is cleared: SIGTERM while the panel waits.
LOG="$WORK/win.log"
into_level "$LOG" 2
[ "$(stars_of 2)" = 0 ] || fail "level 2 has stars before it was won"
xdotool keydown F3; sleep 0.3; xdotool keyup F3   # the developer key wins the level at once
sleep 3          # the panel is up and waits for a click
kill -TERM "$GAME_PID"
ended_with 0 "SIGTERM during the win panel"
[ "$(stars_of 2)" -ge 1 ] || fail "the win's stars are lost: $(stars_of 2)"
[ "$(profile_int 4)" = 0 ] || fail "level 2 is still kept unfinished"
echo "a win cut off by SIGTERM on its panel: $(stars_of 2) stars kept"

# 2. Ctrl+C with the output's reader gone (as with `tolvanor | tee log`, tee closed first).
mkfifo "$WORK/out"
cat "$WORK/out" > /dev/null &
READER=$!
"$GAME" --level 3 > "$WORK/out" 2>&1 &
GAME_PID=$!
PIDS="$PIDS $GAME_PID $READER"
for _ in $(seq 100); do [ "$(stamp "$USERDIR/settings.txt")" != none ] && break; sleep 0.1; done
sleep 3
kill "$READER"
sleep 2          # the game's once-a-second log lines now go nowhere
before=$(stamp "$PLAYER")
kill -INT "$GAME_PID"
ended_with 0 "SIGINT with no reader of the output"
[ "$(stamp "$PLAYER")" != "$before" ] || fail "SIGINT without a reader: the player was not saved"
echo "SIGINT with the output's reader gone: saved, status 0"

# 3. The X server goes away under a running level.
LOG="$WORK/x.log"
into_level "$LOG" 4
before_player=$(stamp "$PLAYER") before_settings=$(stamp "$USERDIR/settings.txt")
sleep 1
kill -KILL "$XPID"
ended_with 1 "the X server gone"
grep -q "^The display went away" "$LOG" || fail "no line about the display: $(tail -3 "$LOG")"
[ "$(stamp "$PLAYER")" != "$before_player" ] || fail "the display gone: the player was not saved"
[ "$(stamp "$USERDIR/settings.txt")" != "$before_settings" ] ||
  fail "the display gone: the settings were not saved"
check_folder "after the display went away"
echo "the X server killed under a level: player and settings saved, status 1"
echo "PASS"
