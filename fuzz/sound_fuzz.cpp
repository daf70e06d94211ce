// sound_fuzz.cpp -- a sound of the data folder (Ogg Vorbis or WAV, damaged or hostile) as the
// game loads it: as an effect, decoded whole and played, and as a track opened for streaming.
// The real audio backend runs on SDL's silent driver.
#include <cstdlib>

#include "fuzz.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  enter_fuzz_folder();
  wait_for_decoders();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  write_input("data/sound/effect.ogg", data, size);
  Sound* effect = load_sound("data\\sound\\effect.ogg", 0);
  int ch = play_sound(effect, 0);
  stop_channel(ch);
  free_sound(effect);
  Sound* track = load_sound("data/sound/effect.ogg", SOUND_LOOP);
  ch = play_sound(track, 0);
  stop_channel(ch);
  free_sound(track);
  return 0;
}
