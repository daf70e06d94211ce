#!/bin/sh
# The languages in the real program: a first start under a German locale speaks German and
# keeps it; the options' arrow switches to French at once and keeps that; a story scene then
# speaks French, and --lang speaks German for one run without changing what is kept.
# Screenshots of the menu, the options popup and a story line in both languages are kept in
# e2e-shots/ to be looked at.
. "$(dirname "$0")/xvfb.inc"
start_xvfb 1366x768
unset LC_ALL LC_MESSAGES LANGUAGE
export LANG=de_DE.UTF-8

CX=683 CY=384
PLAY_Y=$((CY + 80))              # the menu's play button
OPTIONS_Y=$((CY + 240))          # the menu's options button
NEXT_X=$((CX + 130)) LANG_Y=$((CY + 185))  # the options' arrow to the next language
OK_Y=$((CY + 240))               # the options' OK

click() { xdotool mousemove "$1" "$2"; sleep 0.3; xdotool click 1; sleep 0.5; }
# First start: the locale's language, kept in the settings' eighth line.
LOG="$WORK/run1.log"
start_game "$LOG"
skip_to_menu "$LOG"
[ "$(setting 8)" = "de" ] || fail "a first start under de_DE kept '$(setting 8)'"
shot menu-de
click_for_popup "$LOG" $CX $OPTIONS_Y 100
shot options-de
click $NEXT_X $LANG_Y          # Deutsch -> Français, at once
sleep 0.5
shot options-fr
click $CX $OK_Y
wait_popup 0
[ "$(setting 8)" = "fr" ] || fail "the options' choice was kept as '$(setting 8)'"
shot menu-fr
kill -TERM "$GAME_PID"; wait "$GAME_PID" 2>/dev/null

# The choice outlives the locale's: a second start speaks French. A player named at the
# play button, then level 1's first story scene.
LOG="$WORK/run2.log"
start_game "$LOG"
skip_to_menu "$LOG"
[ "$(setting 8)" = "fr" ] || fail "the second start kept '$(setting 8)'"
click_for_popup "$LOG" $CX $PLAY_Y 105
xdotool type --delay 200 "Zoe"
sleep 0.5
xdotool key Return
wait_popup 0
click $CX $PLAY_Y
wait_for "$LOG" "screen 18" 30
sleep 9
shot story-fr
kill -TERM "$GAME_PID"; wait "$GAME_PID" 2>/dev/null

# --lang speaks German for this run only.
LOG="$WORK/run3.log"
start_game "$LOG" --lang de --level 1
wait_for "$LOG" "screen 12" 60
sleep 3
shot level-de
kill -TERM "$GAME_PID"; wait "$GAME_PID" 2>/dev/null
[ "$(setting 8)" = "fr" ] || fail "--lang de changed the kept language to '$(setting 8)'"
check_folder "after three runs"
echo "PASS"
