// credits.cpp -- the credits after the ending: the tent with every artifact on show, lighting
// up one after another and glittering, then dimmed behind a dark band up which the names of
// those who made the game roll; the thanks stops in the middle, and the map follows.
//
// [SECTION] Roll  [SECTION] Entry  [SECTION] Tent  [SECTION] Band and roll  [SECTION] Frame
#include <algorithm>
#include <string>

#include "audio/audio.h"
#include "effects/effects.h"
#include "frontend/frontend.h"
#include "shell/screens.h"
#include "shell/shell.h"
#include "story.h"
#include "text/text.h"

int credits_frames = 0, credits_speed = 1, credits_end = 0, credits_wave = 0;
float credits_scroll = 0;
Image* creditsband_img = nullptr;

// The credits, frame by frame (a click hurries the roll, a second click or Esc ends it):
//   frame:   1 .. 16     30 .. 139                   90 .. 150        100 ..
//            fade-in     artifacts light up, left    tent dims and    the roll rises 1.6 px
//                        to right, then glitter      the band darkens a frame to its end
//   the end: the thanks stands in the middle, the artifacts light up again and the tent
//            brightens over 50 frames; 150 frames on, or at a click or Esc, the picture
//            fades to the map.
enum {
  WAVE_START = 30,       // the artifacts begin to light up
  WAVE_SWEEP = 12,       // tent picture columns the light passes each frame
  FLASH_FRAMES = 30,     // an artifact's flash as the light reaches it
  DIM_FROM = 90, DIM_FRAMES = 60,  // the tent dims behind the band
  LIFT_FRAMES = 50,      // and brightens again at the end
  ROLL_FROM = 100,       // the roll starts to rise
  ROLL_LEAD = 40,        // the roll's first line starts this far below the screen
  GLITTER_CHANCE = 8,    // one glitter try in this many frames
};
constexpr float ROLL_SPEED = 1.6f;     // pixels a frame
constexpr float EDGE = 30, EDGE_FADE = 110;  // lines fade in and out near the screen's edges
constexpr float SCENE_DIM = 0.6f;      // the tent's light behind the band
constexpr float ARTIFACT_DIM = 0.8f;   // the artifacts keep more of theirs
constexpr float LIFT = 0.6f;           // the share of the dimming the end takes back
constexpr float FLASH_ALPHA = 0.9f, GLOW_ALPHA = 0.16f;

// ---------------------------------------------------------------- [SECTION] Roll

enum { BAND_ROOM = 480, SCREEN_ROOM = 900 };  // the band's text width; the narrow screen's
const CreditLook credit_look[CREDIT_STYLES + 1] = {
    {},
    {FONT_EFFECT, 0.85f, 1, 0.9f, 0.55f, 0, 64, SCREEN_ROOM},      // title
    {FONT_SMALL, 1, 0.93f, 0.84f, 0.62f, 0, 30, BAND_ROOM},        // sub
    {FONT_SMALL, 1, 0.95f, 0.74f, 0.32f, 50, 38, BAND_ROOM},       // head
    {FONT_LARGE, 0.62f, 1, 0.96f, 0.86f, 0, 40, BAND_ROOM},        // studio
    {FONT_LARGE, 0.42f, 1, 0.96f, 0.88f, 0, 34, BAND_ROOM},        // name
    {FONT_SMALL, 0.9f, 0.74f, 0.78f, 0.7f, 0, 44, BAND_ROOM},      // note
    {FONT_SMALL, 1, 0.96f, 0.93f, 0.85f, 0, 30, BAND_ROOM},        // lib
    {FONT_EFFECT, 0.62f, 1, 0.9f, 0.55f, 360, 0, SCREEN_ROOM},     // thanks
};

const int credit_style[CREDIT_LINES + 1] = {
    0,
    CREDIT_TITLE, CREDIT_SUB,                                   // 1-2 the game
    CREDIT_HEAD, CREDIT_STUDIO,                                 // 3-4 the studio
    CREDIT_HEAD, CREDIT_NAME, CREDIT_HEAD, CREDIT_NAME,         // 5-16 the roles
    CREDIT_HEAD, CREDIT_NAME, CREDIT_HEAD, CREDIT_NAME,
    CREDIT_HEAD, CREDIT_NAME, CREDIT_HEAD, CREDIT_NAME,
    CREDIT_HEAD, CREDIT_NAME, CREDIT_NAME,                      // 17-19 the characters
    CREDIT_HEAD, CREDIT_NAME, CREDIT_NAME, CREDIT_NOTE,         // 20-25 the typefaces
    CREDIT_NAME, CREDIT_NOTE,
    CREDIT_HEAD, CREDIT_NAME, CREDIT_NOTE,                      // 26-28 the instruments
    CREDIT_HEAD, CREDIT_LIB, CREDIT_LIB, CREDIT_LIB, CREDIT_LIB,  // 29-33 the libraries
    CREDIT_THANKS,                                              // 34
};

// Line k's place in the roll, from the roll's top.
static int roll_offset(int k) {
  int y = 0;
  for (int j = 1; j <= k; j++) {
    const CreditLook& look = credit_look[credit_style[j]];
    y += look.space_above + (j < k ? look.height : 0);
  }
  return y;
}

float credits_length() { return screen_h + ROLL_LEAD + roll_offset(CREDIT_LINES) - center_y; }

float credit_line_y(int k) { return screen_h + ROLL_LEAD + roll_offset(k) - credits_scroll; }

// ---------------------------------------------------------------- [SECTION] Entry

static const ImageFile credits_images[] = {{&creditsband_img, "data\\artifacts\\credits.png"}};

// The tent's pictures are the tent's own; the credits load them as the story's tent scene does.
void loadcreditsstuff_dynamic() {
  loadtentstuff_dynamic();
  load_images(credits_images);
}

void deletecreditsstuff_dynamic() { drop_images(credits_images); }

void instcredits() {
  loadcreditsstuff_dynamic();
  resetbgbutterflies();
  clearparticles();
  clearrisingglows();
  credits_frames = 0;
  credits_scroll = 0;
  credits_speed = 1;
  credits_end = 0;
  credits_wave = WAVE_START;
  play_music("/music/title.ogg");
}

// ---------------------------------------------------------------- [SECTION] Tent

// 0 before the dimming, 1 once the band is fully dark; when the thanks stands, the tent
// brightens again part of the way.
static float dimming() {
  float dim = std::clamp((credits_frames - DIM_FROM) / (float)DIM_FRAMES, 0.0f, 1.0f);
  float lift = std::min(1.0f, credits_end / (float)LIFT_FRAMES);
  return dim * (1 - LIFT * lift);
}

// Frames since the light of the wave that started at `wave` reached artifact n; negative
// before.
static int lit_for(int n, int wave) {
  return credits_frames - wave - tent_place[n].x / WAVE_SWEEP;
}

// The light reaching an artifact: a chime with the first, sparks in its own colour.
static void light_up(const TentView& tv) {
  if (credits_frames == credits_wave) play_sfx(SFX_ARTIFACTUNLOCK, center_x);
  for (int n = 1; n <= ARTIFACTS; n++)
    if (lit_for(n, credits_wave) == 0)
      fx_sparkfountain(tent_place_x(n, tv), tent_place_y(n, tv), reveal_spot[n].colour);
}

static void sprinkle_glitter(const TentView& tv) {
  if (credits_frames < credits_wave || rand_int(1, GLITTER_CHANCE) != 1) return;
  int n = rand_int(1, ARTIFACTS);
  glitter(shelf_img[n], tent_place_x(n, tv), tent_place_y(n, tv), tv.s, reveal_spot[n].colour);
}

// Each artifact the light has reached flashes, then keeps a soft glow. The glow holds still:
// a picture that changes every frame costs its whole area every frame on a software display.
static void draw_artifact_glows(const TentView& tv) {
  set_blend(BLEND_LIGHT);
  set_scale(tv.s, tv.s);
  for (int n = 1; n <= ARTIFACTS; n++) {
    if (lit_for(n, WAVE_START) < 0) continue;
    int lit = lit_for(n, credits_wave);
    float flash = lit >= 0 && lit < FLASH_FRAMES ? FLASH_ALPHA * (1 - lit / (float)FLASH_FRAMES)
                                                 : 0;
    set_alpha(std::max(GLOW_ALPHA, flash));
    draw_img(shelf_img[n], tent_place_x(n, tv), tent_place_y(n, tv));
  }
  set_scale(1, 1);
  set_alpha(1);
  set_blend(BLEND_ALPHA);
}

// The tent dimming behind the band, every artifact in its place and glowing, the sparks.
static void draw_celebrating_tent(const TentView& tv) {
  float scene = 1 - (1 - SCENE_DIM) * dimming();
  float artifacts = 1 - (1 - ARTIFACT_DIM) * dimming();
  set_fade_color(scene, scene, scene);
  draw_tent_scene(tv);
  draw_tent_hat(tv);
  set_fade_color(artifacts, artifacts, artifacts);
  draw_shelf_artifacts(tv, ARTIFACTS);
  draw_artifact_glows(tv);
  set_fade_color(1, 1, 1);
  draweff();
  drawrisingglows(1);
}

// ---------------------------------------------------------------- [SECTION] Band and roll

static void draw_band() {
  set_alpha(dimming());
  draw_img(creditsband_img, center_x, center_y);
  set_alpha(1);
}

// A line fades in as it rises from the foot of the screen and out as it nears the top.
static float edge_alpha(float y) {
  float from_edge = std::min(y - EDGE, screen_h - EDGE - y);
  return std::clamp(from_edge / EDGE_FADE, 0.0f, 1.0f);
}

static void draw_roll() {
  for (int k = 1; k <= CREDIT_LINES; k++) {
    float y = credit_line_y(k), alpha = edge_alpha(y);
    if (alpha <= 0) continue;
    const CreditLook& look = credit_look[credit_style[k]];
    set_alpha(alpha);
    // The effect font's letters hang from their middle, as far right of the pen as the
    // other fonts' start at it: moved by that much the line stands in the middle.
    float x = center_x + font_sheets[look.font].handle_x * look.scale;
    draw_text(look.font, story_text(CREDITS_SECTION, k), x, y, 3, look.scale, look.r, look.g,
              look.b);
  }
  set_alpha(1);
}

// ---------------------------------------------------------------- [SECTION] Frame

static void leave_credits() {
  if (fade_state != 2) switch_screen(SCREEN_MAP, 0);
}

// The thanks stands in the middle and the artifacts light up once more.
static void reach_end() {
  credits_scroll = credits_length();
  credits_end = 1;
  credits_wave = credits_frames + 1;
}

// One frame of the credits' time: the roll rises to its end, where the thanks stands a while.
static void advance(const TentView& tv) {
  credits_frames++;
  light_up(tv);
  sprinkle_glitter(tv);
  if (credits_end > 0) {
    if (++credits_end >= CREDITS_HOLD) leave_credits();
    return;
  }
  if (credits_frames > ROLL_FROM) credits_scroll += ROLL_SPEED * credits_speed;
  if (credits_scroll >= credits_length()) reach_end();
}

// A click hurries the roll, a second click or Esc goes to its end, and at the end either
// leaves; not in the first frames, which the click that ended the story may still reach.
static void hurry() {
  bool click = mouse_hit_l > 0, esc = fresh_esc();
  if (credits_frames <= CREDITS_INPUT_AFTER || (!click && !esc)) return;
  mouse_hit_l = 0;
  if (credits_end > 0)
    leave_credits();
  else if (click && credits_speed == 1)
    credits_speed = CREDITS_FAST;
  else
    reach_end();
}

// While the game is paused or a popup is open the credits hold still.
void showcredits() {
  TentView tv = tent_view(screen_w);
  ui_layer = popup_fade > 0 ? LAYER_POPUP : LAYER_SCREEN;
  if (paused == -1 && popup_fade == 0) {
    advance(tv);
    hurry();
  }
  draw_celebrating_tent(tv);
  draw_band();
  draw_roll();
  draw_popup();
}
