// audio.h -- the sound catalogue, sound effects and the music player.
#pragma once

#include <string>

#include "platform/platform.h"

extern int music_level;    // the music volume applied now; follows music_volume in steps
extern int music_channel;  // the channel of the current track

void initsound();
void update_music();       // once per frame
