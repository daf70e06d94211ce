// backgrounds.cpp -- the layered scenery behind the menu, the map and the levels:
// data/bg/bgN/ with 1.jpg (solid sky and distance), 2.png..4.png (nearer silhouettes),
// full.jpg (the flattened picture) and, for the storm, light.png (the lightning flash).
#include <string>

#include "bg_paint.h"

enum { JPG_QUALITY = 90 };

static const struct {
  int number;
  void (*paint)(Scene&);
} backgrounds[] = {
    {0, paint_dusk},   {1, paint_sunlit},    {2, paint_meadow}, {3, paint_night},
    {4, paint_storm},  {5, paint_courtyard}, {11, paint_map},
};

Scene scene_begin() {
  Scene sc{};
  for (int k = 1; k <= 4; k++) {
    sc.layer[k] = new_canvas(BG_W, BG_H);
    sc.cr[k] = cairo_create(sc.layer[k]);
  }
  return sc;
}

void scene_finish(Scene& sc) {
  for (int k = 1; k <= 4; k++) {
    if (sc.cr[k]) cairo_destroy(sc.cr[k]);
    sc.cr[k] = nullptr;
  }
}

void scene_free(Scene& sc) {
  scene_finish(sc);
  for (int k = 1; k <= 4; k++) cairo_surface_destroy(sc.layer[k]);
}

// The four layers as the game draws them with no parallax, cut to the widest screen.
static cairo_surface_t* flatten(const Scene& sc) {
  cairo_surface_t* full = new_canvas(FULL_W, BG_H);
  for (int k = 1; k <= 4; k++) paste(full, sc.layer[k], -(BG_W - FULL_W) / 2.0, 0);
  return full;
}

static void save_background(int n, Scene& sc) {
  std::string folder = "data/bg/bg" + std::to_string(n) + "/";
  save_jpg(sc.layer[1], folder + "1.jpg", JPG_QUALITY);
  for (int k = 2; k <= 4; k++) save_png(sc.layer[k], folder + std::to_string(k) + ".png");
  cairo_surface_t* full = flatten(sc);
  save_jpg(full, folder + "full.jpg", JPG_QUALITY);
  cairo_surface_destroy(full);
}

void gen_backgrounds() {
  for (const auto& bg : backgrounds) {
    Scene sc = scene_begin();
    bg.paint(sc);
    scene_finish(sc);
    save_background(bg.number, sc);
    scene_free(sc);
  }
  cairo_surface_t* light = paint_storm_light();
  save_and_free(light, "data/bg/bg4/light.png");
}
