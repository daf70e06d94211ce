// synth.cpp -- sound synthesis for the generator: filters, effect building blocks, reverb,
// levels, fades and seamless loops.
//
// [SECTION] Basics  [SECTION] Filters  [SECTION] Building blocks  [SECTION] Reverb
// [SECTION] Finishing
#include "synth.h"

#include <algorithm>
#include <cmath>

static const double TAU = 2 * M_PI;
static const double LN_1000 = 6.907755;  // a fall of 60 dB is a factor of 1000

// ---------------------------------------------------------------- [SECTION] Basics

size_t frames_of(double seconds) {
  // Rounds to the nearest frame and clamps negatives to zero before the cast, so -0.1 s gives 0
  // frames and 0.5 s gives 22050.
  return (size_t)std::max(0.0, std::round(seconds * SAMPLE_RATE));
}
// Each semitone multiplies the frequency by 2^(1/12), so note 81, twelve above 69, gives 880 Hz.
double note_hz(double midi_note) { return 440.0 * std::pow(2.0, (midi_note - 69) / 12); }
// Converts decibels to an amplitude factor: -6 dB is about 0.501 and -60 dB is 0.001.
double db_gain(double db) { return std::pow(10.0, db / 20); }

// The largest absolute sample across all channels; an empty wave gives 0.
double peak_of(const Wave& w) {
  double p = 0;
  for (float s : w) p = std::max(p, (double)std::fabs(s));
  return p;
}

void mix_into(Wave& dst, const Wave& src, double at, double gain) {
  size_t start = frames_of(at);
  // Pads dst with silence only when src would run past its end; dst never shrinks.
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); i++) dst[start + i] += (float)(src[i] * gain);
}

void scale(Wave& w, double gain) {
  for (float& s : w) s = (float)(s * gain);
}

// 60 dB decay over `seconds` as a per-sample factor.
static double decay_factor(double seconds) {
  // Solves factor^N = 1/1000 for N = seconds * SAMPLE_RATE samples, e.g. 1 s gives about 0.99984
  // per sample; the 1e-4 s floor keeps a zero or negative time from dividing by zero.
  return std::exp(-LN_1000 / (std::max(seconds, 1e-4) * SAMPLE_RATE));
}

// A raised-cosine rise from 0 to 1 over `seconds`, 1 after.
static double rise(double t, double seconds) {
  if (t >= seconds) return 1;
  // Half a cosine period, so at t = seconds / 2 the value is 0.5; when seconds is 0 the line above
  // has already returned 1, because t is never negative here.
  return 0.5 - 0.5 * std::cos(M_PI * t / seconds);
}

// Maps rng.uniform() through 2u - 1.
double white(Rng& rng) { return rng.uniform() * 2 - 1; }

// ---------------------------------------------------------------- [SECTION] Filters

static void cookbook(Filter& f, double b0, double b1, double b2, double a0, double a1, double a2) {
  // Every coefficient is divided by a0, so run() can treat a0 as 1 and a0 itself is not stored.
  f.b0 = b0 / a0, f.b1 = b1 / a0, f.b2 = b2 / a0, f.a1 = a1 / a0, f.a2 = a2 / a0;
}

void Filter::lowpass(double hz, double q) {
  // The cutoff is clamped to 0.45 of the sample rate (19845 Hz), which keeps w below pi.
  double w = TAU * std::min(hz, SAMPLE_RATE * 0.45) / SAMPLE_RATE, c = std::cos(w);
  // alpha sets the resonance width; the default q of 0.707 gives a flat passband with no bump.
  double alpha = std::sin(w) / (2 * q);
  cookbook(*this, (1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Filter::highpass(double hz, double q) {
  double w = TAU * std::min(hz, SAMPLE_RATE * 0.45) / SAMPLE_RATE, c = std::cos(w);
  double alpha = std::sin(w) / (2 * q);
  cookbook(*this, (1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Filter::bandpass(double hz, double q) {
  double w = TAU * std::min(hz, SAMPLE_RATE * 0.45) / SAMPLE_RATE, c = std::cos(w);
  double alpha = std::sin(w) / (2 * q);
  // With b0 = alpha, b1 = 0 and b2 = -alpha the response is zero at DC and at the Nyquist
  // frequency.
  cookbook(*this, alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Filter::run(float x) {
  // Transposed direct form II: z1 and z2 carry the state between samples, so the sweeps can change
  // the coefficients every sample without resetting the state.
  double y = b0 * x + z1;
  z1 = b1 * x - a1 * y + z2;
  z2 = b2 * x - a2 * y;
  return (float)y;
}

void lowpass(Wave& w, double hz) {
  // A fresh filter starts with zero state, so it rings in from silence at the first sample.
  Filter f;
  f.lowpass(hz);
  for (float& s : w) s = f.run(s);
}

void highpass(Wave& w, double hz) {
  Filter f;
  f.highpass(hz);
  for (float& s : w) s = f.run(s);
}

// ---------------------------------------------------------------- [SECTION] Building blocks

const std::vector<Partial> GLASS = {
    {1, 1, 1.6}, {2.76, 0.30, 0.7}, {5.40, 0.10, 0.3}, {8.93, 0.04, 0.12}};
const std::vector<Partial> BELL = {{0.5, 0.18, 2.6}, {1, 1, 2.0},   {2.0, 0.42, 1.2},
                                   {2.5, 0.12, 0.7}, {3.0, 0.16, 0.6}, {4.07, 0.05, 0.3}};
const std::vector<Partial> WOOD = {{1, 1, 0.45}, {3.93, 0.22, 0.1}, {9.2, 0.05, 0.03}};
const std::vector<Partial> STONE = {
    {1, 1, 0.06}, {1.58, 0.6, 0.05}, {2.31, 0.45, 0.04}, {3.17, 0.25, 0.03}, {4.4, 0.12, 0.02}};
const std::vector<Partial> PURE = {{1, 1, 1}, {2, 0.15, 0.5}};

Wave strike(double hz, double seconds, const std::vector<Partial>& partials, double attack,
            double shimmer) {
  Wave w(frames_of(seconds), 0.0f);
  for (const Partial& p : partials) {
    double f = hz * p.ratio;
    // Partials above 0.45 of the sample rate are skipped rather than aliased; at 4000 Hz with
    // GLASS the 5.40 and 8.93 partials drop out.
    if (f > SAMPLE_RATE * 0.45) continue;
    double fall = decay_factor(p.decay);
    // Two copies of each partial, detuned by -shimmer and +shimmer times the ratio, each at half
    // level; with shimmer 0 they coincide and sum to the full level.
    for (double detune : {-shimmer, shimmer}) {
      // A rotating phasor: cheaper than a sine per sample and exact enough here.
      double step = TAU * (f + detune * p.ratio) / SAMPLE_RATE;
      double cs = std::cos(step), sn = std::sin(step), re = 1, im = 0, amp = p.amp * 0.5;
      for (size_t i = 0; i < w.size(); i++) {
        // im is the sine of the phase, so every partial starts from zero; the rise shapes only the
        // attack.
        w[i] += (float)(amp * im * rise((double)i / SAMPLE_RATE, attack));
        // Rotates (re, im) by one step; rounding may let the magnitude drift very slowly over long
        // tones.
        double r = re * cs - im * sn;
        im = re * sn + im * cs;
        re = r;
        amp *= fall;
      }
    }
  }
  // For a 0.1 s tone the fade is 0.02 s; from 0.15 s on it is capped at 30 ms.
  fade_out(w, std::min(0.03, seconds * 0.2));  // whatever still rings ends without a click
  return w;
}

Wave glide(double hz_from, double hz_to, double seconds, double attack, double decay,
           const std::vector<Partial>& partials) {
  Wave w(frames_of(seconds), 0.0f);
  // Each partial's decay is scaled by its own decay divided by the first partial's, so the first
  // partial falls 60 dB in exactly `decay` seconds and the others keep their relative times.
  double base_decay = partials[0].decay;
  for (const Partial& p : partials) {
    double phase = 0, fall = decay_factor(decay * p.decay / base_decay), amp = p.amp;
    for (size_t i = 0; i < w.size(); i++) {
      // k runs from 0 to 1 over the length, so the pitch moves geometrically: a glide from 200 to
      // 800 Hz is at 400 Hz halfway.
      double t = (double)i / SAMPLE_RATE, k = std::min(1.0, t / seconds);
      double f = hz_from * std::pow(hz_to / hz_from, k) * p.ratio;
      // The limit is checked per sample because a glide can cross it midway; the phase advances
      // either way, so a partial that comes back below the limit resumes without a jump.
      if (f < SAMPLE_RATE * 0.45) w[i] += (float)(amp * std::sin(phase) * rise(t, attack));
      phase += TAU * f / SAMPLE_RATE;
      amp *= fall;
    }
  }
  fade_out(w, std::min(0.03, seconds * 0.2));
  return w;
}

Wave noise_burst(double seconds, double lo_hz, double hi_hz, double decay, uint64_t seed) {
  Rng rng(seed);
  Wave w(frames_of(seconds));
  Filter hp1, hp2, lp1, lp2;
  // Each biquad gives 12 dB per octave, so two of each kind in series make 24 dB skirts on both
  // sides of the band.
  hp1.highpass(lo_hz), hp2.highpass(lo_hz), lp1.lowpass(hi_hz), lp2.lowpass(hi_hz);
  double amp = 1, fall = decay_factor(decay);
  for (size_t i = 0; i < w.size(); i++) {
    float x = (float)white(rng);
    w[i] = (float)(lp2.run(lp1.run(hp2.run(hp1.run(x)))) * amp *
                   rise((double)i / SAMPLE_RATE, 0.001));
    amp *= fall;
  }
  return w;
}

Wave crackle(double seconds, int grains, double lo_hz, double hi_hz, double grain_seconds,
             uint64_t seed) {
  Rng rng(seed);
  // Padded by two grain lengths: a grain starts before `seconds` and lasts at most 1.5 grain
  // lengths, and the loop below also stops at the end.
  Wave w(frames_of(seconds + grain_seconds * 2), 0.0f);
  for (int g = 0; g < grains; g++) {
    // Squaring a uniform draw bunches the times toward the start, so half of the grains fall in
    // the first quarter of the time.
    double u = rng.uniform(), t = seconds * u * u;  // dense at first, thinning out
    // (1 - u²)^1.5 falls from 1 for the earliest grains to 0 at the end, times a random level
    // between 0.35 and 1.
    double level = (0.35 + 0.65 * rng.uniform()) * std::pow(1 - u * u, 1.5);
    // The centre is log-uniform between lo_hz and hi_hz, so every octave of the range is equally
    // likely.
    double centre = lo_hz * std::pow(hi_hz / lo_hz, rng.uniform());
    Filter band;
    band.bandpass(centre, 1.8);
    size_t start = frames_of(t), n = frames_of(grain_seconds * rng.range(0.5, 1.5));
    double amp = level, fall = decay_factor(grain_seconds * 0.8);
    for (size_t i = 0; i < n && start + i < w.size(); i++) {
      double onset = rise((double)i / SAMPLE_RATE, 0.0004);  // a tick, not a click
      w[start + i] += (float)(band.run((float)white(rng)) * amp * onset);
      amp *= fall;
    }
  }
  return w;
}

Wave boom(double hz_from, double hz_to, double seconds, double noise, uint64_t seed) {
  Rng rng(seed);
  Wave w(frames_of(seconds));
  Filter lp1, lp2;
  // The tone falls 60 dB over 0.8 of the length and the noise over 0.6 of it, so the rumble dies
  // first; the noise starts at the `noise` level.
  double phase = 0, tone = 1, rumble = noise, tone_fall = decay_factor(seconds * 0.8);
  double noise_fall = decay_factor(seconds * 0.6);
  for (size_t i = 0; i < w.size(); i++) {
    // The pitch reaches hz_to at 45% of the length and then holds.
    double t = (double)i / SAMPLE_RATE, k = std::min(1.0, t / (seconds * 0.45));
    double f = hz_from * std::pow(hz_to / hz_from, k);
    // The cutoff closes from 1250 Hz toward 150 Hz and is about 205 Hz after 0.5 s.
    double cutoff = 150 + 1100 * std::exp(-t * 6);
    // The coefficients are recomputed every sample while the state is kept, so the sweep stays
    // continuous; the filtered noise is then scaled by 3.
    lp1.lowpass(cutoff), lp2.lowpass(cutoff);
    double n = lp2.run(lp1.run((float)white(rng))) * 3;
    w[i] = (float)((std::sin(phase) * tone + n * rumble) * rise(t, 0.006));
    phase += TAU * f / SAMPLE_RATE;
    tone *= tone_fall;
    rumble *= noise_fall;
  }
  return w;
}

Wave swish(double hz_from, double hz_to, double seconds, double q, uint64_t seed) {
  Rng rng(seed);
  Wave w(frames_of(seconds));
  Filter band, band2;
  for (size_t i = 0; i < w.size(); i++) {
    // x is the position from 0 to 1 measured over the wave's own length.
    double x = (double)i / w.size();
    double f = hz_from * std::pow(hz_to / hz_from, x);
    band.bandpass(f, q), band2.bandpass(f, q);
    // sin² is zero at both ends; the 0.8 power moves its peak earlier, to x = 0.5^1.25, about
    // 0.42.
    double env = std::pow(std::sin(M_PI * std::pow(x, 0.8)), 2);
    w[i] = (float)(band2.run(band.run((float)white(rng))) * env);
  }
  return w;
}

Wave rustle(double seconds, double grains_per_second, double lo_hz, double hi_hz, uint64_t seed) {
  Rng rng(seed);
  Wave w(frames_of(seconds + 0.05), 0.0f);
  // Leaves move in little gusts: a few random swells decide how busy each moment is.
  double gusts[4];
  for (double& g : gusts) g = rng.range(0.1, 0.9);
  // The grain count is truncated, e.g. 1.5 s at 100 per second gives 150 grains.
  int grains = (int)(seconds * grains_per_second);
  for (int g = 0; g < grains; g++) {
    double t = rng.uniform() * seconds, x = t / seconds, busy = 0;
    // Each gust adds a Gaussian bump about a sixth of the length wide: busy is near 1 at a gust
    // centre and near 0 far from every gust.
    for (double centre : gusts) busy += std::exp(-std::pow((x - centre) * 6, 2));
    // The swell rises over the first tenth of x and falls as (1 - x)^1.3 to zero at the end; the
    // gust factor is at least 0.25 and at most 1.
    double swell = rise(x, 0.1) * std::pow(1 - x, 1.3) * std::min(1.0, 0.25 + busy);
    double centre = lo_hz * std::pow(hi_hz / lo_hz, rng.uniform());
    Filter band;
    band.bandpass(centre, 2.0);
    // Each grain is one leaf edge ticking against another: a few milliseconds long.
    size_t start = frames_of(t), n = frames_of(rng.range(0.0015, 0.008));
    // Squaring a uniform draw makes most grains quiet and a few loud.
    double level = swell * std::pow(rng.uniform(), 2);
    for (size_t i = 0; i < n && start + i < w.size(); i++) {
      // A half-sine over n samples; n is at least 66 frames (1.5 ms), so it is never zero.
      double env = std::sin(M_PI * i / n);
      w[start + i] += (float)(band.run((float)white(rng)) * level * env);
    }
  }
  lowpass(w, hi_hz);  // leaves whisper; they do not hiss
  // A second low-pass at 1.5 times hi_hz steepens the fall above the band.
  lowpass(w, hi_hz * 1.5);
  return w;
}

Wave rumble(double seconds, double hz, double wobble_hz, uint64_t seed) {
  Rng rng(seed);
  Wave w(frames_of(seconds));
  Filter lp1, lp2, hp;
  // The 28 Hz high-pass removes any offset and the sub-audible part of the low-passed noise.
  lp1.lowpass(hz), lp2.lowpass(hz), hp.highpass(28);
  // The swell: random levels at wobble_hz, joined smoothly.
  std::vector<double> knots((size_t)(seconds * wobble_hz) + 3);
  for (double& k : knots) k = 0.25 + 0.75 * rng.uniform();
  for (size_t i = 0; i < w.size(); i++) {
    double t = (double)i / SAMPLE_RATE, pos = t * wobble_hz;
    size_t k = (size_t)pos;
    // Cosine interpolation has zero slope at each knot, so the swell has no corners.
    double f = pos - k, s = knots[k] + (knots[k + 1] - knots[k]) * (0.5 - 0.5 * std::cos(M_PI * f));
    double env = rise(t, 0.08) * std::pow(1 - t / seconds, 1.3);
    w[i] = (float)(hp.run(lp2.run(lp1.run((float)white(rng)))) * s * env * 4);
  }
  return w;
}

Wave sparkle(double seconds, int count, const std::vector<double>& notes, double level_from,
             double level_to, uint64_t seed) {
  Rng rng(seed);
  Wave w;
  for (int i = 0; i < count; i++) {
    // x goes from 0 to 1 across the chimes; with a count of 1 the max keeps the divisor at 1 and x
    // stays 0.
    double x = (double)i / std::max(1, count - 1);
    // Each chime falls in the first 80% of its own 1/count slot, so the chimes keep their order.
    double t = seconds * (i + rng.range(0, 0.8)) / count;
    double note = notes[rng.irange(0, (int)notes.size() - 1)];
    double level = (level_from + (level_to - level_from) * x) * rng.range(0.6, 1.0);
    // Each chime is a 1 s GLASS strike and mix_into grows w, so the result runs up to about a
    // second past `seconds`.
    mix_into(w, strike(note_hz(note), 1.0, GLASS, 0.001), t, level);
  }
  return w;
}

// ---------------------------------------------------------------- [SECTION] Reverb
// Freeverb's network: eight damped combs in parallel, then four all-passes in series.

struct Comb {
  std::vector<float> buf;
  size_t pos = 0;
  float store = 0;
  // A feedback comb with a one-pole low-pass in its loop: a higher damp makes high frequencies die
  // sooner; the delayed sample is read before it is overwritten.
  float run(float x, float feedback, float damp) {
    float out = buf[pos];
    store = out * (1 - damp) + store * damp;
    buf[pos] = x + store * feedback;
    pos = (pos + 1) % buf.size();
    return out;
  }
};

struct Allpass {
  std::vector<float> buf;
  size_t pos = 0;
  // An all-pass with a fixed feedback of 0.5 that spreads each echo into a denser series.
  float run(float x) {
    float held = buf[pos], out = held - x;
    buf[pos] = x + held * 0.5f;
    pos = (pos + 1) % buf.size();
    return out;
  }
};

void reverb(Wave& w, double room, double wet) {
  static const int comb_len[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static const int allpass_len[] = {556, 441, 341, 225};
  std::vector<Comb> combs;
  for (int n : comb_len) combs.push_back({std::vector<float>(n, 0.0f)});
  std::vector<Allpass> passes;
  for (int n : allpass_len) passes.push_back({std::vector<float>(n, 0.0f)});
  // The feedback goes from 0.7 at room 0 to 0.98 at room 1; a higher value keeps the combs ringing
  // longer.
  float feedback = (float)(0.7 + 0.28 * room), damp = 0.35f;
  size_t dry_frames = w.size();
  // The tail adds 0.6 s at room 0 and up to 3.6 s at room 1.
  w.resize(dry_frames + frames_of(0.6 + 3.0 * room), 0.0f);
  for (size_t i = 0; i < w.size(); i++) {
    // Past the dry end the input is zero, so only the tail rings out; the input is scaled by 0.015
    // before the eight combs sum it.
    float in = (i < dry_frames ? w[i] : 0.0f) * 0.015f, out = 0;
    for (Comb& c : combs) out += c.run(in, feedback, damp);
    for (Allpass& a : passes) out = a.run(out);
    w[i] = (i < dry_frames ? w[i] : 0.0f) + (float)(out * wet);
  }
}

// ---------------------------------------------------------------- [SECTION] Finishing

void fade_out(Wave& w, double seconds, int channels) {
  // The fade is capped at the wave's length, so a fade longer than the wave covers all of it.
  size_t n = std::min(w.size() / channels, frames_of(seconds));
  for (size_t i = 0; i < n * channels; i++) {
    // Walks backward from the end; i / channels counts whole frames, so each channel of a frame
    // gets the same gain and the last frame gets 0.
    size_t k = w.size() - 1 - i;
    w[k] = (float)(w[k] * rise((double)(i / channels) / SAMPLE_RATE, seconds));
  }
}

void finish_effect(Wave& w, double peak_db) {
  highpass(w, 25);  // no rumble below hearing, no offset
  double peak = peak_of(w), floor = peak * db_gain(-60);
  size_t end = w.size();
  while (end > 0 && std::fabs(w[end - 1]) < floor) end--;
  w.resize(end);
  fade_out(w, 0.02);
  // The peak is measured again after the filter, trim and fade, so the final peak lands at
  // peak_db.
  scale(w, db_gain(peak_db) / peak_of(w));
}

void fold_loop(Wave& w, int channels, size_t loop_frames) {
  size_t loop = loop_frames * channels;
  // Each sample past the loop is added at its index modulo the loop length, so channels stay
  // aligned; a tail longer than one loop wraps more than once.
  for (size_t i = loop; i < w.size(); i++) w[i % loop] += w[i];
  w.resize(loop);
}

void crossfade_loop(Wave& w, int channels, size_t loop_frames) {
  size_t loop = loop_frames * channels, extra = (w.size() - loop) / channels;
  for (size_t f = 0; f < extra; f++) {
    // Equal-power curves (in² + out² = 1); at x = 0 the start of the loop takes the sample just
    // past its end, so playback wraps without a jump.
    double x = (double)f / extra, in = std::sin(M_PI / 2 * x), out = std::cos(M_PI / 2 * x);
    for (int c = 0; c < channels; c++) {
      size_t i = f * channels + c;
      w[i] = (float)(w[i] * in + w[loop + i] * out);
    }
  }
  w.resize(loop);
}

void limit_peaks(Wave& w, int channels, double ceiling) {
  size_t frames = w.size() / channels;
  std::vector<float> gain(frames);
  for (size_t f = 0; f < frames; f++) {
    double p = 0;
    for (int c = 0; c < channels; c++) p = std::max(p, (double)std::fabs(w[f * channels + c]));
    // This gain would bring the frame's loudest channel exactly to the ceiling.
    gain[f] = (float)(p > ceiling ? ceiling / p : 1.0);
  }
  // The gain falls over 5 ms ahead of a peak and recovers over 200 ms after it.
  const float attack = 1.0f / frames_of(0.005), release = 1.0f / frames_of(0.2);
  // The backward pass lets the gain climb by at most `attack` per frame going back in time, so it
  // starts to fall 221 frames before a peak.
  for (size_t f = frames - 1; f-- > 0;) gain[f] = std::min(gain[f], gain[f + 1] + attack);
  // The forward pass does the same with `release`, so after a peak the gain takes up to 8820
  // frames to recover.
  for (size_t f = 1; f < frames; f++) gain[f] = std::min(gain[f], gain[f - 1] + release);
  for (size_t f = 0; f < frames; f++)
    for (int c = 0; c < channels; c++) w[f * channels + c] *= gain[f];
}
