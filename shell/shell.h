// shell.h -- the application shell: start-up, the frame loop, the screen switch and its
// fade, the image helpers, display modes and the window, the settings and the user folder.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "platform/platform.h"

// ---------------------------------------------------------------- [SECTION] frame.cpp
// Start-up, the 50 Hz frame loop, input polling, the screen switch and its fade.

enum {
  FRAME_HZ = 50,
  FADE_STEP = 16,       // fade_level moves by this per frame
  FADE_FULL = 256,      // fade_level of a picture fully shown
  ESC_REPEAT = 30,      // frames between two acts of a held Esc
  MUSIC_START_FRAME = 30
};

extern int screen_state;      // the active screen (SCREEN_… of screens.h)
extern int quit_flag;         // 1 ends the frame loop
extern int frame_count;       // frames since instmain
extern int paused;            // -1 running, 1 the pause panel is up
extern int app_suspended;     // 0 active, 1 deactivated, 2 deactivation handled
extern int input_enabled;     // 1 once the menu or the map was entered
extern int cursor_x, cursor_y, cursor_prev_x, cursor_prev_y;  // logical pixels
extern int mouse_hit_l, mouse_hit_r, mouse_down_l, mouse_down_r, mouse_held_l, mouse_held_r;
extern int key_esc, esc_cooldown, key_f2, key_f3, key_f4, key_f5, key_f7;
extern int fade_level;        // neutral drawing colour, -16..256
extern int fade_state;        // 1 fading in or shown, 2 fading out towards fade_target
extern int fade_target, fade_param;
extern int prev_screen;       // screen_state when the current screen was entered
extern int fps;               // frames counted in the last whole second
extern Image* cursor_img;     // drawn cursor, handle at its tip
extern int cursor_shown;      // 1 once a popup or a level's end was seen
extern int frame_timer, second_timer, level_clock;
extern int screen_w, screen_h, center_x, center_y, layout_dx;
extern int dev_mode;          // developer keys, switched on by F3 during the intro

// Runs the start-up sequence up to the intro; false when no window could be opened.
bool startup();
// Another copy runs (on this runtime folder or this user folder): says so and ends.
[[noreturn]] void leave_as_second_copy();
void run_frame();             // one pass: clear, readinput, doall, flip, wait
void readinput();
void doall();
void switch_screen(int target, int param);
void fade_in();
void fade_shown();            // the picture at full brightness at once: a hand-over without a fade
void update_fade();
void stattime();

// ---------------------------------------------------------------- [SECTION] helpers.cpp
// Loading and drawing helpers that make a missing image harmless.

extern int draw_calls;        // images drawn by draw_img / draw_img_culled this frame
extern int culled_calls;      // images draw_img_culled skipped as off screen

float clamp_top1(float x);
float clamp_bottom0(float x);
// `value` moved a `rate` share of the way to `target`, and onto it once within `near`: an
// easing that ends, so that a picture come to rest stops changing (and costs no repaint).
float ease_toward(float value, float target, float rate, float near);
Image* load_img(const std::string& path);
Image* load_anim_img(const std::string& path, int cell_w, int cell_h, int count);
void draw_img(Image* img, float x, float y);
void draw_img_frame(Image* img, float x, float y, int frame, int last_frame);
void draw_img_culled(Image* img, float x, float y);
void reset_draw_state();
// Frees an image and sets the handle to null.
void drop_img(Image*& img);

// A screen names each of its pictures once, in a list that its load and release functions
// both walk. A numbered set is one entry: '#' in its path takes the numbers 1..count, and
// its pictures go to entries 1..count of the table `img` points at.
enum { IMG_TOP_LEFT = 1 };   // the handle at the top-left corner rather than the centre
struct ImageFile {
  Image** img;
  const char* path;
  int count = 0;             // a numbered set's size; 0 for one picture
  int flags = 0;             // IMG_…
  int cell_w = 0, cell_h = 0, cells = 0;  // an animation strip's cells
};
// Loads every picture of a list (freeing one its handle still holds) and frees them all.
void load_images(std::span<const ImageFile> list);
void drop_images(std::span<const ImageFile> list);
// Picture n of a numbered set alone, for a screen that loads its set as it needs it.
void load_image_number(const ImageFile& set, int n);

// The liquid of a bar (the loading bar, the time bar): a left end cap whose handle is its
// right edge, a 10-pixel and a 1-pixel slice with their handles at their left edge.
struct FillPieces {
  Image *cap = nullptr, *p1 = nullptr, *p10 = nullptr;
};
// prefix + "fillleft.png", "fillp1.png", "fillp10.png", their handles set.
void load_fill_pieces(FillPieces& f, const std::string& prefix);
void free_fill_pieces(FillPieces& f);
// `length` pixels of liquid from x = left at height y, closed by the cap mirrored.
void draw_fill(const FillPieces& f, int left, float y, int length);

// A piece of global state as raw bytes: the subsystems list theirs beside their
// declarations, so a whole position can be saved and put back (the level bot's trials).
struct StateSpan {
  void* at;
  size_t bytes;
};
template <class T>
StateSpan span_of(T& v) {
  return {(void*)&v, sizeof v};
}
// Sets the drawing colour to factors (0..1) of fade_level, so tinted drawing fades too.
void set_fade_color(float r, float g, float b);

// ---------------------------------------------------------------- [SECTION] display.cpp
// The six display modes, the window and full screen.

enum { MODE_COUNT = 6 };
struct ModeInfo { int w, h, logical_w, logical_h; };
extern const ModeInfo mode_table[MODE_COUNT + 1];  // indices 1..6
extern int mode_ok[MODE_COUNT + 1];
extern int desktop_w, desktop_h;
extern int best_mode;
extern int fullscreen;        // setting: 1 full screen, 0 window
extern int selected_mode;     // setting: full-screen mode 1..6
extern int window_w, window_h;  // the real size of the window or mode
extern int hwnd;              // 1 while a window is open

void checkvideo();
bool instgraphic();
void togglescreensize(int mode, int fullsc);
int logwindowrects();
// Window pixels (as the platform reports them) to logical pixels.
void map_pointer(int mx, int my, int* lx, int* ly);
void unmap_pointer(int lx, int ly, int* mx, int* my);  // the inverse, for move_mouse

// ---------------------------------------------------------------- [SECTION] desktop.cpp
// Saving and ending on a stop signal, the full-screen keys, screenshots.

enum {
  SHOT_NOTICE_FRAMES = 100,  // the screenshot's notice shows for two seconds
  SHOT_NOTICE_FADE = 25,     // and fades out over the last half second
  SHOT_NOTICE_RISE = 40,     // its line's height above the foot of the screen
};

extern int shot_requested;     // 1 once F12 was pressed, until the frame is saved
extern int shot_notice;        // frames the notice still shows
extern std::string shot_name;  // the saved file's name, for the notice

// The player (with a level in play) and the settings saved, as the game ends unasked.
void save_on_the_way_out();
void leave_on_signal();        // saves the player and the settings, ends with status 0
void read_desktop_keys();      // F11 or Alt+Enter switch the display, F12 asks for a shot
void take_screenshot();        // the frame into the pictures folder, logged and noticed
void draw_desktop_overlay();   // a screenshot asked for, then its notice

// ---------------------------------------------------------------- [SECTION] actions.cpp
// What the keyboard alone and the game controllers ask for this frame, whichever device.

enum { CUE_POINTER = 0, CUE_FOCUS = 1 };
extern int input_cue;          // what the player used last: the pointer, or keys and pads
extern int nav_x, nav_y;       // -1, 0, 1: a direction pressed now, or held and repeating
extern int nav_next;           // Tab: the next control in reading order
extern int act_press;          // the pad's A, Enter or Space: press what has the focus
extern int act_alt;            // the pad's X: the right button's work (swap, turn back)
extern int act_page;           // the shoulder buttons: -1 a page back, 1 a page on
extern int pad_used;           // the last of these came from a game controller
extern float aim_speed;        // the stick's left-right, -1..1, for aiming without steps
// Set to frame_count by a screen that reads typed text: Enter and Space are its letters then.
extern int typing_frame;
void read_actions();           // in readinput, after the mouse and the keys

// ---------------------------------------------------------------- [SECTION] settings.cpp
// The user folder and the settings file: seven lines of numbers, then the language's code,
// then whether flashes are gentle (0 or 1).

extern std::string userpath;  // the user folder, ending in '/'
extern int first_run;         // 1 when makepath created the folder in this run
extern int userpath_ok;       // 1 when userpath is a folder; 0: nothing is read or kept on disk
extern int music_volume, sfx_volume;  // 0..350
extern int bg_layered;        // 1 layered animated backgrounds, any other value one picture
extern int cursor_mode;       // -1 system pointer, any other value a drawn cursor
// 1: flashes fade in and out without strobing and stay dim, and the board's big shakes are
// halved, for players whom flashing light hurts.
extern int gentle_flashes;
// The command line's window (0) or full screen (1) for this run, -1 none. The settings file
// keeps its own choice until the player switches the display.
extern int display_override;
// The command line's language for this run (1..LANGUAGES), 0 none; the settings file keeps
// its own until the player chooses one in the options.
extern int language_override;

void makepath();
void loadall();
void loadsettings();
void savesettings(int mode);  // mode 1 writes the defaults
void choose_language(int lang);  // the player's choice: spoken at once and kept

// ---------------------------------------------------------------- [SECTION] background.cpp
// Layered parallax backgrounds with insects, butterflies, rain, lightning and sun rays.

enum {
  BG_LAYER_SLOTS = 10,   // layer files 1..10 load; 1..4 are drawn
  BG_DRAWN_LAYERS = 4,
  BG_POOL = 150,         // slots of the insect, butterfly and rain tables
  BG_INSECTS_LIMIT = 100, BG_FLIES_LIMIT = 60,  // spawns stop below these slots
};

extern int bg_number;                    // 0 menu, 1..5 levels, 11 map
extern Image* bg_layer_img[BG_LAYER_SLOTS + 1];
extern Image* bg_full_img;               // the one still picture when layers are off
extern Image* bg_light_img;              // the storm's flash of light
extern float bg_pos;                     // parallax position, easing towards the pointer
extern int insect_kind[BG_POOL + 1], insect_size[BG_POOL + 1], insect_life[BG_POOL + 1];
extern int insect_age[BG_POOL + 1];
extern float insect_x[BG_POOL + 1], insect_y[BG_POOL + 1];
extern int fly_kind[BG_POOL + 1], fly_size[BG_POOL + 1], fly_life[BG_POOL + 1];
extern int fly_age[BG_POOL + 1];
extern float fly_x[BG_POOL + 1], fly_y[BG_POOL + 1];
extern float drop_x[BG_POOL + 1], drop_y[BG_POOL + 1];
extern int lightning_timer, lightning_x, lightning_mirror, flash_timer;

void loadgamebg_dynamic(int n);
void deletegamebg_dynamic();
bool gamebg_loaded(int n);               // background n is the one loaded, with its pictures
void drawgamebg(float target_x);         // first in the frame, after blend 3 and alpha 1
// drawgamebg in its steps, so that a screen can lay its own pictures between two layers or
// leave out a layer they hide: the parallax eased towards target_x, once a frame; then
// layers first..last (of 1..BG_DRAWN_LAYERS) with what lives between them.
void easegamebg(float target_x);
void drawgamebg_layers(int first, int last);
void resetbginsects();
void resetbgbutterflies();
int spawnbginsect(float x, float y, int lifespan, int kind);  // the slot, 0 when full
int spawnbgbutterfly(float x, float y, int lifespan);
void drawbginsects(float a0, float offset);
void drawbgbutterflies(float a0, float offset);
void drawbgrain(int first, int last);
void drawbglightning(float offset);
void drawbgsunrays(float offset);
