// story.cpp -- the story scenes: a background, the two characters, and a dialog box in which
// the scene's lines fade in and out one after another; the ending zooms in the logo and
// leads to the credits.
//
// [SECTION] Scripts  [SECTION] Timeline  [SECTION] Images  [SECTION] Entry
// [SECTION] Drawing  [SECTION] Frame
#include "story.h"

#include <algorithm>
#include <string>

#include "audio/audio.h"
#include "effects/effects.h"
#include "frontend/frontend.h"
#include "intro/intro.h"
#include "shell/screens.h"
#include "shell/shell.h"
#include "text/text.h"

int story_scene = 1, story_frames = 0, story_clock = 0, story_exit = 0, story_end = 0;
int story_line_end[SCENE_LINES + 1];
float dialog_y = 0;
Image *storybg_img, *dialog_img, *speaker_img;

enum { BTN_MENU = 1, BTN_GO_ON = 2 };
enum { LABEL_MENU = 1, LABEL_SKIP = 3, LABEL_FINISH = 4, LABEL_THE_END = 5 };  // section 0
enum {
  CAPTION_FROM = 35, CAPTION_TO = 275,  // the ending caption's letters come and go
  LOGO_FROM = 10,            // the ending's logo starts to zoom in
  ENDING_LOGO_PART = 3,      // the part of the intro's logo the ending shows
};
constexpr int DIALOG_REST = 90;       // the box settles this far above the bottom edge
constexpr int TEXT_DX = 255, TEXT_DY = 70;  // the first letter, left of and above its centre
constexpr int TEXT_WIDTH = 520, TEXT_LINE = 30;
constexpr int MARK_DX = 50, MARK_DY = 125;  // the speaker mark, beside and above its centre
constexpr int BUTTON_DX = 100, BUTTON_DY = 40;  // the buttons, in from the sides and the bottom

// ---------------------------------------------------------------- [SECTION] Scripts

// Line k's speaker is speaker[k - 1]. Character 2 stands from CHARACTER_ARRIVE on; character
// 1 from then too, or when it enters (enters_after > 0) CHARACTER_EARLY frames before the
// end of that line.
static const struct {
  const char* background;  // null: the tent
  int enters_after;
  int lines;
  int speaker[SCENE_LINES];
} script[STORY_SCENES + 1] = {
    {},
    {"data\\bg\\story\\bg1.jpg", 3, 12, {1, 1, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2}},
    {"data\\bg\\bg1\\full.jpg", 0, 9, {1, 2, 1, 2, 2, 2, 2, 1, 2}},
    {"data\\bg\\bg2\\full.jpg", 1, 5, {1, 2, 1, 2, 1}},
    {"data\\bg\\bg3\\full.jpg", 1, 5, {1, 2, 1, 2, 1}},
    {nullptr, 0, 4, {1, 2, 1, 2}},
    {"data\\bg\\bg1\\full.jpg", 0, 4, {1, 2, 1, 2}},
    {"data\\bg\\bg2\\full.jpg", 0, 4, {2, 1, 2, 1}},
    {"data\\bg\\story\\bg2.jpg", 2, 7, {1, 1, 2, 1, 2, 1, 2}},
};

static const int story_levels[STORY_SCENES] = {0, 1, 16, 31, 46, 61, 76, 91};  // [1..7]

int story_before_level(int level) {
  for (int scene = 1; scene < STORY_ENDING; scene++)
    if (story_levels[scene] == level) return scene;
  return 0;
}

static bool valid_scene(int scene) { return scene >= 1 && scene <= STORY_SCENES; }

int scene_lines(int scene) { return valid_scene(scene) ? script[scene].lines : 0; }

int line_speaker(int scene, int k) {
  return k >= 1 && k <= scene_lines(scene) ? script[scene].speaker[k - 1] : 0;
}

// Where the characters stand, from the screen's centre, and how large.
static const struct {
  int dx, dy;
  float scale;
} stand[CHARACTER_LEFT + 1] = {{}, {400, 160, 0.62f}, {-400, 170, 0.6f}};

// ---------------------------------------------------------------- [SECTION] Timeline

void preparestory(int scene) {
  story_line_end[0] = FIRST_LINE_START;
  for (int k = 1; k <= SCENE_LINES; k++) {
    int letters = (int)story_text(scene, k).size();
    story_line_end[k] = story_line_end[k - 1] + LINE_FRAMES + FRAMES_PER_LETTER * letters;
  }
  // The sea sounds at the arrival and the ending; the title theme follows a level.
  if (scene == 1 || scene == STORY_ENDING)
    play_music("/music/ocean.ogg");
  else if (screen_state == SCREEN_GAME)
    play_music("/music/title.ogg");
  story_end = 0;
}

// The line the clock is in (1..lines), 0 before the first and after the last.
static int current_line() {
  for (int k = 1; k <= scene_lines(story_scene); k++)
    if (story_clock >= story_line_end[k - 1] && story_clock < story_line_end[k]) return k;
  return 0;
}

static int last_line_end() { return story_line_end[scene_lines(story_scene)]; }

// The clock at which a character starts to fade in.
static int arrival(int character) {
  int after = script[story_scene].enters_after;
  if (character == CHARACTER_RIGHT && after > 0)
    return story_line_end[after] - CHARACTER_EARLY;
  return CHARACTER_ARRIVE;
}

// ---------------------------------------------------------------- [SECTION] Images

static const ImageFile story_images[] = {
    {&dialog_img, "data\\ui\\dialog.png"},
    {&speaker_img, "data\\ui\\speaker.png"},
};

// The scene's own picture comes from its script; the tent scene draws the tent instead.
void loadstorystuff_dynamic() {
  if (story_scene == TENT_SCENE) loadtentstuff_dynamic();
  drop_img(storybg_img);
  if (script[story_scene].background) storybg_img = load_img(script[story_scene].background);
  load_images(story_images);
}

void deletestorystuff_dynamic() {
  drop_img(storybg_img);
  drop_images(story_images);
}

// ---------------------------------------------------------------- [SECTION] Entry

void inststory(int scene) {
  if (!valid_scene(scene)) scene = 1;
  preparestory(scene);
  story_scene = scene;
  loadstorystuff_dynamic();
  story_frames = 0;
  story_clock = 0;
  story_exit = 0;
  dialog_y = screen_h + 100;
  clearparticles();
  if (scene == TENT_SCENE) resetbgbutterflies();
}

// ---------------------------------------------------------------- [SECTION] Drawing

// 1 while the scene plays; during the ending it falls to 0 over 20 frames.
static float scene_fade() {
  return story_end > 0 ? std::max(0, STORY_EXIT - story_end) * 0.05f : 1.0f;
}

// A fading item's alpha: its own, or the ending's fade once the ending runs.
static float item_alpha(float own) { return story_end > 0 ? scene_fade() : own; }

// The scene's picture; in the tent, the tent with its butterflies and the artifacts of the
// first twelve minigames on their shelves.
static void draw_background() {
  if (story_scene == TENT_SCENE) {
    TentView tv = tent_view(screen_w);
    draw_tent_scene(tv);
    draw_shelf_artifacts(tv, TENT_SCENE_ARTIFACTS);
    return;
  }
  set_blend(BLEND_SOLID);
  draw_img(storybg_img, center_x, center_y);
  set_blend(BLEND_ALPHA);
}

static void draw_characters() {
  Image* img[CHARACTER_LEFT + 1] = {nullptr, char1_img, char2_img};
  for (int c = CHARACTER_RIGHT; c <= CHARACTER_LEFT; c++) {
    int from = arrival(c);
    if (story_clock < from) continue;
    set_alpha(item_alpha(std::min(1.0f, (story_clock - from) * 0.04f)));
    set_scale(stand[c].scale, stand[c].scale);
    draw_img(img[c], center_x + stand[c].dx, center_y + stand[c].dy);
  }
  set_scale(1, 1);
}

static void draw_dialog_box() {
  if (story_frames <= DIALOG_AFTER) return;
  set_alpha(item_alpha(std::min(1.0f, (story_frames - DIALOG_AFTER) * 0.05f)));
  draw_img(dialog_img, center_x, dialog_y);
}

// The line the clock is in, fading in over its first 20 frames and out over its last 20,
// with the mark of its speaker; a missing line draws nothing.
static void draw_line() {
  int k = current_line();
  if (k == 0) return;
  const std::u32string& text = story_text(story_scene, k);
  if (text.empty()) return;
  int start = story_line_end[k - 1], end = story_line_end[k];
  float fade_in = std::min(1.0f, (story_clock - start) * 0.05f);
  float fade_out = std::max(0.0f, (end - story_clock) * 0.05f);
  set_alpha(item_alpha(std::min(fade_in, fade_out)));
  bool right = line_speaker(story_scene, k) == SPEAKER_RIGHT;
  set_scale(right ? -1 : 1, 1);
  draw_img(speaker_img, center_x + (right ? MARK_DX : -MARK_DX), dialog_y - MARK_DY);
  set_scale(1, 1);
  draw_text_box(2, text, center_x - TEXT_DX, dialog_y - TEXT_DY, TEXT_WIDTH, TEXT_LINE, 1, 1,
                0.15f, 0.11f, 0.1f);
}

// The logo zooming in on black and the caption's letters dropping in; both shake a little
// as each letter lands.
static void draw_ending() {
  if (title_shake > 0) title_shake--;
  if (story_end <= LOGO_FROM || story_end >= ENDING_FRAMES) return;
  float grow = std::min(1.0f, (story_end - LOGO_FROM) * 0.03f);
  float alpha = grow;
  if (story_end > ENDING_FRAMES - 50)
    alpha = std::max(0.0f, (ENDING_FRAMES - (story_end + 25)) * 0.04f);
  float dx = 0, dy = 0;
  if (title_shake > 0) {
    dx = rand_int(-title_shake, title_shake) * 0.3f;
    dy = rand_int(-title_shake, title_shake) * 0.3f;
  }
  set_fade_color(1, 1, 1);
  set_alpha(std::min(alpha, 1.0f));
  set_scale(2 - grow, 2 - grow);
  draw_img(logo_img[ENDING_LOGO_PART], center_x + dx, center_y + dy);
  set_scale(1, 1);
  set_alpha(1);
  draw_text_animated(3, story_text(0, LABEL_THE_END), center_x + dx, center_y + 20 + dy, 3, 1,
                     story_end, CAPTION_FROM, CAPTION_TO, 1, 1, 0.5f);
}

// ---------------------------------------------------------------- [SECTION] Frame

// A click while a line shows, once it has shown 50 frames and before its fade-out, lets the
// line fade out at once. Clicks taken by a button or a popup do not count.
static void skip_line() {
  int k = current_line();
  if (k == 0 || mouse_hit_l != 1 || popup_fade > 0 || paused != -1 || story_exit > 0) return;
  int start = story_line_end[k - 1], end = story_line_end[k];
  if (story_clock - start >= LINE_SKIP_AFTER && story_clock < end - LINE_FADE) {
    story_clock = end - LINE_FADE;
    mouse_hit_l = 0;
  }
}

static void draw_buttons() {
  set_alpha(story_end > 0 ? scene_fade() : 1);
  ui_layer = popup_fade > 0 || story_exit > 0 ? LAYER_POPUP : LAYER_SCREEN;
  int y = screen_h - BUTTON_DY;
  if (draw_button(button_id(SCREEN_STORY, BTN_MENU), BUTTON_DX, y, BUTTON_POPUP, LAYER_SCREEN,
                  story_text(0, LABEL_MENU)) == BUTTON_CLICKED)
    switch_screen(SCREEN_MENU, 0);
  bool open = story_exit == 0 && story_end == 0;
  int label = story_scene == STORY_ENDING ? LABEL_FINISH : LABEL_SKIP;
  if (draw_button(button_id(SCREEN_STORY, BTN_GO_ON), screen_w - BUTTON_DX, y, BUTTON_POPUP,
                  open ? LAYER_SCREEN : LAYER_NONE, story_text(0, label)) == BUTTON_CLICKED)
    story_exit = STORY_EXIT - 1;
  set_alpha(1);
}

// One frame of the scene's time: the clock, and the dialog box rising once it shows.
static void advance() {
  story_frames++;
  story_clock++;
  if (story_frames > DIALOG_AFTER) dialog_y += (screen_h - DIALOG_REST - dialog_y) * 0.1f;
}

// The exit count: the level selected starts, or the ending begins.
static void count_exit() {
  if (story_exit == 0 && story_clock >= last_line_end()) story_exit = 1;
  if (story_exit == 0) return;
  story_exit++;
  if (story_exit != STORY_EXIT) return;
  if (story_scene == STORY_ENDING)
    story_end = 1;
  else
    switch_screen(SCREEN_GAME, 0);
}

static void count_ending() {
  if (story_end == 0) return;
  story_end++;
  if (story_end == ENDING_FRAMES) switch_screen(SCREEN_CREDITS, 0);
}

// While the game is paused (its window put away) the scene holds still behind the pause panel,
// so that no line passes unread.
void showstory() {
  bool running = paused == -1;
  float fade = scene_fade();
  set_alpha(1);
  set_scale(1, 1);
  set_fade_color(fade, fade, fade);
  draw_background();
  if (running) advance();
  draw_characters();
  draw_dialog_box();
  draw_line();
  set_alpha(1);
  set_fade_color(1, 1, 1);
  draw_buttons();
  skip_line();
  if (running) {
    count_ending();
    count_exit();
  }
  draw_ending();
  draweff();
  set_fade_color(1, 1, 1);
  draw_popup();
}
