// intro.h -- the splash pages and the loading screen with the assembling logo.
//
// [SECTION] intro.cpp  [SECTION] loading.cpp
#pragma once

#include <string>

#include "platform/platform.h"

// ---------------------------------------------------------------- [SECTION] intro.cpp
// Up to six full-screen splash pages described by "data\/branding/splashconfig.txt":
// lines "file=<picture>", "time=<frames>", "skip=true"; ";---" starts the next page.

enum { SPLASH_PAGES = 6, SPLASH_LINES = 29 };

extern std::string page_file[SPLASH_PAGES + 1];  // relative to data\branding\; "none" unused
extern int page_time[SPLASH_PAGES + 1];          // frames the page stays
extern int page_skip[SPLASH_PAGES + 1];          // 1: Esc, Enter, Space or a click end it
extern Image* page_img[SPLASH_PAGES + 1];
extern int page_count;                           // pages read whose file is not "none"
extern int intro_page, intro_timer;

void readintrosettings();
// The settings and the pages' pictures, the first already decoding: called before the window
// opens, so that the first page is ready by the first frame.
void loadintrostuff();
void instintro(int page);
void showintro();
void deleteintrostuff_dynamic();

// ---------------------------------------------------------------- [SECTION] loading.cpp
// A timed screen of 340 frames: the menu background, the logo assembling piece by piece
// and a progress bar that rises, fills and slides away. The logo stays for the menu.

enum {
  LOGO_PARTS = 8,
  LOAD_FRAMES = 340,         // the menu follows at this frame
  BAR_START_Y = 818,         // below the screen until it rises
  BAR_RISE_FRAME = 150, BAR_LEAVE_FRAME = 300,
  BAR_FILL_MAX = 378,        // pixels of a full bar
};

extern int load_frames;      // frames since the loading screen was entered
extern int bar_y;
extern Image* logo_img[LOGO_PARTS + 1];
extern int logo_t[LOGO_PARTS + 1];          // below 1 the part waits; then frames shown
extern float logo_x[LOGO_PARTS + 1], logo_y[LOGO_PARTS + 1];  // offset from the centre
extern float logo_alpha[LOGO_PARTS + 1], logo_scale[LOGO_PARTS + 1];
extern int logo_landed[LOGO_PARTS + 1];
extern float logo_cx, logo_cy, logo_size, shake_x, shake_y;
extern float logo_shown;      // 0..1: the menu lets the logo fade while a popup stands over it
extern int shake;

void instload();
void showload();
void drawlogo();             // also the menu's logo, moved up and made smaller
void drawlogopart(int i);
void setlogopart(int i, int delay, float x, float y, float start_scale);
void loadloadstuff_dynamic();
void deleteloadstuff_dynamic();
