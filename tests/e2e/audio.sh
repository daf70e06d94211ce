#!/bin/sh
# The real program makes sound: SDL's disk audio driver writes the mixed output to a file,
# which carries the title music once the loading screen has started it.
. "$(dirname "$0")/xvfb.inc"
start_xvfb 1024x768

# peak FILE OFFSET: the largest absolute 16-bit sample from byte OFFSET on.
peak() {
  od -An -v -t d2 -j "$2" "$1" | awk '{ for (i = 1; i <= NF; i++) { v = $i < 0 ? -$i : $i; if (v > m) m = v } } END { print m + 0 }'
}

write_settings 0 1 280 280 -1 1 -1
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw"
start_game "$WORK/run.log"
wait_for "$WORK/run.log" "first frame" 10
grep -q "^No audio device" "$WORK/run.log" && fail "the disk audio device did not open"
[ -f "$WORK/audio.raw" ] || fail "no audio output file"

skip_to "$WORK/run.log" -1
start=$(stat -c %s "$WORK/audio.raw")
sleep 3
end=$(stat -c %s "$WORK/audio.raw")
[ "$end" -gt $((start + 44100 * 4)) ] || fail "the audio output stopped growing ($start -> $end bytes)"
level=$(peak "$WORK/audio.raw" "$start")
[ "$level" -gt 1000 ] || fail "the title music is silent (peak $level of 32767)"
[ "$level" -lt 32767 ] || fail "the output clips"
echo "title music peak $level of 32767"
stop_game
echo "PASS"
