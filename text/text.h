// text.h -- the text catalogues, the bitmap fonts, the glyph queue and text drawing.
//
// Every word the player reads comes from one of three catalogue files; the game names an
// entry by catalogue, section and entry (menu text 12.5 is menu_text(12, 5)). Text is held
// as code points; the catalogue files are Latin-1 bytes.
#pragma once

#include <string>
#include <string_view>

#include "glyphs.h"
#include "languages.h"

struct Image;

// ---------------------------------------------------------------- [SECTION] catalogue.cpp
// A catalogue file: one entry per line; columns 1-13 of a line are a free label, the text
// starts at column 14. A line starting "---NNN---" marks section NNN; entry n of a section
// is the n-th line after its marker.

enum {
  CATALOGUE_LINES = 300,       // lines read from the menu and game catalogues
  STORY_LINES = 1000,          // lines read from the story catalogue
  SECTION_SLOTS = 100,         // section tables hold 0..100
  LAST_SECTION = 27,           // highest section number a marker can name
  LINE_LABEL = 13              // columns before the text
};

extern std::u32string menu_lines[CATALOGUE_LINES + 1];   // line i of the file, trimmed, capitals
extern int menu_section[SECTION_SLOTS + 1];              // line of section k's marker, 0 if none
extern std::u32string game_lines[CATALOGUE_LINES + 1];
extern int game_section[SECTION_SLOTS + 1];
extern std::u32string story_lines[STORY_LINES + 1];
extern int story_section[SECTION_SLOTS + 1];

// Entry `entry` (from 1) of a section; "" when it lies outside the file.
const std::u32string& menu_text(int section, int entry);
const std::u32string& game_text(int section, int entry);
const std::u32string& story_text(int section, int entry);

void loadmenutexts();
void loadgametexts();
void loadstorytexts();
void reloadtexts();            // the three catalogues again (F7)

// ---------------------------------------------------------------- [SECTION] language.cpp
// The language the catalogues are read in. The settings keep the player's choice; a first
// start follows the system's locale; the command line can choose one for a single run.

extern int language;           // 1..LANGUAGES, 1 English

// The language a code names: "de", "de_DE.UTF-8", "pt-BR" or "pt" alike; 0 when unknown.
int language_of_code(std::string_view code);
// From LC_ALL, else LC_MESSAGES, else LANG (the first that is set and not empty); English
// when that names no language of the game (C, POSIX, an unknown one) or none is set.
int language_of_locale();
// Speaks another language from now on: the catalogues are read again in it.
void set_language(int lang);
// Where a catalogue of the current language lies: "data\texts/" for English, else the
// language's folder in it.
std::string catalogue_file(const char* name);

// Fills text[1..max_lines] and section[0..SECTION_SLOTS] from a catalogue file, with markers
// first_section..LAST_SECTION recognised. A missing file gives an empty catalogue and one
// "error LoadText" line on standard output.
void read_catalogue(const std::string& path, int max_lines, int first_section,
                    std::u32string* text, int* section);
// The section a line marks (first_section..LAST_SECTION), or -1.
int section_marker(const std::string& line, int first_section);
// The text of a catalogue line: from column 14, trimmed, in capitals.
std::u32string catalogue_entry(const std::string& line);

// Helpers for building texts.
std::u32string latin1_text(std::string_view bytes);  // each byte one character
std::u32string upper_text(std::u32string_view text);
// Without the characters of code 32 or below at both ends.
std::u32string_view trim_text(std::u32string_view text);

// ---------------------------------------------------------------- [SECTION] font.cpp
// Font 1 (titles, labels, numbers; capitals only, always drawn at 70 % of the asked scale),
// font 2 (body text, names, buttons), font 3 (the animated titles). Slots 0 and 4..7 stay
// empty and draw nothing.

enum {
  FONT_SLOTS = 8,
  GLYPH_CODES = 1500,          // highest character code a font can map
  GLYPH_QUEUE = 200,           // glyphs laid out by one drawing call
  BOX_LINES = 10,              // lines a text box shows
};
inline constexpr float OFFSCREEN_LEFT = -40;     // glyphs at or left of this x are not drawn
inline constexpr float LARGE_FONT_SCALE = 0.7f;  // font 1 is drawn at 70 % of the asked scale

extern Image* font_img[FONT_SLOTS];
extern int glyph_index[FONT_SLOTS][GLYPH_CODES + 1];  // cell (from 1) of a character, 0 none
extern int glyph_adv[FONT_SLOTS][GLYPH_CODES + 1];    // advance at scale 1, 0 none

struct QueuedGlyph {
  int ch;                      // character code; -1 marks a free slot
  int font, cell;
  float x, y;
};
extern QueuedGlyph glyph_queue[GLYPH_QUEUE + 1];
extern int glyph_cursor;       // the slot filled last; set to 0 to start a string

void build_font_metrics(int font);
void loadfonts();              // metrics of the three fonts, an empty queue, the three sheets
void reset_glyph_queue();

float glyph_advance(char32_t ch, int font);  // at scale 1; codes above 1500 give 0
// Sum of the advances times scale; font 1 measures the trimmed capitals at 70 % of scale.
float text_width(int font, std::u32string_view text, float scale);

// Puts a character into the next free slot; returns its advance times scale. A character
// past the 200th slot, or above code 1500, is not stored.
float queue_glyph(int font, float x, float y, char32_t ch, float scale);
// Draws every stored glyph with the current scale, colour, alpha and blend; empties the queue.
void flush_glyphs();

// One line in font 1, 2 or 3; align 1 left, 2 right, 3 centred (anchor moved left by
// CENTRE_SHIFT x scale first); r, g, b are factors 0..1 of fade_level. A line longer than the
// queue is drawn 200 glyphs at a time. Leaves scale 1 and the colour at fade_level.
void draw_text(int font, std::u32string_view text, float x, float y, int align, float scale,
               float r, float g, float b);
// The lines a text takes in a box of box_width (at most 10).
int text_box_lines(int font, std::u32string_view text, int box_width, float scale);
// Word-wrapped into at most 10 lines of box_width, each drawn with draw_text.
void draw_text_box(int font, std::u32string_view text, float x, float y, int box_width,
                   int line_height, int align, float scale, float r, float g, float b);

// The wrap of draw_text_box as plain data: the lines' starts and lengths in text; returns
// the number of lines (at most BOX_LINES; a longer text loses the rest). A line broken at a
// blank keeps the blank; a word wider than the box is broken at the box's edge.
struct TextLine { int start, length; };
int wrap_text(int font, std::u32string_view text, int box_width, float scale,
              TextLine lines[BOX_LINES + 1]);

// ---------------------------------------------------------------- [SECTION] titles.cpp
// Titles whose letters drop in one after another, floating score numbers, slanted digits
// for the side panels, and the time and thousands formats.

enum { SCORE_POPUPS = 20, SCORE_POPUP_LIFE = 100, TITLE_SHAKE = 10 };

extern int score_value[SCORE_POPUPS + 1];   // 0 a free slot
extern int score_x[SCORE_POPUPS + 1], score_colour[SCORE_POPUPS + 1];
extern int score_age[SCORE_POPUPS + 1];
extern float score_y[SCORE_POPUPS + 1], score_target_y[SCORE_POPUPS + 1];
extern int title_shake;     // set when a title letter lands; the screens count it down
// A landing letter shakes the title, sounds and raises dust. A caller whose timeline stands
// still in this frame (held by a popup or the pause) clears this for its drawing and sets
// it again after, so that a held title does not land its letter over and over.
extern bool title_events;

// Frame t of a title's own timeline: from t_start each letter arrives at twice its size and
// settles over 10 frames; the whole title fades out over its last 20 frames before t_end.
void draw_text_animated(int font, std::u32string_view text, float x, float y, int align,
                        float scale, int t, int t_start, int t_end, float r, float g, float b);
void add_score_popup(int value, int x, float y, int colour);  // colour codes 1..9
void draw_score_popups();   // once per frame, by the screens that score
// A label stepping down to the right, centred on x, at most max_width wide (a longer one is
// drawn smaller).
void draw_tilted_label(float x, float y, std::u32string_view text, float max_width);
void draw_tilted_number(float x, float y, int n);
void draw_tilted_time(float x, float y, int seconds);
std::u32string format_time(int seconds);     // 75 -> 1:15; hours are dropped
std::u32string format_thousands(int n);      // 1234567 -> 1.234.567; nine digits at most
