// damaged_sound_test.cpp -- a damaged or hostile sound in the data folder, as the real SDL
// audio loads it: refused with one log line and left silent, never trusted into a huge
// allocation; a sound file that is whole still plays, as an effect and as a track.
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "platform/platform.h"

typedef std::vector<uint8_t> Bytes;

static void put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; i++) b[at + i] = uint8_t(v >> 8 * i);
}

// A tenth of a second of a mono 16-bit tone at 22050 Hz.
static Bytes small_wav() {
  const uint32_t rate = 22050, samples = rate / 10, data = samples * 2;
  Bytes b(44 + data);
  memcpy(&b[0], "RIFF\0\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0", 24);
  put32(b, 4, 36 + data);
  put32(b, 24, rate);
  put32(b, 28, rate * 2);
  b[32] = 2, b[34] = 16;
  memcpy(&b[36], "data", 4);
  put32(b, 40, data);
  for (uint32_t i = 0; i < samples; i++) b[44 + 2 * i + 1] = (i / 25) % 2 ? 0x20 : 0xE0;
  return b;
}

static Bytes generated_ogg() {
  std::ifstream in(std::string(TOLVANOR_BUILD_DIR) + "/data/sound/alarm.ogg", std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

static Bytes patched(Bytes b, size_t at, uint32_t v) { return put32(b, at, v), b; }
static Bytes cut(Bytes b, size_t size) { return b.resize(size), b; }

struct SoundCase {
  const char* what;
  Bytes bytes;
  bool plays;
};

TEST(DamagedSound, RefusedWithOneLogLineWholeOnesPlay) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  char folder[] = "/tmp/tolvanor-sound-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  Bytes ogg = generated_ogg();
  ASSERT_GT(ogg.size(), 1000u);
  ASSERT_EQ(ogg[39], 1);  // the identification header's channel count, rate after it
  Bytes text(200, 'x');
  memcpy(&text[0], "fLaC", 4);
  const SoundCase cases[] = {
      {"a whole WAV", small_wav(), true},
      {"a whole Ogg Vorbis file", ogg, true},
      {"a WAV whose data chunk claims 4 GB", patched(small_wav(), 40, 0xFF000320u), false},
      {"a WAV whose format chunk claims 4 GB", patched(small_wav(), 16, 0xFFFFFF00u), false},
      {"a WAV at 1 Hz", patched(small_wav(), 24, 1), false},
      {"an Ogg Vorbis file at 1 Hz", patched(ogg, 40, 1), false},
      {"a WAV cut short", cut(small_wav(), 100), false},
      {"another format", text, false},
  };
  for (const SoundCase& c : cases) {
    std::string path = std::string(folder) + "/sound.bin";
    std::ofstream(path, std::ios::binary).write((const char*)c.bytes.data(), c.bytes.size());
    testing::internal::CaptureStdout();
    Sound* effect = load_sound(path, 0);
    int first = play_sound(effect, 0), second = play_sound(effect, 0);
    std::string log = testing::internal::GetCapturedStdout();
    Sound* track = load_sound(path, SOUND_LOOP);
    EXPECT_EQ(first != 0 && second != 0, c.plays) << c.what;
    EXPECT_EQ(track != nullptr, c.plays) << c.what;
    EXPECT_EQ(log, c.plays ? "" : "error LoadSound " + path + "\n") << c.what;
    free_sound(effect);
    free_sound(track);
    unlink(path.c_str());
  }
  rmdir(folder);
}
