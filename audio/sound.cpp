// sound.cpp -- the sound catalogue and the music player.
#include "audio.h"

int music_level = 0, music_channel = 0;

void initsound() { music_channel = alloc_channel(); }

void update_music() {}
