// fonts.cpp -- the three font sheets, rendered from Debian's fonts with FreeType and cairo.
//
// Every glyph sits in its cell in table order, standing on the baseline of its font (at the
// handle of fonts 1 and 2; the effect font keeps the large layout and has its handle in the
// letters' middle, so they zoom about it). Each glyph is fitted to the advance its table
// gives: its own advance box is scaled to that width (within limits) and centred in a box
// that starts CENTRE_SHIFT pixels into the cell, because centred text is drawn CENTRE_SHIFT
// times the scale left of its anchor. White glyphs with a dark outline and a soft shadow
// read on parchment and on scenery alike, and take any tint.
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "artkit.h"
#include "assetgen.h"
#include "text/glyphs.h"

static const char* const SERIF_BOLD = "/usr/share/fonts/opentype/linux-libertine/LinLibertine_RB.otf";
static const char* const SANS_BOLD = "/usr/share/fonts/opentype/linux-libertine/LinBiolinum_RB.otf";
static const char* const FALLBACK = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
static const char* const SHEET_FILES[FONT_COUNT + 1] = {
    nullptr, "data/texts/font2.png", "data/texts/font_ME_28_white.png", "data/texts/efffont2.png"};

static const double MIN_FIT = 0.82;      // limits of the per-glyph horizontal fit
static const double MAX_FIT = 1.12;

// How one sheet looks.
struct FontLook {
  const char* face;
  double condense;          // horizontal factor on every glyph: taller letters in the same widths
  double outline;           // dark outline outside the letter, pixels
  double outline_alpha;     // light enough that dark-tinted text on parchment stays crisp
  double shadow_spread, shadow_blur, shadow_alpha, shadow_dy;
  double glow_spread, glow_blur, glow_alpha;  // warm outer light (0: none)
  bool gilded;              // a faint warm gradient on the face
  double baseline;          // from the top of the cell
};

static const FontLook looks[FONT_COUNT + 1] = {
    {},
    {SERIF_BOLD, 0.80, 3.2, 0.92, 4.0, 5.0, 0.55, 2.0, 0, 0, 0, false, 145},
    {SANS_BOLD, 0.70, 0.8, 0.55, 1.0, 1.3, 0.35, 0.5, 0, 0, 0, false, 20},
    {SERIF_BOLD, 0.80, 3.6, 0.92, 5.0, 6.0, 0.60, 2.5, 3.0, 7.0, 0.85, true, 145},
};

static const Colour INK = {0.09, 0.06, 0.035, 1.0};    // outline and shadow
static const Colour GLOW = {1.0, 0.80, 0.42, 1.0};     // effect font's halo

// ---------------------------------------------------------------- [SECTION] Faces

struct Face {
  FT_Face ft;
  cairo_font_face_t* cairo;
};

static FT_Library library;

static Face open_face(const char* path) {
  Face f{};
  if (FT_New_Face(library, path, 0, &f.ft) != 0) fail(std::string("cannot open font ") + path);
  f.cairo = cairo_ft_font_face_create_for_ft_face(f.ft, FT_LOAD_NO_HINTING);
  return f;
}

// Metrics of a glyph in em units.
struct GlyphMetrics {
  double advance, ink_left, ink_right, ink_top;  // ink_top up from the baseline
};

static GlyphMetrics glyph_metrics(const Face& f, unsigned index) {
  FT_Load_Glyph(f.ft, index, FT_LOAD_NO_SCALE);
  const FT_Glyph_Metrics& m = f.ft->glyph->metrics;
  double u = f.ft->units_per_EM;
  return {m.horiAdvance / u, m.horiBearingX / u, (m.horiBearingX + m.width) / u,
          m.horiBearingY / u};
}

// The font size at which the capitals' advances match the table best (least squares).
static double fitted_em(const Face& f, const FontSheet& sheet, double condense) {
  double sxy = 0, sxx = 0;
  for (int i = 0; i < sheet.table_cells; i++) {
    char32_t c = sheet.chars[i];
    if (c < U'A' || c > U'Z') continue;
    double adv = glyph_metrics(f, FT_Get_Char_Index(f.ft, c)).advance * condense;
    sxy += adv * (sheet.widths[i] - sheet.advance_cut);
    sxx += adv * adv;
  }
  return sxy / sxx;
}

// ---------------------------------------------------------------- [SECTION] Placing a glyph

struct Placement {
  const Face* face;
  unsigned index;
  double origin_x, scale_x, em;
};

// Fits a glyph's advance box to the table's advance and keeps its ink and effects inside
// the cell.
static Placement place_glyph(const Face& f, unsigned index, double em, double condense,
                             double table_advance, int cell_w, double margin) {
  GlyphMetrics m = glyph_metrics(f, index);
  double natural = std::max(m.advance * em * condense, 1.0);
  double fit = std::clamp(table_advance / natural, MIN_FIT, MAX_FIT);
  double sx = em * condense * fit;
  double x = CENTRE_SHIFT + (table_advance - m.advance * sx) * 0.5;
  double left = x + m.ink_left * sx - margin, right = x + m.ink_right * sx + margin;
  if (right - left > cell_w) {  // too wide for the cell even when moved: narrow it
    sx *= (cell_w - 2 * margin) / ((m.ink_right - m.ink_left) * sx);
    x = margin - m.ink_left * sx;
  } else if (right > cell_w) {
    x -= right - cell_w;
  } else if (left < 0) {
    x -= left;
  }
  return {&f, index, x, sx, em};
}

// Presses whatever hangs below the baseline (the tail of Q, a cedilla) into `room` pixels,
// leaving everything above the baseline as it is.
static void fit_descender(cairo_path_t* path, double baseline, double room) {
  double lowest = baseline;
  auto each_point = [&](auto&& f) {
    for (int i = 0; i < path->num_data; i += path->data[i].header.length)
      for (int j = 1; j < path->data[i].header.length; j++) f(path->data[i + j].point);
  };
  each_point([&](auto& pt) { lowest = std::max(lowest, pt.y); });
  if (lowest - baseline <= room) return;
  double k = room / (lowest - baseline);
  each_point([&](auto& pt) {
    if (pt.y > baseline) pt.y = baseline + (pt.y - baseline) * k;
  });
}

static cairo_path_t* glyph_path(const Placement& p, double baseline) {
  cairo_surface_t* scratch = new_canvas(1, 1);
  cairo_t* cr = cairo_create(scratch);
  cairo_set_font_face(cr, p.face->cairo);
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, p.scale_x, p.em);
  cairo_set_font_matrix(cr, &m);
  cairo_glyph_t g = {p.index, p.origin_x, baseline};
  cairo_glyph_path(cr, &g, 1);
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);
  return path;
}

// ---------------------------------------------------------------- [SECTION] Drawing a glyph

// Fades a soft layer out towards the cell's borders, so no glow or shadow ends in a hard
// line where the cell is cut from the sheet.
static void fade_borders(cairo_surface_t* layer, double width) {
  int w = width_of(layer), h = height_of(layer);
  fade_pixels(layer, [&](double x, double y) {
    double d = std::min({x, w - x, y, h - y}) / width;
    return d >= 1 ? 1.0 : d * d * (3 - 2 * d);
  });
}

// The letter grown by `spread` and blurred, laid under the cell's picture.
static void soft_layer(cairo_surface_t* cell, const cairo_path_t* path, Colour c, double spread,
                       double radius, double alpha, double dy) {
  int w = cairo_image_surface_get_width(cell), h = cairo_image_surface_get_height(cell);
  cairo_surface_t* layer = new_canvas(w, h);
  cairo_t* cr = cairo_create(layer);
  cairo_translate(cr, 0, dy);
  cairo_append_path(cr, path);
  set_source(cr, c);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2 * spread);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_destroy(cr);
  blur(layer, radius);
  fade_borders(layer, radius + 1);
  cr = cairo_create(cell);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OVER);
  cairo_set_source_surface(cr, layer, 0, 0);
  cairo_paint_with_alpha(cr, alpha);
  cairo_destroy(cr);
  cairo_surface_destroy(layer);
}

// White, or for the effect font a faint warm gradient from the top of the letter down.
static void draw_face(cairo_t* cr, const cairo_path_t* path, const FontLook& look, double top,
                      double baseline) {
  cairo_append_path(cr, path);
  if (!look.gilded) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    return;
  }
  cairo_pattern_t* face = linear(0, top, 0, baseline,
                                 {{0, hex(0xffffff)}, {0.5, hex(0xfffaf0)}, {1, hex(0xf0dcb2)}});
  cairo_set_source(cr, face);
  cairo_fill(cr);
  cairo_pattern_destroy(face);
}

static void draw_glyph(cairo_surface_t* cell, const Placement& p, const FontLook& look,
                       double baseline) {
  cairo_path_t* path = glyph_path(p, baseline);
  fit_descender(path, baseline, cairo_image_surface_get_height(cell) - baseline - look.outline - 1);
  double top = baseline - glyph_metrics(*p.face, p.index).ink_top * p.em;
  cairo_t* cr = cairo_create(cell);
  cairo_append_path(cr, path);
  set_source(cr, {INK.r, INK.g, INK.b, look.outline_alpha});
  cairo_set_line_width(cr, 2 * look.outline);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  draw_face(cr, path, look, top, baseline);
  cairo_destroy(cr);
  soft_layer(cell, path, INK, look.shadow_spread, look.shadow_blur, look.shadow_alpha,
             look.shadow_dy);
  if (look.glow_alpha > 0)
    soft_layer(cell, path, GLOW, look.glow_spread, look.glow_blur, look.glow_alpha, 0);
  cairo_path_destroy(path);
}

// ---------------------------------------------------------------- [SECTION] Sheets

static void render_sheet(int font, const Face& fallback) {
  const FontSheet& sheet = font_sheets[font];
  const FontLook& look = looks[font];
  Face face = open_face(look.face);
  double em = fitted_em(face, sheet, look.condense);
  double margin = look.outline + look.shadow_spread + 1;
  int rows = (sheet.cells + sheet.per_row - 1) / sheet.per_row;
  cairo_surface_t* out = new_canvas(sheet.per_row * sheet.cell_w, rows * sheet.cell_h);
  cairo_t* cr = cairo_create(out);
  for (int i = 1; i <= sheet.table_cells; i++) {
    char32_t c = sheet.chars[i - 1];
    if (c == 0 || c == U' ') continue;
    const Face* f = &face;
    unsigned index = FT_Get_Char_Index(face.ft, c);
    if (index == 0) f = &fallback, index = FT_Get_Char_Index(fallback.ft, c);
    double advance = sheet.widths[i - 1] - sheet.advance_cut;
    Placement p = place_glyph(*f, index, em, look.condense, advance, sheet.cell_w, margin);
    cairo_surface_t* cell = new_canvas(sheet.cell_w, sheet.cell_h);
    draw_glyph(cell, p, look, look.baseline);
    cairo_set_source_surface(cr, cell, (i - 1) % sheet.per_row * sheet.cell_w,
                             (i - 1) / sheet.per_row * sheet.cell_h);
    cairo_paint(cr);
    cairo_surface_destroy(cell);
  }
  cairo_destroy(cr);
  save_and_free(out, SHEET_FILES[font]);
}

ASSET_GROUP(fonts) {
  FT_Init_FreeType(&library);
  Face fallback = open_face(FALLBACK);
  for (int font = 1; font <= FONT_COUNT; font++) render_sheet(font, fallback);
}
