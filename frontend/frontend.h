// frontend.h -- buttons and the main menu, the adventure map, the popups.
//
// [SECTION] button.cpp  [SECTION] menu.cpp  [SECTION] map.cpp  [SECTION] popup.cpp
#pragma once

#include <string>
#include <string_view>

#include "frontend/map_layout.h"
#include "platform/platform.h"

// ---------------------------------------------------------------- [SECTION] button.cpp
// Every clickable control is an image button drawn by draw_button, once per frame.

// Button kinds: each has one picture and one style (its row in button.cpp).
enum ButtonKind {
  BUTTON_ARROW_RIGHT = 1, BUTTON_ARROW_LEFT = 2,  // the map's page arrows
  BUTTON_WIDE = 3,
  BUTTON_KNOB = 5,                                // a slider's knob
  BUTTON_MENU_PLAY = 6, BUTTON_MENU_RANKING = 7, BUTTON_MENU_OPTIONS = 8, BUTTON_MENU_QUIT = 9,
  BUTTON_POPUP = 10,                              // the popups' and the map's buttons
  BUTTON_SMALL = 11,
  BUTTON_PAGE_DOT = 12,                           // the map's page dots
  BUTTON_LEVEL = 13, BUTTON_LEVEL_FIFTH = 14,     // the map's level buttons
  BUTTON_HELP = 15,                               // the help pages' buttons
  BUTTON_PAUSE = 16,                              // the game screen's menu button
  BUTTON_KINDS = 16
};
// Button ids. Each screen and each popup numbers its own buttons from 1; button_id joins
// that number to the owner's row in the screen or popup table, so that buttons of two
// owners can never share an id, whatever numbers each uses.
enum {
  SCREEN_OWNERS = 16,      // owner slots 1..15 are the screen table's rows ...
  BUTTON_OWNERS = 32,      // ... 16..31 the popup table's
  OWNER_BUTTONS = 128,     // an owner numbers its buttons 1..127
  BUTTON_IDS = BUTTON_OWNERS * OWNER_BUTTONS,  // hover counters, one per id
  HOVER_MAX = 8,           // frames a hover animation takes to build up
};
enum { BUTTON_IDLE = 0, BUTTON_HOVER = 2, BUTTON_CLICKED = 3, BUTTON_HELD = 4 };
enum { LAYER_SCREEN = 1, LAYER_POPUP = 2, LAYER_NONE = -1 };

extern Image* button_img[BUTTON_KINDS + 1];
extern int button_hover[BUTTON_IDS + 1];
extern int ui_layer;       // only buttons drawn on this layer react
extern int button_clashes; // buttons drawn with an id another button had in the same frame

// The id of button n of a screen (SCREEN_…) or a popup (POPUP_…); 0 for an unknown owner
// or a number out of range.
int button_id(int owner, int n);

void loadbuttons();        // every kind's picture, at start-up

// Draws a button centred at (x, y) and reports BUTTON_…; label "" draws none. A click is
// used up by the first button that takes it.
int draw_button(int id, float x, float y, int kind, int layer, const std::u32string& label);
void resetbuttonhover();

// ---------------------------------------------------------------- [SECTION] focus.cpp
// The focus of the keyboard and the game controllers: every control drawn ready for the
// pointer is a target (buttons by their id, areas by their place); directions move the focus
// between them and the game's pointer stands on the focused one. A board's aiming strip takes
// the directions instead.

enum {
  FOCUS_TARGETS = 256,          // targets one frame can hold
  FOCUS_AREA_KEYS = 1 << 24,    // keys of areas start here, apart from button ids
  FOCUS_CELL_KEYS = 1 << 25,    // keys of a minigame's cells, rows and tiles: this + their number
  FOCUS_ADJUSTS = 1,            // left and right change the target (a slider's knob)
};
inline constexpr float AIM_GLIDE = 14;  // pixels a frame the stick moves the aim at full tilt
extern int focus_key;          // the focused target, 0 none
extern int focus_adjust;       // -1, 0, 1: left or right on a focused FOCUS_ADJUSTS target

// A control drawn ready for the pointer, centred at (x, y), w by h.
void focus_target(int key, float x, float y, float w, float h, int flags = 0);
int focus_area_key(float x0, float y0);  // the key of an area without an id, by its corner
void focus_skip(int key);      // a control drawn this frame the focus passes by (a locked level)
bool focused(int key);         // the focus is shown and stands on this target
// This frame the directions aim along `columns` columns from first_x, `pitch` apart.
void aim_strip(float first_x, float pitch, int columns);
void focus_frame();            // in readinput, after the actions: moves the focus and the pointer
void reset_focus();            // a new screen: nothing focused
void draw_focus();             // the focus's cue around the focused control, over everything

// ---------------------------------------------------------------- [SECTION] menu.cpp

extern int menu_timer;     // frames since the menu was entered
extern Image *coll_img, *coll2_img, *popup_img, *line_img, *optionstrack_img;
extern Image *optionstrackfill_img, *cb_img, *h_img, *helptileexpl_img, *char1_img, *char2_img;
extern Image *puzzlehelptile_img, *bar_img, *welcome_img;

void loadmenustuff();
void loadmenustuff_dynamic();
void deletemenustuff_dynamic();
void instmenu();
void showmenu();
void drawwelcomesign(float x, float y);
void clickplayersign();
void startfirstplayer();

// ---------------------------------------------------------------- [SECTION] map.cpp
// The adventure map: 105 level buttons on seven pages of three rows of five, over the
// pictures of the pages (their geometry in map_layout.h).

enum {
  MAP_BUTTONS = 200,
  MAP_BACKGROUND = 11,     // the map's background number: the table and what lies over the map
};
// A level's lock state on the map (level_state): locked, its chain breaking (1..89, one step
// per frame on screen), or open. The level play opens a level at 1 and skipped ones at 50.
enum {
  LEVEL_LOCKED = 0, LEVEL_OPENING = 1, LEVEL_OPEN = 90,
  LEVEL_PASSED = 101,      // levels below max_level, opened without a chain
};
// The stars of a level: 1..5, and 6 as four stars round the special star.
enum { STARS_SPECIAL = 6 };
// The map's star pictures, also used by the difficulty popup.
enum { STAR_EMPTY = 0, STAR_WON = 1, STAR_SPECIAL = 2, STAR_PICTURES = 3 };

extern int map_page;          // 1..7, the page shown
extern float map_scroll;      // offset of the level buttons, easing towards the page
extern int map_timer;         // frames since the map was entered
extern int map_hovered;       // the open level under the pointer, 0 none
extern int preview_fade;      // 0..20, the level preview's fade-in
extern int map_reward_level;  // the level whose stars drop in (set by a won level), 0 none
extern Image* map_star_img[STAR_PICTURES];
extern Image *navfull_img, *downbackmap_img, *chain_img, *previewtempledoor_img;  // per visit
extern Image* progressflag_img;  // per visit: the flag on the button of an unfinished level
// Per visit, only while some of the page is on the screen: at most two at once.
extern Image* map_page_img[MAP_PAGES + 1];
// The level button table: each level's place on the strip of pages; slots 106..200 unused.
extern int map_button_x[MAP_BUTTONS + 1], map_button_y[MAP_BUTTONS + 1];
extern bool map_button_used[MAP_BUTTONS + 1];

void loadmapstuff();          // the star pictures, at start-up
void loadmapstuff_dynamic();
void deletemapstuff_dynamic();
void instadventuremap();
void showadventuremap();
float map_level_x(int n);     // where level n's button stands on the screen now
float map_level_y(int n);
float map_page_x(int p);      // where the middle of page p's picture stands on the screen now
int level_left_unfinished();  // the level the current player left unfinished, 0 none
// The preview of level n centred on the screen: its stars and its board or minigame.
void drawpreviewlevel(int n);
// The scale of the stones in the preview of board file b: small enough for its top row to
// show in the field's window.
float preview_stone_scale(int b);

// ---------------------------------------------------------------- [SECTION] popup.cpp
// The popup mechanism and the small popups (quit, play choice, start over, pause menu,
// restart level). The larger ones have files of their own, below.

enum {
  POPUP_QUIT = 99, POPUP_OPTIONS = 100, POPUP_HELP = 102, POPUP_PLAYERS = 103,
  POPUP_NAME = 105, POPUP_DELETE = 106, POPUP_PLAY = 107, POPUP_RANKING = 111,
  POPUP_PAUSE = 298, POPUP_RESTART_GAME = 432, POPUP_DIFFICULTY = 777,
  POPUP_RESTART_LEVEL = 779, POPUP_ARTIFACT = 780,
};
enum { POPUP_FULL = 16 };  // popup_fade of a popup fully shown
// Font 2 sits on its baseline: drawn this far below a line's middle, its capitals are
// centred on it.
constexpr float TEXT_MIDDLE_DY = 6;

// One row per popup: what opening it prepares (false: it does not open), its frame, and
// what goes with it once it has closed (may be null).
struct PopupRow {
  int id;
  bool (*prepare)();
  void (*show)();
  void (*end)() = nullptr;
};

// The popups' text colours: dark ink for the body, warm brown for headings and names,
// and the list rows' hovered and current colours.
enum Tone { TONE_INK, TONE_HEADING, TONE_HOVER, TONE_CURRENT };

extern int help_page;      // 1..11, the help page shown
extern int help_frame;     // frames of the help page's demonstration
extern int help_browse;    // 1 when the help was opened from the pause menu
extern int popup_id;       // the open popup, 0 none
extern int popup_fade;     // 0 closed, 1..16 while open
extern int play_flag;      // 1 once play was entered through the menu in this run
// The popups' own pictures: the current player's row, the name field, the difficulty stars
// and the aura of a superstone on the help pages.
extern Image *listmarker_img, *namefield_img, *star_img, *starslot_img, *helphalo_img;
extern Image* dim_img;

void loadpopupstuff();     // with the menu's images, at start-up

void openpopup(int id);
void closepopup();         // the open popup fades out
bool fresh_esc();          // Esc pressed now, not held from before
void draw_popup();         // last in every screen's frame
// The parchment panel scaled about (x, y), its title fitted into the title band.
void drawpopupframe(float x, float y, float scale, const std::u32string& title);
// The shade over the whole screen behind a popup, at `share` of its strength.
void draw_dim(float share);
// One line of a popup's text in one of its tones (align 1 left, 2 right, 3 centred).
void popup_text(int font, std::u32string_view text, float x, float y, int align, float scale,
                Tone tone);
// A rectangle of the open popup that acts like a button without a picture (list rows,
// check boxes): BUTTON_IDLE, BUTTON_HOVER, or BUTTON_CLICKED once the popup is fully
// shown (the click is used up).
int popup_area(float x0, float y0, float x1, float y1);
// The open popup's button n (kind BUTTON_POPUP), labelled, at an offset from the centre;
// true when clicked.
bool popup_button(int n, float dx, float dy, const std::u32string& label);
// The row of a popup in the popup table, from 1; 0 for an unknown id.
int popup_row_number(int id);

// ---------------------------------------------------------------- [SECTION] popup_options.cpp
// Options (100): the two volume sliders and the display, pointer and scenery check boxes.

enum { SLIDER_NONE = 0, SLIDER_MUSIC = 1, SLIDER_SFX = 2 };
extern int slider_drag;    // the slider whose knob is held, SLIDER_NONE

// The volume a slider centred on cx takes for the pointer at x: 0..350.
int slider_volume(int x, int cx);
// Whether the display offers a wide full-screen mode, so the options show box 1.
bool wide_modes_offered();
void showoptions();

// ---------------------------------------------------------------- [SECTION] popup_players.cpp
// Player list (103), name entry (105), delete player (106), ranking (111) and the
// difficulty choice (777).

enum { RANKING_ROWS = 7, RANKING_SLOTS = 10 };
constexpr float NAME_WIDTH_MAX = 250;  // widest a name may be, in font 1 at scale 0.6

// Slot `s` becomes the current player with an empty name, ready for the name entry;
// cancelling goes back to the player current before (-1: none, the first start).
void prepare_name_entry(int s);
// One typed character into a name: 8 removes the last one; a character the fonts can
// draw is added in capitals while the name stays within 12 characters and 250 pixels.
void type_name_char(std::u32string& name, int code);
// The slots of the ranking, best first: named players by highest level, ties by slot;
// the number of rows filled (at most 7), the rest of rows[1..7] set to 0.
int ranking_slots(int rows[RANKING_ROWS + 1]);
void showplayerlist();
void shownameentry();
void showdeleteplayer();
void showranking();
void showdifficulty();

// ---------------------------------------------------------------- [SECTION] popup_help.cpp
// The help pages (102): a page's texts and its looping demonstration.

enum { HELP_PAGES = 11 };

int help_page_of_level(int level);          // the page a level opens with, 0 none
bool help_back_shown(int page, int browse);
bool help_next_shown(int page, int browse);
void showhelp();
void endhelp();            // the demonstration's effects end with the popup

// ---------------------------------------------------------------- [SECTION] notice.cpp
// The sign telling the player, once, that a save failed.

extern int save_notice_timer;   // frames the sign has been up; 0 before it came
extern Image* save_notice_img;  // loaded while the sign is up

void draw_save_notice();        // over every screen, from the overlays
