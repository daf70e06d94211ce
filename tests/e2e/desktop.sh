#!/bin/sh
# The window on a desktop: resized to 1000 x 700 and to 1920 x 1080 it keeps the picture
# centred at one scale (black bars where it does not reach) and a click on a menu button
# still hits it; Alt+Enter and F11
# switch between window and full screen and the settings file follows; F12 saves the frame
# as a PNG of the game's screen size in the pictures folder.
. "$(dirname "$0")/xvfb.inc"
start_xvfb 1920x1200
mkdir -p "$HOME/Pictures"
LOG="$WORK/run.log"
SHOT="$WORK/shot.png"

wait_size() {
  for _ in $(seq 30); do [ "$(window_size)" = "$1" ] && return 0; sleep 0.1; done
  fail "the window is $(window_size), not $1"
}
# new_shot: F12, then the path of the screenshot it saved in SHOT_PATH.
new_shot() {
  xdotool key F12
  for _ in $(seq 30); do
    [ "$(grep -c '^Screenshot saved' "$LOG")" -gt "$shots" ] && break
    sleep 0.1
  done
  shots=$(grep -c '^Screenshot saved' "$LOG")
  SHOT_PATH=$(grep "^Screenshot saved: " "$LOG" | tail -1 | cut -d' ' -f3-)
}

# letterbox W H: the picture's scale (per mille), left and top edge in a W x H window
# showing the 1024 x 768 screen, as the game computes them.
letterbox() {
  K=$(( $1 * 1000 / 1024 ))
  [ $(( $2 * 1000 / 768 )) -lt $K ] && K=$(( $2 * 1000 / 768 ))
  X0=$(( ($1 - 1024 * K / 1000) / 2 ))
  Y0=$(( ($2 - 768 * K / 1000) / 2 ))
}

# span FILE X Y W H: the left edge and the width of what is not black in that part of FILE.
span() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -fuzz 20% -trim -format "%[fx:page.x] %w" info:
}

# resized_click W H LX LY POPUP: at W x H the window shows the game's screen letterboxed at
# one scale and centred: the logo's band (logical rows 20..280) lies where the game's own
# screenshot, scaled and moved, puts it; a click at logical (LX, LY) opens POPUP, Esc
# closes it.
resized_click() {
  xdotool windowmove "$WID" 0 0 windowsize "$WID" "$1" "$2"
  wait_size "$1x$2"
  sleep 1
  letterbox "$1" "$2"
  import -window "$WID" -quality 10 "$SHOT"
  cp "$SHOT" "$SHOTS/desktop-$1x$2.png"
  [ "$(identify -format '%wx%h' "$SHOT")" = "$1x$2" ] || fail "the window's picture is not $1x$2"
  new_shot
  set -- "$@" $(span "$SHOT_PATH" 0 20 1024 260)
  want_x=$(( X0 + $6 * K / 1000 )) want_w=$(( $7 * K / 1000 ))
  set -- "$@" $(span "$SHOT" 0 $(( Y0 + 20 * K / 1000 )) "$1" $(( 260 * K / 1000 )))
  # The scaling's blur widens edges a little; a stretched picture would be 30 px off.
  [ $(( $8 - want_x )) -le 6 ] && [ $(( want_x - $8 )) -le 6 ] &&
    [ $(( $9 - want_w )) -le 10 ] && [ $(( want_w - $9 )) -le 10 ] ||
    fail "$1x$2: the logo spans $9 px from x $8, not $want_w px from $want_x"
  xdotool mousemove --window "$WID" $(( X0 + $3 * K / 1000 )) $(( Y0 + $4 * K / 1000 ))
  sleep 0.4
  xdotool click 1
  wait_popup "$5"
  xdotool keydown Escape; sleep 0.1; xdotool keyup Escape  # held for a frame or more
  wait_popup 0
}

shots=0
write_settings 0 1 280 280 -1 1 -1
start_game "$LOG"
skip_to_menu "$LOG"
WID=$(xdotool search --name '^Tolvanor$' | head -1)
[ -n "$WID" ] || fail "no game window"

# The options button lies 240 px below the screen's centre, the ranking button 160 px.
resized_click 1000 700 512 624 100
resized_click 1920 1080 512 544 111

# Alt+Enter to full screen, F11 back to the window; the settings follow each switch.
xdotool key alt+Return
wait_size 1920x1200
for _ in $(seq 20); do [ "$(setting 1)" = "1" ] && break; sleep 0.1; done
[ "$(setting 1)" = "1" ] || fail "full screen is not in the settings"
sleep 1
xdotool click 1  # the pause panel after a switch waits for a click

# F12 in full screen: a new PNG of the game's screen (1366 x 768), which decodes.
new_shot
path=$SHOT_PATH
case "$path" in "$HOME/Pictures/Tolvanor-"*.png) ;; *) fail "F12 saved no screenshot: $path" ;; esac
[ "$(identify -format '%wx%h' "$path")" = "1366x768" ] || fail "the screenshot is not 1366x768"
colours=$(convert "$path" -format "%k" info:) || fail "the screenshot does not decode"
[ "$colours" -gt 1000 ] || fail "the screenshot has $colours colours only"
cp "$path" "$SHOTS/desktop-f12.png"
sleep 1.1
xdotool key F12
for _ in $(seq 20); do [ "$(ls "$HOME/Pictures" | wc -l)" -ge 4 ] && break; sleep 0.1; done
[ "$(ls "$HOME/Pictures" | wc -l)" = 4 ] || fail "a second F12 did not make a second file"

xdotool key F11
wait_size 800x600
for _ in $(seq 20); do [ "$(setting 1)" = "0" ] && break; sleep 0.1; done
[ "$(setting 1)" = "0" ] || fail "the window is not in the settings"
echo "PASS"
