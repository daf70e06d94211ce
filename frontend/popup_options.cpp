// popup_options.cpp -- the options popup: music and effect volume sliders, check boxes for
// the display mode, the pointer, the animated scenery and gentle flashes, and the language. Every choice
// takes effect at once; closing the popup writes the settings.
//
// [SECTION] Sliders  [SECTION] Check boxes  [SECTION] Language  [SECTION] Popup
#include <algorithm>

#include "audio/audio.h"
#include "frontend.h"
#include "shell/shell.h"
#include "text/text.h"

int slider_drag = SLIDER_NONE;

constexpr int VOLUME_MAX = 350;
constexpr float TRACK_DX = 55;      // the track's centre right of the popup's centre
constexpr float FILL_DX = -121;     // where the fill starts
constexpr float KNOB_DX = -120;     // the knob at volume 0
constexpr float LABEL_DX = -250;    // the labels of the sliders and the box rows
constexpr float BOX_LABEL_DX = 25;  // a box's label right of the box
constexpr float BOX_HALF = 17;      // half the size of a check box
constexpr float OK_DY = 240;        // the OK button, below the last row

// ---------------------------------------------------------------- [SECTION] Sliders

int slider_volume(int x, int cx) {
  return std::clamp(x - (cx + (int)TRACK_DX) + VOLUME_MAX / 2, 0, VOLUME_MAX);
}

// One slider: label, track, fill and knob; the knob pressed starts a drag, during which
// the volume follows the pointer.
static void draw_slider(int which, int button, float dy, int label, int& volume) {
  float y = center_y + dy;
  popup_text(2, menu_text(7, label), center_x + LABEL_DX, y + TEXT_MIDDLE_DY, 1, 1,
             TONE_HEADING);
  draw_img(optionstrack_img, center_x + TRACK_DX, y);
  if (volume > 0) {
    set_scale(volume / (float)VOLUME_MAX, 1);
    draw_img(optionstrackfill_img, center_x + FILL_DX, y);
    set_scale(1, 1);
  }
  int id = button_id(POPUP_OPTIONS, button);
  int r = draw_button(id, center_x + KNOB_DX + volume, y, BUTTON_KNOB, LAYER_POPUP, U"");
  if (r == BUTTON_HELD && slider_drag == SLIDER_NONE) slider_drag = which;
  if (slider_drag == which) volume = slider_volume(cursor_x, center_x);
  // Left and right on a focused knob move it a tenth of the way; the effects sound at it.
  if (focused(id) && focus_adjust) {
    volume = std::clamp(volume + focus_adjust * VOLUME_MAX / 10, 0, VOLUME_MAX);
    if (which == SLIDER_SFX) play_sfx(SFX_SELECT, center_x);
  }
}

// Releasing the mouse ends a drag; the effects slider then sounds at its new volume.
static void end_drag() {
  if (mouse_down_l || slider_drag == SLIDER_NONE) return;
  if (slider_drag == SLIDER_SFX) play_sfx(SFX_SELECT, center_x);
  slider_drag = SLIDER_NONE;
}

// ---------------------------------------------------------------- [SECTION] Check boxes

static bool wide_full() { return fullscreen == 1 && (selected_mode == 1 || selected_mode == 2); }
// Full screen in any other mode counts as the 4:3 choice: on a small display that choice
// opens the best mode it has.
static bool narrow_full() { return fullscreen == 1 && !wide_full(); }
static bool windowed() { return fullscreen == 0; }
static bool own_cursor() { return cursor_mode == 1; }
static bool system_cursor() { return cursor_mode == -1; }
static bool layered() { return bg_layered == 1; }
static bool gentle() { return gentle_flashes == 1; }

static void go_wide() {
  if (!wide_full()) togglescreensize(best_mode, 1);
}
static void go_narrow() {
  if (selected_mode != 3 || fullscreen == 0) togglescreensize(3, 1);
}
static void go_window() {
  if (fullscreen == 1) togglescreensize(0, 0);
}
static void use_own_cursor() {
  cursor_mode = 1;
  hide_mouse();
}
static void use_system_cursor() {
  cursor_mode = -1;
  if (input_cue == CUE_POINTER) show_mouse();
}
static void toggle_gentle() { gentle_flashes = 1 - gentle_flashes; }
static void toggle_layered() {
  bg_layered = 1 - bg_layered;
  deletegamebg_dynamic();
  loadgamebg_dynamic(bg_number);
}

static const struct {
  float dx, dy;
  int label;  // menu text 7.label
  bool (*checked)();
  void (*act)();
} check_boxes[] = {
    {-115, 5, 9, wide_full, go_wide},  // box 1: left out without wide modes
    {5, 5, 10, narrow_full, go_narrow},
    {125, 5, 11, windowed, go_window},
    {-115, 65, 12, own_cursor, use_own_cursor},
    {5, 65, 13, system_cursor, use_system_cursor},
    {-115, 125, 14, layered, toggle_layered},
    {65, 125, 5, gentle, toggle_gentle},  // beside it: gentle flashes, its label the row's rest
};

bool wide_modes_offered() { return mode_ok[1] == 1 || mode_ok[2] == 1; }

// A box with its label; the box and the label react together. A hovered box glows.
static void draw_check_box(int b, float x, float y) {
  const auto& box = check_boxes[b];
  const std::u32string& label = menu_text(7, box.label);
  float right = x + BOX_LABEL_DX + text_width(2, label, 1);
  int r = slider_drag == SLIDER_NONE
              ? popup_area(x - BOX_HALF, y - BOX_HALF, right, y + BOX_HALF)
              : BUTTON_IDLE;
  float a0 = get_alpha();
  draw_img(cb_img, x, y);
  if (r != BUTTON_IDLE) {
    set_blend(BLEND_LIGHT);
    draw_img(cb_img, x, y);
    set_blend(BLEND_ALPHA);
    set_alpha(a0);
  }
  popup_text(2, label, x + BOX_LABEL_DX, y + TEXT_MIDDLE_DY, 1, 1, TONE_INK);
  if (r == BUTTON_CLICKED) box.act();
  if (box.checked()) draw_img(h_img, x + 4, y - 4);
}

static void draw_check_boxes() {
  bool wide = wide_modes_offered();
  for (int b = wide ? 0 : 1; b < (int)std::size(check_boxes); b++) {
    // Without wide modes the 4:3 box takes the place of the wide one.
    int at = !wide && b == 1 ? 0 : b;
    draw_check_box(b, center_x + check_boxes[at].dx, center_y + check_boxes[at].dy);
  }
}

// ---------------------------------------------------------------- [SECTION] Language
// The current language's name in its own words between two arrows; an arrow steps to the
// previous or next language, the name itself to the next, and every screen speaks it at once.

constexpr float LANGUAGE_DY = 185;                  // the language row
constexpr float ARROW_LEFT_DX = -100, ARROW_RIGHT_DX = 130, NAME_DX = 15;
constexpr float ARROW_HALF = 24, NAME_HALF = 80;    // half the width of their click areas
constexpr float ARROW_SCALE = 0.5f, ARROW_DY = 12;  // the arrows in the large font

// A piece of the row that can be clicked, in the small font or (the arrows) the large one:
// hovered it takes the hover tone.
static bool language_piece(int font, std::u32string_view text, float x, float y, float half) {
  int r = slider_drag == SLIDER_NONE ? popup_area(x - half, y - BOX_HALF, x + half, y + BOX_HALF)
                                     : BUTTON_IDLE;
  Tone tone = r == BUTTON_IDLE ? TONE_INK : TONE_HOVER;
  if (font == 1) popup_text(1, text, x, y + ARROW_DY, 3, ARROW_SCALE, tone);
  else popup_text(2, text, x, y + TEXT_MIDDLE_DY, 3, 1, tone);
  return r == BUTTON_CLICKED;
}

static void draw_language_choice() {
  float y = center_y + LANGUAGE_DY;
  int step = 0;
  if (language_piece(1, U"\u00AB", center_x + ARROW_LEFT_DX, y, ARROW_HALF))
    step = LANGUAGES - 1;
  if (language_piece(2, upper_text(LANGUAGE_NAME[language]), center_x + NAME_DX, y, NAME_HALF) ||
      language_piece(1, U"\u00BB", center_x + ARROW_RIGHT_DX, y, ARROW_HALF))
    step = 1;
  if (step) choose_language((language - 1 + step) % LANGUAGES + 1);
}

// ---------------------------------------------------------------- [SECTION] Popup

static void draw_rows() {
  drawpopupframe(center_x, center_y, 1, menu_text(7, 1));
  for (int i = 1; i <= 5; i++) draw_img(line_img, center_x, center_y - 145 + 60 * i);
  const struct { float dy; int label; } rows[] = {{5, 6}, {65, 8}, {125, 7}, {LANGUAGE_DY, 4}};
  for (const auto& row : rows)
    popup_text(2, menu_text(7, row.label), center_x + LABEL_DX,
               center_y + row.dy + TEXT_MIDDLE_DY, 1, 1, TONE_HEADING);
}

void showoptions() {
  draw_rows();
  end_drag();
  draw_slider(SLIDER_MUSIC, 12, -115, 2, music_volume);
  draw_slider(SLIDER_SFX, 13, -55, 3, sfx_volume);
  draw_check_boxes();
  draw_language_choice();
  if (popup_button(11, 0, OK_DY, menu_text(7, 15)) || fresh_esc()) {
    savesettings(0);
    slider_drag = SLIDER_NONE;
    closepopup();
  }
}
