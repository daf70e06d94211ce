// map.cpp -- the adventure map: 105 level buttons on seven pages that slide sideways over
// the pictures of the country they cross, the stars won in each level, chains over the
// levels not yet open that break as a level opens, a flag on the level left unfinished, the
// reward after a won level, the hovered level's preview, and the buttons to the tent, the
// menu and the next level.
//
// [SECTION] Images  [SECTION] Entry  [SECTION] Pages  [SECTION] Page controls
// [SECTION] Stars  [SECTION] Level buttons  [SECTION] Preview  [SECTION] Bottom buttons
// [SECTION] Frame
#include "frontend.h"

#include <algorithm>
#include <string>

#include "audio/audio.h"
#include "board/board.h"
#include "effects/effects.h"
#include "minigames/minigames.h"
#include "play/play.h"
#include "players/players.h"
#include "shell/screens.h"
#include "shell/shell.h"
#include "text/text.h"

int map_page = 1, map_timer = 0, map_hovered = 0, preview_fade = 0, map_reward_level = 0;
float map_scroll = 0;
Image* map_star_img[STAR_PICTURES];
Image *navfull_img, *downbackmap_img, *chain_img, *previewtempledoor_img;
Image* progressflag_img;
Image* map_page_img[MAP_PAGES + 1];
static bool map_page_shown[MAP_PAGES + 1];  // some of the page was on the screen last frame
int map_button_x[MAP_BUTTONS + 1], map_button_y[MAP_BUTTONS + 1];
bool map_button_used[MAP_BUTTONS + 1];

// Button ids: the three bottom buttons, the page arrows and dots, then one per level.
enum {
  BTN_TENT = 1, BTN_MENU = 2, BTN_NEXT = 3, BTN_PAGE_RIGHT = 4, BTN_PAGE_LEFT = 5,
  BTN_PAGE_DOTS = 5,       // + page 1..7
  BTN_LEVELS = 20,         // + level 1..105
};

constexpr int MINIGAME_EVERY = 5;      // every fifth level has the special button
constexpr int SLIDE_IN = 100;          // a page slides in from this far to the right
constexpr float SCROLL_EASE = 0.1f;    // share of the way to its page the strip moves a frame
constexpr int CONTROLS_UP = 50;        // page controls and the lower buttons above the bottom
constexpr int MARKER_UP = 49;          // the page marker above the bottom
constexpr int ARROW_DX = 250;          // the page arrows either side of the centre
constexpr int DOTS_DX = 256, DOT_GAP = 64;  // dot p at center_x - 256 + 64 p
constexpr float ARROW_IDLE_ALPHA = 0.35f;   // an arrow with no page beyond it
constexpr int SIDE_BUTTON_X = 120;     // the lower buttons' distance from the side
constexpr int TENT_UP = 110;
constexpr int STORY_ENDING = 8;        // the story scene after the last level
constexpr int PREVIEW_DELAY = 100;     // map frames before a preview may show
constexpr int PREVIEW_FADE = 20;       // frames a preview takes to fade in
constexpr float PREVIEW_SCALE = 0.7f;  // the preview's popup frame
constexpr float PREVIEW_STONES = 0.3f;  // the preview's stones, unless the board is too tall
constexpr int FLAG_DX = 42, FLAG_DY = -34;  // the unfinished level's flag, planted beside its number
constexpr int FLAG_CELL_W = 56, FLAG_CELL_H = 72, FLAG_FRAMES = 8;  // its waving cloth
constexpr int FLAG_FRAME_TIME = 6;     // frames each picture of the cloth shows

// The reward after a won level, by map frame (map_timer after its count this frame):
//   38..48   star 1 drops in from twice its size and lands with "mapstar.ogg" at 48;
//            stars 2..5 follow 8 frames apart and land at 56, 64, 72, 80
//   88       after the last level of a page the next page slides in, and its first level,
//            just opened, starts its chain again (it rises 1..90, breaking at 176)
//   100      the reward is over
constexpr int REWARD_WAIT = 30, REWARD_STAR_GAP = 8, REWARD_STAR_DROP = 10;
constexpr int REWARD_PAGE_TURN = 88, REWARD_END = 100;

// ---------------------------------------------------------------- [SECTION] Images

static const ImageFile map_images[] = {
    {&map_star_img[STAR_WON], "data\\map\\star1.png"},
    {&map_star_img[STAR_SPECIAL], "data\\map\\star2.png"},
    {&map_star_img[STAR_EMPTY], "data\\map\\star0.png"},
};
static const ImageFile map_visit_images[] = {
    {&navfull_img, "data\\map\\navfull.png"},
    {&downbackmap_img, "data\\map\\downbackmap.png"},
    {&chain_img, "data\\map\\chain.png"},
    {&previewtempledoor_img, "data\\map\\previewtempledoor.png"},
    {&progressflag_img, "data\\map\\progressflag.png", 0, 0, FLAG_CELL_W, FLAG_CELL_H,
     FLAG_FRAMES},
};
// The pages' pictures, each loaded while some of it is on the screen.
static const ImageFile map_page_images[] = {{map_page_img, "data\\map\\page#.jpg", MAP_PAGES}};

void loadmapstuff() { load_images(map_images); }

void loadmapstuff_dynamic() {
  load_images(map_visit_images);
}

void deletemapstuff_dynamic() {
  drop_images(map_visit_images);
  drop_images(map_page_images);
  for (bool& shown : map_page_shown) shown = false;
}

// ---------------------------------------------------------------- [SECTION] Entry

// The current player's row of the per-player tables. Row 0 belongs to nobody: every level
// in it is locked, so the map stands even without a player.
static int map_slot() { return valid_slot(current_player) ? current_player : 0; }

static float page_target(int page) { return -(page - 1) * (float)MAP_PAGE_WIDTH; }

static int first_level_of_page(int page) { return (page - 1) * MAP_PAGE_LEVELS + 1; }

// The page of the level just left; from the menu, the last page the player has reached.
static int entry_page() {
  if (cur_level > MAP_PAGE_LEVELS && cur_level <= MAP_LEVELS)
    return (cur_level - 1) / MAP_PAGE_LEVELS + 1;
  int page = 1;
  if (cur_level == 0)
    for (int p = 1; p <= MAP_PAGES; p++)
      if (level_state[map_slot()][first_level_of_page(p)] > LEVEL_LOCKED) page = p;
  return page;
}

// Levels below the highest one reached are open without a chain.
static void open_passed_levels() {
  int s = map_slot();
  for (int n = 1; n < max_level[s] && n <= PLAYER_LEVELS; n++)
    if (level_state[s][n] == LEVEL_LOCKED) level_state[s][n] = LEVEL_PASSED;
}

// Level n stands on page (n - 1) / 15 + 1, in row and column order.
static void place_level_buttons() {
  for (int n = 1; n <= MAP_LEVELS; n++) {
    map_button_x[n] = map_strip_x(n);
    map_button_y[n] = map_strip_y(n);
    map_button_used[n] = true;
  }
}

void instadventuremap() {
  loadmapstuff_dynamic();
  // Every way in (a level, a story, the menu, the tent) leaves another background or none.
  deletegamebg_dynamic();
  loadgamebg_dynamic(MAP_BACKGROUND);
  open_passed_levels();
  clearparticles();
  board_alpha = 1;  // the chains' bursts are drawn at it, whatever a level left it at
  help_page = 1;
  input_enabled = 1;
  menu_timer = 0;
  map_timer = 0;
  preview_fade = 0;
  map_hovered = 0;
  map_page = entry_page();
  map_scroll = page_target(map_page) + SLIDE_IN;
  place_level_buttons();
  if (prev_screen == SCREEN_GAME) play_music("/music/title.ogg");
  level_end_go = 0;
}

// ---------------------------------------------------------------- [SECTION] Pages

// The strip of pages eases towards the page chosen.
static void scroll_pages() { map_scroll -= (map_scroll - page_target(map_page)) * SCROLL_EASE; }

// Page p's picture lies beside the others in the strip, its buttons on it; on the widest
// screen the page shown fills it.
float map_page_x(int p) { return map_scroll + MAP_PAGE_WIDTH * (p - 1) + center_x; }

// A page's picture is loaded when some of it comes onto the screen and released when it has
// left: at most two are held, the page shown and the one sliding in.
static void keep_pages_on_screen() {
  for (int p = 1; p <= MAP_PAGES; p++) {
    float left = map_page_x(p) - MAP_PAGE_WIDTH / 2.0f;
    bool shown = left < screen_w - 1 && left + MAP_PAGE_WIDTH > 1;
    if (shown && !map_page_shown[p]) load_image_number(map_page_images[0], p);
    if (!shown) drop_img(map_page_img[p]);
    map_page_shown[p] = shown;
  }
}

// Whether the pictures of the pages fill the screen, hiding the table under them.
static bool pages_fill_screen() {
  bool within_strip = map_page_x(1) - MAP_PAGE_WIDTH / 2.0f <= 0 &&
                      map_page_x(MAP_PAGES) + MAP_PAGE_WIDTH / 2.0f >= screen_w;
  for (int p = 1; p <= MAP_PAGES; p++)
    if (map_page_shown[p] && !map_page_img[p]) return false;
  return within_strip;
}

// The pictures of the pages on the screen, solid: they hide the table wherever they lie.
static void draw_pages() {
  set_blend(BLEND_SOLID);
  for (int p = 1; p <= MAP_PAGES; p++) draw_img(map_page_img[p], map_page_x(p), center_y);
  set_blend(BLEND_ALPHA);
}

// ---------------------------------------------------------------- [SECTION] Page controls

static float page_dot_x(int page) { return center_x - DOTS_DX + DOT_GAP * page; }

// An arrow with no page beyond it is drawn faint and does not react; true when clicked.
static bool draw_page_arrow(int id, float x, float y, int kind, bool live) {
  float a0 = get_alpha();
  if (!live) set_alpha(a0 * ARROW_IDLE_ALPHA);
  int r = draw_button(button_id(SCREEN_MAP, id), x, y, kind, live ? LAYER_SCREEN : LAYER_NONE, U"");
  set_alpha(a0);
  return r == BUTTON_CLICKED;
}

static void draw_page_controls() {
  float y = screen_h - CONTROLS_UP;
  if (draw_page_arrow(BTN_PAGE_RIGHT, center_x + ARROW_DX, y, BUTTON_ARROW_RIGHT,
                      map_page < MAP_PAGES))
    map_page++;
  if (draw_page_arrow(BTN_PAGE_LEFT, center_x - ARROW_DX, y, BUTTON_ARROW_LEFT, map_page > 1))
    map_page--;
  for (int p = 1; p <= MAP_PAGES; p++)
    if (draw_button(button_id(SCREEN_MAP, BTN_PAGE_DOTS + p), page_dot_x(p), y, BUTTON_PAGE_DOT,
                    LAYER_SCREEN, U"") == BUTTON_CLICKED)
      map_page = p;
  // The shoulder buttons turn the pages; the focus goes to the new page's first level.
  if (act_page && popup_fade == 0 && map_page + act_page >= 1 && map_page + act_page <= MAP_PAGES) {
    map_page += act_page;
    focus_key = button_id(SCREEN_MAP, BTN_LEVELS + (map_page - 1) * MAP_PAGE_LEVELS + 1);
  }
  draw_img(navfull_img, page_dot_x(map_page), screen_h - MARKER_UP);
}

// ---------------------------------------------------------------- [SECTION] Stars

// Where the stars of a count stand in their row, at most five: with six, four stars and the
// special star, which comes last.
constexpr int STAR_SPOTS = 5;
struct StarLayout {
  int dx[STARS_SPECIAL + 1][STAR_SPOTS];
  float dy, special_dy;  // below the centre they are drawn about
  float scale;
};
static const StarLayout button_stars = {
    {{}, {0}, {-12, 12}, {-24, 0, 24}, {-33, -11, 11, 33}, {-44, -22, 0, 22, 44},
     {-44, -24, 24, 44, 0}},
    37, 33, 0.8f};
static const StarLayout preview_stars = {
    {{}, {0}, {-13, 13}, {-26, 0, 26}, {-39, -13, 13, 39}, {-52, -26, 0, 26, 52},
     {-54, -28, 28, 54, 0}},
    -134, -137, 1};

static int stars_of(int n) { return std::clamp(level_stars[map_slot()][n], 0, (int)STARS_SPECIAL); }

// How far star b of the reward has dropped in, 0..1; it lands with a chime at x.
static float reward_star_arrival(int b, float x) {
  int t = map_timer - REWARD_WAIT - REWARD_STAR_GAP * b;
  if (t == REWARD_STAR_DROP) play_sfx(SFX_MAPSTAR, (int)x);
  return std::clamp(t / (float)REWARD_STAR_DROP, 0.0f, 1.0f);
}

// The s stars of a level about (x, y); with `reward` they drop in one after another, each
// from 1.2 above its size.
static void draw_stars(int s, float x, float y, const StarLayout& l, bool reward) {
  float a0 = get_alpha();
  int shown = s == STARS_SPECIAL ? STAR_SPOTS : s;
  for (int b = 1; b <= shown; b++) {
    bool special = s == STARS_SPECIAL && b == STAR_SPOTS;
    float sx = x + l.dx[s][b - 1], sy = y + (special ? l.special_dy : l.dy);
    float k = reward ? reward_star_arrival(b, sx) : 1;
    float scale = l.scale + 1.2f * (1 - k);
    set_alpha(a0 * k);
    set_scale(scale, scale);
    draw_img(map_star_img[special ? STAR_SPECIAL : STAR_WON], sx, sy);
  }
  set_scale(1, 1);
  set_alpha(a0);
}

// ---------------------------------------------------------------- [SECTION] Level buttons

static std::u32string number_text(int n) { return latin1_text(std::to_string(n)); }

float map_level_x(int n) {
  return map_page_x(1) - MAP_PAGE_WIDTH / 2.0f + map_button_x[n] + MAP_PICTURE_DX;
}
float map_level_y(int n) { return (float)map_button_y[n]; }

int level_left_unfinished() {
  int s = map_slot();
  return level_in_progress[s] > 0 ? player_level[s] : 0;
}

// The flag planted on the button of the level left unfinished, its cloth waving.
static void draw_progress_flag(float x, float y) {
  int frame = map_timer / FLAG_FRAME_TIME % FLAG_FRAMES;
  draw_img_frame(progressflag_img, x + FLAG_DX, y + FLAG_DY, frame, FLAG_FRAMES - 1);
}

// The player's choice: an unfinished level other than this one is abandoned, then the
// level (or the story before it) starts.
static void play_level(int n) {
  if (!valid_slot(current_player)) return;
  int s = current_player;
  if (level_in_progress[s] > 0 && n != player_level[s]) reset_player_data_for_new_level();
  player_level[s] = n;
  play_sfx(SFX_LEVELSELECTION, cursor_x);
  map_reward_level = 0;
  start_level(n);
}

// The reward's page turn and its end, run while the rewarded level's button is handled.
static void run_reward(int n) {
  int s = map_slot();
  bool page_end = n % MAP_PAGE_LEVELS == 0 && n < MAP_LEVELS;
  if (map_timer == REWARD_PAGE_TURN && page_end && n + 1 == max_level[s]) {
    map_page = n / MAP_PAGE_LEVELS + 1;
    level_state[s][n + 1] = LEVEL_OPENING;
  }
  if (map_timer == REWARD_END) map_reward_level = 0;
}

// A level not yet open wears a chain; one that is opening counts up and breaks it at 90.
static void run_chain(int n, float x, float y, bool drawn) {
  int& state = level_state[map_slot()][n];
  if (state >= LEVEL_OPEN) return;
  if (drawn) draw_img(chain_img, x, y);
  if (state < LEVEL_OPENING) return;
  if (++state == LEVEL_OPEN) {
    fx_chainburst_cross(x, y);
    play_sfx(SFX_MAPLIANE, center_x);
  }
}

// One level's button, number, stars and chain. Buttons off screen are not drawn, but their
// chains count on and the reward runs all the same.
static void draw_level(int n) {
  float x = map_level_x(n), y = map_level_y(n);
  bool drawn = x > -MAP_CELL && x < screen_w + MAP_CELL;
  bool reward = n == map_reward_level;
  if (drawn) {
    int kind = n % MINIGAME_EVERY == 0 ? BUTTON_LEVEL_FIFTH : BUTTON_LEVEL;
    int r = draw_button(button_id(SCREEN_MAP, BTN_LEVELS + n), x, y, kind, LAYER_SCREEN, U"");
    // A locked level reacts like any button (the click sounds) but offers nothing, and the
    // focus of the keys and pads passes it by.
    bool open = level_state[map_slot()][n] > LEVEL_LOCKED;
    if (!open) focus_skip(button_id(SCREEN_MAP, BTN_LEVELS + n));
    if ((r == BUTTON_HOVER || r == BUTTON_CLICKED) && open) {
      map_hovered = n;
      if (r == BUTTON_CLICKED) play_level(n);
    }
    draw_text(1, number_text(n), x, y + 1, 3, 0.6f, 0.3f, 0.2f, 0.1f);
    draw_stars(stars_of(n), x, y, button_stars, reward);
    if (n == level_left_unfinished()) draw_progress_flag(x, y);
  }
  if (reward) run_reward(n);
  run_chain(n, x, y, drawn);
}

static void draw_levels() {
  map_hovered = 0;
  for (int n = 1; n <= MAP_LEVELS; n++)
    if (map_button_used[n]) draw_level(n);
}

// ---------------------------------------------------------------- [SECTION] Preview

// The stones' scale in the preview of board file b: the usual one, or smaller for a board
// too tall for the field's window, so that its top row shows too.
float preview_stone_scale(int b) {
  int height = preview_height(b);
  return height > 0 ? std::min(PREVIEW_STONES, (float)PREVIEW_FIELD_H / height) : PREVIEW_STONES;
}

// A board level shows its stones standing in the field's window.
static void draw_board_preview(int n, float cx, float cy) {
  int b = level_kind_number[n];
  draw_img(downbackmap_img, cx, cy + PREVIEW_FIELD_DY);
  set_viewport((int)cx - PREVIEW_FIELD_W / 2, (int)cy + PREVIEW_FIELD_TOP, PREVIEW_FIELD_W,
               PREVIEW_FIELD_H);
  draw_preview_tarnic(cx, cy + PREVIEW_FIELD_FLOOR, b, preview_stone_scale(b));
  set_viewport(0, 0, screen_w, screen_h);
}

void drawpreviewlevel(int n) {
  if (n < 1 || n > MAP_LEVELS) return;
  float cx = center_x, cy = center_y;
  drawpopupframe(cx, cy, PREVIEW_SCALE, U"Level " + number_text(n));
  draw_stars(stars_of(n), cx, cy, preview_stars, false);
  if (minigame_of_kind(level_kind[n])) {
    draw_img(previewtempledoor_img, cx, cy + PREVIEW_DOOR_DY);
    drawpreviewminigame((int)cx, (int)cy + PREVIEW_OPENING_DY, n);
  } else {
    draw_board_preview(n, cx, cy);
  }
}

// The hovered level's preview, once the map has been up a while, fading in.
static void draw_preview() {
  if (map_hovered == 0 || map_timer <= PREVIEW_DELAY) {
    preview_fade = 0;
    return;
  }
  preview_fade = std::min(preview_fade + 1, PREVIEW_FADE);
  set_alpha(preview_fade / (float)PREVIEW_FADE);
  drawpreviewlevel(map_hovered);
  set_alpha(1);
}

// ---------------------------------------------------------------- [SECTION] Bottom buttons

static void leave_map(int screen) {
  if (valid_slot(current_player)) saveplayer(current_player);
  switch_screen(screen, 0);
}

// The tent and the menu on the left; on the right the next level, or after the last level
// the story's ending.
static void draw_map_buttons() {
  float left = SIDE_BUTTON_X, right = screen_w - SIDE_BUTTON_X, bottom = screen_h - CONTROLS_UP;
  if (draw_button(button_id(SCREEN_MAP, BTN_TENT), left, screen_h - TENT_UP, BUTTON_POPUP,
                  LAYER_SCREEN, menu_text(14, 7)) == BUTTON_CLICKED)
    leave_map(SCREEN_TENT);
  if (draw_button(button_id(SCREEN_MAP, BTN_MENU), left, bottom, BUTTON_POPUP, LAYER_SCREEN,
                  menu_text(14, 4)) == BUTTON_CLICKED)
    leave_map(SCREEN_MENU);
  int last = max_level[map_slot()];
  bool ending = last > MAP_LEVELS;
  if (draw_button(button_id(SCREEN_MAP, BTN_NEXT), right, bottom, BUTTON_POPUP, LAYER_SCREEN,
                  menu_text(14, ending ? 8 : 6)) != BUTTON_CLICKED)
    return;
  if (ending) {
    switch_screen(SCREEN_STORY, STORY_ENDING);
    play_sfx(SFX_LEVELSELECTION, cursor_x);
  } else {
    play_level(last);
  }
}

// ---------------------------------------------------------------- [SECTION] Frame

// Developer key F3, held: every level up to the last one won with a star and opening again.
static void dev_open_levels() {
  if (dev_mode != 1 || !key_f3 || !valid_slot(current_player)) return;
  int s = current_player;
  for (int n = 1; n < MAP_LEVELS; n++) {
    level_state[s][n] = LEVEL_OPENING;
    level_stars[s][n] = 1;
  }
  max_level[s] = MAP_LEVELS;
  level_state[s][MAP_LEVELS] = LEVEL_OPENING;
}

void showadventuremap() {
  set_color(fade_level * 3, fade_level * 3, fade_level * 3);
  set_blend(BLEND_ALPHA);
  set_alpha(1);
  scroll_pages();
  keep_pages_on_screen();
  // The table where the pages leave it bare, the pages of the map on it, then what lies over
  // the map.
  easegamebg(cursor_x);
  if (!pages_fill_screen()) drawgamebg_layers(1, 1);
  draw_pages();
  drawgamebg_layers(2, BG_DRAWN_LAYERS);
  set_scale(1, 1);
  set_alpha(1);
  dev_open_levels();
  map_timer++;
  ui_layer = popup_fade > 0 ? LAYER_POPUP : LAYER_SCREEN;
  draw_page_controls();
  draw_levels();
  draw_preview();
  draweff();
  draw_map_buttons();
  set_alpha(1);
  draw_popup();
}
