// popup_help.cpp -- the help pages: each page's texts and a small looping demonstration
// played with the board's own stone pictures and the game's particle effects.
//
// A demonstration runs on help_frame, which restarts at the page's loop length. Stones are
// drawn straight from their pictures: the help may open over a running level, whose board
// must stay as it is.
//
// [SECTION] Pages  [SECTION] Drawing kit  [SECTION] Demonstrations  [SECTION] Popup
#include <algorithm>

#include "board/board.h"
#include "effects/effects.h"
#include "frontend.h"
#include "minigames/minigames.h"
#include "play/play.h"
#include "shell/shell.h"
#include "text/text.h"

// ---------------------------------------------------------------- [SECTION] Pages

// The page a level opens its help with: the first level of each new rule.
int help_page_of_level(int level) {
  static const struct { int level, page; } first_shown[] = {
      {1, 1}, {3, 4}, {6, 5}, {11, 6}, {16, 7}, {21, 8}, {5, 9}, {15, 10}, {10, 11},
  };
  for (const auto& f : first_shown)
    if (f.level == level) return f.page;
  return 0;
}

// The help of a level start shows pages 1 to 3 in a row at the first level and one page
// elsewhere; from the pause menu every page can be browsed.
bool help_back_shown(int page, int browse) {
  return page > 1 && (browse == 1 || page == 2 || page == 3);
}

bool help_next_shown(int page, int browse) {
  return page < HELP_PAGES && (browse == 1 || page == 1 || page == 2);
}

// ---------------------------------------------------------------- [SECTION] Drawing kit

// Each page fits its demonstration between its texts: the stones' scale, and where the
// lowest row of stones lies below the popup's centre.
static float demo_scale = 0.8f, demo_floor = 80;
constexpr float DROP_SPEED = 4;    // pixels per frame of a dropped stone
constexpr int GEM_COLOUR = 7;      // the supergem's burst
constexpr float LIGHT_LENGTH = 640;  // the aiming light's picture, from its top
// The page's texts, and the stage of its demonstration between them: within the parchment,
// clear of a text by STAGE_MARGIN (a line's glyphs reach about that far from its line),
// and above the buttons.
constexpr int TEXT_BOX_W = 460, TEXT_LINE_H = 24;
constexpr int STAGE_HALF_W = 270, STAGE_MARGIN = 16;
constexpr int BUTTONS_DY = 218;  // the help's buttons below the popup's centre

static int demo_colour[4];         // colours drawn at every start of a loop

static float pitch() { return PITCH * demo_scale; }
static float row_y(float row) { return center_y + demo_floor - pitch() * row; }
static float col_x(float col) { return center_x + pitch() * col; }

// Height of a stone dropped so that it lands at y_end in frame `lands`.
static float dropped(int t, int lands, float y_end) {
  return y_end - DROP_SPEED * std::max(0, lands - t);
}

// Draws a picture at the demonstration's scale (times `grow`) with an alpha factor of the
// popup's alpha a0, additively when `light`.
static void pic(Image* img, float x, float y, float a0, float alpha = 1, float grow = 1,
                bool light = false) {
  set_scale(demo_scale * grow, demo_scale * grow);
  set_alpha(a0 * alpha);
  if (light) set_blend(BLEND_LIGHT);
  draw_img(img, x, y);
  set_blend(BLEND_ALPHA);
  set_scale(1, 1);
  set_alpha(a0);
}

static void stone(int c, float x, float y, float a0, float alpha = 1, float grow = 1) {
  pic(img_shadow[c], x, y, a0, 0.5f * alpha, grow);
  pic(img_stone[c], x, y, a0, alpha, grow);
}

// A superstone: the stone in a pulsing aura, with added light pulsing on the stone.
static void superstone(int c, float x, float y, float a0, int t) {
  float pulse = sin_deg(t * 7.0f);
  pic(helphalo_img, x, y, a0, 0.75f + 0.25f * pulse, 1.35f + 0.05f * pulse);
  stone(c, x, y, a0);
  pic(img_stone[c], x, y, a0, 0.35f + 0.25f * pulse, 1, true);
}

static void colorer(int c, float x, float y, float a0, int t) {
  pic(img_colorer[c], x, y, a0);
  pic(img_colorer[c], x, y, a0, 0.3f + 0.3f * sin_deg(t * 4.0f), 1, true);
}

// The temple floor under the lowest row.
static void wall_row(int from, int to, float a0) {
  for (int k = from; k <= to; k++) pic(img_stone[KIND_WALL], col_x(k), row_y(-1), a0);
}

// The cannon's aiming light from y_top down to y_end.
static void light(float x, float y_top, float y_end, float a0, float alpha = 1) {
  set_scale(demo_scale, (y_end - y_top) / LIGHT_LENGTH);
  set_alpha(a0 * alpha * 0.8f);
  set_blend(BLEND_LIGHT);
  draw_img(img_light, x, y_top);
  set_blend(BLEND_ALPHA);
  set_scale(1, 1);
  set_alpha(a0);
}

// The pointer, with a small flash while it clicks.
static void pointer(float x, float y, float a0, bool clicking) {
  if (clicking) pic(img_glo[4], x, y, a0, 0.8f, 0.6f, true);
  set_alpha(a0);
  draw_image(cursor_img, x, y, 0);
}

static void break_stone(int c, float x, float y) { fx_breakstone(x, y, c); }

// ---------------------------------------------------------------- [SECTION] Demonstrations
// Each draws frame t of its page; a falling stone lands on the frame its rule names.

// Page 1: aim with the light, then drop.
static void demo_aim(int t, float a0) {
  float x = center_x + (t < 180 ? 90 * sin_deg(2.0f * t) : 0);
  float held = row_y(2.8f);
  float alpha = t > 240 ? (250 - t) / 10.0f : 1;
  light(x, held - 16, row_y(-0.2f), a0, alpha);
  float y = t < 200 ? held : held + DROP_SPEED * (t - 200);
  stone(demo_colour[0], x, y, a0, alpha);
  pointer(x + 56, row_y(1.4f), a0 * alpha, t >= 196 && t < 204);
}

// Page 2: a third stone joins two of its colour and the three break.
static void demo_three(int t, float a0) {
  int c = demo_colour[0];
  if (t == 94)
    for (int k = -1; k <= 1; k++) break_stone(c, col_x(k), row_y(0));
  if (t >= 94) return;
  stone(c, col_x(-1), row_y(0), a0);
  stone(c, col_x(0), row_y(0), a0);
  float y = dropped(std::max(t, 50), 92, row_y(0));
  if (t < 50) light(col_x(1), y - 16, row_y(0) + 30, a0);
  stone(c, col_x(1), y, a0);
}

// Page 3: the held stone and the next one change places, and back.
static void demo_swap(int t, float a0) {
  float k = 0;  // 0 as at first, 1 swapped
  if (t >= 50 && t < 70) k = (t - 50) / 20.0f;
  if (t >= 70 && t < 120) k = 1;
  if (t >= 120) k = 1 - std::min(1.0f, (t - 120) / 20.0f);
  float held = col_x(-0.55f), next = col_x(0.55f), y = row_y(1);
  light(held, y - 16, row_y(-0.6f), a0);
  stone(demo_colour[0], held + (next - held) * k, y, a0, 1, 1 - 0.4f * k);
  stone(demo_colour[1], next - (next - held) * k, y, a0, 1, 0.6f + 0.4f * k);
  pointer(col_x(1.5f), row_y(0), a0, (t >= 46 && t < 52) || (t >= 116 && t < 122));
}

// Page 4: five in a row make a superstone, which later blasts its neighbours.
static void demo_superstone(int t, float a0) {
  int c = demo_colour[0], a = demo_colour[1], b = demo_colour[2];
  if (t < 90) {
    for (int k = -2; k <= 2; k++)
      if (k != 0) stone(c, col_x(k), row_y(0), a0);
    stone(c, col_x(0), dropped(t, 88, row_y(0)), a0);
  }
  if (t == 90) {
    for (int k = -2; k <= 2; k++)
      if (k != 0) break_stone(c, col_x(k), row_y(0));
    fx_superstone(col_x(0), row_y(0), c);
  }
  if (t >= 90 && t < 320) superstone(c, col_x(0), row_y(0), a0, t);
  // Its neighbours above fall into the gaps.
  float fall = std::min(pitch(), 6.0f * std::max(0, t - 94));
  if (t < 320) {
    stone(a, col_x(-1), row_y(1) + fall, a0);
    stone(b, col_x(1), row_y(1) + fall, a0);
  }
  if (t == 320) {
    fx_superstone(col_x(0), row_y(0), c);
    break_stone(a, col_x(-1), row_y(0));
    break_stone(b, col_x(1), row_y(0));
  }
}

// Page 5: a match cuts a vine of the chained stone while the two free stones break.
static void demo_chains(int t, float a0) {
  int c = demo_colour[0];
  stone(c, col_x(-1), row_y(0), a0);
  pic(img_chain[1], col_x(-1), row_y(0), a0);
  if (t < 210) {
    pic(img_chain[3], col_x(-1), row_y(0), a0);
    stone(c, col_x(0), row_y(0), a0);
    float y = dropped(std::max(t, 170), 200, row_y(0));
    if (t < 170) light(col_x(1), y - 16, row_y(0) + 30, a0);
    stone(c, col_x(1), y, a0);
  }
  if (t == 210) {
    fx_lianebreak(col_x(-1) + 24 * demo_scale, row_y(0));
    fx_chainburst_line(col_x(-1), row_y(0));
    break_stone(c, col_x(0), row_y(0));
    break_stone(c, col_x(1), row_y(0));
  }
}

// Page 6: the supergem drops to the floor and its lightning runs along the row.
static void demo_supergem(int t, float a0) {
  wall_row(-3, 3, a0);
  for (int k = -3; k <= 3; k++) {
    int hit = 198 + 3 * (std::abs(k) - 1);  // outward: 198, 201, 204
    int c = demo_colour[(k + 3) % 3];
    if (k != 0 && t < hit) stone(c, col_x(k), row_y(0), a0);
    if (k != 0 && t == hit) break_stone(c, col_x(k), row_y(0));
  }
  int d = demo_colour[3];
  if (t < 170) {
    stone(d, col_x(0), row_y(0), a0);
    stone(d, col_x(0), row_y(1), a0);
  }
  if (t == 170) {
    break_stone(d, col_x(0), row_y(0));
    break_stone(d, col_x(0), row_y(1));
  }
  float gem_y = t < 170 ? row_y(2) : std::min(row_y(0), row_y(2) + 6.0f * (t - 170));
  set_scale(demo_scale, demo_scale);
  set_alpha(a0);
  if (t < 190)
    draw_img_frame(img_supergem, col_x(0), gem_y, frame_count / 2 % SUPERGEM_SHOWN,
                   SUPERGEM_CELLS - 1);
  set_scale(1, 1);
  if (t == 190) {
    fx_superstone(col_x(0), row_y(0), GEM_COLOUR);
    for (int k = -3; k <= 3; k++)
      if (k != 0) spawnflashstrike(col_x(k), row_y(0), STRIKE_HIT - 8 - 3 * (std::abs(k) - 1));
  }
}

// Page 7: granite cracks under two landings and shatters at the third.
static void demo_granite(int t, float a0) {
  wall_row(-1, 1, a0);
  const int lands[3] = {110, 160, 210};
  int stage = t < 110 ? 1 : t < 160 ? 2 : 3;
  if (t < 210) pic(img_granite[stage], col_x(0), row_y(0), a0);
  for (int i = 0; i < 3; i++) {
    if (t > lands[i] - 20 && t < lands[i])
      stone(demo_colour[i], col_x(0), dropped(t, lands[i], row_y(1)), a0,
            std::min(1.0f, (t - lands[i] + 20) / 5.0f));
    if (t == lands[i]) {
      break_stone(demo_colour[i], col_x(0), row_y(1));
      if (i < 2) fx_granitehit(col_x(0), row_y(0));
      else fx_granitebreak(col_x(0), row_y(0));
    }
  }
}

// Page 8: a superstone blasts a colour stone, which paints the row below in its colour;
// the row, now of one colour, breaks.
static void demo_colorer(int t, float a0) {
  int s = demo_colour[0], c = demo_colour[1];
  if (t < 240) {
    superstone(s, col_x(1), row_y(1), a0, t);
    colorer(c, col_x(0), row_y(1), a0, t);
  }
  if (t == 240) {
    fx_superstone(col_x(1), row_y(1), s);
    fx_colorer(col_x(0), row_y(1), c);
  }
  for (int k = -2; k <= 2; k++) {
    int painted = 242 + 3 * (k + 2);
    int own = 1 + (c + 2 * k + 4) % COLOURS;  // mixed colours before
    if (t == painted) fx_colorer(col_x(k), row_y(0), c);
    if (t < 300) stone(t >= painted ? c : own, col_x(k), row_y(0), a0);
    if (t == 300) break_stone(c, col_x(k), row_y(0));
  }
}

// Page 9: a picture tile, turned, with the pointer ready to turn it back.
static void demo_puzzle(int, float a0) {
  float x = center_x - 40, y = center_y + 20;
  set_alpha(a0);
  set_scale(0.7f, 0.7f);
  set_rotation(45);
  draw_img(puzzlehelptile_img, x, y);
  set_rotation(0);
  set_scale(0.55f, 0.55f);
  draw_img(helptileexpl_img, x + 120, y - 10);
  set_scale(1, 1);
  pointer(x + 30, y + 20, a0, false);
}

// Page 11: a row of four temple cells under tiles. The pointer drags a treasure onto its
// neighbour; the three now in a line break and clear their tiles, and new treasures fall
// into their cells. The last cell keeps its tile.
static void demo_match3(int t, float a0) {
  enum { PRESS = 90, SWAP_FROM = 100, SWAP_TO = 110, BREAK = 124, LAND = 162, LOOP = 300 };
  int kinds[5];  // two for the line, three for the newcomers, all different
  for (int i = 0; i < 5; i++) kinds[i] = (demo_colour[0] + i) % ITEM_COLOURS + 1;
  float step = (float)M3_PITCH * demo_scale, y = row_y(0);
  auto cell_x = [&](float k) { return center_x + step * (k - 1.5f); };
  float fade = std::clamp(std::min(t, LOOP - t) / 15.0f, 0.0f, 1.0f);
  for (int k = 0; k < 4; k++) {
    pic(m3cell_img, cell_x(k), y, a0, fade);
    if (k == 3 || t < BREAK) pic(m3tile_img, cell_x(k), y, a0, fade);
  }
  float swap = std::clamp((t - SWAP_FROM) / float(SWAP_TO - SWAP_FROM), 0.0f, 1.0f);
  if (t < BREAK) {
    for (int k = 0; k < 2; k++) pic(m3item_img[1][kinds[0]], cell_x(k), y, a0, fade);
    pic(m3item_img[1][kinds[1]], cell_x(2 + swap), y, a0, fade);
  } else {
    pic(m3item_img[1][kinds[1]], cell_x(3), y, a0, fade);
    float fall = std::clamp((t - BREAK - 10) / float(LAND - BREAK - 10), 0.0f, 1.0f);
    for (int k = 0; k < 3; k++)
      pic(m3item_img[1][kinds[2 + k]], cell_x(k), y - step * (1 - fall * fall), a0,
          fade * std::min(1.0f, (t - BREAK - 10) / 20.0f));
  }
  if (t == BREAK)
    for (int k = 0; k < 3; k++) {
      fx_tilefountain(cell_x(k), y, 4);
      spawnparticle(cell_x(k), y, FX_GLOW_SHORT + kinds[0], 0, 0);
    }
  // The dragged treasure, grown while it is held.
  bool held = t >= PRESS && t < SWAP_TO;
  float moved_x = cell_x(3 - swap);
  if (t < BREAK) {
    float grow = held ? 1 + 0.02f * std::min(10, t - PRESS) : 1;
    pic(m3item_img[1][kinds[0]], moved_x, y, a0, fade, grow);
    if (held) pic(m3item_img[1][kinds[0]], moved_x, y, a0, 0.3f * fade, grow, true);
  }
  // The pointer comes in from the lower right, drags, and goes back.
  auto ease = [](float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
  };
  float rest_x = cell_x(4.2f), rest_y = y + step;
  float k = ease((t - 30) / 55.0f) * (1 - ease((t - 150) / 60.0f));
  float px = rest_x + (moved_x + 6 - rest_x) * k, py = rest_y + (y + 8 - rest_y) * k;
  pointer(px, py, a0 * fade, held);
}

// Page 10: a row of the ball game on its rail, lit under the pointer that holds it, with the
// ball dropping through its gap into the head below; the arrows of the row's two ways.
static void demo_ball(int, float a0) {
  constexpr float ROW_DY = -34, HEAD_DY = 50;  // from the popup's centre: clear of the texts
  constexpr float GLOW = 0.25f;                // the row's light while it is held
  constexpr float RAIL_SPAN = 7.5f;            // the rail, in stones: just past the row's ends
  float y = center_y + ROW_DY, step = SHIFT_STEP * demo_scale;
  float rail_w = std::max(1, image_width(shiftline_img));
  set_scale(RAIL_SPAN * SHIFT_STEP / rail_w * demo_scale, demo_scale);
  set_alpha(a0);
  draw_img(shiftline_img, center_x, y);
  set_scale(1, 1);
  for (int k = -3; k <= 3; k++) {
    if (k == 0) continue;
    pic(shiftstonelight_img, center_x + step * k, y, a0, GLOW, 1, true);
    pic(shiftstone_img, center_x + step * k, y, a0);
    pic(shiftstone_img, center_x + step * k, y, a0, GLOW, 1, true);
  }
  float head_y = center_y + HEAD_DY;
  pic(bowlshadow_img, center_x, head_y + step * 0.25f, a0);
  pic(bowlhead_img, center_x, head_y, a0);
  pic(ball_img, center_x, y + step * 0.1f, a0);
  pic(bowlmouth_img, center_x, head_y + step * 0.65f, a0);
  for (int side = -1; side <= 1; side += 2) {
    set_scale(side * demo_scale, demo_scale);
    set_alpha(a0);
    draw_img(ballhelparrow_img, center_x + side * step * 4.4f, y);
  }
  set_scale(1, 1);
  pointer(center_x + step * 2, y, a0, false);
}

// ---------------------------------------------------------------- [SECTION] Popup

static const struct {
  int loop;                  // frames of the demonstration, 0 for a still picture
  void (*play)(int t, float a0);
  float scale, floor_dy;     // the stones' scale and the lowest row below the centre
  float upper_dy, lower_dy;  // the two text boxes; 0: none
} help_pages[HELP_PAGES + 1] = {
    {0, nullptr, 1, 0, 0, 0},
    {250, demo_aim, 0.8f, 90, -140, 135},
    {150, demo_three, 0.9f, 70, -140, 0},
    {139, demo_swap, 1, 30, -140, 0},
    {400, demo_superstone, 0.8f, 80, -140, 150},
    {330, demo_chains, 1, 70, -140, 150},
    {330, demo_supergem, 0.62f, 8, -140, 100},
    {330, demo_granite, 0.8f, 40, -140, 150},
    {330, demo_colorer, 0.8f, 80, -140, 135},
    {0, demo_puzzle, 1, 0, -90, 130},
    {0, demo_ball, 0.6f, 0, -90, 130},
    {300, demo_match3, 1, 25, -90, 130},
};

static bool has_heading(int page) { return page >= 9; }

// A fresh start of the demonstration: new colours, no effects left from before.
static void restart_demo() {
  help_frame = 0;
  clearparticles();
  clearflashstrikes();
  for (int i = 0; i < 4; i++) {
    int c;
    do c = rand_int(1, COLOURS);
    while (std::find(demo_colour, demo_colour + i, c) != demo_colour + i);
    demo_colour[i] = c;
  }
}

// A page's upper text: the one for the keys and pads (entry 6(p - 1) + 8, where the page has
// one) while they lead, else the one for the mouse.
static const std::u32string& upper_text_of(int page) {
  int b = 6 * (page - 1) + 4;
  const std::u32string& keys = game_text(13, b + 4);
  return input_cue == CUE_FOCUS && !keys.empty() ? keys : game_text(13, b + 2);
}

static void draw_page_texts(int page) {
  int b = 6 * (page - 1) + 4;
  const auto& p = help_pages[page];
  if (has_heading(page))
    popup_text(2, game_text(13, b + 1), center_x, center_y - 125, 3, 1, TONE_HEADING);
  draw_text_box(2, upper_text_of(page), center_x, center_y + p.upper_dy, TEXT_BOX_W,
                TEXT_LINE_H, 3, 1, 0.15f, 0.11f, 0.1f);
  if (p.lower_dy != 0)
    draw_text_box(2, game_text(13, b + 3), center_x, center_y + p.lower_dy, TEXT_BOX_W,
                  TEXT_LINE_H, 3, 1, 0.15f, 0.11f, 0.1f);
}

// The demonstration's stage: inside the parchment, from below the page's upper text to
// above its lower text (or above the buttons). Its effects are clipped to it, so that no
// spark crosses a text or a button.
static void set_stage_viewport(int page) {
  const auto& p = help_pages[page];
  int upper_lines = text_box_lines(2, upper_text_of(page), TEXT_BOX_W, 1);
  int top = center_y + (int)p.upper_dy + TEXT_LINE_H * upper_lines - STAGE_MARGIN;
  int buttons_top = BUTTONS_DY - image_height(button_img[BUTTON_HELP]) / 2;
  int bottom = center_y + (p.lower_dy != 0 ? (int)p.lower_dy - STAGE_MARGIN - 2 : buttons_top);
  set_viewport(center_x - STAGE_HALF_W, top, 2 * STAGE_HALF_W, bottom - top);
}

// The demonstration and the effects it set off, faded with the popup.
static void play_demo(int page, float a0) {
  const auto& p = help_pages[page];
  if (!p.play) return;
  demo_scale = p.scale;
  demo_floor = p.floor_dy;
  if (help_frame == 0 || (p.loop > 0 && help_frame >= p.loop)) restart_demo();
  p.play(help_frame, a0);
  float ba = board_alpha;
  board_alpha = a0;
  set_stage_viewport(page);
  drawflashstrikes(1);
  set_stage_viewport(page);
  draweff();
  reset_draw_state();
  board_alpha = ba;
  set_alpha(a0);
}

void endhelp() {
  clearparticles();
  clearflashstrikes();
}

static void turn_page(int page) {
  help_page = page;
  help_frame = 0;
}

void showhelp() {
  float a0 = get_alpha();
  drawpopupframe(center_x, center_y, 1, game_text(13, 1));
  draw_img(char1_img, center_x + 400, center_y + 30);
  bool page_known = help_page >= 1 && help_page <= HELP_PAGES;
  if (page_known) {
    draw_page_texts(help_page);
    play_demo(help_page, a0);
  }
  help_frame++;
  if (help_back_shown(help_page, help_browse) &&
      draw_button(button_id(POPUP_HELP, 11), center_x - 165, center_y + BUTTONS_DY, BUTTON_HELP,
                  LAYER_POPUP, game_text(13, 4)) == BUTTON_CLICKED)
    turn_page(help_page - 1);
  if (help_next_shown(help_page, help_browse) &&
      draw_button(button_id(POPUP_HELP, 12), center_x + 165, center_y + BUTTONS_DY, BUTTON_HELP,
                  LAYER_POPUP, game_text(13, 3)) == BUTTON_CLICKED)
    turn_page(help_page + 1);
  if (draw_button(button_id(POPUP_HELP, 13), center_x, center_y + BUTTONS_DY, BUTTON_HELP, LAYER_POPUP,
                  game_text(13, 2)) ==
          BUTTON_CLICKED ||
      fresh_esc())
    closepopup();
}
