// platform.h -- the game's only door to the machine: drawing, input, timing, audio and files.
//
// Two backends implement it: sdl/ (a real window, real sound) and headless/ (no window or
// device; scripted input, recorded draws, timers that tick once per frame). Which one a
// program uses is decided when it is linked. The drawing state, images, files and chance
// are shared by both and live beside this header.
#pragma once

#include <cstdint>
#include <string>

struct Image;   // a decoded picture, cut into one or more frames
struct Sound;   // a decoded effect, or a looping track streamed from disk
struct Stream;  // an open file

// ---------------------------------------------------------------- [SECTION] Drawing state
// The state is global and stays until changed.

void set_color(int r, int g, int b);  // tint; each component clamped to 0..255
void set_alpha(float a);              // 0..1
float get_alpha();
enum { BLEND_SOLID = 2, BLEND_ALPHA = 3, BLEND_LIGHT = 4 };
void set_blend(int mode);
void set_rotation(float degrees);     // clockwise on screen, about the image handle
void set_scale(float sx, float sy);   // about the image handle; negative mirrors
float get_scale_x();
float get_scale_y();
void set_viewport(int x, int y, int w, int h);  // clip rectangle in logical pixels
void set_virtual_resolution(int w, int h);      // logical w x h, letterboxed into the window

// ---------------------------------------------------------------- [SECTION] Images

Image* load_image(const std::string& path, int flags);
Image* load_anim_image(const std::string& path, int cell_w, int cell_h, int first, int count, int flags);
void free_image(Image* img);
// Begins decoding the picture now, beside the game's thread, so its first draw need not wait.
void decode_image_ahead(Image* img);
void auto_mid_handle(bool on);        // images loaded afterwards get their handle at the centre
void set_image_handle(Image* img, float x, float y);
int image_width(const Image* img);    // one frame
int image_height(const Image* img);
int image_frames(const Image* img);
// Draws so that the handle lands at (x, y), scaled and rotated about it, tinted, with the
// current alpha and blend. Null images and frames out of range draw nothing.
void draw_image(Image* img, float x, float y, int frame);
// True when opaque pixels of the two drawn frames overlap (unscaled, unrotated).
bool images_collide(Image* a, float ax, float ay, int fa, Image* b, float bx, float by, int fb);

// ---------------------------------------------------------------- [SECTION] Screen and window

void clear_screen();
void flip(int sync);
// depth 0 opens a window of w x h; any other depth full screen, with w x h as the mode's size.
bool open_graphics(int w, int h, int depth, int hz, int flags);
bool graphics_mode_exists(int w, int h, int depth, int hz);
int desktop_width();
int desktop_height();
void set_app_title(const std::string& title);
bool set_window_icon(const std::string& path);  // false when the icon file cannot be read
void add_minimise_box();
void minimise_window();
struct ScreenRect { int x1, y1, x2, y2; };
// The desktop's usable area: the display without its panels and task bars. A window is
// placed in its middle, frame and all.
ScreenRect desktop_rect();
ScreenRect window_rect();                     // the window with its frame
bool graphics_open();

// ---------------------------------------------------------------- [SECTION] Input
// Pointer positions are in the pixels of the mode the game asked for, whatever size the
// real window has.

int mouse_x();
int mouse_y();
int mouse_hit(int button);     // clicks since the previous call (1 left, 2 right); clears them
bool mouse_down(int button);
// KEY_F11 is also reported for Alt+Enter: both switch between window and full screen. The
// buttons of every game controller plugged in arrive as the KEY_PAD_ keys (several pads act
// as one); the D-pad's directions as KEY_PAD_UP.. of their own, apart from the arrow keys.
enum Key { KEY_ESC = 1, KEY_ENTER, KEY_SPACE, KEY_BACKSPACE, KEY_F1, KEY_F2, KEY_F3, KEY_F4,
           KEY_F5, KEY_F6, KEY_F7, KEY_F8, KEY_F11, KEY_F12,
           KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_TAB,
           KEY_PAD_A, KEY_PAD_B, KEY_PAD_X, KEY_PAD_Y, KEY_PAD_START, KEY_PAD_LB, KEY_PAD_RB,
           KEY_PAD_UP, KEY_PAD_DOWN, KEY_PAD_LEFT, KEY_PAD_RIGHT, KEY_COUNT };
int key_hit(int key);          // presses since the previous call; clears them
bool key_down(int key);
int get_char();                // next typed character (a code point; 8 backspace, 13 enter) or 0
enum { PAD_STICK_X = 0, PAD_STICK_Y, PAD_AXES };
float pad_axis(int axis);      // a controller's left stick, -1..1 (0 within its dead zone)
void flush_keys();
void move_mouse(int x, int y);
void show_mouse();
void hide_mouse();
bool app_terminate_requested(); // true once after the window's close box was used
enum { EVENT_NONE = 0, EVENT_SUSPEND, EVENT_RESUME, EVENT_OTHER };
int poll_event();              // the next window event, EVENT_NONE when the queue is empty

// ---------------------------------------------------------------- [SECTION] Timing and chance

int create_frame_timer(int hz);
void wait_timer(int timer);    // blocks until the timer's next tick
int timer_ticks(int timer);    // ticks since the timer was created
int millisecs();
int rand_int(int lo, int hi);  // uniform over lo..hi inclusive
void seed_random(int n);
float sin_deg(float degrees);
float cos_deg(float degrees);
// Capital of a letter of ASCII, Latin-1, Greek or Cyrillic; any other code as it is.
char32_t upper_char(char32_t c);

// ---------------------------------------------------------------- [SECTION] Audio

enum { SOUND_LOOP = 1 };
Sound* load_sound(const std::string& path, int flags);  // null when missing or undecodable
void free_sound(Sound* snd);
int alloc_channel();
int play_sound(Sound* snd, int channel);  // channel 0: a fresh one; returns the channel
int cue_sound(Sound* snd, int channel);   // as play_sound, but left paused
void stop_channel(int ch);
void pause_channel(int ch);
void resume_channel(int ch);
bool channel_playing(int ch);             // sounding now: started, not paused, not finished
void set_channel_volume(int ch, float v); // 0..1
void set_channel_pan(int ch, float p);    // -1 left .. 1 right

// ---------------------------------------------------------------- [SECTION] Files
// Paths use '\' or '/', repeated separators fold, and names match without regard to case.
// Relative paths start from the working folder (the program's own folder).

Stream* open_read(const std::string& path);  // null unless a regular file could be opened
// Writes go to a temporary file beside the target; close_stream syncs it, renames it into
// place and syncs the folder, so an interrupted write leaves the previous file whole and a
// finished one survives a power cut. A symbolic link is written through: the file it leads
// to is replaced so, in that file's folder, and the link stays. With saves_synced off the
// syncs are left out (the rename still keeps the previous file whole): for files made again
// if they are lost.
extern bool saves_synced;
Stream* open_write(const std::string& path);
// False when a read or a write on the stream failed (after a failed write the previous
// file stays).
bool close_stream(Stream* s);
// Saves that failed in this run (the file could not be made, written, synced or renamed);
// the first one is told in the log.
int failed_saves();
// A save the game itself had to refuse counts as failed too, and is told like one.
void note_failed_save(const std::string& path, const std::string& why);
// Renames the file at `path` to path + "." + tag in its folder, or to that name + "-2",
// "-3", ... when it is taken: nothing is written over. The new path, or "" when the file
// could not be renamed (errno says why).
std::string move_aside(const std::string& path, const std::string& tag);
// Deletes the temporary files of saves killed half-way from `folder`; returns how many.
int remove_stale_temps(const std::string& folder);
bool stream_eof(Stream* s);
std::string read_line(Stream* s);         // bytes up to LF, zero byte or the end; no CR or LF
void write_line(Stream* s, const std::string& text);  // bytes, then CR LF
int32_t read_int(Stream* s);              // 32-bit little-endian; 0 past the end
void write_int(Stream* s, int32_t v);
std::string read_string(Stream* s, int n);  // up to n bytes (fewer at the end)
void write_string(Stream* s, const std::string& text);
// FILE_MISSING only when nothing is there; FILE_OTHER for what is there but no file or
// folder the game can use (a pipe, a device, or a name that cannot be looked at).
enum { FILE_MISSING = 0, FILE_REGULAR = 1, FILE_FOLDER = 2, FILE_OTHER = 3 };
int file_type(const std::string& path);
bool create_dir(const std::string& path, bool recurse);
std::string resolve_path(const std::string& path);  // the real file system path
std::string program_folder();                       // the folder holding the executable
// The desktop's shared application data folder ($XDG_DATA_HOME, else ~/.local/share)
// ending in '/', or "" when there is none.
std::string app_data_folder();
// The desktop's pictures folder (XDG_PICTURES_DIR of user-dirs.dirs, else ~/Pictures)
// ending in '/', or "" when there is no such folder.
std::string pictures_folder();
// Saves the frame shown last as stem + ".png", or stem + "-2.png", "-3.png", ... when that
// name is taken: an existing file is never overwritten. Returns the path, "" on failure.
std::string save_screenshot(const std::string& stem);

// ---------------------------------------------------------------- [SECTION] Process

void print_line(const std::string& text);   // one line on standard output
void print_error(const std::string& text);  // one line on standard error
// Takes the machine-wide lock of that name; false when another running copy holds it.
// The lock is released when the process ends, however it ends.
bool single_instance_check(const std::string& name);
// Takes the lock of a folder (a hidden file in it), so that two copies of the game never
// work on one user folder, whatever their runtime folders; false when another running copy
// holds it. Held until the process ends; true where no lock can be made.
bool lock_folder(const std::string& folder);
[[noreturn]] void end_program(int status);
// True when TOLVANOR_STATS is set: the game then logs its frame rate for measurements.
bool stats_requested();
// From now on SIGTERM, SIGINT and SIGHUP only note that the game was asked to end; the game
// saves and ends at its next frame. A second such signal ends the process at once. A write
// to a log whose reader has gone fails quietly instead of ending the game (SIGPIPE).
void catch_stop_signals();
int stop_signal_received();  // the signal's number once one arrived, else 0
// What the game saves when its display goes away: the process cannot go on, so this runs
// at once, must be quick and must not draw; then the process ends with status 1.
void on_display_lost(void (*save)());
// The local date and time for file names: "2026-12-13_19-42-09".
std::string local_time_stamp();
