// bgart_test.cpp -- the generated scenery backgrounds: each layer decodes at its size, the
// far layer is solid, the nearer layers frame the middle, the flattened picture matches the
// layers, and the storm's flash lights only where it should. For a look by eye, build/preview
// draws every background as the game does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "harness.h"
#include "shell/shell.h"

static const int BACKGROUNDS[] = {0, 1, 2, 3, 4, 5, 11};
static const int LAYER_W = 1500, LAYER_H = 768, FULL_W = 1366;

static std::string layer_path(int n, int k) {
  return "data/bg/bg" + std::to_string(n) + "/" + std::to_string(k) + (k == 1 ? ".jpg" : ".png");
}

static std::string full_path(int n) { return "data/bg/bg" + std::to_string(n) + "/full.jpg"; }

// Share of pixels in the rectangle whose alpha is zero.
static double clear_share(const Picture& p, int x0, int y0, int x1, int y1) {
  long clear = 0, all = 0;
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x < x1; x += 2, all++) clear += p.alpha(x, y) == 0;
  return (double)clear / all;
}

// Average of one channel (0 red .. 2 blue, 3 alpha) over the rectangle.
static double mean_channel(const Picture& p, int ch, int x0, int y0, int x1, int y1) {
  double sum = 0;
  long n = 0;
  for (int y = y0; y < y1; y += 3)
    for (int x = x0; x < x1; x += 3, n++) sum += p.channel(x, y, ch);
  return sum / n;
}

// Blends layer over a canvas of the same height, the layer's column 0 at canvas column dx.
static void blend_onto(Picture& canvas, const Picture& layer, int dx) {
  for (int y = 0; y < canvas.h; y++)
    for (int x = std::max(0, dx); x < std::min(canvas.w, dx + layer.w); x++) {
      const uint8_t* src = layer.at(x - dx, y);
      uint8_t* dst = &canvas.rgba[((size_t)y * canvas.w + x) * 4];
      int a = src[3];
      for (int c = 0; c < 3; c++) dst[c] = (uint8_t)((src[c] * a + dst[c] * (255 - a) + 127) / 255);
      dst[3] = (uint8_t)(a + dst[3] * (255 - a) / 255);
    }
}

TEST(BgArt, EveryLayerIsThereAtItsSizeAndOnlyOnce) {
  enter_build_dir();
  for (int n : BACKGROUNDS) {
    for (int k = 1; k <= 4; k++) {
      Image* img = load_img(layer_path(n, k));
      ASSERT_NE(img, nullptr) << layer_path(n, k);
      EXPECT_EQ(image_width(img), LAYER_W) << layer_path(n, k);
      EXPECT_EQ(image_height(img), LAYER_H) << layer_path(n, k);
      free_image(img);
      // The loader takes k.png before k.jpg: only the intended one may be shipped.
      EXPECT_TRUE(is_shipped(layer_path(n, k))) << layer_path(n, k);
      std::string other = "data/bg/bg" + std::to_string(n) + "/" + std::to_string(k) +
                          (k == 1 ? ".png" : ".jpg");
      EXPECT_FALSE(is_shipped(other)) << other;
    }
    for (int k = 5; k <= 10; k++)
      EXPECT_FALSE(is_shipped("data/bg/bg" + std::to_string(n) + "/" + std::to_string(k) + ".png"));
    Image* full = load_img(full_path(n));
    ASSERT_NE(full, nullptr) << full_path(n);
    EXPECT_EQ(image_width(full), FULL_W);
    EXPECT_EQ(image_height(full), LAYER_H);
    free_image(full);
  }
}

TEST(BgArt, FarLayerIsSolidAndNearLayersFrameTheMiddle) {
  enter_build_dir();
  for (int n : BACKGROUNDS) {
    Picture far = load_picture(layer_path(n, 1));
    ASSERT_GT(far.w, 0);
    EXPECT_EQ(clear_share(far, 0, 0, LAYER_W, LAYER_H), 0.0) << n;
    for (int k = 2; k <= 4; k++) {
      Picture s = load_picture(layer_path(n, k));
      ASSERT_GT(s.w, 0);
      double everywhere = clear_share(s, 0, 0, LAYER_W, LAYER_H);
      EXPECT_GT(everywhere, 0.2) << layer_path(n, k) << ": the distance must show through";
      if (n != 11) {
        EXPECT_LT(everywhere, 0.95) << layer_path(n, k) << ": nearly empty";
      }
      // Where the stone field and the map's buttons lie, the near layers stay open.
      if (k >= 3) {
        EXPECT_GT(clear_share(s, 420, 120, 1080, 620), 0.9) << layer_path(n, k);
      }
    }
  }
}

TEST(BgArt, FlattenedPictureMatchesTheLayers) {
  enter_build_dir();
  for (int n : BACKGROUNDS) {
    Picture canvas{FULL_W, LAYER_H, std::vector<uint8_t>((size_t)FULL_W * LAYER_H * 4, 0)};
    for (int k = 1; k <= 4; k++) {
      Picture s = load_picture(layer_path(n, k));
      ASSERT_GT(s.w, 0);
      blend_onto(canvas, s, -(LAYER_W - FULL_W) / 2);
    }
    Picture full = load_picture(full_path(n));
    ASSERT_GT(full.w, 0);
    // Compare regions of the picture, so a shifted or mismatched layer shows.
    for (int ry = 0; ry < 3; ry++)
      for (int rx = 0; rx < 4; rx++) {
        int x0 = rx * FULL_W / 4, y0 = ry * LAYER_H / 3, x1 = x0 + FULL_W / 4, y1 = y0 + LAYER_H / 3;
        for (int ch = 0; ch < 3; ch++)
          EXPECT_NEAR(mean_channel(full, ch, x0, y0, x1, y1), mean_channel(canvas, ch, x0, y0, x1, y1), 6)
              << "background " << n << " region " << rx << "," << ry;
      }
  }
}

TEST(BgArt, StormFlashIsAGlowWithoutBlack) {
  enter_build_dir();
  Image* img = load_img("data/bg/bg4/light.png");
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(image_width(img), LAYER_W);
  EXPECT_EQ(image_height(img), LAYER_H);
  free_image(img);
  Picture s = load_picture("data/bg/bg4/light.png");
  ASSERT_GT(s.w, 0);
  // Unlit where it fades: the left edge (which lands inside the screen) and the low corner.
  EXPECT_GT(clear_share(s, 0, 0, 6, LAYER_H), 0.99);
  EXPECT_GT(clear_share(s, 0, 700, 300, LAYER_H), 0.99);
  // Lit towards its handle at the top right, and bluish white there.
  double top_right = mean_channel(s, 3, 900, 0, 1200, 200), low_left = mean_channel(s, 3, 50, 400, 350, 700);
  EXPECT_GT(top_right, 60);
  EXPECT_GT(top_right, 4 * low_left);
  EXPECT_GE(mean_channel(s, 2, 900, 0, 1200, 200), mean_channel(s, 0, 900, 0, 1200, 200));
}
