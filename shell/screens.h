// screens.h -- the screen ids and the table of screens the frame loop runs.
//
// The table is defined above the shell (frontend/screens.cpp), one row per screen, so the
// shell runs every screen without knowing any of them. Adding a screen is adding a row.
#pragma once

enum {
  SCREEN_MENU = 0, SCREEN_GAME = 12, SCREEN_MAP = 13, SCREEN_TENT = 16, SCREEN_STORY = 18,
  SCREEN_INTRO = -2, SCREEN_LOADING = -1, SCREEN_QUIT = -999
};

struct ScreenRow {
  int id;                   // SCREEN_…
  void (*load)();           // resident images, once at start-up (may be null)
  void (*inst)(int param);  // entry, when the fade reaches the screen
  void (*show)();           // one frame: update and draw
  void (*release)();        // frees the images of one visit
};

extern const ScreenRow screen_table[];
extern const int screen_rows;

// The row of a screen id, or null.
const ScreenRow* screen_row(int id);
// Every screen's resident images, in the table's order.
void load_screens();
// Runs the entry of a screen at once (switch_screen fades to it first).
void enter_screen(int target, int param);
// Frees the per-visit images of every screen but `keep`; every entry function calls it.
void release_other_screens(int keep);

// Hooks the shell calls and the screens above it provide.
void on_close_request();    // the window's close box was used
void draw_overlays();       // after the screen: the pause panel and the drawn cursor
void start_at_level(int level);  // "--level N": straight from start-up into a level
