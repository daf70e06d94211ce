// credits.cpp -- the band the credits roll up after the ending (data/artifacts/credits.png):
// a veil of dusk over the middle of the tent, dark enough for the names to read on it and
// soft at its sides, so that the tent and its artifacts still show through at its edges.
//
// It is as high as the screen (768) and drawn at scale 1 at every width, so the 1024 screen
// still shows the tent to either side.
#include "artkit.h"

static const int BW = 600, BH = 768;
static const double FEATHER = 150;       // the veil thickens over this much from each side
static const double VEIL_ALPHA = 0.84;   // at its middle

static const Colour VEIL_DARK = hex(0x07110e), VEIL_WARM = hex(0x1e160c);

// Deep teal shadow warming towards the middle, as if the lantern still lit the heart of the
// tent; cloudy, so that it reads as dusk rather than as a panel.
static void make_band() {
  cairo_surface_t* band = new_canvas(BW, BH);
  paint_pixels(band, [](double x, double y) {
    double side = std::min(x, BW - x);
    double cloud = fbm(x, y, 180, 4, 1501);
    double warm = 0.6 * std::exp(-std::pow((y - BH * 0.45) / (BH * 0.45), 2));
    Colour c = mix(VEIL_DARK, VEIL_WARM, clamp01(warm + 0.3 * (cloud - 0.5)));
    return with_alpha(c, VEIL_ALPHA * smoothstep(0, FEATHER, side) * (0.92 + 0.08 * cloud));
  });
  add_noise(band, 0.01, 1502);
  save_and_free(band, "data/artifacts/credits.png");
}

ASSET_GROUP(credits) { make_band(); }
