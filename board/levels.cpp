// levels.cpp -- the level tables (kind, running number, star times) and the level files:
// reading them into a board at level start and into the map's previews.
#include <algorithm>
#include <cstdint>

#include "board.h"
#include "play/play.h"
#include "players/players.h"
#include "shell/shell.h"

int level_kind[LEVEL_SLOTS + 1], level_kind_number[LEVEL_SLOTS + 1];
int star_time[LEVEL_SLOTS + 1][3];
int level_colour_stones_in_file[BOARD_FILES + 1];
int preview_kind[BOARD_FILES + 1][PREVIEW_SLOTS + 1];
int preview_x[BOARD_FILES + 1][PREVIEW_SLOTS + 1];
int preview_y[BOARD_FILES + 1][PREVIEW_SLOTS + 1];
int preview_chain[BOARD_FILES + 1][PREVIEW_SLOTS + 1][4];

// ---------------------------------------------------------------- [SECTION] Tables

constexpr int STAR_DEFAULT_THREE = 90;
constexpr int STAR_DEFAULT_TWO = 120;

// Three-star and two-star seconds of levels 1..105.
static const int level_star_times[MAP_LEVELS][2] = {
    {25, 35},   {30, 50},   {30, 45},   {40, 60},   {30, 45},    // 1-5
    {55, 70},   {20, 40},   {45, 60},   {45, 60},   {60, 80},    // 6-10
    {70, 90},   {30, 40},   {50, 70},   {90, 120},  {70, 100},   // 11-15
    {70, 90},   {80, 110},  {110, 140}, {60, 90},   {60, 90},    // 16-20
    {70, 100},  {50, 70},   {80, 110},  {130, 160}, {60, 90},    // 21-25
    {140, 170}, {150, 180}, {270, 300}, {110, 140}, {90, 120},   // 26-30
    {60, 90},   {50, 70},   {90, 120},  {60, 90},   {60, 90},    // 31-35
    {140, 170}, {35, 50},   {35, 50},   {70, 90},   {70, 100},   // 36-40
    {110, 140}, {85, 120},  {90, 120},  {80, 120},  {100, 130},  // 41-45
    {70, 90},   {110, 140}, {100, 130}, {290, 320}, {120, 150},  // 46-50
    {40, 60},   {80, 110},  {45, 60},   {140, 170}, {100, 130},  // 51-55
    {140, 170}, {90, 120},  {100, 130}, {70, 100},  {110, 140},  // 56-60
    {140, 170}, {150, 180}, {180, 210}, {55, 70},   {120, 150},  // 61-65
    {50, 70},   {220, 250}, {110, 140}, {200, 230}, {110, 140},  // 66-70
    {220, 250}, {55, 70},   {100, 130}, {60, 90},   {120, 150},  // 71-75
    {70, 100},  {60, 90},   {80, 110},  {120, 150}, {120, 150},  // 76-80
    {65, 90},   {130, 160}, {65, 90},   {30, 45},   {120, 150},  // 81-85
    {160, 190}, {90, 120},  {180, 210}, {95, 120},  {130, 160},  // 86-90
    {60, 90},   {45, 60},   {90, 120},  {70, 100},  {130, 160},  // 91-95
    {40, 70},   {200, 230}, {55, 70},   {60, 90},   {130, 160},  // 96-100
    {110, 140}, {240, 270}, {90, 120},  {75, 100},  {140, 170},  // 101-105
};

int kind_of_level(int n) {
  switch (n % 15) {
    case 5: return LEVEL_PUZZLE;
    case 10: return LEVEL_MATCH3;
    case 0: return LEVEL_BALL;
    default: return LEVEL_BOARD;
  }
}

void initlevels() {
  for (int n = 1; n <= LEVEL_SLOTS; n++) {
    level_kind[n] = kind_of_level(n);
    bool own = n <= MAP_LEVELS;
    star_time[n][STAR_TIME_THREE] = own ? level_star_times[n - 1][0] : STAR_DEFAULT_THREE;
    star_time[n][STAR_TIME_TWO] = own ? level_star_times[n - 1][1] : STAR_DEFAULT_TWO;
  }
  numberlevels();
}

// One counter per kind, each counting its own levels from 1 in level order.
void numberlevels() {
  int counter[LEVEL_PUZZLE + 1];
  for (int& c : counter) c = 1;
  for (int n = 1; n <= LEVEL_SLOTS; n++) level_kind_number[n] = counter[level_kind[n]]++;
}

// ---------------------------------------------------------------- [SECTION] Level files

std::string level_file_path(int number) {
  return "data\\/levelz/lvla" + std::to_string(number) + ".lvl";
}

static int32_t le_int(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int b = 3; b >= 0; b--) v = (v << 8) | (uint8_t)bytes[at + b];
  return (int32_t)v;
}

// No stone has a code above 72. A value far beyond that is damage rather than a stone the
// game does not know, and the board adds 1 to every code it takes.
constexpr int LEVEL_CODE_MAX = 9999;

// A code or chain code beyond LEVEL_CODE_MAX reads as an empty cell or no chain.
static int checked_code(int32_t v, int* damaged) {
  if (v <= LEVEL_CODE_MAX) return v;
  (*damaged)++;
  return -1;
}

bool read_level_file(const std::string& path, int code[LEVEL_RECORDS], int chains[LEVEL_RECORDS]) {
  Stream* s = open_read(path);
  if (!s) return false;
  std::string bytes = read_string(s, LEVEL_FILE_BYTES);
  close_stream(s);
  if ((int)bytes.size() < LEVEL_FILE_BYTES) return false;
  int damaged = 0;
  for (int r = 0; r < LEVEL_RECORDS; r++) {
    code[r] = checked_code(le_int(bytes, 8 * r), &damaged);
    chains[r] = checked_code(le_int(bytes, 8 * r + 4), &damaged);
  }
  if (damaged > 0)
    print_line("error level file " + path + ": " + std::to_string(damaged) +
               " values beyond any stone read as empty");
  return true;
}

// The colorer codes that a file's code 61 stands for, one picked at each load.
static const int random_colorer_codes[6] = {60, 61, 64, 66, 67, 68};

static int merged_code(int code) { return code >= 10 && code <= 19 ? 20 : code; }

int kind_from_code(int code) {
  code = merged_code(code);
  if (code == 61) code = random_colorer_codes[rand_int(1, 6) - 1];
  if (code == 71) code = 70;
  return code + 1;
}

int preview_kind_from_code(int code) { return merged_code(code) + 1; }

int chains_from_code(int chain_code) { return chain_code + 1; }

static int record_x(int r) { return PITCH * (r % FIELD_COLUMNS) + PITCH / 2; }
static int record_y(int r) { return FIELD_BASE + PITCH * (r / FIELD_COLUMNS); }

// ---------------------------------------------------------------- [SECTION] Level start

static void add_floor() {
  for (int k = 1; k <= FIELD_COLUMNS; k++)
    addstone(PITCH * k - PITCH / 2, FIELD_BASE, KIND_WALL, 0);
}

static void build_board(const int code[LEVEL_RECORDS], const int chains[LEVEL_RECORDS]) {
  clearboard();
  add_floor();
  for (int r = 0; r < LEVEL_RECORDS; r++) {
    if (code[r] < 0) continue;
    addstone(record_x(r), record_y(r), kind_from_code(code[r]), chains_from_code(chains[r]));
  }
  floor_height = FIELD_BASE;
  scroll_left = 0;
}

// A player with an unfinished level gets the board saved with the profile back.
void loadlevelfile() {
  if (valid_slot(current_player) && level_in_progress[current_player] != 0) {
    board_from_profile(current_player);
  } else {
    bool known = selected_level >= 1 && selected_level <= LEVEL_SLOTS;
    std::string path = level_file_path(known ? level_kind_number[selected_level] : 0);
    int code[LEVEL_RECORDS], chains[LEVEL_RECORDS];
    if (!read_level_file(path, code, chains)) {
      // The level is then an empty field above the floor.
      print_line("error level file " + path);
      std::fill(code, code + LEVEL_RECORDS, -1);
    }
    build_board(code, chains);
  }
  resetcannon();
}

// ---------------------------------------------------------------- [SECTION] Previews

void load_preview(int i) {
  int code[LEVEL_RECORDS], chains[LEVEL_RECORDS];
  for (int s = 1; s <= PREVIEW_SLOTS; s++) preview_kind[i][s] = 0;
  level_colour_stones_in_file[i] = 0;
  if (!read_level_file(level_file_path(i), code, chains)) return;
  int slot = 0;
  for (int r = 0; r < LEVEL_RECORDS; r++) {
    if (code[r] >= 0 && code[r] <= 8) level_colour_stones_in_file[i]++;
    if (code[r] < 0 || slot == PREVIEW_SLOTS) continue;
    slot++;
    preview_kind[i][slot] = preview_kind_from_code(code[r]);
    preview_x[i][slot] = record_x(r);
    preview_y[i][slot] = record_y(r);
    set_chains(preview_chain[i][slot], chains_from_code(chains[r]));
  }
}

void load_for_preview_tarnic() {
  for (int i = 1; i <= BOARD_FILES; i++) load_preview(i);
}
