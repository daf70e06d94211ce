#!/bin/sh
# Random input in a real window: the real program under Xvfb gets random moves, clicks,
# drags, keys, typed text (odd characters too), focus taken away and given back, the window
# hidden and shown, resized, full screen switched, and the close box, for SOAK_SECONDS (20 in
# `make test`). Every SEGMENT seconds it is stopped with SIGTERM and started again, by turns
# on the menu (the splash pages skipped; the first time as a new player) and straight in a
# random level. It must never crash or hang (a frame-rate line every second), say nothing
# from a sanitizer, end with status 0, and leave every file of the user folder whole.
# The long run, with the sanitizer build: SOAK_SECONDS=600 tests/e2e/soak.sh build-asan
. "$(dirname "$0")/xvfb.inc"
start_xvfb 1366x768
SOAK_SECONDS=${SOAK_SECONDS:-20}
SEGMENT=${SEGMENT:-60}
[ "$SEGMENT" -gt $((SOAK_SECONDS / 2)) ] && SEGMENT=$((SOAK_SECONDS / 2))
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$(cd "$(dirname "$0")/../.." && pwd)/fuzz/lsan.supp
KEYS="Escape Return space BackSpace Tab Left Right Up Down Home End F1 F11 F12 alt+Return p q a z 1 5"
TEXTS="ada Zoë_1 ÅÆØ  日本 ../a\\b: %s%n"
actions=0 clicks=0 drags=0 keys=0 typed=0 focus=0 hides=0 resizes=0 closes=0
starts=0 quits=0 levels=""

sanitizer_said() { grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: ' "$1"; }
fps_lines() { grep -c '^fps ' "$LOG"; }
window() { xdotool search --name '^Tolvanor$' 2>/dev/null | head -1; }

ROOT=$(xwininfo -root | awk '/Window id:/ { print $4 }')

# pick N WORD...: the word N modulo their count.
pick() { n=$1; shift; shift $(( n % $# )); echo "$1"; }

# One random action, from four random numbers 0..65535.
act() {
  kind=$(( $1 % 100 )) x=$(( $2 % 1366 )) y=$(( $3 % 768 )) r=$4
  case $kind in
    [0-2]?) xdotool mousemove $x $y ;;
    [3-4]?|5[0-4])
      button=1; [ $(( r % 8 )) = 0 ] && button=3
      [ $(( r % 3 )) = 0 ] && x=$(( 483 + $2 % 400 ))  # where most buttons are
      xdotool mousemove $x $y click $button; clicks=$((clicks + 1)) ;;
    5[5-9]|6[0-2])
      xdotool mousemove $x $y mousedown 1 mousemove $(( (x + r) % 1366 )) $y \
        mousemove $(( (x + r / 2) % 1366 )) $(( (y + r) % 768 )) mouseup 1
      drags=$((drags + 1)) ;;
    6[3-9]|7[0-9]) xdotool key "$(pick $r $KEYS)"; keys=$((keys + 1)) ;;
    8[0-5]) xdotool type --delay 30 "$(pick $r $TEXTS)"; typed=$((typed + 1)) ;;
    *)
      w=$(window); [ -n "$w" ] || return 0
      case $kind in
        8[6-9]) xdotool windowfocus "$ROOT"; sleep 0.3; xdotool windowfocus "$w"; focus=$((focus + 1)) ;;
        9[0-1]) xdotool windowunmap "$w"; sleep 0.3; xdotool windowmap "$w"; hides=$((hides + 1)) ;;
        9[2-5]) xdotool windowsize "$w" $(( 320 + $2 % 1047 )) $(( 240 + $3 % 529 )); resizes=$((resizes + 1)) ;;
        9[6-7]) "$BUILD/tests/e2e_close_window" "$w"; closes=$((closes + 1)) ;;
        *) sleep 0.5 ;;
      esac ;;
  esac 2>/dev/null
  actions=$((actions + 1))
}

# A run of the program for SEGMENT seconds of random input (or until a quit it was led to).
segment() {
  LOG="$WORK/run$starts.log"
  start_game "$LOG" "$@"
  starts=$((starts + 1))
  if [ $# = 0 ]; then
    skip_to_menu "$LOG"
    [ -n "$named" ] && xdotool mousemove 683 464 click 1  # Play, for the named player
  fi
  wait_for "$LOG" "fps " 60
  end=$(( $(date +%s) + SEGMENT )) seen=$(fps_lines) still=$(date +%s)
  while [ "$(date +%s)" -lt $end ] && kill -0 "$GAME_PID" 2>/dev/null; do
    set -- $(od -An -tu2 -N80 /dev/urandom)
    while [ $# -ge 4 ]; do act $1 $2 $3 $4; shift 4; done
    now=$(date +%s) frames=$(fps_lines)
    [ "$frames" -gt "$seen" ] && seen=$frames still=$now
    [ $((now - still)) -ge 15 ] && fail "no frame for 15 s (hang?): $(tail -5 "$LOG")"
  done
  if kill -0 "$GAME_PID" 2>/dev/null; then
    kill -TERM "$GAME_PID"
  else
    quits=$((quits + 1))
  fi
  wait "$GAME_PID"; rc=$?
  sanitizer_said "$LOG" && fail "a sanitizer spoke: $(grep -m1 -A20 -E 'ERROR:|runtime error:' "$LOG")"
  [ $rc -eq 0 ] || fail "the game ended with status $rc: $(tail -5 "$LOG")"
  check_folder "after run $starts"
  grep '^fps ' "$LOG" | sed 's/fps //' >> "$WORK/fps"
}

# Runs from the menu and runs straight in a level, by turns. The first is a first start (full
# screen); from the second on the game plays in a window; from the third on player 1 is ADA,
# named in a new player's file kept from the first start, and the runs from the menu begin
# with Play: on to the story and what follows.
begin=$(date +%s) named=""
while [ $starts -lt $((SOAK_SECONDS / SEGMENT)) ]; do
  if [ $starts = 1 ]; then
    new=$(find "$USERDIR" -name 'players*.ppp' -size 29100c | head -1)
    [ -n "$new" ] && cp "$new" "$WORK/new.ppp"
    write_settings 0 1 280 280 -1 1 -1
  elif [ $starts = 2 ] && [ -e "$WORK/new.ppp" ]; then
    name_player "$WORK/new.ppp"
    write_settings 0 1 280 280 1 1 -1
    named=1
  fi
  if [ $((starts % 2)) = 0 ]; then
    segment
  else
    level=$(( $(random_below 105) + 1 ))
    levels="$levels $level"
    segment --level $level
  fi
done
seen() { cat "$WORK"/run*.log | sed -n "s/^$1 \(-\?[0-9]*\)\$/\1/p" | sort -n -u | tr '\n' ' '; }
fps=$(sort -n "$WORK/fps" | awk '{ v[NR] = $1 } END { print "min " v[1] ", median " v[int((NR + 1) / 2)] }')
echo "soak: $(( $(date +%s) - begin )) s, $actions actions ($clicks clicks, $drags drags, $keys keys," \
  "$typed texts, $focus focus switches, $hides hides, $resizes resizes, $closes close requests)," \
  "$starts starts (levels$levels), $quits ended by the player; screens $(seen screen)," \
  "popups $(seen popup);" \
  "frames per second $fps;" \
  "no sanitizer report; every file whole"
