// titles_test.cpp -- animated titles, floating scores, slanted digits and number formats.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/audio.h"
#include "board/board.h"
#include "effects/effects.h"
#include "harness.h"
#include "shell/shell.h"
#include "text/glyphs.h"
#include "text/text.h"

// Frames of a title in which a letter landed, with whether it sounded and raised dust.
struct Landing { int frame; bool sound, dust; };

static std::vector<Landing> landings(float scale) {
  std::vector<Landing> out;
  for (int t = 100; t <= 140; t++) {
    title_shake = 0;
    for (int& p : sfx_played) p = 0;
    int before = particles_in_use();
    draw_text_animated(3, U"sun", 400, 300, 3, scale, t, 100, 99999, 1, 1, 1);
    if (title_shake == TITLE_SHAKE)
      out.push_back({t, sfx_played[SFX_LETTERCONTACT] == 1, particles_in_use() > before});
  }
  return out;
}

// Full-size titles land with a sound and dust; small ones land silently but still shake.
TEST(Titles, LettersLandAt116_122_128WithSoundAndDustOnlyAtFullSize) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  struct Case { float scale; std::vector<int> frames; bool sound_and_dust; } cases[] = {
      {1, {116, 122, 128}, true}, {0.7f, {116, 122, 128}, false}};
  for (auto& c : cases) {
    clearparticles();
    std::vector<int> frames;
    for (auto& x : landings(c.scale)) {
      frames.push_back(x.frame);
      EXPECT_EQ(x.sound, c.sound_and_dust) << c.scale << " " << x.frame;
      EXPECT_EQ(x.dust, c.sound_and_dust) << c.scale << " " << x.frame;
    }
    EXPECT_EQ(frames, c.frames) << c.scale;
  }
}

TEST(Titles, LettersArriveLargeAndShowOnlyAfterTheirTurn) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  hl_draws().clear();
  draw_text_animated(3, U"ab", 400, 300, 1, 1, 107, 100, 99999, 1, 1, 1);
  ASSERT_EQ(hl_draws().size(), 1u);  // letter 2 waits until frame 113
  EXPECT_NEAR(hl_draws()[0].sx, 1.9f, 0.001f);  // a tenth of the way from double size
  EXPECT_NEAR(hl_draws()[0].alpha, 0.1f, 0.001f);
  hl_draws().clear();
  draw_text_animated(3, U"ab", 400, 300, 1, 1, 100, 100, 99999, 1, 1, 1);
  EXPECT_EQ(hl_draws().size(), 0u);  // nothing before t_start + 1
  hl_draws().clear();
  draw_text_animated(3, U"ab", 400, 300, 1, 1, 190, 100, 200, 1, 0.5f, 1);
  ASSERT_EQ(hl_draws().size(), 4u);  // tinted: each letter twice
  EXPECT_NEAR(hl_draws()[0].alpha, 0.5f, 0.001f);  // fading over the last 20 frames
}

TEST(ScorePopups, SlotsRiseFadeAndFree) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  add_score_popup(0, 100, 300, 1);
  add_score_popup(-5, 100, 300, 1);
  EXPECT_EQ(score_value[1], 0);  // nothing to show
  for (int i = 1; i <= 19; i++) add_score_popup(i * 10, 100, 300, 4);
  add_score_popup(777, 100, 90, 2);
  EXPECT_EQ(score_value[20], 777);
  add_score_popup(888, 100, 90, 2);
  EXPECT_EQ(score_value[20], 888);  // the last slot is reused when all are taken
  EXPECT_EQ(score_target_y[20], 20);  // rising from 90 stops at 20, not at -10
  EXPECT_EQ(score_target_y[1], 200);

  std::vector<float> alpha;
  for (int f = 0; f < 101; f++) {
    hl_draws().clear();
    draw_score_popups();
    alpha.push_back(hl_draws().empty() ? -1 : hl_draws().back().alpha);
  }
  EXPECT_NEAR(score_y[20], 20, 0.5f);
  EXPECT_EQ(alpha[60], 1);             // full until age 60
  EXPECT_NEAR(alpha[80], 0.5f, 0.01f);  // then fading
  for (int i = 1; i <= SCORE_POPUPS; i++) EXPECT_EQ(score_value[i], 0);  // freed after 100
}

// The points of a group rise in the colour of its stones: of the nine stone pictures, the
// one whose colour the number comes nearest (brightness aside) is the group's own.
static void normalise(float rgb[3]) {
  float top = std::max({rgb[0], rgb[1], rgb[2], 1.0f});
  for (int k = 0; k < 3; k++) rgb[k] /= top;
}

TEST(ScorePopups, AGroupsPointsShowInItsStonesColour) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  float stone[COLOURS + 1][3];
  for (int c = 1; c <= COLOURS; c++) {
    Picture p = load_picture("data/tarnic/stone" + std::to_string(c) + ".png");
    ASSERT_GT(p.w, 0);
    double sum[3] = {0, 0, 0}, n = 0;
    for (int y = 0; y < p.h; y++)
      for (int x = 0; x < p.w; x++)
        if (p.alpha(x, y) > 200) {
          for (int k = 0; k < 3; k++) sum[k] += p.channel(x, y, k);
          n++;
        }
    for (int k = 0; k < 3; k++) stone[c][k] = (float)(sum[k] / n);
    normalise(stone[c]);
  }
  for (int c = 1; c <= COLOURS; c++) {
    for (int& v : score_value) v = 0;
    add_score_popup(100, 300, 300, c);
    hl_draws().clear();
    draw_score_popups();
    ASSERT_FALSE(hl_draws().empty());
    const DrawRecord& d = hl_draws().back();
    float shown[3] = {(float)d.r, (float)d.g, (float)d.b};
    normalise(shown);
    int nearest = 0;
    float best = 1e9f;
    for (int k = 1; k <= COLOURS; k++) {
      float dist = 0;
      for (int i = 0; i < 3; i++) dist += (shown[i] - stone[k][i]) * (shown[i] - stone[k][i]);
      if (dist < best) best = dist, nearest = k;
    }
    EXPECT_EQ(nearest, c) << "colour " << c;
  }
}

// The middle of each digit's glyph, as drawn: narrow digits (the 1) are centred in their
// slots, so a number's digits stand evenly spaced whatever they are.
TEST(TiltedNumbers, DigitsStandEvenlySpacedWhateverTheyAre) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  std::vector<float> gaps;
  for (int n : {181, 888, 111, 1}) {
    hl_draws().clear();
    draw_tilted_number(400, 300, n);
    std::string digits = std::to_string(n);
    ASSERT_EQ(hl_draws().size(), digits.size());
    std::vector<float> middle;
    for (size_t i = 0; i < digits.size(); i++) {  // drawn from the units leftwards
      const DrawRecord& d = hl_draws()[i];
      char32_t c = (char32_t)digits[digits.size() - 1 - i];
      middle.push_back(d.x + glyph_advance(c, FONT_LARGE) * d.sx / 2);
    }
    for (size_t i = 1; i < middle.size(); i++) gaps.push_back(middle[i - 1] - middle[i]);
  }
  for (float g : gaps) EXPECT_NEAR(g, gaps[0], 0.5f);
}

// A plate's label is centred on its x and kept within the plate's room: a long one (as a
// translation may be) is drawn smaller.
TEST(TiltedLabel, CentredAndNoWiderThanItsRoom) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  for (const char32_t* text : {U"32 TILES LEFT", U"0/4 CAUGHT", U"32 FLIESEN ÜBRIG ZUM WENDEN"}) {
    hl_draws().clear();
    draw_tilted_label(500, 300, text, 112);
    ASSERT_FALSE(hl_draws().empty());
    const DrawRecord& first = hl_draws().front();
    const DrawRecord& last = hl_draws().back();
    float left = first.x + CENTRE_SHIFT * first.sx;
    float right = last.x + CENTRE_SHIFT * last.sx +
                  glyph_advance(std::u32string(text).back(), FONT_LARGE) * last.sx;
    EXPECT_LE(right - left, 112.5f) << (int)std::u32string(text).size();
    EXPECT_NEAR((left + right) / 2, 500, 3) << (int)std::u32string(text).size();
  }
}

TEST(TiltedNumbers, DigitsAndDotsFromTheUnitsLeftwards) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  hl_draws().clear();
  draw_tilted_number(500, 400, 1234);
  std::vector<int> frames;
  for (auto& d : hl_draws()) frames.push_back(d.frame);
  const int D = LARGE_DIGIT_FRAME;
  EXPECT_EQ(frames, (std::vector<int>{D + 4, D + 3, D + 2, LARGE_DOT_FRAME, D + 1}));
  EXPECT_EQ(hl_draws()[0].x, 500 + 8 * 5);   // units first, at the right
  EXPECT_EQ(hl_draws()[3].x, 500 + 40 - 48 + 7);  // the dot sits 7 closer
  EXPECT_EQ(hl_draws()[0].rotation, 8);
  hl_draws().clear();
  draw_tilted_time(500, 400, 75);
  frames.clear();
  for (auto& d : hl_draws()) frames.push_back(d.frame);
  EXPECT_EQ(frames, (std::vector<int>{D + 0, D + 1, LARGE_COLON_FRAME, D + 1, D + 5}));
  // The frames are the sheet's own: the glyph queue draws '0' and ':' from the same ones.
  EXPECT_EQ(glyph_index[1][U'0'] - 1, D);
  EXPECT_EQ(glyph_index[1][U':'] - 1, LARGE_COLON_FRAME);
}

TEST(Formats, TimeAndThousands) {
  struct { int s; const char32_t* text; } times[] = {
      {0, U"0:00"}, {75, U"1:15"}, {600, U"10:00"}, {3599, U"59:59"}, {3600, U"0:00"},
  };
  for (auto& c : times) EXPECT_EQ(format_time(c.s), c.text) << c.s;
  struct { int n; const char32_t* text; } numbers[] = {
      {0, U"0"}, {999, U"999"}, {1000, U"1.000"}, {1234567, U"1.234.567"},
      {999999999, U"999.999.999"}, {1234567890, U"234.567.890"},
  };
  for (auto& c : numbers) EXPECT_EQ(format_thousands(c.n), c.text) << c.n;
}
