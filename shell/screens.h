// screens.h -- the screen ids and the table of screens the frame loop runs.
//
// The table is defined above the shell (frontend/screens.cpp), one row per screen, so the
// shell runs every screen without knowing any of them. Adding a screen is adding a row.
#pragma once

enum {
  SCREEN_MENU = 0, SCREEN_GAME = 12, SCREEN_MAP = 13, SCREEN_TENT = 16, SCREEN_STORY = 18,
  SCREEN_CREDITS = 19, SCREEN_INTRO = -2, SCREEN_LOADING = -1, SCREEN_QUIT = -999
};

// What a screen is to the rest of the game, as flags of its row.
enum {
  SCREEN_PLAYS = 1,         // the player's progress moves there: the quit popup saves it
  SCREEN_SUSPEND_SAVES = 2, // a deactivated window saves the player there
};

struct ScreenRow {
  int id;                   // SCREEN_…
  int flags;                // SCREEN_PLAYS, SCREEN_SUSPEND_SAVES
  void (*load)();           // resident images, once at start-up (may be null)
  void (*inst)(int param);  // the screen's own entry steps (enter_screen does the shared ones)
  void (*show)();           // one frame: update and draw
  void (*release)();        // frees the images of one visit
};

extern const ScreenRow screen_table[];
extern const int screen_rows;

// The row of a screen id, or null.
const ScreenRow* screen_row(int id);
// Every screen's resident images, in the table's order.
void load_screens();
// Enters a screen at once (switch_screen fades to it first): what every entry does (the
// previous screen noted, the other screens' images released, popups closed, the pause
// lifted, the button animations reset), then the screen's own inst…, then the fade-in.
void enter_screen(int target, int param);
// True when the active screen's row has the flag.
bool screen_has(int flag);

// Hooks the shell calls and the screens above it provide.
void on_close_request();    // the window's close box was used
void reset_screen_ui();     // on entering a screen: no popup, buttons at rest
void draw_overlays();       // after the screen: the pause panel and the drawn cursor
void start_at_level(int level);  // "--level N": straight from start-up into a level
