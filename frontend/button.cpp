// button.cpp -- the image button: hover animation, click, and its label.
#include "frontend.h"

#include "audio/audio.h"
#include "shell/screens.h"
#include "shell/shell.h"
#include "text/text.h"

Image* button_img[BUTTON_KINDS + 1];
int button_hover[BUTTON_IDS + 1];
int ui_layer = LAYER_SCREEN;
int button_clashes = 0;

static int drawn_in_frame[BUTTON_IDS + 1];  // frame_count + 1 of each id's last drawing

enum Anim { GROW, SINK, GLOW };

// Each kind's picture, how it animates and how it labels itself; font 0 draws no label.
static const struct {
  const char* file;
  Anim anim;
  int font;
  float label_scale;
  int label_dy;
} button_look[BUTTON_KINDS + 1] = {
    {nullptr, SINK, 0, 1, 0},
    {"data\\map\\arrowright.png", GROW, 0, 1, 0},       // BUTTON_ARROW_RIGHT
    {"data\\map\\arrowleft.png", GROW, 0, 1, 0},        // BUTTON_ARROW_LEFT
    {"data\\ui\\button3.png", SINK, 2, 1, 0},           // BUTTON_WIDE
    {nullptr, SINK, 0, 1, 0},                             // 4: none
    {"data\\ui\\button5.png", SINK, 0, 1, 0},           // BUTTON_KNOB
    {"data\\ui\\blackbutton1.png", SINK, 2, 1, 3},      // BUTTON_MENU_PLAY
    {"data\\ui\\blackbutton2.png", SINK, 2, 1, 3},      // BUTTON_MENU_RANKING
    {"data\\ui\\blackbutton3.png", SINK, 2, 1, 3},      // BUTTON_MENU_OPTIONS
    {"data\\ui\\blackbutton4.png", SINK, 2, 1, 3},      // BUTTON_MENU_QUIT
    {"data\\ui\\button10.png", SINK, 2, 1, 2},          // BUTTON_POPUP
    {"data\\ui\\button11.png", SINK, 2, 0.95f, 1},      // BUTTON_SMALL
    {"data\\map\\nav.png", GLOW, 0, 1, 0},              // BUTTON_PAGE_DOT
    {"data\\map\\level1.png", GLOW, 0, 1, 0},           // BUTTON_LEVEL
    {"data\\map\\level2.png", GLOW, 0, 1, 0},           // BUTTON_LEVEL_FIFTH
    {"data\\ui\\button6.png", SINK, 2, 1, 0},           // BUTTON_HELP
    {"data\\ui\\pause.png", GLOW, 0, 1, 0},             // BUTTON_PAUSE
};

constexpr int PAGE_DOT_INSET = 10;  // a page dot reacts this much narrower on each side

void loadbuttons() {
  for (int k = 1; k <= BUTTON_KINDS; k++)
    if (button_look[k].file) button_img[k] = load_img(button_look[k].file);
}

// Owner slots: the screen table's rows from 1, then the popup table's from SCREEN_OWNERS.
static int owner_slot(int owner) {
  if (const ScreenRow* row = screen_row(owner)) {
    int s = (int)(row - screen_table) + 1;
    return s < SCREEN_OWNERS ? s : 0;
  }
  int p = popup_row_number(owner);
  return p > 0 && SCREEN_OWNERS + p - 1 < BUTTON_OWNERS ? SCREEN_OWNERS + p - 1 : 0;
}

int button_id(int owner, int n) {
  int slot = owner_slot(owner);
  return slot > 0 && n >= 1 && n < OWNER_BUTTONS ? slot * OWNER_BUTTONS + n : 0;
}

// Two buttons with one id in one frame would share a hover counter and fight over it.
static void note_drawn(int id) {
  if (drawn_in_frame[id] != frame_count + 1) {
    drawn_in_frame[id] = frame_count + 1;
    return;
  }
  if (button_clashes++ == 0) print_line("error button id " + std::to_string(id) + " used twice");
}

void resetbuttonhover() {
  for (int& h : button_hover) h = 0;
}

// BUTTON_HOVER, BUTTON_CLICKED (the click is used up) or BUTTON_HELD for a pressed knob.
static int react(int id, float x, float y, int kind, int layer) {
  Image* img = button_img[kind];
  if (!img) return BUTTON_IDLE;
  int hw = image_width(img) / 2, hh = image_height(img) / 2;
  int reach = kind == BUTTON_PAGE_DOT ? hw - PAGE_DOT_INSET : hw;
  if (ui_layer != layer || fade_state != 1 || paused != -1) return BUTTON_IDLE;
  focus_target(id, x, y, 2.0f * reach, 2.0f * hh, kind == BUTTON_KNOB ? FOCUS_ADJUSTS : 0);
  bool over = cursor_x > x - reach && cursor_x < x + reach && cursor_y > y - hh &&
              cursor_y < y + hh;
  if (!over) return BUTTON_IDLE;
  int result = BUTTON_HOVER;
  if (button_hover[id] < HOVER_MAX) button_hover[id]++;
  if (mouse_hit_l == 1) {
    result = BUTTON_CLICKED;
    mouse_hit_l = 0;
    play_sfx(SFX_CLICK, (int)x);
  }
  if (popup_id == POPUP_OPTIONS && mouse_down_l == 1 && kind == BUTTON_KNOB) result = BUTTON_HELD;
  return result;
}

int draw_button(int id, float x, float y, int kind, int layer, const std::u32string& label) {
  if (id < 0 || id > BUTTON_IDS || kind < 1 || kind > BUTTON_KINDS) return BUTTON_IDLE;
  const auto& style = button_look[kind];
  float a0 = get_alpha();
  note_drawn(id);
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
