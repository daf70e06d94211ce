// colourblind_test.cpp -- the things a player must tell apart by colour stay apart without
// it: under simulated protanopia, deuteranopia and tritanopia every pair of stones and every
// pair of match-three treasures still differs by its shape or its symbol. Two pictures count
// as alike when their outlines cover the same pixels and their light and shade, as the eye
// without the missing cone sees it, follow each other (a correlation near one).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "harness.h"

namespace {

// Colour vision deficiency at full severity, as 3x3 matrices on linear RGB (Machado,
// Oliveira and Fernandes, 2009).
struct Vision {
  const char* name;
  float m[3][3];
};
const Vision VISIONS[] = {
    {"protanopia", {{0.152286f, 1.052583f, -0.204868f},
                    {0.114503f, 0.786281f, 0.099216f},
                    {-0.003882f, -0.048116f, 1.051998f}}},
    {"deuteranopia", {{0.367322f, 0.860646f, -0.227968f},
                      {0.280085f, 0.672501f, 0.047413f},
                      {-0.011820f, 0.042940f, 0.968881f}}},
    {"tritanopia", {{1.255528f, -0.076749f, -0.178779f},
                    {-0.078411f, 0.930809f, 0.147602f},
                    {0.004733f, 0.691367f, 0.303900f}}},
};

constexpr float ALIKE_OUTLINE = 0.97f;  // outlines sharing this much of their pixels match
constexpr float ALIKE_SHADING = 0.9f;   // light and shade correlated this closely match

float linear(int c) {
  float v = c / 255.0f;
  return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

// The brightness each pixel has for an eye with the given vision; -1 outside the outline.
// Only the middle of the picture counts (its inner half each way), where a stone's symbol
// sits: the bevel around it is the same on every stone.
std::vector<float> seen(const Picture& p, const Vision& v) {
  std::vector<float> y((size_t)p.w * p.h, -1);
  for (int j = p.h / 4; j < p.h * 3 / 4; j++)
    for (int i = p.w / 4; i < p.w * 3 / 4; i++) {
      if (p.alpha(i, j) < 128) continue;
      float rgb[3] = {linear(p.channel(i, j, 0)), linear(p.channel(i, j, 1)),
                      linear(p.channel(i, j, 2))};
      float out[3];
      for (int r = 0; r < 3; r++)
        out[r] = v.m[r][0] * rgb[0] + v.m[r][1] * rgb[1] + v.m[r][2] * rgb[2];
      y[(size_t)j * p.w + i] = 0.2126f * out[0] + 0.7152f * out[1] + 0.0722f * out[2];
    }
  return y;
}

// Whether two pictures of one size look alike to that eye: the same outline and shading that
// rises and falls together.
bool alike(const Picture& a, const Picture& b, const Vision& v) {
  std::vector<float> ya = seen(a, v), yb = seen(b, v);
  int both = 0, either = 0;
  double sa = 0, sb = 0;
  for (size_t k = 0; k < ya.size(); k++) {
    either += ya[k] >= 0 || yb[k] >= 0;
    if (ya[k] < 0 || yb[k] < 0) continue;
    both++, sa += ya[k], sb += yb[k];
  }
  if (either == 0 || (float)both / either < ALIKE_OUTLINE) return false;
  double ma = sa / both, mb = sb / both, ab = 0, aa = 0, bb = 0;
  for (size_t k = 0; k < ya.size(); k++) {
    if (ya[k] < 0 || yb[k] < 0) continue;
    ab += (ya[k] - ma) * (yb[k] - mb), aa += (ya[k] - ma) * (ya[k] - ma),
        bb += (yb[k] - mb) * (yb[k] - mb);
  }
  return ab / std::sqrt(aa * bb + 1e-12) > ALIKE_SHADING;
}

void expect_all_apart(const std::vector<std::string>& files) {
  std::vector<Picture> pics;
  for (const std::string& f : files) {
    pics.push_back(load_picture(f));
    ASSERT_GT(pics.back().w, 0) << f;
  }
  for (const Vision& v : VISIONS)
    for (size_t i = 0; i < pics.size(); i++)
      for (size_t j = i + 1; j < pics.size(); j++)
        EXPECT_FALSE(alike(pics[i], pics[j], v)) << files[i] << " and " << files[j] << " under "
                                                 << v.name;
}

}  // namespace

TEST(ColourBlind, EveryStoneKeepsItsOwnSymbol) {
  std::vector<std::string> stones;
  for (int k = 1; k <= 9; k++) stones.push_back("data/tarnic/stone" + std::to_string(k) + ".png");
  expect_all_apart(stones);
}

TEST(ColourBlind, EveryTreasureOfMatchThreeKeepsItsOwnShape) {
  std::vector<std::string> items;
  for (int k = 1; k <= 5; k++)
    items.push_back("data/minigames/match3/item1-" + std::to_string(k) + ".png");
  expect_all_apart(items);
}

// The check can fail: a stone beside itself in the colours an eye without one kind of cone
// sees it in (a second stone told apart by colour alone, in exactly the colour that eye
// confuses with the first) is alike to that eye.
TEST(ColourBlind, AStoneTellingItselfApartByColourAloneIsCaught) {
  Picture stone = load_picture("data/tarnic/stone1.png");
  ASSERT_GT(stone.w, 0);
  for (const Vision& v : VISIONS) {
    Picture confused = stone;
    for (size_t k = 0; k + 3 < confused.rgba.size(); k += 4) {
      float rgb[3] = {linear(stone.rgba[k]), linear(stone.rgba[k + 1]), linear(stone.rgba[k + 2])};
      for (int r = 0; r < 3; r++) {
        float c = std::clamp(v.m[r][0] * rgb[0] + v.m[r][1] * rgb[1] + v.m[r][2] * rgb[2], 0.0f, 1.0f);
        float s = c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
        confused.rgba[k + r] = (uint8_t)std::lround(s * 255);
      }
    }
    EXPECT_NE(confused.rgba, stone.rgba) << v.name;
    EXPECT_TRUE(alike(stone, confused, v)) << v.name;
  }
}
