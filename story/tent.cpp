// tent.cpp -- the artifact tent: every earned artifact at its own place, new ones arriving
// with glitter, the explorer's hat swinging on its peg, a card for the artifact under the
// pointer, and the way out to the map (or, after the last level, to the ending).
//
// [SECTION] State  [SECTION] Entry  [SECTION] Frame
#include <algorithm>
#include <string>

#include "audio/audio.h"
#include "board/board.h"
#include "effects/effects.h"
#include "frontend/frontend.h"
#include "play/play.h"
#include "players/players.h"
#include "shell/screens.h"
#include "shell/shell.h"
#include "story.h"
#include "text/text.h"

// ---------------------------------------------------------------- [SECTION] State

int tent_flag[ARTIFACTS + 1];
int tent_frames = 0, tent_hovered = 0, tooltip_fade = 0, hat_wobble = 0;
Image *tentscenery_img = nullptr, *tent_img = nullptr, *hat_img = nullptr;
Image* shelf_img[ARTIFACTS + 1];

constexpr int HAT_X = 580;         // the hat's peg, in tent picture columns
constexpr int HAT_HOOK = 20;       // the hat hangs from this point of its picture
constexpr int HAT_CHANCE = 800;    // a still hat starts to swing once in this many frames
constexpr int SCENERY_X = 350, SCENERY_Y = 400;  // the view through the door (y: + v)
constexpr int FLY_X = 450, FLY_Y = 600;  // where butterflies start, near the door's foot
constexpr int FLY_SPREAD = 50, FLY_CHANCE = 20, FLY_LIFE_MIN = 800, FLY_LIFE_MAX = 2000;
constexpr int ARRIVE_GLOW_COLOUR = 7, ARRIVE_SPREAD = 20;
constexpr int EXIT_BUTTON = 1;
constexpr int ENDING_STORY = 8;    // the story scene after the last level
constexpr float HAT_SWING = 0.2f;  // degrees of swing per frame still to go
constexpr float TOOLTIP_PICTURE_SCALE = 0.62f;

// ---------------------------------------------------------------- [SECTION] Entry

TentView tent_view(int width) {
  if (width >= TENT_W) return {1, -128, 160};
  if (width >= 1280) return {1280.0f / TENT_W, -96, 180};
  return {1024.0f / TENT_W, 0, 300};
}

static const ImageFile tent_images[] = {
    {&tentscenery_img, "data\\artifacts\\tent1366.jpg"},
    {&tent_img, "data\\artifacts\\tent1366.png", 0, IMG_TOP_LEFT},
    {&hat_img, "data\\artifacts\\hat.png"},
    {shelf_img, "data\\artifacts\\sh#.png", ARTIFACTS},
};

void loadtentstuff_dynamic() {
  load_images(tent_images);
  if (hat_img) set_image_handle(hat_img, HAT_HOOK, HAT_HOOK);
}

void deletetentstuff_dynamic() { drop_images(tent_images); }

// Earned artifacts stand in the tent; one found since the last visit arrives as new and
// counts as seen from now on, also when its reveal was cut short by the player's click.
static void place_artifacts() {
  for (int n = 1; n <= ARTIFACTS; n++) {
    int& state = artifact_state_of(n);
    tent_flag[n] = state == ARTIFACT_SEEN ? TENT_FLAG_FULL : state > 0 ? TENT_FLAG_NEW : 0;
    if (state > 0) state = ARTIFACT_SEEN;
  }
}

void insttent() {
  loadtentstuff_dynamic();
  resetbgbutterflies();
  place_artifacts();
  clearparticles();
  clearrisingglows();
  board_alpha = 1;
  tent_frames = tent_hovered = tooltip_fade = hat_wobble = 0;
  if (prev_screen == SCREEN_GAME) play_music("/music/title.ogg");
}

// ---------------------------------------------------------------- [SECTION] Frame

// The jungle seen through the door, its butterflies, and the tent over them.
void draw_tent_scene(const TentView& tv) {
  set_blend(BLEND_SOLID);
  set_scale(tv.s, tv.s);
  draw_img(tentscenery_img, SCENERY_X * tv.s, tv.v + SCENERY_Y);
  set_blend(BLEND_ALPHA);
  set_scale(1, 1);
  if (rand_int(1, FLY_CHANCE) == 1)
    spawnbgbutterfly(FLY_X * tv.s + rand_int(-FLY_SPREAD, FLY_SPREAD), tv.v + FLY_Y,
                     rand_int(FLY_LIFE_MIN, FLY_LIFE_MAX));
  drawbgbutterflies(1, 0);
  set_scale(tv.s, tv.s);
  draw_img(tent_img, 0, 2 * tv.v);
  set_scale(1, 1);
}

float tent_place_x(int n, const TentView& tv) { return tent_place[n].x * tv.s; }
float tent_place_y(int n, const TentView& tv) { return 2 * tv.v + tent_place[n].y * tv.s; }

void draw_shelf_artifacts(const TentView& tv, int count) {
  set_scale(tv.s, tv.s);
  for (int n = 1; n <= count; n++)
    draw_img(shelf_img[n], tent_place_x(n, tv), tent_place_y(n, tv));
  set_scale(1, 1);
}

// A new artifact fades in after the tent's first frames, with a chime and rising glows.
static void arrive(int n, float x, float y) {
  if (tent_flag[n] >= TENT_FLAG_FULL || tent_frames <= TENT_ARRIVE_AFTER) return;
  tent_flag[n]++;
  if (tent_flag[n] == 2) play_sfx(SFX_ARTIFACTUNLOCK, (int)x);
  spawnrisingglow(x + rand_int(-ARRIVE_SPREAD, ARRIVE_SPREAD),
                  y + rand_int(-ARRIVE_SPREAD, ARRIVE_SPREAD), ARTIFACT_GLOW_LIFE,
                  ARRIVE_GLOW_COLOUR);
}

static void draw_artifacts(const TentView& tv) {
  tent_hovered = 0;
  for (int n = 1; n <= ARTIFACTS; n++) {
    if (tent_flag[n] == 0) continue;
    float x = tent_place_x(n, tv), y = tent_place_y(n, tv);
    arrive(n, x, y);
    set_alpha(tent_flag[n] / (float)TENT_FLAG_FULL);
    set_scale(tv.s, tv.s);
    draw_img(shelf_img[n], x, y);
    if (popup_fade == 0 && image_hit(shelf_img[n], x, y, tv.s, cursor_x, cursor_y))
      tent_hovered = n;
  }
  set_alpha(1);
  set_scale(1, 1);
}

void draw_tent_hat(const TentView& tv) {
  if (hat_wobble == 0 && rand_int(1, HAT_CHANCE) == 1) hat_wobble = 1;
  float angle = 0;
  if (hat_wobble > 0) {
    angle = -HAT_SWING * (HAT_WOBBLE - hat_wobble) * sin_deg(4.0f * hat_wobble);
    if (++hat_wobble >= HAT_WOBBLE) hat_wobble = 0;
  }
  set_rotation(angle);
  set_scale(tv.s, tv.s);
  draw_img(hat_img, HAT_X * tv.s, tv.hat_y);
  set_rotation(0);
  set_scale(1, 1);
}

Spot tooltip_spot(float ax, float ay) {
  float x = ax < center_x ? ax + TOOLTIP_DX : ax - TOOLTIP_DX;
  x = std::clamp(x, (float)TOOLTIP_DX, (float)(screen_w - TOOLTIP_DX));
  float y = std::clamp(ay, (float)TOOLTIP_HALF_H, (float)(screen_h - TOOLTIP_HALF_H - EXIT_ROW));
  return {x, y};
}

// The card of the artifact under the pointer: its name, its story and its picture.
static void draw_tooltip(const TentView& tv) {
  int n = tent_hovered;
  tooltip_fade = n == 0 ? 0 : std::min(tooltip_fade + 1, (int)TOOLTIP_FULL);
  if (n == 0) return;
  Spot t = tooltip_spot(tent_place_x(n, tv), tent_place_y(n, tv));
  set_alpha(tooltip_fade / (float)TOOLTIP_FULL);
  drawpopupframe(t.x, t.y, 1, game_text(14, 1));
  draw_text(1, game_text(14, 2 * n + 1), t.x, t.y - 110, 3, 0.4f, 0.4f, 0.2f, 0.1f);
  draw_text_box(2, game_text(14, 2 * n + 2), t.x, t.y - 45, 450, 30, 3, 1, 0, 0, 0);
  set_scale(TOOLTIP_PICTURE_SCALE, TOOLTIP_PICTURE_SCALE);
  draw_img(artifact_img[n], t.x, t.y + 140);
  set_scale(1, 1);
  set_alpha(1);
}

// The way out (the player saved with the artifacts now seen): the map, or the ending once the
// last level of the map was won.
static void leave_tent() {
  if (valid_slot(current_player)) saveplayer(current_player);
  if (prev_screen == SCREEN_GAME && cur_level >= MAP_LEVELS)
    switch_screen(SCREEN_STORY, ENDING_STORY);
  else
    switch_screen(SCREEN_MAP, 0);
}

void showtent() {
  TentView tv = tent_view(screen_w);
  tent_frames++;
  ui_layer = popup_fade > 0 ? LAYER_POPUP : LAYER_SCREEN;
  draw_tent_scene(tv);
  draw_artifacts(tv);
  draw_tent_hat(tv);
  draw_tooltip(tv);
  draweff();
  drawrisingglows(1);
  if (draw_button(button_id(SCREEN_TENT, EXIT_BUTTON), 120, screen_h - 50, BUTTON_POPUP,
                  LAYER_SCREEN, menu_text(25, 1)) == BUTTON_CLICKED)
    leave_tent();
  draw_popup();
}
