// audio.h -- the sound catalogue, sound effects and the music player.
//
// Effects are known by a fixed catalogue number; callers name them by their file, e.g.
// play_sfx(SFX_CLICK, center_x) for "click.ogg". One looping music track plays at a time;
// its level follows the music volume setting in steps and fades with the picture.
#pragma once

#include <string>

#include "platform/platform.h"

// ---------------------------------------------------------------- [SECTION] Catalogue
// Every effect in data/sound/, by catalogue number; 0, 30 and 41 are empty slots.
enum {
  SFX_SELECTPU = 1, SFX_STONECRACK = 2, SFX_MARK1 = 3, SFX_MARK2 = 4, SFX_TURNUP = 5,
  SFX_TURNDOWN = 6, SFX_BELL1 = 7, SFX_SHOOTKARO = 8, SFX_HINT = 9, SFX_FAILURE = 10,
  SFX_GAMEBUTT1 = 11, SFX_MO = 12, SFX_CLICK = 13, SFX_BOMB = 14, SFX_LIANE = 15,
  SFX_PUCOLLECT = 16, SFX_COLORER = 17, SFX_FLASH = 18, SFX_MATCH = 19, SFX_PUREADY = 20,
  SFX_MAPSTAR = 21, SFX_PUCOLLECT2 = 22, SFX_CONTACT = 23, SFX_ALARM = 24, SFX_EXPLOSION = 25,
  SFX_LOGOAPPEAR = 26, SFX_LOSE = 27,
  SFX_BELL1_ALT = 28,  // "bell1.ogg" again, in a slot of its own
  SFX_PUHIT = 29, SFX_BUILDCRYSTAL = 31, SFX_LEVELSELECTION = 32, SFX_BUILDSUPERSTONE = 33,
  SFX_PUSTART = 34, SFX_STONE2 = 35, SFX_BUTT = 36, SFX_KAROCRASH = 37, SFX_LETTERCONTACT = 38,
  SFX_LIGHTNING2 = 39, SFX_MOSS2 = 40, SFX_SCRATCH = 42, SFX_LOGOGEM = 43,
  SFX_STARTIMEOUT = 44, SFX_BALLBURN = 45, SFX_TEMPLEDOOR = 46, SFX_ARTIFACTUNLOCK = 47,
  SFX_BALL1 = 48, SFX_BALL2 = 49, SFX_SELECT = 50, SFX_MATCH3 = 51, SFX_MATCH4 = 52,
  SFX_MATCH5 = 53, SFX_MATCH6 = 54, SFX_MATCH7 = 55, SFX_MATCH8 = 56,
  SFX_SUPERSTONEEXPLOSION = 57, SFX_LIGHTNING = 58, SFX_WINSTAR1 = 59, SFX_WINSTAR2 = 60,
  SFX_WINSTAR3 = 61, SFX_WINSTAR4 = 62, SFX_WINSTAR5 = 63, SFX_WINSTRIKE = 64,
  SFX_TEMPLEDOORFINISHED = 65, SFX_BALLEAT = 66, SFX_BALLAPPEAR = 67, SFX_MAPLIANE = 68,
  SFX_GRANITE1 = 69, SFX_GRANITE2 = 70,
  SFX_COUNT = 70
};

// The file of each catalogue number under "data\sound\"; null for the empty slots.
extern const char* const sfx_files[SFX_COUNT + 1];

// ---------------------------------------------------------------- [SECTION] State

constexpr float VOLUME_UNIT = 0.0028571f;  // channel volume per volume step (350 = full)
constexpr float PAN_PER_PIXEL = 0.0017f * 0.5f;  // stereo pan per pixel from the centre
enum {
  VOLUME_STEP = 5,       // music_level moves by this per frame
  VOLUME_SILENT = 10,    // effect settings up to this, music settings below it, are silent
};

extern Sound* sfx[SFX_COUNT + 1];        // loaded effects; null where a file is missing
extern int sfx_played[SFX_COUNT + 1];    // 1 when that effect was started this frame
extern int sound_ok;                     // 1 when the probe "click.ogg" loaded at start-up
extern std::string music_name;           // the track asked for last
extern Sound* music_sound;               // the looping track, null when none or missing
extern int music_channel;                // the channel of the current track
extern int music_level;                  // the music volume applied now, 0..350

// ---------------------------------------------------------------- [SECTION] sound.cpp

// "data\sound\" + name through load_sound; null (and a silent log entry) when missing.
Sound* load_sfx(const std::string& name, int flags);
void initsound();                        // once at start-up: probe, then the whole catalogue
// Starts an effect at screen x (panned from center_x); the channel, or 0 when held back:
// paused, empty slot, sfx_volume up to 10, or already started this frame.
int play_sfx(int index, int x);
void play_music(const std::string& name);  // "data" + name, looping, cued at music_level
void stop_music();
void update_music();                     // once per frame, from doall

// Pure rules, for the player above and for tests.
int step_music_level(int level, int volume);          // one frame of following the setting
bool music_follows_fade(int screen, int target, int prev);  // false: the title runs on unfaded
float music_channel_volume(int level, int volume, int fade, bool follows_fade);
float sfx_pan(int x, int cx);
