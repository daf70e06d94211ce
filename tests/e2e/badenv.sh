#!/bin/sh
# A bad environment: no HOME nor XDG_DATA_HOME, a read-only user folder, a user folder that
# is a file, a full disk, missing and damaged data files, no display, no audio device. In
# each the real program says what is wrong in a clear line and loses nothing a player saved.
# The read-only folder and the full disk need a private mount (unshare, as root or in a user
# namespace); without one those two cases say so and are left out.
. "$(dirname "$0")/xvfb.inc"
start_xvfb 1366x768
CX=683 CY=384
QUIT_Y=$((CY + 320))

# A copy of the program's folder: the program, links to the data and the icon. A game
# without a user folder writes into its own folder, which is then this one.
GAMEDIR="$WORK/game"
mkdir -p "$GAMEDIR"
ln "$GAME" "$GAMEDIR/tolvanor" 2>/dev/null || cp "$GAME" "$GAMEDIR/tolvanor"
cp -rs "$BUILD/data" "$GAMEDIR/data"
ln -s "$BUILD/icon32.ico" "$GAMEDIR/icon32.ico"
GAME="$GAMEDIR/tolvanor"

fingerprint() { (cd "$1" 2>/dev/null && find . -type f | sort | xargs -r sha1sum); }
said() { grep -q "$2" "$1" || fail "$3: the log does not say '$2': $(tail -5 "$1")"; }
report() { echo "badenv | $1 | $2"; }

# run_to LOG N COMMAND...: the game started by COMMAND, through the splash pages to screen N:
# the loading screen (-1), where the start has made or read the player's files, or the menu (0).
run_to() {
  log=$1 screen=$2; shift 2
  "$@" > "$log" 2>&1 &
  GAME_PID=$!
  PIDS="$PIDS $GAME_PID"
  if [ "$screen" = 0 ]; then skip_to_menu "$log"; else skip_to "$log" "$screen"; fi
}
# quit_popup_and_back LOG [SHOT]: opens the quit popup (which saves the settings) with the
# menu's quit button, looks, closes it with Esc.
quit_popup_and_back() {
  click_for_popup "$1" $CX $QUIT_Y 99
  sleep 0.5
  [ -n "$2" ] && shot "$2"
  xdotool key Escape; sleep 0.5
}

# ---- a normal first start makes the files the other cases start from
run_to "$WORK/first.log" -1 "$GAME"
stop_game
[ "$(ls "$USERDIR" | wc -l)" = 17 ] || fail "a first start wrote $(ls "$USERDIR" | wc -l) files"
SAVED=$(fingerprint "$USERDIR")

# ---- no HOME and no XDG_DATA_HOME: the folder for saved games is made beside the game
LOG="$WORK/nohome.log"
run_to "$LOG" -1 env -u HOME -u XDG_DATA_HOME "$GAME"
stop_game
said "$LOG" "No HOME or XDG_DATA_HOME" "no home"
[ "$(ls "$GAMEDIR/Fennwright/Tolvanor-v-0-0-14" | wc -l)" = 17 ] || fail "no home: no saves beside the game"
report "no HOME, no XDG_DATA_HOME" "$(grep -m1 'No HOME' "$LOG")"
rm -rf "$GAMEDIR/Fennwright"

# ---- the user folder is a file: saved games go to data/saves beside the game
mv "$XDG_DATA_HOME/Fennwright" "$WORK/kept"
mkdir -p "$XDG_DATA_HOME/Fennwright" && echo "in the way" > "$USERDIR"
LOG="$WORK/isfile.log"
run_to "$LOG" -1 "$GAME"
stop_game
said "$LOG" "data/saves/" "folder is a file"
[ "$(cat "$USERDIR")" = "in the way" ] || fail "the file in the folder's place was changed"
[ "$(ls "$GAMEDIR/data/saves" | wc -l)" = 17 ] || fail "folder is a file: no data/saves"
report "user folder is a file" "saves go to $(sed -n '/saves/p' "$LOG" | head -1); the file is untouched"
rm -rf "$XDG_DATA_HOME/Fennwright" "$GAMEDIR/data/saves"
mv "$WORK/kept" "$XDG_DATA_HOME/Fennwright"

# ---- a private mount for the read-only folder and the full disk
if unshare -m true 2>/dev/null; then PRIVATE="unshare -m"
elif unshare -rm true 2>/dev/null; then PRIVATE="unshare -rm"
else PRIVATE=""; fi

# in_private_mount NAME SETUP: the game in a mount namespace prepared by SETUP (sh code);
# its pid goes to $WORK/NAME.pid, the folder's state after it ends to $WORK/NAME.after.
in_private_mount() {
  $PRIVATE sh -c "$2
    \"$GAME\" & echo \$! > \"$WORK/$1.pid\"; wait
    cd \"$USERDIR\" && find . -type f | sort | xargs -r sha1sum > \"$WORK/$1.after\"" \
    > "$WORK/$1.log" 2>&1 &
  SHELL_PID=$!
  PIDS="$PIDS $SHELL_PID"
  for _ in $(seq 200); do
    grep -q '^screen 0' "$WORK/$1.log" && break
    xdotool key Escape 2>/dev/null; sleep 0.1
  done
  grep -q '^screen 0' "$WORK/$1.log" || fail "$1: no menu: $(tail -5 "$WORK/$1.log")"
  sleep 1.2
  GAME_PID=$(cat "$WORK/$1.pid")
}
end_private() {
  kill -9 "$GAME_PID"; wait "$SHELL_PID" 2>/dev/null
  [ "$(cat "$WORK/$1.after")" = "$SAVED" ] || fail "$1: the saved files changed"
}

if [ -n "$PRIVATE" ]; then
  # ---- a read-only user folder: the saves fail, the player is told once, nothing is lost
  in_private_mount readonly "mount --bind \"$USERDIR\" \"$USERDIR\" &&
    mount -o remount,bind,ro \"$USERDIR\" || exit 1"
  quit_popup_and_back "$WORK/readonly.log" readonly-notice
  quit_popup_and_back "$WORK/readonly.log"
  end_private readonly
  said "$WORK/readonly.log" "error Save .*Read-only file system" "read-only"
  [ "$(grep -c '^error Save' "$WORK/readonly.log")" = 1 ] || fail "read-only: told more than once"
  report "read-only user folder" "$(grep -m1 '^error Save' "$WORK/readonly.log"); sign on screen; files unchanged"

  # ---- a full disk: the user folder on a small file system filled to its last byte
  mkdir -p "$WORK/kept-files" && cp "$USERDIR"/* "$WORK/kept-files"/
  FENN="$XDG_DATA_HOME/Fennwright"
  in_private_mount fulldisk "mount -t tmpfs -o size=512k tmpfs \"$FENN\" &&
    mkdir \"$USERDIR\" && cp \"$WORK/kept-files\"/* \"$USERDIR\"/ || exit 1
    dd if=/dev/zero of=\"$FENN/filler\" bs=1k 2>/dev/null"
  quit_popup_and_back "$WORK/fulldisk.log" fulldisk-notice
  end_private fulldisk
  said "$WORK/fulldisk.log" "error Save .*No space left on device" "full disk"
  [ "$(grep -c '^error Save' "$WORK/fulldisk.log")" = 1 ] || fail "full disk: told more than once"
  report "full disk" "$(grep -m1 '^error Save' "$WORK/fulldisk.log"); sign on screen; files unchanged"
else
  report "read-only user folder" "left out: no private mount (unshare) here"
  report "full disk" "left out: no private mount (unshare) here"
fi

# ---- a missing picture, a damaged picture, a damaged level file and catalogue
rm "$GAMEDIR/data/ui/popup.png"
for f in ui/cursor.png levelz/lvla1.lvl texts/gametexts.txt; do
  rm "$GAMEDIR/data/$f"
  head -c 700 "$BUILD/data/$f" > "$GAMEDIR/data/$f"
done
LOG="$WORK/baddata.log"
run_to "$LOG" 0 "$GAME"
quit_popup_and_back "$LOG"
stop_game
said "$LOG" 'error LoadIm data\\ui\\popup.png' "missing data"
[ "$(fingerprint "$USERDIR")" = "$SAVED" ] || fail "missing data: the saved files changed"
report "missing and damaged data files" "$(grep '^error' "$LOG" | sort -u | tr '\n' ';')"

# ---- no display: a clear line, an error status, no file touched
LOG="$WORK/nodisplay.log"
env -u DISPLAY -u WAYLAND_DISPLAY "$GAME" > "$LOG" 2>&1
status=$?
[ $status -ne 0 ] || fail "no display: the game ended with status 0"
said "$LOG" "cannot open its window" "no display"
[ "$(fingerprint "$USERDIR")" = "$SAVED" ] || fail "no display: the saved files changed"
report "no display" "status $status: $(grep -m1 'cannot open' "$LOG")"

# ---- no audio device: the game runs silently
LOG="$WORK/noaudio.log"
run_to "$LOG" -1 env SDL_AUDIODRIVER=nosuchdevice "$GAME"
stop_game
said "$LOG" "No audio device" "no audio"
report "no audio device" "$(grep -m1 'No audio device' "$LOG")"
echo "badenv: every case passed"
