// intro.cpp -- the splash pages shown before the loading screen.
#include "intro.h"

#include <cstdlib>

#include "shell/screens.h"
#include "shell/shell.h"

std::string page_file[SPLASH_PAGES + 1];
int page_time[SPLASH_PAGES + 1], page_skip[SPLASH_PAGES + 1];
Image* page_img[SPLASH_PAGES + 1];
int page_count = 0, intro_page = 1, intro_timer = 0;

static const char* const SPLASH_CONFIG = "data\\/branding/splashconfig.txt";
enum { UNTIMED_PAGE_FRAMES = 150 };  // a page that cannot be skipped needs an end

// One configuration line: a four-character key, a separator, then the value.
static void apply_line(const std::string& line, int* page) {
  std::string key = line.substr(0, 4);
  std::string value = line.size() > 5 ? line.substr(5) : "";
  if (key == ";---") {
    (*page)++;
    return;
  }
  // Pages past the sixth have no place in the tables and are left out.
  if (*page > SPLASH_PAGES) return;
  if (key == "file") page_file[*page] = value;
  if (key == "time") page_time[*page] = atoi(value.c_str());
  if (key == "skip") page_skip[*page] = value == "true" ? 1 : 0;
}

void readintrosettings() {
  for (int i = 1; i <= SPLASH_PAGES; i++) page_file[i] = "", page_time[i] = page_skip[i] = 0;
  page_count = 0;
  Stream* s = open_read(SPLASH_CONFIG);
  if (!s) {
    print_line(std::string("error splash configuration ") + SPLASH_CONFIG);
    return;
  }
  int page = 1;
  for (int n = 0; !stream_eof(s) && n < SPLASH_LINES; n++) apply_line(read_line(s), &page);
  close_stream(s);
  for (int i = 1; i <= page && i <= SPLASH_PAGES; i++)
    if (page_file[i] != "none") page_count++;
}

void loadintrostuff() {
  readintrosettings();
  for (int i = 1; i <= page_count; i++)
    page_img[i] = load_image("data\\branding\\" + page_file[i], -1);
  decode_image_ahead(page_img[1]);
}

void instintro(int page) {
  hide_mouse();
  intro_page = page < 1 ? 1 : page > SPLASH_PAGES ? SPLASH_PAGES : page;
  intro_timer = 0;
}

void deleteintrostuff_dynamic() {
  for (int i = 1; i <= SPLASH_PAGES; i++) drop_img(page_img[i]);
}

static bool skip_pressed() {
  bool click = input_enabled == 1 && mouse_hit_l == 1;
  return click || key_esc || key_down(KEY_ENTER) || key_down(KEY_SPACE);
}

void showintro() {
  intro_timer++;
  bool fading_out = fade_state == 2;
  bool skipped = page_skip[intro_page] == 1 && !fading_out && skip_pressed();
  int time = page_time[intro_page];
  if (time <= 0 && page_skip[intro_page] == 0) time = UNTIMED_PAGE_FRAMES;
  bool timed_out = intro_timer == time && !fading_out;
  // Without any page there is nothing to wait for.
  if (skipped || timed_out || (page_count == 0 && !fading_out)) {
    if (intro_page < page_count)
      switch_screen(SCREEN_INTRO, intro_page + 1);
    else
      switch_screen(SCREEN_LOADING, 0);
  }
  if (key_f3) dev_mode = 1;
  draw_img(page_img[intro_page], center_x, center_y);
}
