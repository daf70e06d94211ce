// sound.cpp -- the sound catalogue, effects with volume and pan, and the music player.
//
// [SECTION] Catalogue  [SECTION] Effects  [SECTION] Music
#include <cstring>

#include "audio.h"
#include "shell/screens.h"
#include "shell/shell.h"

// ---------------------------------------------------------------- [SECTION] Catalogue

const char* const sfx_files[SFX_COUNT + 1] = {
    nullptr,             "selectPU.ogg",       "stonecrack.ogg",      "mark1.ogg",
    "mark2.ogg",         "turnup.ogg",         "turndown.ogg",        "bell1.ogg",
    "shootkaro.ogg",     "hint.ogg",           "failure.ogg",         "gamebutt1.ogg",
    "mo.ogg",            "click.ogg",          "bomb.ogg",            "liane.ogg",
    "pucollect.ogg",     "colorer.ogg",        "flash.ogg",           "match.ogg",
    "puready.ogg",       "mapstar.ogg",        "pucollect2.ogg",      "contact.ogg",
    "alarm.ogg",         "explosion.ogg",      "logoappear.ogg",      "lose.ogg",
    "bell1.ogg",         "puhit.ogg",          nullptr,               "buildcrystal.ogg",
    "levelselection.ogg", "buildsuperstone.ogg", "pustart.ogg",       "stone2.ogg",
    "butt.ogg",          "karocrash.ogg",      "lettercontact.ogg",   "lightning2.ogg",
    "moss2.ogg",         nullptr,              "scratch.ogg",         "logogem.ogg",
    "startimeout.ogg",   "ballburn.ogg",       "templedoor.ogg",      "artifactunlock.ogg",
    "ball1.ogg",         "ball2.ogg",          "select.ogg",          "match3.ogg",
    "match4.ogg",        "match5.ogg",         "match6.ogg",          "match7.ogg",
    "match8.ogg",        "superstoneexplosion.ogg", "lightning.ogg",  "winstar1.ogg",
    "winstar2.ogg",      "winstar3.ogg",       "winstar4.ogg",        "winstar5.ogg",
    "winstrike.ogg",     "templedoorfinished.ogg", "balleat.ogg",     "ballappear.ogg",
    "mapliane.ogg",      "granite1.ogg",       "granite2.ogg",
};

static const char* const SOUND_FOLDER = "data\\sound\\";
static const char* const PROBE_SOUND = "click.ogg";

Sound* sfx[SFX_COUNT + 1];
int sfx_played[SFX_COUNT + 1];
int sound_ok = 0;
std::string music_name;
Sound* music_sound = nullptr;
int music_channel = 0, music_level = 0;

Sound* load_sfx(const std::string& name, int flags) {
  std::string path = SOUND_FOLDER + name;
  Sound* snd = load_sound(path, flags);
  // A file that is there but gives no sound means no audio device, which the platform has
  // told already (a damaged file is told when it would play).
  if (Stream* s = snd ? nullptr : open_read(path)) close_stream(s);
  else if (!snd) print_line("error LoadSound " + path);
  return snd;
}

// The probe is loaded as a track, the way music is, and let go again: without it no
// effect is loaded at all.
static void probe_sound() {
  Sound* probe = load_sfx(PROBE_SOUND, SOUND_LOOP);
  sound_ok = probe ? 1 : 0;
  free_sound(probe);
}

// A catalogue loaded before (initsound called again) is let go first.
static void load_catalogue() {
  for (int i = 1; i <= SFX_COUNT; i++) {
    free_sound(sfx[i]);
    sfx[i] = sound_ok == 1 && sfx_files[i] ? load_sfx(sfx_files[i], 0) : nullptr;
  }
}

static void clear_played() { memset(sfx_played, 0, sizeof sfx_played); }

void initsound() {
  music_channel = alloc_channel();
  probe_sound();
  clear_played();
  load_catalogue();
  music_name = "";
}

// ---------------------------------------------------------------- [SECTION] Effects

float sfx_pan(int x, int cx) { return (x - cx) * PAN_PER_PIXEL; }

int play_sfx(int index, int x) {
  if (index < 1 || index > SFX_COUNT) return 0;
  if (paused != -1 || !sfx[index] || sfx_volume <= VOLUME_SILENT || sfx_played[index]) return 0;
  int ch = play_sound(sfx[index], 0);
  set_channel_volume(ch, sfx_volume * VOLUME_UNIT);
  set_channel_pan(ch, sfx_pan(x, center_x));
  sfx_played[index] = 1;  // however many objects ask, this sound starts once a frame
  return ch;
}

// ---------------------------------------------------------------- [SECTION] Music

// The track is cued paused at the current level; update_music starts it.
void play_music(const std::string& name) {
  music_name = name;
  stop_music();
  free_sound(music_sound);  // the previous track is let go, not kept open
  music_sound = load_sound("data" + name, SOUND_LOOP);
  music_channel = cue_sound(music_sound, 0);
  set_channel_volume(music_channel, music_level * VOLUME_UNIT);
}

void stop_music() { stop_channel(music_channel); }

// Both steps in one frame: a setting not a multiple of 5 away leaves the level up to 4
// below it instead of swinging around it.
int step_music_level(int level, int volume) {
  if (level < volume) level += VOLUME_STEP;
  if (level > volume) level -= VOLUME_STEP;
  return level;
}

// The title music runs on unfaded while the menu and the map hand over to each other, and
// for the whole stay on one entered from the other; a map fading into a story fades it.
bool music_follows_fade(int screen, int target, int prev) {
  if (screen == SCREEN_MAP && target == SCREEN_STORY) return true;
  bool menu_map = (screen == SCREEN_MENU && (target == SCREEN_MAP || prev == SCREEN_MAP)) ||
                  (screen == SCREEN_MAP && (target == SCREEN_MENU || prev == SCREEN_MENU));
  return !menu_map;
}

// A setting below 10 turns the music off at once, while the level still steps down to it,
// so that turning the music up again brings it back from where the level has got to.
float music_channel_volume(int level, int volume, int fade, bool follows_fade) {
  if (volume < VOLUME_SILENT) return 0;
  float v = level * VOLUME_UNIT;
  return follows_fade ? v * fade / 256 : v;
}

void update_music() {
  if (screen_state == SCREEN_INTRO) return;
  music_level = step_music_level(music_level, music_volume);
  bool follows = music_follows_fade(screen_state, fade_target, prev_screen);
  float v = music_channel_volume(music_level, music_volume, fade_level, follows);
  clear_played();
  set_channel_volume(music_channel, v);
  // Starts a freshly cued track, and brings the music back when a pause ends.
  if (paused == -1 && !channel_playing(music_channel)) resume_channel(music_channel);
}
