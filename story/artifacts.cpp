// artifacts.cpp -- the 21 artifacts: their pictures, the reveal that ends a won minigame, and
// the artifact popup.
//
// [SECTION] Pictures and states  [SECTION] Reveal  [SECTION] Popup
#include <algorithm>
#include <cmath>
#include <string>

#include "audio/audio.h"
#include "effects/effects.h"
#include "frontend/frontend.h"
#include "play/play.h"
#include "players/players.h"
#include "shell/shell.h"
#include "story.h"
#include "text/text.h"

Image* artifact_img[ARTIFACTS + 1];
Image* point_img = nullptr;

// y of the picture's centre and the colour of its sparks, per artifact.
const RevealSpot reveal_spot[ARTIFACTS + 1] = {
    {395, 9},                                                  // any other artifact
    {400, 5}, {400, 9}, {388, 4}, {411, 8}, {364, 9}, {397, 6}, {430, 8},  // 1..7
    {390, 5}, {393, 6}, {404, 7}, {401, 6}, {408, 2}, {375, 6}, {384, 8},  // 8..14
    {376, 8}, {375, 8}, {376, 5}, {378, 2}, {375, 7}, {406, 8}, {267, 1},  // 15..21
};

constexpr int FOUNTAIN_SPREAD = 20;  // the chime's four fountains around the picture's centre
enum {
  GLITTER_CHANCE = 4,    // one glitter try in this many frames
  NAME_ENTRY = 1,        // game text 14.(2n + 1) names artifact n ...
  TEXT_ENTRY = 2,        // ... and 14.(2n + 2) tells of it
};
constexpr float FADE_IN_STEP = 0.05f;  // the picture's alpha per reveal frame
constexpr float FLASH_ALPHA = 0.7f;
constexpr float POPUP_PICTURE_SCALE = 0.38f;  // the artifact drawn small in its popup

// ---------------------------------------------------------------- [SECTION] Pictures and states

static bool has_picture(int n) { return n >= 1 && n <= ARTIFACTS; }

static const ImageFile artifact_images[] = {
    {artifact_img, "data\\artifacts\\a#.png", ARTIFACTS},
    {&point_img, "data\\artifacts\\point.png", 0, IMG_TOP_LEFT},
};

void loadartifacts() { load_images(artifact_images); }

// Without a player the artifacts are kept in row 0, which is never saved, each its own.
int& artifact_state_of(int n) {
  static int spare;  // for a number outside the table
  if (n < 1 || n > ARTIFACT_TABLE) return spare;
  return artifact_state[valid_slot(current_player) ? current_player : 0][n];
}

bool image_hit(Image* img, float x, float y, float s, float px, float py) {
  return img && images_collide(img, x, y, 0, point_img, x + (px - x) / s, y + (py - y) / s, 0);
}

// ---------------------------------------------------------------- [SECTION] Reveal

static void chime(const RevealSpot& spot) {
  play_sfx(SFX_ARTIFACTUNLOCK, center_x);
  for (int dx : {-FOUNTAIN_SPREAD, FOUNTAIN_SPREAD})
    for (int dy : {-FOUNTAIN_SPREAD, FOUNTAIN_SPREAD})
      fx_sparkfountain(center_x + dx, spot.y + dy, spot.colour);
}

void glitter(Image* img, float x, float y, float s, int colour) {
  if (!img) return;
  int hw = (int)(image_width(img) * s) / 2, hh = (int)(image_height(img) * s) / 2;
  float px = x + rand_int(-hw, hw), py = y + rand_int(-hh, hh);
  if (image_hit(img, x, y, s, px, py)) spawnrisingglow(px, py, ARTIFACT_GLOW_LIFE, colour);
}

static void draw_revealed(Image* img, const RevealSpot& spot, int s) {
  float a0 = get_alpha();
  set_alpha(std::min(1.0f, s * FADE_IN_STEP));
  draw_img(img, center_x, spot.y);
  if (s > ARTIFACT_CHIME && s < ARTIFACT_FLASH_END) {
    set_blend(BLEND_LIGHT);
    set_alpha(FLASH_ALPHA * sin_deg(3.0f * (s - ARTIFACT_CHIME)));
    draw_img(img, center_x, spot.y);
    set_blend(BLEND_ALPHA);
  }
  set_alpha(a0);
}

// The popup comes when the reveal is done, or at a click once its first 100 frames passed;
// never over another popup, a pause or the level's own win sequence.
static void offer_popup(int s) {
  if (level_end_go != 0 || popup_fade != 0 || paused == 1) return;
  bool clicked = s > ARTIFACT_CLICKABLE && mouse_hit_l;
  if (s != ARTIFACT_REVEALED && !clicked) return;
  mouse_hit_l = 0;
  openpopup(POPUP_ARTIFACT);
}

void drawartifactreveal(int n) {
  int& s = artifact_state_of(n);
  const RevealSpot& spot = reveal_spot[has_picture(n) ? n : 0];
  Image* img = has_picture(n) ? artifact_img[n] : nullptr;
  if (s == 0) s = 1;
  if (s == ARTIFACT_CHIME) chime(spot);
  if (s > ARTIFACT_CHIME && rand_int(1, GLITTER_CHANCE) == 1)
    glitter(img, center_x, spot.y, 1, spot.colour);
  draw_revealed(img, spot, s);
  if (s < ARTIFACT_REVEAL_END)
    s++;
  else if (s == ARTIFACT_REVEAL_END)
    s = ARTIFACT_REVEALED;
  offer_popup(s);
}

// ---------------------------------------------------------------- [SECTION] Popup

// Nora stands at the popup's right, turned towards it, where the help's guide stands: on
// the left she would hide the star times and the clock.
static void draw_popup_character() {
  bool wide = screen_w > 1024;
  float s = wide ? 1 : 0.8f;
  set_scale(-s, s);
  draw_img(char2_img, center_x + (wide ? 420 : 400), center_y + (wide ? 30 : 100));
  set_scale(1, 1);
}

static void draw_artifact_card(int n) {
  draw_text(2, game_text(14, 2 * n + NAME_ENTRY), center_x, center_y - 110, 3, 1, 0.4f, 0.2f,
            0.1f);
  draw_text_box(2, game_text(14, 2 * n + TEXT_ENTRY), center_x, center_y - 60, 450, 30, 3, 1,
                0.15f, 0.11f, 0.1f);
  set_scale(POPUP_PICTURE_SCALE, POPUP_PICTURE_SCALE);
  draw_img(artifact_img[n], center_x, center_y + 118);
  set_scale(1, 1);
}

void showartifactpopup() {
  int n = cur_level / LEVELS_PER_ARTIFACT;
  drawpopupframe(center_x, center_y, 1, game_text(14, 1));
  draw_popup_character();
  if (has_picture(n)) draw_artifact_card(n);
  int hit = draw_button(button_id(POPUP_ARTIFACT, 11), center_x, center_y + 218, BUTTON_POPUP,
                        LAYER_POPUP, game_text(14, 2));
  if (hit != BUTTON_CLICKED && !fresh_esc()) return;
  closepopup();
  if (level_end_go == 0) level_end_go = 1;
}
