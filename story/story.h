// story.h -- story scenes, the artifacts a won minigame reveals, the tent that shows them, and
// the credits after the ending.
//
// [SECTION] story.cpp  [SECTION] artifacts.cpp  [SECTION] tent.cpp  [SECTION] credits.cpp
#pragma once

#include "platform/platform.h"

// ---------------------------------------------------------------- [SECTION] story.cpp
// Eight illustrated dialogues between Nora (character 2, on the left) and Tamu (character 1,
// on the right). Scenes 1..7 come before levels 1, 16, 31, 46, 61, 76 and 91; scene 8 is the
// ending, which zooms in the logo and goes on to the credits. Scene s speaks the lines of
// story section s; section 0 holds the button labels and the ending's caption. The scene in
// the tent (5) shows the tent's own pictures, loaded and freed as the tent's.

enum {
  STORY_SCENES = 8,
  STORY_ENDING = 8,          // the scene after the last level
  SCENE_LINES = 20,          // lines a scene can have
  FIRST_LINE_START = 170,    // clock of the first line's start
  LINE_FRAMES = 150,         // every line shows this long,
  FRAMES_PER_LETTER = 4,     // and this much longer per character
  LINE_FADE = 20,            // frames of a line's fade in and out
  LINE_SKIP_AFTER = 50,      // a click shortens a line only this long after its start
  CHARACTER_ARRIVE = 100,    // clock at which a character stands from the start
  CHARACTER_EARLY = 25,      // a late character comes this long before its line ends
  DIALOG_AFTER = 150,        // frames before the dialog box rises
  STORY_EXIT = 20,           // the exit count leaves the scene at this value
  ENDING_FRAMES = 300,       // the ending's length; then the credits
  TENT_SCENE = 5,            // the scene set in the tent,
  TENT_SCENE_ARTIFACTS = 12, // which shows the artifacts of the levels before it
};
// The two characters (char1.png, char2.png) and the speakers of the lines.
enum { CHARACTER_RIGHT = 1, CHARACTER_LEFT = 2 };
enum { SPEAKER_LEFT = 1, SPEAKER_RIGHT = 2 };

extern int story_scene;                       // 1..8
extern int story_frames;                      // frames since the scene was entered
extern int story_clock;                       // the scene's timeline; clicks move it on
extern int story_line_end[SCENE_LINES + 1];   // [0] first line's start; [k] line k's end
extern float dialog_y;                        // the dialog box's y, rising into place
extern int story_exit;                        // 0; then 1..20 before the scene is left
extern int story_end;                         // 0; then 1..300 of the ending
extern Image *storybg_img, *dialog_img, *speaker_img;

// The scene played before a level (1..7), 0 for a level without one.
int story_before_level(int level);
// The scene's lines (the number in its script).
int scene_lines(int scene);
// The speaker of line k of a scene: SPEAKER_LEFT (Nora) or SPEAKER_RIGHT (Tamu); 0 for a line
// the scene does not have.
int line_speaker(int scene, int k);
// The timeline of a scene from its lines' lengths, its music, and no ending running.
void preparestory(int scene);
void loadstorystuff_dynamic();
void deletestorystuff_dynamic();
void inststory(int scene);
void showstory();

// ---------------------------------------------------------------- [SECTION] artifacts.cpp
// Artifact n belongs to the minigame level 5n; 1..21 exist (levels 5..105). A player's state
// of an artifact (artifact_state, players.h), frame by frame of its reveal:
//   0        not earned, or about to be revealed again
//   1..300   the reveal runs: fading in, at 150 a chime and fountains, then glitter
//   301      revealed, not yet seen in the tent
//   302      seen in the tent

enum {
  ARTIFACTS = 21,
  LEVELS_PER_ARTIFACT = 5,
  ARTIFACT_CHIME = 150,      // the reveal frame of the chime; glitter follows
  ARTIFACT_CLICKABLE = 100,  // reveal frames in which a click does nothing
  ARTIFACT_FLASH_END = 210,  // the added flash lasts from the chime to here
  ARTIFACT_REVEAL_END = 300,
  ARTIFACT_EARNED = 1,       // won, its reveal still to come (the level saved it at once)
  ARTIFACT_REVEALED = 301,
  ARTIFACT_SEEN = 302,
  ARTIFACT_GLOW_LIFE = 200,  // life of the glitter's rising glows
};

// Where an artifact appears in the temple (its picture centred at (center_x, y)) and the
// colour of its sparks; entry 0 serves artifacts without a picture.
struct RevealSpot {
  int y, colour;
};
extern const RevealSpot reveal_spot[ARTIFACTS + 1];
extern Image* artifact_img[ARTIFACTS + 1];  // the big pictures, resident; null where missing
extern Image* point_img;                    // one opaque pixel: the pointer in pixel tests

void loadartifacts();
// The current player's state of artifact n. An artifact the table does not hold (beyond 30,
// or without a player) gets a spare of its own, so a reveal never writes outside the table.
int& artifact_state_of(int n);
// One frame of artifact n's reveal (from a minigame's win sequence); opens popup 780 when it
// is done or clicked after its first 100 frames.
void drawartifactreveal(int n);
// True when the picture drawn with its handle at (x, y), at scale s, has an opaque pixel at
// (px, py).
bool image_hit(Image* img, float x, float y, float s, float px, float py);
// Glitter on a picture drawn at (x, y), scale s: a random point of its box, and where that
// meets the picture itself a glow of the colour rises.
void glitter(Image* img, float x, float y, float s, int colour);
// Popup 780: the artifact of the running level, its name and description; closing it starts
// the level's win sequence.
void showartifactpopup();

// ---------------------------------------------------------------- [SECTION] tent.cpp
// The tent picture is 1366 x 1024; each screen width shows it at its own scale s, the top
// cut by -2v (v = -128, -96, 0 at widths 1366, 1280, 1024).

constexpr int TENT_W = 1366;  // the tent picture's width, the widest screen
enum {
  TENT_FLAG_NEW = 1,       // an artifact arriving: fades in over the next frames
  TENT_FLAG_FULL = 20,     // an artifact standing in the tent
  TENT_ARRIVE_AFTER = 50,  // tent frames before new artifacts start to arrive
  HAT_WOBBLE = 180,        // frames of the hat's swing
  TOOLTIP_FULL = 20,       // frames of the tooltip's fade-in
};
constexpr int TOOLTIP_DX = 340;      // the tooltip's centre beside the artifact
constexpr int TOOLTIP_HALF_H = 315;  // the tooltip keeps this far from the top and bottom,
constexpr int EXIT_ROW = 78;         // and above the bottom row, where the way out stands

// Centres of the artifacts in the 1366 x 1024 tent picture, each on its shelf, stand or peg
// there (the tent picture is made to match).
struct TentPlace {
  int x, y;
};
inline constexpr TentPlace tent_place[ARTIFACTS + 1] = {
    {0, 0},
    {828, 847},  {1316, 412}, {1270, 486}, {222, 726},  {1196, 445}, {813, 613},  {1044, 752},
    {700, 804},  {1161, 554}, {398, 958},  {724, 567},  {575, 770},  {165, 476},  {100, 426},
    {958, 456},  {522, 368},  {1123, 440}, {542, 628},  {699, 464},  {1314, 568}, {1024, 492},
};

extern int tent_flag[ARTIFACTS + 1];  // 0 not shown, 1..19 arriving, 20 shown
extern int tent_frames;               // frames since the tent was entered
extern int tent_hovered;              // the artifact under the pointer, 0 none
extern int tooltip_fade;              // 0..20
extern int hat_wobble;                // 0 still, 1..179 swinging
extern Image *tentscenery_img, *tent_img, *hat_img;
extern Image* shelf_img[ARTIFACTS + 1];  // the artifacts as they stand in the tent

// The scale of the tent picture and its vertical offset at a screen width.
struct TentView {
  float s;
  int v;
  int hat_y;
};
TentView tent_view(int width);
// Where artifact n stands on the screen in that view.
float tent_place_x(int n, const TentView& tv);
float tent_place_y(int n, const TentView& tv);
// The jungle seen through the door, its butterflies, and the tent over them (the tent's
// images; the story's scene in the tent and the credits draw it too).
void draw_tent_scene(const TentView& tv);
// Artifacts 1..count standing in their places, as the story's scene in the tent and the
// credits show them.
void draw_shelf_artifacts(const TentView& tv, int count);
// The explorer's hat on its peg; now and then it swings, dying down within 180 frames.
void draw_tent_hat(const TentView& tv);
// Where the tooltip of an artifact at (ax, ay) sits: beside it, away from the screen's
// centre, and wholly on the screen.
struct Spot {
  float x, y;
};
Spot tooltip_spot(float ax, float ay);

void loadtentstuff_dynamic();
void deletetentstuff_dynamic();
void insttent();
void showtent();

// ---------------------------------------------------------------- [SECTION] credits.cpp
// After the ending: the tent with all 21 artifacts lighting up one after another and
// glittering, dimmed behind a dark band up which the credits roll; the last line, the thanks,
// stops in the middle, the artifacts light up once more, and the map follows. A click hurries
// the roll; a second click or Esc goes to its end, and one there leaves at once.
//
// Line k of the roll is story text 9.k, set in the style credit_style[k] names.

enum {
  CREDITS_SECTION = 9,
  CREDIT_LINES = 34,
  CREDITS_HOLD = 150,       // frames the thanks stands in the middle before the map
  CREDITS_INPUT_AFTER = 25, // frames in which clicks and Esc do nothing yet
};
constexpr int CREDITS_FAST = 4;  // the roll's speed once a click hurries it
enum {
  CREDIT_TITLE = 1, CREDIT_SUB, CREDIT_HEAD, CREDIT_STUDIO, CREDIT_NAME, CREDIT_NOTE,
  CREDIT_LIB, CREDIT_THANKS, CREDIT_STYLES = CREDIT_THANKS
};
// How a style sets its lines: font, scale and colour (factors of fade_level), the space
// above the line and the line's own height in the roll, and the widest a line may be (the
// band's width; the title and the thanks may reach beyond it).
struct CreditLook {
  int font;
  float scale, r, g, b;
  int space_above, height, room;
};
extern const CreditLook credit_look[CREDIT_STYLES + 1];
extern const int credit_style[CREDIT_LINES + 1];

extern int credits_frames;      // frames since the credits were entered (held while paused)
extern float credits_scroll;    // how far the roll has risen, pixels
extern int credits_speed;       // 1, or CREDITS_FAST once hurried
extern int credits_end;         // 0 while the roll runs; then frames since the thanks stopped
extern int credits_wave;        // the frame the artifacts last began to light up
extern Image* creditsband_img;

// The scroll at which the thanks stands in the middle of the screen: the roll's end.
float credits_length();
// Where line k of the roll is on the screen now.
float credit_line_y(int k);
void loadcreditsstuff_dynamic();
void deletecreditsstuff_dynamic();
void instcredits();
void showcredits();
