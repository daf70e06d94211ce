// font.cpp -- the bitmap fonts: metrics, the glyph queue, lines and word-wrapped boxes.
//
// [SECTION] Metrics  [SECTION] Glyph queue  [SECTION] Lines  [SECTION] Boxes
#include <algorithm>

#include "shell/shell.h"
#include "text.h"

Image* font_img[FONT_SLOTS];
int glyph_index[FONT_SLOTS][GLYPH_CODES + 1];
int glyph_adv[FONT_SLOTS][GLYPH_CODES + 1];
QueuedGlyph glyph_queue[GLYPH_QUEUE + 1];
int glyph_cursor = 0;

// ---------------------------------------------------------------- [SECTION] Metrics

// A character shown by two cells keeps the later one; characters above the tables' reach
// (the quotation marks, bullet and euro sign beyond U+2000) stay without a glyph.
void build_font_metrics(int font) {
  const FontSheet& sheet = font_sheets[font];
  std::fill_n(glyph_index[font], GLYPH_CODES + 1, 0);
  std::fill_n(glyph_adv[font], GLYPH_CODES + 1, 0);
  for (int i = 1; i <= sheet.table_cells; i++) {
    char32_t c = sheet.chars[i - 1];
    if (c == 0 || c >= GLYPH_CODES) continue;
    glyph_index[font][c] = i;
    glyph_adv[font][c] = sheet.widths[i - 1] - sheet.advance_cut;
  }
}

void loadfonts() {
  for (int f = 1; f <= FONT_COUNT; f++) build_font_metrics(f);
  reset_glyph_queue();
  auto_mid_handle(false);
  for (int f = 1; f <= FONT_COUNT; f++) {
    const FontSheet& sheet = font_sheets[f];
    drop_img(font_img[f]);
    font_img[f] = load_anim_img(sheet.path, sheet.cell_w, sheet.cell_h, sheet.cells);
    set_image_handle(font_img[f], sheet.handle_x, sheet.handle_y);
  }
  auto_mid_handle(true);
}

static bool font_known(int font) { return font >= 0 && font < FONT_SLOTS; }

float glyph_advance(char32_t ch, int font) {
  if (!font_known(font) || ch > GLYPH_CODES) return 0;
  return (float)glyph_adv[font][ch];
}

// Font 1 shows its text in capitals, without outer blanks, at 70 % of the asked scale.
static bool large_font(int font) { return font == FONT_LARGE; }

static char32_t shown_char(int font, char32_t c) { return large_font(font) ? upper_char(c) : c; }

float text_width(int font, std::u32string_view text, float scale) {
  if (large_font(font)) {
    text = trim_text(text);
    scale *= LARGE_FONT_SCALE;
  }
  float sum = 0;
  for (char32_t c : text) sum += glyph_advance(shown_char(font, c), font);
  return sum * scale;
}

// ---------------------------------------------------------------- [SECTION] Glyph queue

void reset_glyph_queue() {
  for (QueuedGlyph& g : glyph_queue) g = {-1, 0, 0, 0, 0};
  glyph_cursor = 0;
}

static bool queue_full() { return glyph_cursor >= GLYPH_QUEUE; }

// The cursor moves on even for a character that is not stored, so slot i keeps holding the
// i-th character of a string (the animated titles count on that).
float queue_glyph(int font, float x, float y, char32_t ch, float scale) {
  int slot = glyph_cursor + 1;
  while (slot <= GLYPH_QUEUE && glyph_queue[slot].ch != -1) slot++;
  if (ch > GLYPH_CODES) {
    glyph_cursor = std::min(slot, (int)GLYPH_QUEUE);
    return 0;
  }
  float advance = glyph_advance(ch, font) * scale;
  if (slot > GLYPH_QUEUE) return advance;
  glyph_cursor = slot;
  int cell = font_known(font) ? glyph_index[font][ch] : 0;
  glyph_queue[slot] = {(int)ch, font, cell, x, y};
  return advance;
}

void flush_glyphs() {
  for (int i = 1; i <= GLYPH_QUEUE; i++) {
    QueuedGlyph& g = glyph_queue[i];
    if (g.ch != -1 && g.cell > 0 && g.x > OFFSCREEN_LEFT && font_known(g.font))
      draw_image(font_img[g.font], g.x, g.y, g.cell - 1);
    g.ch = -1;
  }
  glyph_cursor = 0;
}

// ---------------------------------------------------------------- [SECTION] Lines

// Where a character goes for an alignment, given the running advance and the (even)
// measured width of the whole line.
static float aligned_x(int align, float x, float acc, int w) {
  if (align == 1) return x + acc;
  if (align == 2) return x + acc - w;
  return x + acc - w * 0.5f;
}

void draw_text(int font, std::u32string_view text, float x, float y, int align, float scale,
               float r, float g, float b) {
  glyph_cursor = 0;
  int w = (int)text_width(font, text, scale);
  if (w % 2 != 0) w += 1;  // so that half of it is a whole number
  if (large_font(font)) {
    text = trim_text(text);
    scale *= LARGE_FONT_SCALE;
  }
  if (align == 3) x -= CENTRE_SHIFT * scale;
  set_scale(scale, scale);
  set_fade_color(r, g, b);
  if (align >= 1 && align <= 3) {
    float acc = 0;
    for (char32_t c : text) {
      if (queue_full()) flush_glyphs();  // a very long line is drawn 200 glyphs at a time
      acc += queue_glyph(font, aligned_x(align, x, acc, w), y, shown_char(font, c), scale);
    }
  }
  flush_glyphs();
  set_scale(1, 1);
  set_color(fade_level, fade_level, fade_level);
}

// ---------------------------------------------------------------- [SECTION] Boxes

// Gives back the characters after the last blank of the line, so the line ends on that blank.
// With no blank the word is broken where it overflowed (at least one character stays).
static int break_line(std::u32string_view line) {
  for (int n = (int)line.size(); n > 0; n--)
    if (line[n - 1] == U' ') return n;
  return std::max(1, (int)line.size() - 1);
}

int wrap_text(int font, std::u32string_view text, int box_width, float scale,
              TextLine lines[BOX_LINES + 1]) {
  int count = 0, pos = 0, len = (int)text.size();
  while (pos < len && count < BOX_LINES) {
    int start = pos, w = 0;
    do {
      w = (int)(w + glyph_advance(text[pos], font) * scale);  // truncated after every character
      pos++;
    } while (pos < len && w <= box_width);
    int n = pos - start;
    if (w > box_width) n = break_line(text.substr(start, n));
    pos = start + n;
    lines[++count] = {start, n};
  }
  return count;
}

int text_box_lines(int font, std::u32string_view text, int box_width, float scale) {
  TextLine lines[BOX_LINES + 1];
  return wrap_text(font, text, box_width, scale, lines);
}

void draw_text_box(int font, std::u32string_view text, float x, float y, int box_width,
                   int line_height, int align, float scale, float r, float g, float b) {
  TextLine lines[BOX_LINES + 1];
  int count = wrap_text(font, text, box_width, scale, lines);
  for (int i = 1; i <= count; i++)
    draw_text(font, text.substr(lines[i].start, lines[i].length), x,
              y + (i - 1) * line_height, align, scale, r, g, b);
}
