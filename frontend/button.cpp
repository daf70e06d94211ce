// button.cpp -- the image button: hover animation, click, and its label.
#include "frontend.h"

#include "audio/audio.h"
#include "shell/shell.h"
#include "text/text.h"

Image* button_img[BUTTON_KINDS + 1];
int button_hover[BUTTON_IDS + 1];
int ui_layer = LAYER_SCREEN;

enum Anim { GROW, SINK, GLOW };

// How each kind animates and labels itself; font 0 draws no label.
static const struct {
  Anim anim;
  int font;
  float label_scale;
  int label_dy;
} button_style[BUTTON_KINDS + 1] = {
    {SINK, 0, 1, 0},
    {GROW, 0, 1, 0}, {GROW, 0, 1, 0},                     // 1, 2 map page arrows
    {SINK, 2, 1, 0}, {SINK, 0, 1, 0}, {SINK, 0, 1, 0},    // 3, 4 (no image), 5 slider knob
    {SINK, 2, 1, 3}, {SINK, 2, 1, 3}, {SINK, 2, 1, 3}, {SINK, 2, 1, 3},  // 6..9 menu
    {SINK, 2, 1, 2}, {SINK, 2, 0.7f, 1},                  // 10, 11
    {GLOW, 0, 1, 0}, {GLOW, 0, 1, 0}, {GLOW, 0, 1, 0},    // 12 map nav, 13, 14 levels
    {SINK, 2, 1, 0}, {GLOW, 0, 1, 0},                     // 15 help, 16 pause
};

enum { KIND_NAV = 12, KIND_KNOB = 5, NAV_INSET = 10 };

void resetbuttonhover() {
  for (int& h : button_hover) h = 0;
}

// BUTTON_HOVER, BUTTON_CLICKED (the click is used up) or BUTTON_HELD for a pressed knob.
static int react(int id, float x, float y, int kind, int layer) {
  Image* img = button_img[kind];
  if (!img) return BUTTON_IDLE;
  int hw = image_width(img) / 2, hh = image_height(img) / 2;
  int reach = kind == KIND_NAV ? hw - NAV_INSET : hw;
  bool over = cursor_x > x - reach && cursor_x < x + reach && cursor_y > y - hh &&
              cursor_y < y + hh;
  if (!over || ui_layer != layer || fade_state != 1 || paused != -1) return BUTTON_IDLE;
  int result = BUTTON_HOVER;
  if (button_hover[id] < HOVER_MAX) button_hover[id]++;
  if (mouse_hit_l == 1) {
    result = BUTTON_CLICKED;
    mouse_hit_l = 0;
    play_sfx(SFX_CLICK, (int)x);
  }
  if (popup_id == POPUP_OPTIONS && mouse_down_l == 1 && kind == KIND_KNOB) result = BUTTON_HELD;
  return result;
}

int draw_button(int id, float x, float y, int kind, int layer, const std::u32string& label) {
  if (id < 0 || id > BUTTON_IDS || kind < 1 || kind > BUTTON_KINDS) return BUTTON_IDLE;
  const auto& style = button_style[kind];
  float a0 = get_alpha();
  int result = react(id, x, y, kind, layer);
  set_scale(1, 1);
  if (result == BUTTON_IDLE && button_hover[id] > 0) button_hover[id]--;
  int h = button_hover[id];
  if (style.anim == GROW) set_scale(1 + 0.015f * h, 1 + 0.015f * h);
  if (style.anim == SINK) y += 0.5f * h * style.label_scale;
  draw_img(button_img[kind], x, y);
  if (style.anim == GLOW) {
    set_alpha(a0 * 0.1f * h);
    set_blend(BLEND_LIGHT);
    draw_img(button_img[kind], x, y);
    set_blend(BLEND_ALPHA);
    set_alpha(a0);
  }
  set_scale(1, 1);
  if (!label.empty() && style.font)
    draw_text(style.font, label, x, y + style.label_dy, 3, style.label_scale, 1, 1, 1);
  set_scale(1, 1);
  set_alpha(a0);
  return result;
}
