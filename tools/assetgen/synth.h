// synth.h -- sound synthesis for the generator: filters, the building blocks of the effects
// (struck tones, knocks, cracks, booms, swishes, rustles, sparkles), reverb, and the
// finishing steps every effect and track goes through (levels, fades, seamless loops).
#pragma once

#include <vector>

#include "assetgen.h"

constexpr int SAMPLE_RATE = 44100;
using Wave = std::vector<float>;  // mono samples at SAMPLE_RATE, or interleaved stereo

// ---------------------------------------------------------------- [SECTION] Basics
size_t frames_of(double seconds);
double note_hz(double midi_note);  // 69 is A4 at 440 Hz
double db_gain(double db);
double peak_of(const Wave& w);
// Adds src, times gain, into dst from `at` seconds on; dst grows as needed.
void mix_into(Wave& dst, const Wave& src, double at, double gain = 1);
void scale(Wave& w, double gain);
double white(Rng& rng);  // one sample of white noise, -1..1

// ---------------------------------------------------------------- [SECTION] Filters
// A biquad from the audio EQ cookbook; its settings may change per sample for sweeps.
struct Filter {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
  void lowpass(double hz, double q = 0.707);
  void highpass(double hz, double q = 0.707);
  void bandpass(double hz, double q);  // peak gain 1
  float run(float x);
};
void lowpass(Wave& w, double hz);
void highpass(Wave& w, double hz);

// ---------------------------------------------------------------- [SECTION] Building blocks
// One mode of a struck body: frequency as a ratio of the base, level, and the time in
// seconds in which it dies away by 60 dB.
struct Partial { double ratio, amp, decay; };
extern const std::vector<Partial> GLASS;   // a glockenspiel bar: bright, clear chime
extern const std::vector<Partial> BELL;    // a small handbell: warm, with a hum below
extern const std::vector<Partial> WOOD;    // a marimba bar: short and round
extern const std::vector<Partial> STONE;   // a pebble knocked on stone: dry, high modes
extern const std::vector<Partial> PURE;    // fundamental and a soft octave

// A struck tone at hz: every partial starts together and dies away on its own; a small
// detune between two copies of each gives the slow shimmer of real bells.
Wave strike(double hz, double seconds, const std::vector<Partial>& partials,
            double attack = 0.002, double shimmer = 0);
// A tone whose pitch glides from one frequency to another (exponentially), with a smooth
// attack and an exponential decay.
Wave glide(double hz_from, double hz_to, double seconds, double attack, double decay,
           const std::vector<Partial>& partials);
// Noise between two frequencies that dies away with the given 60 dB decay.
Wave noise_burst(double seconds, double lo_hz, double hi_hz, double decay, uint64_t seed);
// Many tiny ticks of band noise, dense at first and thinning out: grit, crackle, crumble.
Wave crackle(double seconds, int grains, double lo_hz, double hi_hz, double grain_seconds,
             uint64_t seed);
// A deep soft boom: a sine falling in pitch under low rumbling noise.
Wave boom(double hz_from, double hz_to, double seconds, double noise, uint64_t seed);
// Air moving: noise through a band that sweeps from one frequency to another, swelling and
// fading like a gust.
Wave swish(double hz_from, double hz_to, double seconds, double q, uint64_t seed);
// Leaves and twigs: short grains of band noise at random times.
Wave rustle(double seconds, double grains_per_second, double lo_hz, double hi_hz, uint64_t seed);
// A low rolling rumble: low-passed noise with a slow, irregular swell (thunder, grinding).
Wave rumble(double seconds, double hz, double wobble_hz, uint64_t seed);
// Little chimes at the given notes, scattered over the time, ringing on.
Wave sparkle(double seconds, int count, const std::vector<double>& notes, double level_from,
             double level_to, uint64_t seed);

// ---------------------------------------------------------------- [SECTION] Finishing
// A small room or hall (Freeverb's comb and all-pass network); the wave grows by its tail.
void reverb(Wave& w, double room, double wet);
// A raised-cosine fade over the last `seconds` of a mono or interleaved wave.
void fade_out(Wave& w, double seconds, int channels = 1);
// Removes the silent end, lets the last 20 ms fall to zero and sets the peak.
void finish_effect(Wave& w, double peak_db);
// Interleaved: samples past loop_frames are added onto the start, so notes and reverb that
// ring over the loop point continue seamlessly when the track starts again.
void fold_loop(Wave& w, int channels, size_t loop_frames);
// Interleaved: the samples past loop_frames cross-fade into the start (for endless noise).
void crossfade_loop(Wave& w, int channels, size_t loop_frames);
// Interleaved: a look-ahead limiter that keeps every peak at or below the ceiling (0..1).
void limit_peaks(Wave& w, int channels, double ceiling);
