#!/bin/sh
# The real program in a real X window: full screen on the desktop and in a window, 50 frames
# a second, the screens fading from the intro to the menu, one running copy only, a clean
# quit, and clear failures without a display.
. "$(dirname "$0")/xvfb.inc"
start_xvfb 1280x1024

# First start: full screen over the whole desktop, a fresh user folder.
start_game "$WORK/run1.log"
wait_for "$WORK/run1.log" "first frame" 10
sleep 0.5
[ "$(window_size)" = "1280x1024" ] || fail "full screen window is $(window_size)"
[ -f "$USERDIR/settings.txt" ] || fail "no settings file after the first start"

# A second copy ends at once with status 0 and leaves the first running.
start=$(date +%s%N)
"$GAME" > "$WORK/second.log" 2>&1
rc=$?
took=$(( ($(date +%s%N) - start) / 1000000 ))
[ $rc -eq 0 ] || fail "second copy exited with $rc"
[ $took -lt 2000 ] || fail "second copy took $took ms to leave"
kill -0 "$GAME_PID" || fail "the first copy stopped"

# Intro, then the loading screen, then the menu, whose frames keep coming and are paced: never
# faster than 50 a second. (How fast a busy machine keeps up is measured by `make bench`.)
wait_for "$WORK/run1.log" "screen -1" 20
wait_for "$WORK/run1.log" "screen 0" 40
sleep 4
rates=$(sed -n '/^screen 0/,$p' "$WORK/run1.log" | grep '^fps ' | tail -n +2 | awk '{print $2}')
[ -n "$rates" ] || fail "no frame rate was logged on the menu"
for r in $rates; do
  [ "$r" -ge 1 ] && [ "$r" -le 52 ] || fail "frame rate $r on the menu (all: $(echo $rates))"
done
shot fullscreen

stop_game

# Window mode opens 800 x 600; without an audio device the game runs silently.
write_settings 0 1 280 280 -1 1 -1
SDL_AUDIODRIVER=nosuchdevice start_game "$WORK/run2.log"
wait_for "$WORK/run2.log" "first frame" 10
sleep 0.5
[ "$(window_size)" = "800x600" ] || fail "window is $(window_size)"
grep -q "^No audio device" "$WORK/run2.log" || fail "no word about the missing audio device"
wait_for "$WORK/run2.log" "screen 0" 40

# The window's close box opens the quit popup, which saves the settings; its confirm button
# (110 px right of and 200 px below the centre of the 1024 x 768 screen, shown at 800 x 600)
# quits through a fade.
rm -f "$USERDIR/settings.txt"
WID=$(xdotool search --name '^Tolvanor$' | head -1)
"$BUILD/tests/e2e_close_window" "$WID" || fail "the close request could not be sent"
sleep 1
kill -0 "$GAME_PID" || fail "the close request ended the game without asking"
[ -f "$USERDIR/settings.txt" ] || fail "settings not saved when the quit popup opened"
shot quit-popup
xdotool mousemove --window "$WID" $(( (512 + 110) * 800 / 1024 )) $(( (384 + 200) * 600 / 768 ))
sleep 0.3
xdotool click 1
for _ in $(seq 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not quit"
wait "$GAME_PID"; rc=$?
[ $rc -eq 0 ] || fail "quit with status $rc"

# No display at all: a clear message on standard error and status 1.
DISPLAY= "$GAME" > "$WORK/nodisplay.out" 2> "$WORK/nodisplay.err"
rc=$?
[ $rc -eq 1 ] || fail "without a display the status was $rc"
grep -q "no display" "$WORK/nodisplay.err" || fail "no message on standard error: $(cat "$WORK/nodisplay.err")"
echo "PASS"
