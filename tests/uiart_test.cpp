// uiart_test.cpp -- the interface art: every button, panel, bar, logo part and splash page is
// there at a size that makes a good sensitive area and fits the layouts that place it, the
// fill pieces meet at the handles the code gives them, the popup holds its content, and the
// logo fits the menu. For a look by eye, build/preview draws every piece on contact sheets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "harness.h"

// ---------------------------------------------------------------- pixels

// The first and last columns of row y whose alpha reaches `at_least`; {-1, -1} when none.
static std::pair<int, int> opaque_span_x(const Picture& p, int y, int at_least) {
  int first = -1, last = -1;
  for (int x = 0; x < p.w; x++)
    if (p.alpha(x, y) >= at_least) last = x, first = first < 0 ? x : first;
  return {first, last};
}

// The first and last rows of column x whose alpha reaches `at_least`.
static std::pair<int, int> opaque_span_y(const Picture& p, int x, int at_least) {
  int first = -1, last = -1;
  for (int y = 0; y < p.h; y++)
    if (p.alpha(x, y) >= at_least) last = y, first = first < 0 ? y : first;
  return {first, last};
}

// The topmost row holding any pixel with alpha of at least `at_least`.
static int top_row(const Picture& p, int at_least) {
  for (int y = 0; y < p.h; y++)
    for (int x = 0; x < p.w; x++)
      if (p.alpha(x, y) >= at_least) return y;
  return -1;
}

// ---------------------------------------------------------------- sizes

// Size limits of one image: exact when min equals max.
struct SizeRule {
  const char* path;
  int min_w, max_w, min_h, max_h;
  const char* why;
};

static const SizeRule size_rules[] = {
    // Main menu buttons: stacked 80 px apart, with a label field of 220 px between the ends.
    {"data/ui/blackbutton1.png", 300, 340, 50, 72, "menu button"},
    {"data/ui/blackbutton2.png", 300, 340, 50, 72, "menu button"},
    {"data/ui/blackbutton3.png", 300, 340, 50, 72, "menu button"},
    {"data/ui/blackbutton4.png", 300, 340, 50, 72, "menu button"},
    // Popup buttons: three in a row 180 px apart (play popup), rows 70 px apart (pause popup).
    {"data/ui/button10.png", 150, 178, 40, 68, "popup button"},
    {"data/ui/button3.png", 150, 200, 40, 68, "button"},
    {"data/ui/button6.png", 140, 164, 40, 68, "help button, 165 px apart"},
    {"data/ui/button11.png", 140, 180, 26, 40, "small button under the player's name"},
    {"data/ui/button5.png", 30, 50, 30, 50, "slider knob"},
    {"data/ui/pause.png", 60, 90, 60, 90, "pause button"},
    // Map: page dots 64 px apart with areas 10 px narrower each side; arrows 58 px beyond the
    // last dot; level medallions 180 px apart.
    {"data/map/nav.png", 40, 80, 30, 60, "page dot"},
    {"data/map/arrowright.png", 50, 80, 50, 80, "page arrow"},
    {"data/map/arrowleft.png", 50, 80, 50, 80, "page arrow"},
    {"data/map/level1.png", 100, 170, 100, 170, "level medallion"},
    {"data/map/level2.png", 100, 170, 100, 170, "special level medallion"},
    // Panels and widgets.
    {"data/ui/popup.png", 600, 680, 580, 640, "popup frame"},
    {"data/ui/line.png", 500, 540, 4, 20, "separator"},
    {"data/ui/optionstrack.png", 356, 380, 20, 40, "slider track"},
    {"data/ui/optionstrackfill.png", 402, 402, 86, 86, "slider fill, handle (25, 43)"},
    {"data/ui/cb.png", 24, 40, 24, 40, "check box"},
    {"data/ui/h.png", 24, 50, 24, 50, "check mark"},
    {"data/ui/bar.png", 420, 460, 30, 50, "row highlight"},
    {"data/ui/welcome.png", 440, 520, 90, 120, "welcome sign"},
    {"data/ui/coll.png", 24, 80, 24, 80, "corner ornament"},
    {"data/ui/coll2.png", 24, 80, 24, 80, "corner ornament"},
    {"data/ui/char1.png", 240, 300, 400, 480, "character"},
    {"data/ui/char2.png", 240, 300, 400, 480, "character"},
    {"data/ui/helptileexpl.png", 60, 200, 60, 200, "help picture"},
    {"data/ui/puzzlehelptile.png", 100, 200, 100, 200, "puzzle tile"},
    // Bars: fill pieces and caps are 68 px tall around their handle row 34.
    {"data/ui/loadbar.png", 440, 560, 60, 100, "loading bar"},
    {"data/ui/loadfillleft.png", 20, 20, 68, 68, "end cap, handle (20, 34)"},
    {"data/ui/loadfillp1.png", 1, 1, 68, 68, "1 px piece"},
    {"data/ui/loadfillp10.png", 10, 10, 68, 68, "10 px piece"},
    {"data/game/timer.png", 440, 560, 60, 100, "time bar"},
    {"data/game/timerfillleft.png", 20, 20, 68, 68, "end cap, handle (20, 34)"},
    {"data/game/timerfillp1.png", 1, 1, 68, 68, "1 px piece"},
    {"data/game/timerfillp10.png", 10, 10, 68, 68, "10 px piece"},
    {"data/game/timerwarn.png", 440, 600, 60, 140, "time bar warning"},
    {"data/branding/fennwright.jpg", 1366, 1366, 768, 768, "splash page"},
};

TEST(UiArt, EveryImageIsThereAtAUsableSize) {
  for (const SizeRule& r : size_rules) {
    Picture p = load_picture(r.path);
    ASSERT_GT(p.w, 0) << r.path << " is missing";
    EXPECT_TRUE(p.w >= r.min_w && p.w <= r.max_w) << r.path << " (" << r.why << ") is " << p.w << " wide";
    EXPECT_TRUE(p.h >= r.min_h && p.h <= r.max_h) << r.path << " (" << r.why << ") is " << p.h << " tall";
  }
  for (int i = 1; i <= 8; i++) EXPECT_GT(load_picture("data/logo/l" + std::to_string(i) + "s.png").w, 0) << i;
}

TEST(UiArt, MapControlsKeepTheirSensitiveAreasApart) {
  Picture dot = load_picture("data/map/nav.png"), arrow = load_picture("data/map/arrowright.png");
  Picture level = load_picture("data/map/level2.png");
  int dot_reach = dot.w / 2 - 10;  // the page dot's area is 10 px narrower on each side
  EXPECT_GT(dot_reach, 8);
  EXPECT_LT(2 * dot_reach, 64);                 // dots 64 px apart
  EXPECT_LT(arrow.w / 2 + dot_reach, 250 - 192);  // last dot at +192, arrow at +250
  EXPECT_LT(level.w, 180);                      // level buttons 180 px apart
}

// ---------------------------------------------------------------- fills and handles

// The liquid's alpha profile is centred on the handle row: equal above and below it.
static void expect_centred_on_row(const Picture& p, int x, int row, const std::string& what) {
  EXPECT_GT(p.alpha(x, row), 240) << what;
  for (int d = 1; d < row; d++) EXPECT_NEAR(p.alpha(x, row - d), p.alpha(x, row + d), 40) << what << " d " << d;
}

TEST(UiArt, BarPiecesMeetAtTheirHandles) {
  for (const char* set : {"data/ui/loadfill", "data/game/timerfill"}) {
    std::string base = set;
    Picture cap = load_picture(base + "left.png"), p1 = load_picture(base + "p1.png");
    Picture p10 = load_picture(base + "p10.png");
    ASSERT_EQ(cap.w, 20) << base;
    expect_centred_on_row(p10, 5, 34, base + "p10");
    // Pieces repeat without seams, and the cap's last column (just left of its handle at
    // x 20) continues them, so the cap joins the first piece exactly.
    for (int y = 0; y < 68; y++)
      for (int c = 0; c < 4; c++) {
        for (int x = 0; x < 10; x++) EXPECT_NEAR(p10.channel(x, y, c), p1.channel(0, y, c), 2) << base << " y " << y;
        EXPECT_NEAR(cap.channel(19, y, c), p1.channel(0, y, c), 2) << base << " y " << y;
      }
    // The cap's round end: opaque liquid stops short of its left edge.
    EXPECT_LT(cap.alpha(1, 34), 200) << base;
  }
}

TEST(UiArt, SliderFillStartsAtItsHandle) {
  Picture fill = load_picture("data/ui/optionstrackfill.png"), track = load_picture("data/ui/optionstrack.png");
  auto [first, last] = opaque_span_x(fill, 43, 230);
  EXPECT_NEAR(first, 25, 3);        // the handle (25, 43) is the liquid's left end
  EXPECT_NEAR(last - 25, 352, 4);   // at volume 350 it fills the 352 px channel
  expect_centred_on_row(fill, 200, 43, "slider fill");
  // The track's channel runs 176 px either side of its centre, where the fill starts.
  auto [tf, tl] = opaque_span_x(track, track.h / 2, 200);
  EXPECT_LE(track.w / 2 - tf, 186);
  EXPECT_GE(track.w / 2 - tf, 176);
  EXPECT_GE(tl - track.w / 2, 176);
}

// ---------------------------------------------------------------- panels

TEST(UiArt, PopupHoldsItsContentAndTitle) {
  Picture p = load_picture("data/ui/popup.png");
  int cx = p.w / 2, cy = p.h / 2;
  // Light parchment at least 540 px wide across the middle, for the 500 px content.
  int light_from = -1, light_to = -1;
  for (int x = 0; x < p.w; x++)
    if (p.alpha(x, cy) == 255 && p.light(x, cy) > 170) light_to = x, light_from = light_from < 0 ? x : light_from;
  EXPECT_GE(light_to - light_from, 540);
  // It reaches past the lowest buttons (218 px below the centre, about 26 px half height).
  auto [top, bottom] = opaque_span_y(p, cx, 255);
  EXPECT_GE(bottom - cy, 218 + 30);
  // The white title sits on a dark band around its baseline, 238 px above the centre:
  // the band covers the capitals (about 47 px tall) and is wide enough for a 366 px title.
  EXPECT_LE(top, cy - 238 - 50);
  for (int y = cy - 238 - 44; y <= cy - 238 + 4; y += 8) {
    EXPECT_LT(p.light(cx, y), 110) << "row " << y - cy;
    auto [l, r] = opaque_span_x(p, y, 255);
    int dark = 0;
    for (int x = l; x <= r; x++) dark += p.light(x, y) < 110;
    EXPECT_GE(dark, 380) << "row " << y - cy;
  }
}

TEST(UiArt, WelcomeSignFramesNameAndButtonAboveThePlayButton) {
  Picture sign = load_picture("data/ui/welcome.png"), play = load_picture("data/ui/blackbutton1.png");
  int cy = sign.h / 2;
  auto [top, bottom] = opaque_span_y(sign, sign.w / 2, 250);
  EXPECT_LE(top - cy, -28);    // above the name's capitals (baseline +8)
  EXPECT_GE(bottom - cy, 38);  // below the small button at +20
  // The play button, 80 px below the sign's centre, starts below the sign's slab.
  auto [play_top, play_bottom] = opaque_span_y(play, play.w / 2, 250);
  EXPECT_LT(bottom - cy, 80 - play.h / 2 + play_top);
  // The name is white: the slab behind it is dark.
  EXPECT_LT(sign.light(sign.w / 2, cy - 4), 100);
}

TEST(UiArt, LabelFieldOfTheMenuButtonsIsClear) {
  // Between the end medallions 220 px of plain dark stone for the white label.
  for (int i = 1; i <= 4; i++) {
    Picture b = load_picture("data/ui/blackbutton" + std::to_string(i) + ".png");
    int cx = b.w / 2, y = b.h / 2 - 3;
    for (int x = cx - 110; x <= cx + 110; x++) {
      ASSERT_EQ(b.alpha(x, y), 255) << i << " x " << x - cx;
      EXPECT_LT(b.light(x, y), 110) << i << " x " << x - cx;
    }
  }
}

// ---------------------------------------------------------------- logo

static const int part_x[9] = {0, -10, -160, 0, -196, -90, 12, 104, 190};
static const int part_y[9] = {0, 90, -180, -60, -73, -73, -73, -73, -73};

TEST(UiArt, LogoFitsTheMenuAndTheLettersDoNotCollide) {
  // On the menu the logo is centred at y 175 at size 0.82: nothing may be cut at the top.
  for (int i = 1; i <= 8; i++) {
    Picture p = load_picture("data/logo/l" + std::to_string(i) + "s.png");
    int top = top_row(p, 64);
    double screen_top = 175 + 0.82 * (part_y[i] + top - p.h / 2);
    EXPECT_GE(screen_top, 0) << "part " << i;
  }
  // The five letter pieces, placed as the loading screen places them, do not cover each
  // other's gold: where one piece's bright face lies, its neighbour is not solid (their
  // dark outlines may touch).
  for (int i = 4; i < 8; i++) {
    Picture a = load_picture("data/logo/l" + std::to_string(i) + "s.png");
    Picture b = load_picture("data/logo/l" + std::to_string(i + 1) + "s.png");
    int ax0 = part_x[i] - a.w / 2, ay0 = part_y[i] - a.h / 2;
    int bx0 = part_x[i + 1] - b.w / 2, by0 = part_y[i + 1] - b.h / 2;
    int both = 0;
    for (int y = 0; y < a.h; y++)
      for (int x = 0; x < a.w; x++) {
        int bx = ax0 + x - bx0, by = ay0 + y - by0;
        if (bx < 0 || by < 0 || bx >= b.w || by >= b.h) continue;
        bool a_solid = a.alpha(x, y) >= 250, b_solid = b.alpha(bx, by) >= 250;
        both += a_solid && b_solid && (a.light(x, y) > 110 || b.light(bx, by) > 110);
      }
    EXPECT_LT(both, 12) << "pieces " << i << " and " << i + 1;
  }
}

// ---------------------------------------------------------------- splash

TEST(UiArt, SplashConfigListsTheStudioPage) {
  std::string text = read_file_bytes(std::string(TOLVANOR_BUILD_DIR) + "/data/branding/splashconfig.txt");
  ASSERT_FALSE(text.empty());
  // Read as the intro reads it: key = the first four characters, value from the sixth.
  std::string file, time, skip;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? text.size() : end + 1;
    std::string key = line.substr(0, 4), value = line.size() > 5 ? line.substr(5) : "";
    if (key == "file") file = value;
    if (key == "time") time = value;
    if (key == "skip") skip = value;
    EXPECT_NE(key, ";---") << "one page only: a trailing separator would add an empty page";
  }
  EXPECT_EQ(load_picture("data/branding/" + file).w, 1366);
  EXPECT_GT(atoi(time.c_str()), 0);
  EXPECT_EQ(skip, "true");
}
