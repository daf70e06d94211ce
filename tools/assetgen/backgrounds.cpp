// backgrounds.cpp -- how a layered scenery background is painted and written:
// data/bg/bgN/ with 1.jpg (solid sky and distance), 2.png..4.png (nearer silhouettes) and
// full.jpg (the flattened picture); or a still scene as its flattened picture alone. The
// scenes themselves are groups of their own (bg_jungle.cpp, bg_map.cpp, story.cpp).
#include <string>

#include "bg_paint.h"

enum { JPG_QUALITY = 90 };

static Scene scene_begin() {
  Scene sc{};
  for (int k = 1; k <= 4; k++) {
    sc.layer[k] = new_canvas(BG_W, BG_H);
    sc.cr[k] = cairo_create(sc.layer[k]);
  }
  return sc;
}

static void scene_finish(Scene& sc) {
  for (int k = 1; k <= 4; k++) {
    if (sc.cr[k]) cairo_destroy(sc.cr[k]);
    sc.cr[k] = nullptr;
  }
}

static void scene_free(Scene& sc) {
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

// The four layers painted by `paint`, their contexts closed.
static Scene painted_scene(void (*paint)(Scene&)) {
  Scene sc = scene_begin();
  paint(sc);
  scene_finish(sc);
  return sc;
}

void make_background(int number, void (*paint)(Scene&)) {
  Scene sc = painted_scene(paint);
  save_background(number, sc);
  scene_free(sc);
}

void make_still_background(const std::string& path, void (*paint)(Scene&)) {
  Scene sc = painted_scene(paint);
  cairo_surface_t* full = flatten(sc);
  save_jpg(full, path, JPG_QUALITY);
  cairo_surface_destroy(full);
  scene_free(sc);
}
