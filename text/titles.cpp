// titles.cpp -- animated titles, floating score numbers, slanted panel digits and number formats.
#include <algorithm>
#include <cmath>

#include "audio/audio.h"
#include "effects/effects.h"
#include "glyphs.h"
#include "shell/shell.h"
#include "text.h"

int score_value[SCORE_POPUPS + 1], score_x[SCORE_POPUPS + 1], score_colour[SCORE_POPUPS + 1];
int score_age[SCORE_POPUPS + 1];
float score_y[SCORE_POPUPS + 1], score_target_y[SCORE_POPUPS + 1];
int title_shake = 0;
bool title_events = true;

enum { TITLE_FONT_CELLS = 97, SCORE_FADE_AGE = 60 };
constexpr float SCORE_RISE = 100, SCORE_TOP = 20;  // pixels a score rises, and its highest y

// ---------------------------------------------------------------- [SECTION] Animated titles

// Frames between two letters: long titles arrive faster.
static int letter_interval(size_t length) {
  return length <= 6 ? 6 : length <= 9 ? 4 : length <= 12 ? 2 : 1;
}

// The title's letters queued at their places (whole-pixel steps); the queue is left filled.
static void queue_title(int font, std::u32string_view text, float x, float y, int align,
                        float scale) {
  int w = (int)text_width(font, text, scale);
  int acc = 0;
  for (char32_t ch : text) {
    float px = align == 1 ? x + acc : align == 2 ? x + acc - w : x + acc - w / 2;
    if (align < 1 || align > 3) break;
    acc = (int)(acc + queue_glyph(font, px, y, upper_char(ch), scale));
  }
}

// A letter stands on whole pixels: one easing into place with its panel, or resting, shows
// the same scaled pixels from frame to frame, scaled once and kept.
static void draw_title_letter(const QueuedGlyph& g, Image* sheet, float scale, float alpha,
                              float r, float g_, float b) {
  float x = std::round(g.x), y = std::round(g.y);
  set_scale(scale, scale);
  set_alpha(alpha);
  set_color(fade_level, fade_level, fade_level);
  draw_image(sheet, x, y, g.cell - 1);
  // A tint is laid over the white letter.
  if (r < 1 || g_ < 1 || b < 1) {
    set_fade_color(r, g_, b);
    draw_image(sheet, x, y, g.cell - 1);
  }
}

void draw_text_animated(int font, std::u32string_view text, float x, float y, int align,
                        float scale, int t, int t_start, int t_end, float r, float g, float b) {
  if (t <= t_start || t >= t_end || font < 0 || font >= FONT_SLOTS) return;
  glyph_cursor = 0;
  y -= 40 * scale;
  x += 30 * scale;
  float a0 = get_alpha();
  float f = t > t_end - 20 ? (t_end - t) * 0.05f : a0;
  queue_title(font, text, x, y, align, scale);
  int step = letter_interval(text.size());
  Image* sheet = font_img[font];
  for (int i = 1; sheet && i <= GLYPH_QUEUE; i++) {
    const QueuedGlyph& q = glyph_queue[i];
    if (q.ch < 0 || q.cell < 1 || q.cell > TITLE_FONT_CELLS) continue;
    if (q.x <= -100 || q.x >= screen_w + 100) continue;
    int appear = t_start + step * i;
    if (t <= appear) continue;
    float k = std::min(1.0f, (t - appear) * 0.1f);
    if (t == appear + 10 && title_events) {  // the letter lands
      title_shake = TITLE_SHAKE;
      if (scale > 0.7f) {
        play_sfx(SFX_LETTERCONTACT, (int)q.x);
        fx_letterdust(q.x, q.y);
      }
    }
    draw_title_letter(q, sheet, scale * (2 - k), f * k, r, g, b);
  }
  reset_glyph_queue();
  set_alpha(a0);
  set_scale(1, 1);
  set_blend(BLEND_ALPHA);
  set_color(fade_level, fade_level, fade_level);
}

// ---------------------------------------------------------------- [SECTION] Floating scores

// A group's points rise in the colour of its stones, a bright shade of each gem's own hue:
// 1 red, 2 blue, 3 green, 4 yellow, 5 purple, 6 orange, 7 cyan, 8 pink, 9 pearl.
static const float score_colours[10][3] = {
    {1, 1, 1},          {1, 0.23f, 0.21f},  {0.24f, 0.51f, 1},  {0.24f, 0.88f, 0.33f},
    {1, 0.82f, 0.12f},  {0.69f, 0.36f, 1},  {1, 0.51f, 0.09f},  {0.18f, 0.9f, 0.95f},
    {1, 0.37f, 0.71f},  {0.96f, 0.94f, 1},
};

void add_score_popup(int value, int x, float y, int colour) {
  if (value <= 0) return;  // nothing to show
  int i = 1;
  while (i < SCORE_POPUPS && score_value[i] > 0) i++;  // slot 20 when all are taken
  score_value[i] = value;
  score_x[i] = x;
  score_y[i] = y;
  score_target_y[i] = std::max(y - SCORE_RISE, SCORE_TOP);
  score_colour[i] = colour >= 1 && colour <= 9 ? colour : 0;
  score_age[i] = 0;
}

void draw_score_popups() {
  float a0 = get_alpha();
  for (int i = 1; i <= SCORE_POPUPS; i++) {
    if (score_value[i] <= 0) continue;
    float a = score_age[i] <= SCORE_FADE_AGE ? 1 : (SCORE_POPUP_LIFE - score_age[i]) * 0.025f;
    set_alpha(std::clamp(a, 0.0f, 1.0f) * a0);
    score_y[i] -= (score_y[i] - score_target_y[i]) * 0.1f;
    std::u32string text = latin1_text(std::to_string(score_value[i]));
    const float* c = score_colours[score_colour[i]];
    draw_text(1, text, score_x[i], score_y[i] + 3, 3, 0.5f, 0, 0, 0);
    draw_text(1, text, score_x[i], score_y[i], 3, 0.5f, c[0], c[1], c[2]);
    if (++score_age[i] > SCORE_POPUP_LIFE) score_value[i] = 0;
  }
  set_alpha(a0);
}

// ---------------------------------------------------------------- [SECTION] Slanted digits

enum { TILT_NUMBER = 8, TILT_TIME = -5 };  // degrees of slant
constexpr float TILT_STEP = 16, TILT_DOT_PULL = 7;  // pixels per digit, and less at a dot
static const float TILT_SCALE = 0.3f;

// Digits stand in slots of one width: a narrow one (the 1) is centred in its slot, or the
// number would show a gap after it.
static void draw_large_frame(float x, float y, int frame) {
  int d = frame - LARGE_DIGIT_FRAME;
  float slot = glyph_advance(U'8', FONT_LARGE);
  if (d >= 0 && d <= 9) x += (slot - glyph_advance(U'0' + d, FONT_LARGE)) * 0.5f * TILT_SCALE;
  draw_image(font_img[FONT_LARGE], x, y, frame);
}

// Places shown for n: 1..3 digits, then a dot and 3 more, another dot and 3 more.
static int number_places(int n) {
  const int limits[] = {9, 99, 999, 9999, 99999, 999999, 9999999, 99999999};
  const int places[] = {1, 2, 3, 5, 6, 7, 9, 10};
  for (int i = 0; i < 8; i++)
    if (n <= limits[i]) return places[i];
  return 11;
}

void draw_tilted_number(float x, float y, int n) {
  n = std::max(n, 0);
  int p = number_places(n);
  set_rotation(TILT_NUMBER);
  set_scale(TILT_SCALE, TILT_SCALE);
  x += 8 * p;
  y += p;
  int rest = n;
  for (int pos = 1; pos <= p; pos++) {
    if (pos == 4 || pos == 8) {
      draw_large_frame(x, y, LARGE_DOT_FRAME);
    } else {
      draw_large_frame(x, y, LARGE_DIGIT_FRAME + rest % 10);
      rest /= 10;
    }
    x -= TILT_STEP;
    y -= 2;
    if (pos == 3 || pos == 7) x += TILT_DOT_PULL;  // the dot sits closer
  }
  set_rotation(0);
  set_scale(1, 1);
}

void draw_tilted_time(float x, float y, int seconds) {
  seconds = std::max(seconds, 0);
  int minutes = seconds / 60 % 60, secs = seconds % 60;
  int frames[5] = {LARGE_DIGIT_FRAME + minutes / 10, LARGE_DIGIT_FRAME + minutes % 10,
                   LARGE_COLON_FRAME, LARGE_DIGIT_FRAME + secs / 10, LARGE_DIGIT_FRAME + secs % 10};
  set_rotation(TILT_TIME);
  set_scale(TILT_SCALE, TILT_SCALE);
  x -= 40;
  y += 5;
  for (int i = 0; i < 5; i++) {
    draw_large_frame(x, y, frames[i]);
    x += TILT_STEP;
    y -= 1;
    if (i == 2) x -= TILT_DOT_PULL;
  }
  set_rotation(0);
  set_scale(1, 1);
}

void draw_tilted_label(float x, float y, std::u32string_view text, float max_width) {
  std::u32string caps = upper_text(trim_text(text));
  float fit = TILT_SCALE;
  float width = text_width(FONT_LARGE, caps, fit);  // as drawn, at 70 % of fit
  if (width > max_width) {  // a long label is drawn smaller rather than past its plate
    fit *= max_width / width;
    width = text_width(FONT_LARGE, caps, fit);
  }
  float scale = fit * LARGE_FONT_SCALE;
  x -= CENTRE_SHIFT * scale;
  y -= 5;
  glyph_cursor = 0;
  float acc = 0;
  for (char32_t ch : caps) {
    y += 1.35f;  // the letters step down to the right
    acc += queue_glyph(1, x + acc - width * 0.5f, y, ch, scale);
  }
  set_rotation(TILT_NUMBER);
  set_scale(scale, scale);
  flush_glyphs();
  set_rotation(0);
  set_scale(1, 1);
}

// ---------------------------------------------------------------- [SECTION] Formats

std::u32string format_time(int seconds) {
  seconds = std::max(seconds, 0);
  int minutes = seconds / 60 % 60, s = seconds % 60;
  std::string text = std::to_string(minutes) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
  return latin1_text(text);
}

std::u32string format_thousands(int n) {
  std::string digits = std::to_string(std::max(n, 0) % 1000000000);
  std::string out;
  for (size_t i = 0; i < digits.size(); i++) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
    out += digits[i];
  }
  return latin1_text(out);
}
