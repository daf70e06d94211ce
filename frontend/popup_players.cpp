// popup_players.cpp -- the popups about players: the player list, the name entry, deleting
// a player, the ranking and the difficulty choice. Every change to a player is saved at once.
//
// [SECTION] Player list  [SECTION] Name entry  [SECTION] Delete player  [SECTION] Ranking
// [SECTION] Difficulty
#include <algorithm>

#include "audio/audio.h"
#include "frontend.h"
#include "play/play.h"
#include "players/players.h"
#include "shell/shell.h"
#include "text/text.h"

// ---------------------------------------------------------------- [SECTION] Player list

constexpr float LIST_TOP = -150;    // row r's line lies 40 px per row below this
constexpr float LIST_PITCH = 40;
constexpr float ROW_HALF_W = 250;   // a row reacts this far either side of the centre
constexpr float ROW_ABOVE = 35, ROW_BELOW = 5;  // ... and this far above and below its line
constexpr float MARKER_RISE = 15;   // the current row's marker above its line

static int name_prev_player = -1;   // the player current before the name entry, -1 none

static void new_player() {
  int s = first_free_slot();
  if (s == 0) return;
  prepare_name_entry(s);
  player_id[s] = rand_int(0, 100000);
  popup_id = POPUP_NAME;
}

// One named player's row: name, level reached and score; clicking it makes him current.
static void draw_list_row(int s, float line) {
  float mid = line - MARKER_RISE;
  int r = popup_area(center_x - ROW_HALF_W, line - ROW_ABOVE, center_x + ROW_HALF_W,
                     line + ROW_BELOW);
  if (r == BUTTON_CLICKED && current_player != s) {
    current_player = s;
    savesettings(0);
  }
  if (s == current_player) draw_img(listmarker_img, center_x, mid);
  Tone tone = r != BUTTON_IDLE ? TONE_HOVER : s == current_player ? TONE_CURRENT : TONE_INK;
  float y = mid + TEXT_MIDDLE_DY;
  popup_text(2, player_name[s], center_x - 215, y, 1, 1, tone);
  popup_text(2, format_thousands(max_level[s]), center_x + 75, y, 3, 1, tone);
  popup_text(2, format_thousands(score[s]), center_x + 225, y, 2, 1, tone);
}

void showplayerlist() {
  drawpopupframe(center_x, center_y, 1, menu_text(4, 1));
  float heads = center_y + LIST_TOP - MARKER_RISE + TEXT_MIDDLE_DY;
  popup_text(2, menu_text(4, 2), center_x + 75, heads, 3, 1, TONE_HEADING);
  popup_text(2, menu_text(4, 7), center_x + 225, heads, 2, 1, TONE_HEADING);
  draw_img(line_img, center_x, center_y + LIST_TOP + 2);
  int row = 0;
  for (int k = 1; k <= LIST_SLOTS; k++) {
    int s = player_order[k];
    if (valid_slot(s) && !player_name[s].empty())
      draw_list_row(s, center_y + LIST_TOP + LIST_PITCH * ++row);
  }
  if (popup_button(12, -180, 210, menu_text(4, 4))) new_player();
  if (popup_button(13, 0, 210, menu_text(4, 5)) && valid_slot(current_player))
    popup_id = POPUP_DELETE;
  if (popup_button(11, 180, 210, menu_text(4, 6)) || fresh_esc()) {
    savesettings(0);
    closepopup();
  }
}

// ---------------------------------------------------------------- [SECTION] Name entry

enum { CHAR_BACKSPACE = 8, CHAR_ENTER = 13, CHAR_FIRST_PRINTABLE = 32 };
constexpr float NAME_MEASURE_SCALE = 0.6f;
constexpr int CURSOR_BLINK = 12;     // the "_" shows for half of every 12 frames

void prepare_name_entry(int s) {
  name_prev_player = current_player;
  current_player = s;
  player_name[s].clear();
  flush_keys();  // keys typed before the entry opened do not end up in the name
}

// A character every font can draw: the list and the popups write names in font 2, the
// welcome sign in font 1 (capitals).
static bool drawable(char32_t c) {
  return c >= CHAR_FIRST_PRINTABLE && glyph_advance(c, 1) > 0 && glyph_advance(c, 2) > 0;
}

void type_name_char(std::u32string& name, int code) {
  if (code <= 0) return;
  if (code == CHAR_BACKSPACE) {
    if (!name.empty()) name.pop_back();
    return;
  }
  if (name.size() > PLAYER_NAME_MAX) name.resize(PLAYER_NAME_MAX);
  char32_t c = upper_char((char32_t)code);
  if (!drawable(c) || name.size() >= PLAYER_NAME_MAX) return;
  if (text_width(1, name + c, NAME_MEASURE_SCALE) < NAME_WIDTH_MAX) name += c;
}

static void confirm_name() {
  defaultplayername();
  savesettings(0);
  saveplayer(current_player);
  closepopup();
  play_sfx(SFX_SELECT, center_x);
}

// The slot stays free; from the player list the previous player comes back, from the
// first start there is no player.
static void cancel_name() {
  if (valid_slot(current_player)) player_name[current_player].clear();
  current_player = name_prev_player;
  savesettings(0);
  if (valid_slot(current_player))
    popup_id = POPUP_PLAYERS;
  else
    closepopup();
}

static void draw_name_field(const std::u32string& name) {
  float y = center_y + 45;
  draw_img(namefield_img, center_x, y);
  popup_text(2, name, center_x, y + TEXT_MIDDLE_DY, 3, 1, TONE_HEADING);
  if (fade_state == 1 && frame_count % CURSOR_BLINK < CURSOR_BLINK / 2)
    popup_text(2, U"_", center_x + text_width(2, name, 1) / 2 - CENTRE_SHIFT,
               y + TEXT_MIDDLE_DY, 1, 1, TONE_HEADING);
}

// With a pad there are no keys to type on: a grid of letters under the field types the one
// pressed, its last cell takes the last letter back.
static const char32_t PAD_LETTERS[] = U"ABCDEFGHIJKLMNOPQRSTUVWXYZ\u00C4\u00D6\u00DC\b";
enum { LETTER_COLUMNS = 10 };
constexpr float LETTER_W = 40, LETTER_H = 33, LETTERS_DY = 92;

static void draw_letter_grid(std::u32string& name) {
  int n = (int)std::size(PAD_LETTERS) - 1;
  for (int i = 0; i < n; i++) {
    float x = center_x + (i % LETTER_COLUMNS - (LETTER_COLUMNS - 1) / 2.0f) * LETTER_W;
    float y = center_y + LETTERS_DY + (float)(i / LETTER_COLUMNS) * LETTER_H;
    int r = popup_area(x - LETTER_W / 2, y - LETTER_H / 2, x + LETTER_W / 2, y + LETTER_H / 2);
    char32_t c = PAD_LETTERS[i];
    std::u32string shown = c == U'\b' ? U"\u00AB" : std::u32string(1, c);
    popup_text(2, shown, x, y + TEXT_MIDDLE_DY, 3, 1, r == BUTTON_IDLE ? TONE_INK : TONE_HOVER);
    if (r == BUTTON_CLICKED) type_name_char(name, c == U'\b' ? CHAR_BACKSPACE : (int)c);
  }
}

void shownameentry() {
  typing_frame = frame_count;
  drawpopupframe(center_x, center_y, 1, menu_text(5, 1));
  popup_text(2, menu_text(5, 2), center_x, center_y - 55, 3, 1, TONE_INK);
  if (!valid_slot(current_player)) {
    closepopup();  // nobody to name
    return;
  }
  std::u32string& name = player_name[current_player];
  int code = get_char();
  if (code == CHAR_ENTER) {
    confirm_name();
    return;
  }
  type_name_char(name, code);
  draw_name_field(name);
  if (pad_used) draw_letter_grid(name);
  if (popup_button(11, -110, 200, menu_text(5, 4)) || fresh_esc())
    cancel_name();
  else if (popup_button(12, 110, 200, menu_text(5, 3)))
    confirm_name();
}

// ---------------------------------------------------------------- [SECTION] Delete player

static void delete_current_player() {
  newplayer(current_player);
  saveplayer(current_player);
  current_player = -1;
  for (int s = 1; s <= PLAYER_SLOTS && current_player == -1; s++)
    if (!player_name[s].empty()) current_player = s;
  if (current_player == -1)
    closepopup();
  else
    popup_id = POPUP_PLAYERS;
  savesettings(0);
}

void showdeleteplayer() {
  drawpopupframe(center_x, center_y, 1, menu_text(6, 1));
  draw_text_box(2, menu_text(6, 2), center_x, center_y - 70, 420, 30, 3, 1, 0.15f, 0.11f, 0.1f);
  if (valid_slot(current_player))
    popup_text(2, player_name[current_player], center_x, center_y + 75, 3, 1.2f, TONE_HEADING);
  if (popup_button(15, -110, 200, menu_text(6, 4)) || fresh_esc()) popup_id = POPUP_PLAYERS;
  if (popup_button(16, 110, 200, menu_text(6, 3)) && valid_slot(current_player))
    delete_current_player();
}

// ---------------------------------------------------------------- [SECTION] Ranking

int ranking_slots(int rows[RANKING_ROWS + 1]) {
  int n = 0;
  for (int level = PLAYER_LEVELS; level >= 1 && n < RANKING_ROWS; level--)
    for (int s = 1; s <= RANKING_SLOTS && n < RANKING_ROWS; s++)
      if (!player_name[s].empty() && max_level[s] == level) rows[++n] = s;
  for (int i = n + 1; i <= RANKING_ROWS; i++) rows[i] = 0;
  return n;
}

static void draw_ranking_row(int i, int s) {
  float y = center_y + 40 * (i - 1) - 85;
  draw_img(line_img, center_x, y + 20);
  float ty = y + TEXT_MIDDLE_DY;
  Tone tone = s == current_player ? TONE_CURRENT : TONE_INK;
  popup_text(2, format_thousands(i), center_x - 190, ty, 3, 0.9f, TONE_HEADING);
  popup_text(2, s ? player_name[s] : U"---", center_x - 140, ty, 1, 1, tone);
  popup_text(2, s ? format_thousands(score[s]) : U"---", center_x + 120, ty, 2, 1, tone);
  popup_text(2, s ? format_thousands(max_level[s] - 1) : U"---", center_x + 200, ty, 2, 1, tone);
}

void showranking() {
  drawpopupframe(center_x, center_y, 1, menu_text(19, 1));
  const float head_x[] = {-190, -58, 100, 190};
  for (int c = 0; c < 4; c++)
    popup_text(2, menu_text(19, 4 + c), center_x + head_x[c], center_y - 145 + TEXT_MIDDLE_DY, 3,
               1, TONE_HEADING);
  draw_img(line_img, center_x, center_y - 105);
  int rows[RANKING_ROWS + 1];
  ranking_slots(rows);
  for (int i = 1; i <= RANKING_ROWS; i++) draw_ranking_row(i, rows[i]);
  if (popup_button(11, 0, 210, menu_text(19, 10)) || fresh_esc()) {
    lose_counter = 0;
    closepopup();
  }
}

// ---------------------------------------------------------------- [SECTION] Difficulty

enum { DIFFICULTY_CHOICES = 4, DIFFICULTY_STARS = 5, TIMEBAR_LEAST = 150 };
constexpr float CHOICE_HALF_W = 220, CHOICE_HALF_H = 20;

// Row k: the box, the name of the pace and k - 1 of five stars; clicking chooses it.
static void draw_difficulty_row(int k) {
  float y = center_y - 63 * k + 195;
  int r = popup_area(center_x - CHOICE_HALF_W, y - CHOICE_HALF_H, center_x + CHOICE_HALF_W,
                     y + CHOICE_HALF_H);
  if (r == BUTTON_CLICKED && valid_slot(current_player)) difficulty[current_player] = k;
  float a0 = get_alpha();
  if (r != BUTTON_IDLE) {
    draw_img(bar_img, center_x, y);
    set_blend(BLEND_LIGHT);
    draw_img(bar_img, center_x, y);
    set_blend(BLEND_ALPHA);
    set_alpha(a0);
  }
  draw_img(cb_img, center_x, y);
  popup_text(2, game_text(4, 7 + k), center_x - 40, y + 1 + TEXT_MIDDLE_DY, 2, 1,
             r != BUTTON_IDLE ? TONE_HOVER : TONE_INK);
  for (int i = 1; i <= DIFFICULTY_STARS; i++)
    draw_img(i < k ? star_img : starslot_img, center_x + 26 + 28 * i, y);
  if (player_difficulty() == k) draw_img(h_img, center_x + 4, y - 4);
}

// A level started with a nearly empty time bar gets some time to breathe.
static void close_difficulty() {
  bool player = valid_slot(current_player);
  if (timebar < TIMEBAR_LEAST || (player && timebar_shown[current_player] < TIMEBAR_LEAST)) {
    timebar = TIMEBAR_LEAST;
    if (player) timebar_shown[current_player] = TIMEBAR_LEAST;
  }
  closepopup();
}

void showdifficulty() {
  drawpopupframe(center_x, center_y, 1, game_text(4, 1));
  popup_text(2, game_text(4, 2), center_x, center_y - 115, 3, 1, TONE_INK);
  for (int k = 1; k <= DIFFICULTY_CHOICES; k++) draw_difficulty_row(k);
  if (popup_button(11, 0, 218, menu_text(4, 13)) || fresh_esc()) close_difficulty();
}
