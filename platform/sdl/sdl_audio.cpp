// sdl_audio.cpp -- sound through SDL2_mixer.
//
// Effects play on mixer channels. Each is decoded when it is first played (a short sound
// decodes in a millisecond or two) and let go again once it has not been played for a
// minute, so that only the sounds of the screens in use take memory. A sound loaded to loop
// is a track streamed from disk on the mixer's music stream, so a long tune costs neither
// start-up time nor memory. Channel handles carry a generation, so a handle kept after its
// sound has ended never touches the next sound on that mixer channel. Without an audio
// device every call is harmless and the game runs silently.
#include <SDL_mixer.h>

#include <cstring>
#include <vector>

#include "../backend.h"

struct Sound : DecodeJob {
  std::string path;
  Mix_Chunk* chunk;  // an effect, once decoded
  Mix_Music* music;  // a looping track
  bool reported = false;  // an effect that did not decode has had its log line
  Uint32 last_played = 0;  // SDL's milliseconds at its last start
};

enum { MIXER_CHANNELS = 32, NO_SLOT = 0xFE, MUSIC_SLOT = 0xFF };
static bool audio_tried = false, audio_ok = false;
static int generation[MIXER_CHANNELS];
static int next_handle_gen = 1;
static Mix_Music* music_playing = nullptr;
static std::vector<Sound*> effects;  // the effects loaded, decoded or not

static bool open_mixer() {
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return false;
  Mix_AllocateChannels(MIXER_CHANNELS);
  return true;
}

static bool init_audio() {
  if (audio_tried) return audio_ok;
  audio_tried = true;
  audio_ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && open_mixer();
  if (!audio_ok) {
    print_line(std::string("No audio device (") + SDL_GetError() + "): the game runs silently.");
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  return true;
}

// ---------------------------------------------------------------- [SECTION] Device loss
// A device unplugged while the game runs: SDL keeps the mixer running into nothing, so every
// call stays harmless and the game goes on silently. When a device comes (back), the mixer
// is opened again on the desktop's default device; decoded sounds keep their format, and
// the music starts again.

static bool device_lost = false;

void plat_audio_device_event(const SDL_AudioDeviceEvent& e) {
  if (e.iscapture) return;
  if (e.type == SDL_AUDIODEVICEREMOVED && audio_ok && !device_lost) {
    device_lost = true;
    print_line("The audio device is gone: the game plays on silently until one comes back.");
  } else if (e.type == SDL_AUDIODEVICEADDED && device_lost) {
    bool music_paused = Mix_PausedMusic();
    Mix_CloseAudio();
    audio_ok = open_mixer();  // while it stays closed, every call does nothing
    if (!audio_ok) {
      print_line(std::string("No audio device opens yet (") + SDL_GetError() + ").");
      return;
    }
    device_lost = false;
    if (music_playing) Mix_PlayMusic(music_playing, -1);
    if (music_playing && music_paused) Mix_PauseMusic();
    print_line("An audio device is back: sound plays again.");
  }
}

// A handle is (generation << 8) | slot; slot MUSIC_SLOT is the music stream.
static int make_handle(int slot) {
  int gen = next_handle_gen++;
  if (slot != MUSIC_SLOT) generation[slot] = gen;
  return gen << 8 | slot;
}

// The mixer channel a handle still owns, -1 when its sound is gone; MUSIC_SLOT for music.
static int live_slot(int ch) {
  if (ch <= 0 || !audio_ok) return -1;
  int slot = ch & 0xFF;
  if (slot == MUSIC_SLOT) return slot;
  if (slot >= MIXER_CHANNELS || generation[slot] != ch >> 8) return -1;
  return slot;
}

// ---------------------------------------------------------------- [SECTION] Checking a file
// The game ships Ogg Vorbis and WAV. Anything else is refused before the mixer sees it, and
// so is a header the mixer would trust into a huge allocation: a WAV chunk longer than the
// file, or a rate or channel count no sound has (resampling 1 Hz to the device's 44100
// would multiply the samples by 44100).

static uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24; }

static bool plausible_format(uint32_t channels, uint32_t rate) {
  return channels >= 1 && channels <= 8 && rate >= 8000 && rate <= 192000;
}

static bool read_at(SDL_RWops* rw, Sint64 pos, void* to, size_t n) {
  return SDL_RWseek(rw, pos, RW_SEEK_SET) == pos && SDL_RWread(rw, to, 1, n) == n;
}

static bool wav_sane(SDL_RWops* rw, Sint64 size) {
  bool format_ok = false;
  uint8_t h[16];
  for (Sint64 pos = 12; pos + 8 <= size; ) {
    if (!read_at(rw, pos, h, 8)) return false;
    Sint64 len = le32(h + 4);
    if (len > size - pos - 8) return false;
    if (!memcmp(h, "fmt ", 4)) {
      if (len < 16 || !read_at(rw, pos + 8, h, 16)) return false;
      format_ok = plausible_format(h[2] | h[3] << 8, le32(h + 4));
    }
    pos += 8 + len + (len & 1);
  }
  return format_ok;
}

// The first page of an Ogg Vorbis file holds the identification header: channels and rate.
static bool ogg_sane(SDL_RWops* rw) {
  uint8_t page[27 + 255 + 16];
  size_t got = SDL_RWseek(rw, 0, RW_SEEK_SET) == 0 ? SDL_RWread(rw, page, 1, sizeof page) : 0;
  if (got < 27) return false;
  size_t p = 27 + page[26];
  if (p + 16 > got || page[p] != 1 || memcmp(page + p + 1, "vorbis", 6)) return false;
  return plausible_format(page[p + 11], le32(page + p + 12));
}

// True when the file is Ogg Vorbis or WAV with a sound header; leaves rw at its start.
static bool sound_file_sane(SDL_RWops* rw) {
  uint8_t magic[12];
  Sint64 size = SDL_RWsize(rw);
  bool ok = size >= 12 && read_at(rw, 0, magic, 12) &&
            (!memcmp(magic, "OggS", 4) ? ogg_sane(rw)
             : !memcmp(magic, "RIFF", 4) && !memcmp(magic + 8, "WAVE", 4) && wav_sane(rw, size));
  return SDL_RWseek(rw, 0, RW_SEEK_SET) == 0 && ok;
}

// The file opened for the mixer, or null when it is missing or fails the checks above.
static SDL_RWops* open_sound_file(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (rw && !sound_file_sane(rw)) SDL_RWclose(rw), rw = nullptr;
  return rw;
}

// ---------------------------------------------------------------- [SECTION] Loading

Sound* load_sound(const std::string& path, int flags) {
  if (!init_audio()) return nullptr;
  std::string real = resolve_path(path);
  if (file_type(real) != FILE_REGULAR) return nullptr;
  Sound* snd = new Sound;
  snd->path = real;
  snd->chunk = nullptr;
  snd->music = nullptr;
  if (flags & SOUND_LOOP) {  // opened now, streamed while it plays
    SDL_RWops* rw = open_sound_file(real);
    if (rw) snd->music = Mix_LoadMUS_RW(rw, 1);
    if (!snd->music) delete snd, snd = nullptr;
    return snd;
  }
  snd->run = [](DecodeJob* job) {  // at its first start
    Sound* s = static_cast<Sound*>(job);
    SDL_RWops* rw = open_sound_file(s->path);
    if (rw) s->chunk = Mix_LoadWAV_RW(rw, 1);
  };
  effects.push_back(snd);
  return snd;
}

void free_sound(Sound* snd) {
  if (!snd) return;
  if (snd->music) {
    if (music_playing == snd->music) Mix_HaltMusic(), music_playing = nullptr;
    Mix_FreeMusic(snd->music);
  } else if (!decode_forget(snd)) {
    return;  // a decoder is stuck in it: it must stay
  }
  if (snd->chunk) Mix_FreeChunk(snd->chunk);
  std::erase(effects, snd);
  delete snd;
}

static bool chunk_playing(const Mix_Chunk* chunk) {
  for (int slot = 0; slot < MIXER_CHANNELS; slot++)
    if (Mix_Playing(slot) && Mix_GetChunk(slot) == chunk) return true;
  return false;
}

void plat_release_idle_sounds(Uint32 idle_ms) {
  Uint32 now = SDL_GetTicks();
  for (Sound* s : effects) {
    if (s->state != JOB_DONE || !s->chunk || now - s->last_played < idle_ms) continue;
    if (audio_ok && chunk_playing(s->chunk)) continue;  // a paused one counts as playing
    Mix_FreeChunk(s->chunk);
    s->chunk = nullptr;
    s->state = JOB_IDLE;  // decoded again at its next start
  }
}

size_t plat_sound_bytes() {
  size_t bytes = 0;
  for (const Sound* s : effects)
    if (s->state == JOB_DONE && s->chunk) bytes += s->chunk->alen;
  return bytes;
}

int alloc_channel() {
  // A handle that owns no mixer channel yet; sounds started on it take a fresh one.
  init_audio();
  return next_handle_gen++ << 8 | NO_SLOT;
}

static int start(Sound* snd, int ch, bool paused) {
  if (!snd || !audio_ok) return 0;
  if (!snd->music) snd->last_played = SDL_GetTicks();
  if (!snd->music && (!decode_wait(snd) || !snd->chunk)) {  // the file did not decode
    if (!snd->reported) print_line("error LoadSound " + snd->path);
    snd->reported = true;
    return 0;
  }
  if (snd->music) {
    Mix_PlayMusic(snd->music, -1);
    music_playing = snd->music;
    if (paused) Mix_PauseMusic();
    return make_handle(MUSIC_SLOT);
  }
  int slot = live_slot(ch);
  if (slot >= 0 && slot != MUSIC_SLOT) Mix_HaltChannel(slot);
  slot = Mix_PlayChannel(slot >= 0 && slot != MUSIC_SLOT ? slot : -1, snd->chunk, 0);
  if (slot < 0 || slot >= MIXER_CHANNELS) return 0;
  if (paused) Mix_Pause(slot);
  Mix_Volume(slot, MIX_MAX_VOLUME);
  Mix_SetPanning(slot, 255, 255);
  return make_handle(slot);
}

int play_sound(Sound* snd, int channel) { return start(snd, channel, false); }
int cue_sound(Sound* snd, int channel) { return start(snd, channel, true); }

void stop_channel(int ch) {
  int slot = live_slot(ch);
  if (slot == MUSIC_SLOT) Mix_HaltMusic(), music_playing = nullptr;
  else if (slot >= 0) Mix_HaltChannel(slot);
}

void pause_channel(int ch) {
  int slot = live_slot(ch);
  if (slot == MUSIC_SLOT) Mix_PauseMusic();
  else if (slot >= 0) Mix_Pause(slot);
}

void resume_channel(int ch) {
  int slot = live_slot(ch);
  if (slot == MUSIC_SLOT) Mix_ResumeMusic();
  else if (slot >= 0) Mix_Resume(slot);
}

bool channel_playing(int ch) {
  int slot = live_slot(ch);
  if (slot == MUSIC_SLOT) return Mix_PlayingMusic() && !Mix_PausedMusic();
  return slot >= 0 && Mix_Playing(slot) && !Mix_Paused(slot);
}

void set_channel_volume(int ch, float v) {
  int vol = (int)(SDL_clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
  int slot = live_slot(ch);
  if (slot == MUSIC_SLOT) Mix_VolumeMusic(vol);
  else if (slot >= 0) Mix_Volume(slot, vol);
}

void set_channel_pan(int ch, float p) {
  int slot = live_slot(ch);
  if (slot < 0 || slot == MUSIC_SLOT) return;
  p = SDL_clamp(p, -1.0f, 1.0f);
  Uint8 left = (Uint8)(255 * (p > 0 ? 1 - p : 1));
  Uint8 right = (Uint8)(255 * (p < 0 ? 1 + p : 1));
  Mix_SetPanning(slot, left, right);
}
