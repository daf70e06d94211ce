// loudness.h -- integrated loudness of a sound in LUFS: K-weighted mean square over 400 ms
// blocks, gated at -70 LUFS and then 10 LU below the mean. Used to level the music and by the
// tests that check it. Header only, so the game's tests need nothing of the generator.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace loudness_detail {

struct Biquad {
  double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
  double run(double x) {
    double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The two stages of the K filter (a high shelf for the head, a high pass below 38 Hz),
// derived for any sample rate.
inline Biquad head_shelf(int rate) {
  const double f0 = 1681.974450955533, gain_db = 3.999843853973347, q = 0.7071752369554196;
  double k = std::tan(M_PI * f0 / rate), vh = std::pow(10.0, gain_db / 20);
  double vb = std::pow(vh, 0.4996667741545416), a0 = 1 + k / q + k * k;
  return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

inline Biquad low_cut(int rate) {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  double k = std::tan(M_PI * f0 / rate), a0 = 1 + k / q + k * k;
  return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

inline double lufs(double mean_square) { return -0.691 + 10 * std::log10(mean_square); }

}  // namespace loudness_detail

// Interleaved samples of 1 or 2 channels; -200 for silence.
inline double integrated_loudness(const float* samples, size_t frames, int channels, int rate) {
  using namespace loudness_detail;
  const size_t step = rate / 10, block = 4 * step;  // 400 ms blocks, 75 % overlap
  std::vector<double> power((frames + step - 1) / step, 0.0);  // K-weighted energy per 100 ms
  for (int c = 0; c < channels; c++) {
    Biquad shelf = head_shelf(rate), cut = low_cut(rate);
    for (size_t i = 0; i < frames; i++) {
      double y = cut.run(shelf.run(samples[i * channels + c]));
      power[i / step] += y * y;
    }
  }
  std::vector<double> blocks;
  for (size_t start = 0; start + 4 <= power.size(); start++)
    blocks.push_back((power[start] + power[start + 1] + power[start + 2] + power[start + 3]) /
                     block);
  auto gated_mean = [&](double gate) {
    double sum = 0;
    int n = 0;
    for (double z : blocks)
      if (z > 0 && lufs(z) > gate) sum += z, n++;
    return n ? sum / n : 0.0;
  };
  double above_silence = gated_mean(-70);
  if (above_silence <= 0) return -200;
  double mean = gated_mean(lufs(above_silence) - 10);
  return lufs(mean);
}
