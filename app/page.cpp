// page.cpp -- the program in a browser page: the browser calls the frames, and a hidden tab
// pauses the game as a window losing the focus does on the desktop.
#include <emscripten.h>
#include <emscripten/html5.h>

#include "app/page.h"
#include "shell/shell.h"

static int last_tick = -1;

// The game has quit: the frames stop, and the page says so in place of the picture.
EM_JS(void, tell_page_game_ended, (), { Module['gameEnded'](); });  // the frame timer's tick at the start of the last frame

// The browser calls this before each repaint of the page (60 times a second on most screens,
// never while the tab is hidden). A frame runs when the game's 50 Hz timer has ticked since
// the last one began, so the game keeps its own pace; one that is late goes on at once
// rather than racing to catch up, as on the desktop.
static void frame_when_due() {
  int tick = timer_ticks(frame_timer);
  if (tick == last_tick) return;
  last_tick = tick;
  run_frame();
  if (quit_flag != 0) {
    emscripten_cancel_main_loop();
    tell_page_game_ended();
    end_program(0);
  }
}

// A hidden tab gets no more frames, so the game hears of it now: the first frame takes the
// event in, the second acts on it (pauses and saves).
static EM_BOOL visibility_changed(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (e->hidden) {
    run_frame();
    run_frame();
  }
  return EM_FALSE;
}

void run_in_page() {
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibility_changed);
  emscripten_set_main_loop(frame_when_due, 0, EM_TRUE);
}
