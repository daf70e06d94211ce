#!/bin/sh
# The game as a distribution installs it: `cmake --install` into a fresh prefix puts the
# program, its data, the desktop entry, the AppStream metadata, the icons and the manual page
# in their places, and the validators pass them; the installed program, started from another
# folder, answers its command line and reaches the menu.
. "$(dirname "$0")/xvfb.inc"
PREFIX="$WORK/prefix"
APP=com.fennwright.Tolvanor
cmake --install "$BUILD" --prefix "$PREFIX" > "$WORK/install.log" 2>&1 ||
  fail "cmake --install: $(tail -5 "$WORK/install.log")"
GAME="$PREFIX/bin/tolvanor"
[ -x "$GAME" ] || fail "no program in $PREFIX/bin"

# Every generated file is installed: the icons into the icon theme, the rest beside the game.
while read -r rel; do
  case "$rel" in
    icons/*) to="$PREFIX/share/$rel" ;;
    *) to="$PREFIX/share/tolvanor/$rel" ;;
  esac
  cmp -s "$BUILD/$rel" "$to" || fail "$rel is not installed as $to"
done < "$BUILD/data/manifest.txt"
[ -d "$PREFIX/share/tolvanor/data/saves" ] && fail "a saves folder of the build was installed"

desktop-file-validate "$PREFIX/share/applications/$APP.desktop" ||
  fail "desktop-file-validate refuses the desktop entry"
META="$PREFIX/share/metainfo/$APP.metainfo.xml"
appstreamcli validate --no-net "$META" > "$WORK/as.log" 2>&1 ||
  fail "appstreamcli refuses the metadata: $(cat "$WORK/as.log")"
# Both speak every language of the game.
for lang in de fr es it pt_BR nl sv; do
  for key in GenericName Comment Keywords; do
    grep -q "^$key\[$lang\]=..." "$PREFIX/share/applications/$APP.desktop" ||
      fail "the desktop entry has no $key in $lang"
  done
  [ "$(grep -c "xml:lang=\"$lang\"" "$META")" = 17 ] ||
    fail "the metadata has $(grep -c "xml:lang=\"$lang\"" "$META") texts in $lang, not 17"
done
grep -q "^Icon=tolvanor$" "$PREFIX/share/applications/$APP.desktop" ||
  fail "the entry names no icon"
for n in 16 24 32 48 64 128 256; do
  icon="$PREFIX/share/icons/hicolor/${n}x${n}/apps/tolvanor.png"
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${n}x${n}" ] || fail "icon $icon"
done
MAN="$PREFIX/share/man/man6/tolvanor.6"
man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$MAN" 2>&1 >/dev/null)
[ -z "$man_warnings" ] || fail "the manual page: $man_warnings"
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$MAN" 2>/dev/null | grep -q "fullscreen" ||
  fail "the manual page does not read"

# The command line, from another working folder.
cd "$WORK"
"$GAME" --version > "$WORK/version.out" || fail "--version: status $?"
grep -Eq "^tolvanor [0-9]+\.[0-9]+\.[0-9]+$" "$WORK/version.out" ||
  fail "--version: $(cat "$WORK/version.out")"
grep -q "<release version=\"$(cut -d' ' -f2 "$WORK/version.out")\"" "$META" ||
  fail "the metadata's release is not the program's version"
"$GAME" --help > "$WORK/help.out" || fail "--help: status $?"
grep -q "^Usage: tolvanor" "$WORK/help.out" || fail "--help: $(head -2 "$WORK/help.out")"
grep -q -- "--fullscreen" "$WORK/help.out" || fail "--help does not name --fullscreen"
for bad in "--bogus" "--level" "--level 0" "--level x" "-x"; do
  # shellcheck disable=SC2086
  "$GAME" $bad > "$WORK/bad.out" 2> "$WORK/bad.err"
  rc=$?
  [ $rc -eq 2 ] || fail "'tolvanor $bad' ended with $rc"
  grep -q "^tolvanor: " "$WORK/bad.err" ||
    fail "'tolvanor $bad' says nothing clear: $(cat "$WORK/bad.err")"
  [ -s "$WORK/bad.out" ] && fail "'tolvanor $bad' wrote to standard output"
done

# The installed game starts, in the window the command line asks for, and reaches the menu.
start_xvfb 1366x768
start_game "$WORK/run.log" --windowed
wait_for "$WORK/run.log" "first frame" 15
skip_to "$WORK/run.log" 0
grep -q "error Load" "$WORK/run.log" &&
  fail "a file was missing: $(grep 'error Load' "$WORK/run.log" | head -3)"
[ "$(window_size)" = "800x600" ] || fail "--windowed opened $(window_size)"
shot menu
kill -TERM "$GAME_PID"
wait "$GAME_PID"; rc=$?
[ $rc -eq 0 ] || fail "the installed game ended with $rc on SIGTERM"
[ "$(sed -n 1p "$USERDIR/settings.txt" | tr -d '\r')" = "1" ] ||
  fail "--windowed was written into the settings"
echo "PASS"
