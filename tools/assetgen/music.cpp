// music.cpp -- the music in data/music/: a calm title theme, three level themes of rising
// energy, a rain ambience with soft pads, an ocean ambience for the story and the win
// fanfare. Each is composed here as note data, played by General MIDI instruments through
// FluidSynth, joined seamlessly at its loop point and levelled to one loudness.
//
// [SECTION] Programs and drums  [SECTION] Title  [SECTION] Level themes
// [SECTION] Ambiences  [SECTION] Win fanfare  [SECTION] Levels and files
#include <atomic>
#include <cmath>
#include <thread>

#include "assetgen.h"
#include "loudness.h"
#include "score.h"
#include "synth.h"

// ---------------------------------------------------------------- [SECTION] Programs and drums
// General MIDI programs (0-based) and percussion keys used by the tunes.
enum {
  EPIANO = 4, CELESTA = 8, GLOCKENSPIEL = 9, MARIMBA = 12, NYLON_GUITAR = 24,
  STEEL_GUITAR = 25, ACOUSTIC_BASS = 32, FINGER_BASS = 33, CELLO = 42, CONTRABASS = 43,
  PIZZICATO = 45, HARP = 46, TIMPANI = 47, STRINGS = 48, SLOW_STRINGS = 49, CHOIR = 52,
  TRUMPET = 56, HORN = 60, BRASS = 61, OBOE = 68, FLUTE = 73, PAN_FLUTE = 75, OCARINA = 79,
  NEW_AGE_PAD = 88, WARM_PAD = 89, KALIMBA = 108
};
enum {
  KICK = 36, SIDE_STICK = 37, SNARE = 38, CLOSED_HAT = 42, LOW_TOM = 45, MID_TOM = 47,
  HIGH_TOM = 50, CRASH = 49, RIDE = 51, TAMBOURINE = 54, HIGH_BONGO = 60, LOW_BONGO = 61,
  MUTE_CONGA = 62, OPEN_CONGA = 63, LOW_CONGA = 64, SHAKER = 82
};
enum { BAR = 4 };  // every tune is in 4/4

// A drum fill down the toms over the last beat of the bar that starts at `bar`.
static void tom_fill(Score& s, double bar, int velocity) {
  drums(s, bar + 3, 0.25, 0.25, HIGH_TOM, "x", velocity);
  drums(s, bar + 3.25, 0.25, 0.25, MID_TOM, "x", velocity);
  drums(s, bar + 3.5, 0.5, 0.25, LOW_TOM, "xx", velocity + 8);
}

static std::vector<Chord> join(std::vector<Chord> a, const std::vector<Chord>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// ---------------------------------------------------------------- [SECTION] Title
// D major, 76 beats a minute: the flute sings the theme over a harp, the oboe answers in
// the relative minor, and the theme returns with a celesta above it.

static Wave title_theme() {
  Score s;
  s.bpm = 76, s.loop_beats = 24 * BAR, s.seed = 101;
  instrument(s, 0, FLUTE, 100, 64, 60);
  instrument(s, 1, OBOE, 92, 58, 60);
  instrument(s, 2, HARP, 127, 44, 50);
  instrument(s, 3, SLOW_STRINGS, 84, 84, 70);
  instrument(s, 4, CELLO, 80, 72, 50);
  instrument(s, 5, CELESTA, 112, 52, 70);
  const char* verse = "D:4 A/C#:4 Bm:4 G:4 D/F#:4 G:4 Em7:4 A7sus4:2 A7:2";
  std::vector<Chord> a1 = chords(0, verse), b = chords(32, "Bm:4 G:4 D:4 A:4 Bm:4 G:4 Em:4 A7:4"),
                     a2 = chords(64, verse);
  const char* theme =
      "f#5:1.5 e5:.5 d5:1 e5:1  c#5:1.5 d5:.5 e5:2  d5:1.5 c#5:.5 b4:1 d5:1  a4:3 r:1 "
      "f#5:1.5 e5:.5 d5:1 a5:1  b5:1.5 a5:.5 g5:1 f#5:1 ";
  melody(s, 0, 0, std::string(theme) + "e5:1.5 f#5:.5 g5:1 e5:1  a5:2 g5:1 e5:1", 92);
  melody(s, 1, 32,
         "b4:1 c#5:1 d5:1 f#5:1  e5:2 d5:1 b4:1  a4:1 b4:1 d5:1 a5:1  g5:1.5 f#5:.5 e5:2 "
         "f#5:1 g5:1 a5:1 b5:1  b5:1.5 a5:.5 g5:1 d5:1  e5:1 f#5:1 g5:1 b5:1  a5:3 r:1", 88);
  std::string reprise = std::string(theme) + "e5:1 g5:1 b5:1.5 a5:.5  a5:2 e5:1 c#5:1";
  melody(s, 0, 64, reprise, 96);
  melody(s, 5, 64, reprise, 56, 12);
  arpeggio(s, 2, a1, "13456543", 0.5, 50, 60);
  arpeggio(s, 2, b, "1345", 1, 50, 54);
  arpeggio(s, 2, a2, "13456543", 0.5, 50, 66);
  pad(s, 3, a1, 64, 4, 46);
  pad(s, 3, b, 64, 4, 60);
  pad(s, 3, a2, 64, 4, 54);
  bassline(s, 4, join(a1, a2), "R-------", 0.5, 38, 70);
  bassline(s, 4, b, "R---5---", 0.5, 38, 72);
  return render_score(s);
}

// ---------------------------------------------------------------- [SECTION] Level themes

// G major, 100 beats a minute: a marimba tune over hand drums, an ocarina verse, the tune
// again, and a pan-flute bridge in E minor.
static Wave game1_theme() {
  Score s;
  s.bpm = 100, s.loop_beats = 32 * BAR, s.seed = 201;
  instrument(s, 0, MARIMBA, 112, 60, 40);
  instrument(s, 1, OCARINA, 96, 66, 55);
  instrument(s, 2, PAN_FLUTE, 96, 66, 55);
  instrument(s, 3, NYLON_GUITAR, 127, 40, 40);
  instrument(s, 4, ACOUSTIC_BASS, 100, 64, 20);
  instrument(s, 5, SLOW_STRINGS, 72, 88, 70);
  instrument(s, 6, PIZZICATO, 120, 90, 40);
  instrument(s, DRUM_CHANNEL, 0, 127, 64, 30);
  const char* verse = "G:4 Em:4 C:4 D:4 G:4 Em:4 Am7:4 D7:4";
  std::vector<Chord> a1 = chords(0, verse), a2 = chords(64, verse);
  std::vector<Chord> b = chords(32, "C:4 D:4 Bm7:4 Em:4 Am7:4 D:4 G:4 D7:4");
  std::vector<Chord> c = chords(96, "Em:4 C:4 G:4 D:4 Em:4 C:4 Am:4 D7:4");
  const char* tune =
      "g5:.5 b5:.5 d6:1 b5:.5 a5:.5 g5:1  e5:.5 g5:.5 b5:1 a5:.5 g5:.5 e5:1 "
      "e5:.5 g5:.5 c6:1 b5:.5 a5:.5 g5:.5 e5:.5  f#5:1 a5:1 d5:2 "
      "g5:.5 b5:.5 d6:1 e6:.5 d6:.5 b5:1  g5:.5 b5:.5 e6:1 d6:.5 b5:.5 g5:1 "
      "a5:.5 c6:.5 e6:.5 d6:.5 c6:1 a5:1  f#5:.5 a5:.5 c6:.5 a5:.5 f#5:1 d5:1";
  melody(s, 0, 0, tune, 92);
  melody(s, 0, 64, tune, 98);
  melody(s, 1, 32,
         "e5:1.5 d5:.5 c5:1 g5:1  f#5:2 a5:1 f#5:1  d5:1.5 e5:.5 f#5:1 a5:1  g5:3 r:1 "
         "c6:1.5 b5:.5 a5:1 e5:1  f#5:1.5 g5:.5 a5:2  b5:1.5 a5:.5 g5:1 d5:1  a5:2 c6:1 f#5:1",
         90);
  melody(s, 2, 96,
         "b4:1 e5:1 g5:1 f#5:.5 e5:.5  g5:2 e5:1 c5:1  d5:1 g5:1 b5:1 a5:.5 g5:.5  a5:2 f#5:1 d5:1 "
         "e5:1 g5:1 b5:1.5 a5:.5  g5:1 e5:1 c6:2  b5:1 a5:1 g5:1 e5:1  f#5:2 a5:1 d5:1",
         92);
  arpeggio(s, 0, c, "1.3.5.3.", 0.5, 55, 60);
  std::vector<Chord> all = join(join(a1, b), join(a2, c));
  arpeggio(s, 3, all, "13243423", 0.5, 55, 58);
  arpeggio(s, 6, join(a1, a2), ".3.3.4.3", 0.5, 55, 56);
  bassline(s, 4, all, "R--R5-8-", 0.5, 36, 84);
  pad(s, 5, b, 64, 4, 50);
  pad(s, 5, a2, 64, 4, 40);
  pad(s, 5, c, 64, 4, 54);
  drums(s, 0, 128, 0.25, SHAKER, "x.o.x.o.x.o.x.o.", 48);
  drums(s, 0, 128, 0.25, LOW_CONGA, "x......x..x.....", 72);
  drums(s, 0, 128, 0.25, OPEN_CONGA, "....x.......x...", 62);
  drums(s, 0, 128, 0.25, MUTE_CONGA, "..o.....o.....o.", 56);
  for (double at : {0.0, 64.0, 96.0}) drums(s, at, 32, 0.25, KICK, "x.......x.......", 56);
  for (double bar : {28.0, 60.0, 92.0, 124.0}) {
    drums(s, bar + 2, 2, 0.25, HIGH_BONGO, "x.x.x.xx", 60);
    drums(s, bar + 2, 2, 0.25, LOW_BONGO, ".x.x.x..", 56);
  }
  return render_score(s);
}

// A minor, 112 beats a minute: a pan-flute tune over a kalimba, a string verse, then both
// again with a guitar, marimba and a fuller kit.
static Wave game2_theme() {
  Score s;
  s.bpm = 112, s.loop_beats = 32 * BAR, s.seed = 301;
  instrument(s, 0, PAN_FLUTE, 100, 64, 50);
  instrument(s, 1, STRINGS, 96, 70, 60);
  instrument(s, 2, KALIMBA, 127, 44, 40);
  instrument(s, 3, STEEL_GUITAR, 110, 84, 40);
  instrument(s, 4, FINGER_BASS, 100, 64, 20);
  instrument(s, 5, MARIMBA, 90, 50, 40);
  instrument(s, DRUM_CHANNEL, 0, 127, 64, 30);
  const char* verse = "Am:4 F:4 C:4 G:4 Am:4 F:4 G:4 E7:4";
  const char* chorus = "F:4 G:4 Em:4 Am:4 Dm:4 G:4 C:4 E7:4";
  std::vector<Chord> a1 = chords(0, verse), b1 = chords(32, chorus);
  std::vector<Chord> a2 = chords(64, verse), b2 = chords(96, chorus);
  const char* tune =
      "e5:.5 a5:.5 b5:.5 c6:.5 b5:1 a5:1  a5:.5 g5:.5 f5:.5 e5:.5 c5:2 "
      "e5:.5 g5:.5 c6:1 b5:.5 c6:.5 d6:1  b5:1.5 g5:.5 d5:2 "
      "e5:.5 a5:.5 b5:.5 c6:.5 e6:1 d6:.5 c6:.5  c6:1 a5:1 f5:1 a5:1 "
      "b5:.5 a5:.5 g5:.5 f5:.5 g5:1 b5:1  g#5:2 e5:1 b4:1";
  const char* song =
      "a5:1.5 g5:.5 f5:1 c6:1  b5:1.5 a5:.5 g5:2  g5:1 e5:1 b5:1 g5:1  a5:3 e5:1 "
      "f5:1 a5:1 d6:1.5 c6:.5  b5:1 g5:1 d6:2  c6:1 e6:1 d6:1 c6:1  b5:2 g#5:2";
  melody(s, 0, 0, tune, 92);
  melody(s, 0, 64, tune, 98);
  melody(s, 5, 64, tune, 70, -12);
  melody(s, 1, 32, song, 88);
  melody(s, 1, 96, song, 94);
  melody(s, 0, 96, song, 80, 12);
  std::vector<Chord> all = join(join(a1, b1), join(a2, b2));
  arpeggio(s, 2, all, "13452434", 0.5, 57, 66);
  chord_hits(s, 3, join(b1, join(a2, b2)), "x-.x-.x-", 0.5, 60, 4, 56);
  bassline(s, 4, all, "R--RR-5-", 0.5, 33, 88);
  drums(s, 0, 128, 0.25, CLOSED_HAT, "xoxoxoxoxoxoxoxo", 50);
  drums(s, 0, 128, 0.25, KICK, "x.....x...x.....", 74);
  drums(s, 0, 32, 0.25, SIDE_STICK, "....x.......x...", 62);
  drums(s, 32, 96, 0.25, SNARE, "....x.......x...", 60);
  drums(s, 32, 32, 0.25, TAMBOURINE, "....x.......x...", 48);
  drums(s, 96, 32, 0.25, TAMBOURINE, "..x...x...x...x.", 46);
  drums(s, 64, 1, 1, CRASH, "x", 70);
  for (double bar : {28.0, 60.0, 92.0, 124.0}) tom_fill(s, bar, 66);
  return render_score(s);
}

// E minor, 120 beats a minute: strings and horns carry a heroic tune over driving strings,
// brass stabs, timpani and a full kit; a bridge lifts into G major.
static Wave game3_theme() {
  Score s;
  s.bpm = 120, s.loop_beats = 32 * BAR, s.seed = 401;
  instrument(s, 0, STRINGS, 104, 70, 60);
  instrument(s, 1, HORN, 96, 56, 60);
  instrument(s, 2, BRASS, 84, 64, 50);
  instrument(s, 3, STRINGS, 120, 40, 40);
  instrument(s, 4, TIMPANI, 96, 64, 50);
  instrument(s, 5, FINGER_BASS, 100, 64, 20);
  instrument(s, 6, GLOCKENSPIEL, 90, 80, 60);
  instrument(s, DRUM_CHANNEL, 0, 127, 64, 30);
  const char* verse = "Em:4 C:4 D:4 Bm:4 Em:4 C:4 Am:4 B7:4";
  std::vector<Chord> a1 = chords(0, verse), a2 = chords(64, verse);
  std::vector<Chord> b = chords(32, "C:4 D:4 Em:4 Em/D:4 C:4 D:4 B7sus4:4 B7:4");
  std::vector<Chord> c = chords(96, "G:4 D/F#:4 Em:4 C:4 G:4 D:4 C:4 B7:4");
  const char* tune =
      "e5:.75 b4:.25 e5:.5 f#5:.5 g5:1 f#5:.5 e5:.5  g5:.75 e5:.25 g5:.5 a5:.5 b5:2 "
      "a5:.75 f#5:.25 d5:.5 f#5:.5 a5:1 g5:.5 f#5:.5  f#5:2 d5:1 b4:1 "
      "e5:.75 b4:.25 e5:.5 f#5:.5 g5:1 a5:.5 b5:.5  c6:1.5 b5:.5 a5:1 g5:1 "
      "a5:.75 g5:.25 f#5:.5 e5:.5 c6:1 b5:.5 a5:.5  b5:2 d#5:1 f#5:1";
  const char* middle =
      "g5:1.5 e5:.5 c5:1 e5:1  f#5:1.5 a5:.5 d6:2  b5:1 g5:1 e5:1 g5:1  f#5:2 e5:1 d5:1 "
      "e5:1 g5:1 c6:1.5 b5:.5  a5:1 f#5:1 d6:1 a5:1  b5:2 e6:2  d#6:2 b5:2";
  const char* bridge =
      "d5:.5 g5:.5 b5:.5 d6:.5 d6:1 b5:1  a5:.5 f#5:.5 a5:.5 d6:.5 c#6:1 a5:1 "
      "b5:.5 g5:.5 e5:.5 g5:.5 b5:1 e6:1  e6:1.5 d6:.5 c6:1 g5:1 "
      "b5:1 d6:1 g6:1 f#6:.5 e6:.5  f#6:2 d6:1 a5:1  g5:1 c6:1 e6:1 d6:1  d#6:2 f#6:1 b5:1";
  for (double at : {0.0, 64.0}) {
    melody(s, 0, at, tune, at == 0 ? 92 : 100);
    melody(s, 1, at, tune, 84, -12);
  }
  melody(s, 0, 32, middle, 90);
  melody(s, 1, 32, middle, 80, -12);
  melody(s, 0, 96, bridge, 98);
  melody(s, 6, 96, bridge, 64);
  std::vector<Chord> all = join(join(a1, b), join(a2, c));
  arpeggio(s, 3, all, "11311131", 0.25, 52, 62);
  chord_hits(s, 2, join(a2, c), "X--x--x-", 0.5, 62, 3, 70);
  pad(s, 2, b, 62, 3, 56);
  bassline(s, 4, all, "R.......R.R.....", 0.25, 40, 90);
  bassline(s, 5, all, "RRR8RR5R", 0.5, 28, 86);
  drums(s, 0, 128, 0.25, KICK, "x.....x.x.......", 86);
  drums(s, 0, 128, 0.25, SNARE, "....x.......x..o", 78);
  drums(s, 0, 96, 0.25, CLOSED_HAT, "xoxoxoxoxoxoxoxo", 54);
  drums(s, 96, 32, 0.5, RIDE, "xoxoxoxo", 60);
  for (double at : {0.0, 32.0, 64.0, 96.0}) drums(s, at, 1, 1, CRASH, "x", 74);
  for (double bar : {28.0, 60.0, 92.0, 124.0}) tom_fill(s, bar, 80);
  return render_score(s);
}

// ---------------------------------------------------------------- [SECTION] Ambiences

// Rain on leaves, in stereo: a soft hiss that swells and ebbs, and countless drops. Made a
// little longer than needed and cross-faded, so it runs on without a seam.
static Wave rain_layer(double seconds, uint64_t seed) {
  Rng rng(seed);
  size_t frames = frames_of(seconds + 3);
  Wave w(frames * 2, 0.0f);
  for (int c = 0; c < 2; c++) {
    Filter hp, lp1, lp2;
    hp.highpass(500), lp1.lowpass(4500), lp2.lowpass(4500);
    double swell = 0.6, target = 0.6;
    for (size_t i = 0; i < frames; i++) {
      if (i % SAMPLE_RATE == 0) target = rng.range(0.45, 1.0);
      swell += (target - swell) * 2e-5;
      float hiss = lp2.run(lp1.run(hp.run((float)white(rng))));
      w[i * 2 + c] = (float)(hiss * swell * 0.5);
    }
    for (int drops = (int)(seconds * 45); drops-- > 0;) {
      double at = rng.uniform() * (seconds + 2.9), hz = rng.range(1800, 5200);
      Wave drop = glide(hz, hz * 0.7, 0.03, 0.0005, 0.025, PURE);
      size_t start = frames_of(at);
      double level = rng.range(0.02, 0.12);
      for (size_t i = 0; i < drop.size() && start + i < frames; i++)
        w[(start + i) * 2 + c] += (float)(drop[i] * level);
    }
  }
  crossfade_loop(w, 2, frames_of(seconds));
  return w;
}

// Waves on a shore: each wash of low noise swells, brightens and draws back, some nearer
// the left, some the right; the washes that reach past the loop point wrap to the start.
static Wave ocean_layer(double seconds, uint64_t seed) {
  Rng rng(seed);
  size_t frames = frames_of(seconds + 12);
  Wave w(frames * 2, 0.0f);
  for (double at = 0; at < seconds; at += rng.range(5.5, 8.5)) {
    double length = rng.range(7, 10), level = rng.range(0.6, 1.0), side = rng.range(0.2, 0.8);
    Filter lp[2], hp[2];
    for (int c = 0; c < 2; c++) lp[c].lowpass(400), hp[c].highpass(60);
    size_t start = frames_of(at), n = frames_of(length);
    for (size_t i = 0; i < n; i++) {
      double x = (double)i / n, env = std::pow(std::sin(M_PI * std::pow(x, 0.6)), 2) * level;
      double cutoff = 250 + 2200 * std::pow(std::sin(M_PI * std::pow(x, 0.5)), 3);
      for (int c = 0; c < 2; c++) {
        lp[c].lowpass(cutoff);
        double pan = c == 0 ? 1 - side : side;
        w[(start + i) * 2 + c] +=
            (float)(hp[c].run(lp[c].run((float)white(rng))) * env * (0.5 + pan));
      }
    }
  }
  fold_loop(w, 2, frames_of(seconds));
  return w;
}

// Lays the ambience under the music, `below` LU quieter than it.
static void add_ambience(Wave& music, const Wave& ambience, double below) {
  double m = integrated_loudness(music.data(), music.size() / 2, 2, SAMPLE_RATE);
  double a = integrated_loudness(ambience.data(), ambience.size() / 2, 2, SAMPLE_RATE);
  double gain = db_gain(m - below - a);
  for (size_t i = 0; i < music.size(); i++) music[i] += (float)(ambience[i] * gain);
}

// D minor, 60 beats a minute: warm pads and a choir breathe under sparse electric-piano
// phrases and celesta drops, with the rain all around.
static Wave rain_theme() {
  Score s;
  s.bpm = 60, s.loop_beats = 18 * BAR, s.seed = 501;
  s.reverb_room = 0.85, s.reverb_level = 0.7;
  instrument(s, 0, EPIANO, 96, 60, 80);
  instrument(s, 1, WARM_PAD, 66, 64, 70);
  instrument(s, 2, CHOIR, 80, 70, 90);
  instrument(s, 3, CELESTA, 110, 84, 100);
  instrument(s, 4, CONTRABASS, 85, 64, 50);
  std::vector<Chord> h =
      chords(0, "Dm9:8 Bbmaj7:8 Fmaj7:8 C:8 Dm9:8 Gm7:8 Bbmaj7:8 F/A:8 A7sus4:8");
  melody(s, 0, 0,
         "r:1 a5:1 f5:1 e5:1 d5:3 r:1  r:1 d5:1 f5:1 a5:1 g5:2 f5:1 r:1 "
         "r:1 c6:1 a5:1 g5:1 f5:2 e5:1 r:1  r:1 e5:1 g5:1 c6:1 d6:3 r:1 "
         "r:1 f5:1 e5:1 d5:1 a5:3 r:1  r:1 bb5:1 a5:1 g5:1 d5:3 r:1 "
         "r:1 a5:1 bb5:1 d6:1 c6:2 a5:1 r:1  r:1 c6:1 a5:1 f5:1 g5:3 r:1 "
         "r:1 e5:2 d5:1 e5:3 r:1",
         72);
  pad(s, 1, h, 62, 4, 62);
  pad(s, 2, h, 67, 3, 40);
  arpeggio(s, 3, h, "...6.....5....3.......4.......6...5.....", 0.5, 74, 46);
  bassline(s, 4, h, "R---------------", 0.5, 38, 56);
  Wave w = render_score(s);
  add_ambience(w, rain_layer(s.loop_beats * 60 / s.bpm, 502), 6);
  return w;
}

// A major, 66 beats a minute: a harp rocks like the sea under a new-age pad, and a flute
// tells a quiet story over the waves.
static Wave ocean_theme() {
  Score s;
  s.bpm = 66, s.loop_beats = 20 * BAR, s.seed = 601;
  s.reverb_room = 0.8, s.reverb_level = 0.6;
  instrument(s, 0, FLUTE, 92, 64, 70);
  instrument(s, 1, NEW_AGE_PAD, 62, 64, 70);
  instrument(s, 2, HARP, 115, 46, 60);
  instrument(s, 3, SLOW_STRINGS, 80, 84, 70);
  instrument(s, 4, CELLO, 72, 64, 50);
  const char* turn = "Amaj7:4 F#m7:4 Dmaj9:4 E7sus4:4 ";
  std::vector<Chord> h = chords(0, std::string(turn) + turn +
                                       "C#m7:4 F#m7:4 Bm7:4 E7sus4:4 " + turn +
                                       "Dmaj7:4 C#m7:4 Bm7:4 E7sus4:4");
  melody(s, 0, 0,
         "e5:2 c#5:1 b4:1  c#5:3 r:1  a4:1 b4:1 c#5:1 e5:1  b4:4 "
         "e5:2 f#5:1 g#5:1  a5:3 r:1  f#5:1 e5:1 c#5:1 a4:1  b4:3 r:1 "
         "g#5:2 e5:1 c#5:1  c#6:3 r:1  b5:1 a5:1 f#5:1 d5:1  e5:4 "
         "r:16 "
         "f#5:2 e5:1 c#5:1  e5:2 g#4:2  a4:1 b4:1 d5:1 f#5:1  e5:3 r:1",
         76);
  arpeggio(s, 2, h, "12345432", 0.5, 45, 58);
  pad(s, 1, h, 64, 4, 58);
  pad(s, 3, h, 57, 3, 44);
  bassline(s, 4, h, "R-------", 0.5, 33, 60);
  Wave w = render_score(s);
  add_ambience(w, ocean_layer(s.loop_beats * 60 / s.bpm, 602), 6);
  return w;
}

// ---------------------------------------------------------------- [SECTION] Win fanfare
// D major: trumpets call over brass, timpani and a cymbal, and the glow settles on harp,
// strings and glockenspiel. Fourteen seconds, as long as the win panel shows.

static Wave win_fanfare() {
  Score s;
  s.bpm = 120, s.seed = 701;
  instrument(s, 0, TRUMPET, 110, 64, 50);
  instrument(s, 1, BRASS, 90, 56, 50);
  instrument(s, 2, STRINGS, 90, 80, 70);
  instrument(s, 3, TIMPANI, 100, 64, 50);
  instrument(s, 4, GLOCKENSPIEL, 120, 74, 80);
  instrument(s, 5, HARP, 96, 44, 70);
  instrument(s, DRUM_CHANNEL, 0, 90, 64, 60);
  std::vector<Chord> call = chords(0, "D:4 G:4 A7:4 D:4"), glow = chords(16, "D:4 G/D:4 D:4");
  melody(s, 0, 0, "a4:.33 a4:.33 a4:.34 d5:1 f#5:1 a5:1  b5:1.5 a5:.5 g5:1 b5:1 "
                  "a5:1 g5:.5 f#5:.5 e5:1 c#6:1  d6:4", 104);
  pad(s, 1, call, 62, 4, 82);
  pad(s, 2, call, 66, 4, 72);
  pad(s, 2, glow, 66, 4, 56);
  melody(s, 3, 0,
         "d3:1 r:1 a2:1 r:1  g2:1 r:1 d3:1 r:1  a2:1 r:1 a2:.25 a2 a2 a2 a2 a2 a2 a2  d3:4",
         100);
  melody(s, 4, 12, "d6:.25 f#6 a6 d7:3.25  a6:1 f#6 d6 a5  b6 g6 d6 b5  a6 f#6 d6:2", 64);
  melody(s, 5, 12, "d4:.125 f#4 a4 d5 f#5 a5 d6 f#6:3", 74);
  arpeggio(s, 5, glow, "13456543", 0.5, 50, 58);
  drums(s, 0, 1, 1, CRASH, "x", 56);
  drums(s, 12, 1, 1, CRASH, "x", 90);
  Wave w = render_score(s);
  w.resize(std::min(w.size(), frames_of(14.5) * 2));
  fade_out(w, 2.5, 2);
  return w;
}

// ---------------------------------------------------------------- [SECTION] Levels and files

static const double TARGET_LUFS = -18, CEILING_DB = -3;

// Every track at one loudness, no peak above the ceiling.
static void level_track(Wave& w) {
  for (int pass = 0; pass < 2; pass++) {
    double l = integrated_loudness(w.data(), w.size() / 2, 2, SAMPLE_RATE);
    scale(w, db_gain(TARGET_LUFS - l));
    limit_peaks(w, 2, db_gain(CEILING_DB));
  }
}

static const struct {
  const char* file;
  Wave (*make)();
} tracks[] = {
    {"data/music/title.ogg", title_theme}, {"data/music/game1.ogg", game1_theme},
    {"data/music/game2.ogg", game2_theme}, {"data/music/game3.ogg", game3_theme},
    {"data/music/rain.ogg", rain_theme},   {"data/music/ocean.ogg", ocean_theme},
    {"data/music/win.wav", win_fanfare},
};

static void make_track(int i) {
  Wave w = tracks[i].make();
  level_track(w);
  std::string file = tracks[i].file;
  if (file.ends_with(".wav")) save_wav(file, w, 2, SAMPLE_RATE);
  else save_ogg(file, w, 2, SAMPLE_RATE, 0.4f);
}

// Two workers share the tracks: each track is made whole by one of them, so the files are
// the same whichever finishes first.
ASSET_GROUP(music) {
  std::atomic<int> next{0};
  auto work = [&] {
    for (int i; (i = next++) < (int)std::size(tracks);) make_track(i);
  };
  std::thread helper(work);
  work();
  helper.join();
}
