// audio_files_test.cpp -- the generated sounds and music, decoded for real: every catalogue
// file and track is there and audible, no peak comes near clipping, the music loops join
// without a click or a jump in level, and the tracks sit at one loudness.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "audio/audio.h"
#include "harness.h"
#include "tools/assetgen/loudness.h"

struct Decoded {
  int channels = 0, rate = 0;
  std::vector<float> samples;  // interleaved
  size_t frames() const { return channels ? samples.size() / channels : 0; }
  double seconds() const { return rate ? (double)frames() / rate : 0; }
};

static Decoded decode_ogg(const std::string& path) {
  Decoded d;
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return d;
  vorbis_info* vi = ov_info(&vf, -1);
  d.channels = vi->channels, d.rate = (int)vi->rate;
  float** pcm;
  int section;
  for (long n; (n = ov_read_float(&vf, &pcm, 4096, &section)) > 0;)
    for (long i = 0; i < n; i++)
      for (int c = 0; c < d.channels; c++) d.samples.push_back(pcm[c][i]);
  ov_clear(&vf);
  return d;
}

// 16-bit PCM RIFF files, as the generator writes them.
static Decoded decode_wav(const std::string& path) {
  Decoded d;
  std::string b = read_file_bytes(path);
  auto u32 = [&](size_t at) { uint32_t v; memcpy(&v, b.data() + at, 4); return v; };
  auto u16 = [&](size_t at) { uint16_t v; memcpy(&v, b.data() + at, 2); return v; };
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return d;
  for (size_t at = 12; at + 8 <= b.size(); at += 8 + u32(at + 4)) {
    if (b.compare(at, 4, "fmt ") == 0 && u16(at + 8) == 1 && u16(at + 22) == 16)
      d.channels = u16(at + 10), d.rate = (int)u32(at + 12);
    if (b.compare(at, 4, "data") == 0 && d.channels) {
      size_t n = std::min<size_t>(u32(at + 4), b.size() - at - 8) / 2;
      for (size_t i = 0; i < n; i++) d.samples.push_back((int16_t)u16(at + 8 + 2 * i) / 32768.0f);
    }
  }
  return d;
}

static Decoded decode(const std::string& rel) {
  std::string path = std::string(TOLVANOR_BUILD_DIR) + "/" + rel;
  return rel.ends_with(".wav") ? decode_wav(path) : decode_ogg(path);
}

static double peak_db(const Decoded& d) {
  float p = 0;
  for (float s : d.samples) p = std::max(p, std::fabs(s));
  return 20 * std::log10(std::max(p, 1e-9f));
}

static double rms_db(const Decoded& d, size_t from, size_t frames) {
  double sum = 0;
  for (size_t i = from * d.channels; i < (from + frames) * d.channels; i++)
    sum += (double)d.samples[i] * d.samples[i];
  return 10 * std::log10(std::max(sum / (frames * d.channels), 1e-12));
}

// ---------------------------------------------------------------- effects

TEST(AudioFiles, EveryEffectOfTheCatalogueIsShortAudibleAndClean) {
  for (int i = 1; i <= SFX_COUNT; i++) {
    if (!sfx_files[i]) continue;
    std::string rel = std::string("data/sound/") + sfx_files[i];
    Decoded d = decode(rel);
    ASSERT_GT(d.frames(), 0u) << rel;
    EXPECT_EQ(d.rate, 44100) << rel;
    EXPECT_LT(d.seconds(), 6.0) << rel;
    EXPECT_LT(peak_db(d), -1.0) << rel;
    EXPECT_GT(peak_db(d), -12.0) << rel;
    EXPECT_GT(rms_db(d, 0, d.frames()), -45.0) << rel;
  }
}

// The catalogue names only shipped files, and every shipped effect has a number: a name
// misspelt on either side leaves a slot silent or a sound unplayed.
TEST(AudioFiles, CatalogueAndShippedEffectsAgree) {
  std::set<std::string> named;
  for (int i = 1; i <= SFX_COUNT; i++)
    if (sfx_files[i]) named.insert(std::string("data/sound/") + sfx_files[i]);
  for (const std::string& file : named) EXPECT_TRUE(is_shipped(file)) << file << " is not shipped";
  std::vector<std::string> shipped = shipped_under("data/sound/");
  EXPECT_FALSE(shipped.empty());
  for (const std::string& file : shipped)
    EXPECT_TRUE(named.count(file)) << file << " has no number";
}

// ---------------------------------------------------------------- music

// Every shipped track: the Ogg Vorbis ones loop, the WAV jingle plays once.
struct Track {
  std::string file;
  bool loops;
};
static std::vector<Track> tracks() {
  std::vector<Track> all;
  for (const std::string& file : shipped_under("data/music/"))
    all.push_back({file, !file.ends_with(".wav")});
  return all;
}

TEST(AudioFiles, MusicTracksAreLongStereoAndLevel) {
  double quietest = 0, loudest = -200;
  ASSERT_FALSE(tracks().empty());
  for (const Track& t : tracks()) {
    Decoded d = decode(t.file);
    ASSERT_EQ(d.channels, 2) << t.file;
    EXPECT_EQ(d.rate, 44100) << t.file;
    EXPECT_GE(d.seconds(), t.loops ? 60.0 : 8.0) << t.file;
    EXPECT_LT(peak_db(d), -1.0) << t.file;
    double lufs = integrated_loudness(d.samples.data(), d.frames(), 2, d.rate);
    EXPECT_GT(lufs, -30.0) << t.file;
    quietest = std::min(quietest, lufs);
    loudest = std::max(loudest, lufs);
    printf("%s: %.1f s, peak %.1f dBFS, %.1f LUFS\n", t.file.c_str(), d.seconds(), peak_db(d),
           lufs);
  }
  EXPECT_LE(loudest - quietest, 2.0);
}

// Played again from the start, the end runs into the beginning: no step between two
// samples bigger than the music's own steps around the join, and no change of level between
// the 50 ms before and after it bigger than between any two neighbouring 50 ms of the track.
TEST(AudioFiles, MusicLoopsJoinWithoutAClickOrAJump) {
  ASSERT_FALSE(tracks().empty());
  for (const Track& t : tracks()) {
    Decoded d = decode(t.file);
    ASSERT_GT(d.frames(), 4410u) << t.file;
    size_t n = d.frames(), near = d.rate / 100;  // 10 ms either side
    for (int c = 0; c < d.channels; c++) {
      auto at = [&](size_t f) { return d.samples[(f % n) * d.channels + c]; };
      float largest = 0;
      for (size_t f = n - near; f < n + near; f++)
        if (f != n - 1) largest = std::max(largest, std::fabs(at(f + 1) - at(f)));
      float join = std::fabs(at(0) - at(n - 1));
      EXPECT_LE(join, 2 * largest + 0.002f) << t.file << " channel " << c;
    }
    if (!t.loops) continue;
    size_t span = d.rate / 20;
    double inside = 0;
    for (size_t f = 0; f + 2 * span <= n; f += span)
      inside = std::max(inside, std::fabs(rms_db(d, f + span, span) - rms_db(d, f, span)));
    double join = std::fabs(rms_db(d, 0, span) - rms_db(d, n - span, span));
    EXPECT_LE(join, inside + 0.5) << t.file;
  }
}
