// levels.cpp -- the 84 board level files, compiled from the readable designs in
// content/levels (see content/levels/README.md for the design format).
//
// [SECTION] Legend  [SECTION] Reading  [SECTION] Checks  [SECTION] Writing
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "assetgen.h"
#include "board/board.h"

constexpr int DESIGN_ROWS = 19;  // rows 1..19 above the floor; row 0 is the floor's height
constexpr int EMPTY = -1;
// The field scrolls down until the highest stone is six rows above the floor; a stone
// dropped into a column more than DEEPEST rows lower then falls out of the field.
constexpr int DEEPEST = 13;

// ---------------------------------------------------------------- [SECTION] Legend

// File stone codes.
constexpr int CODE_WALL = 9;
constexpr int CODE_SUPERGEM = 20;
constexpr int CODE_COLORER_RED = 60;
constexpr int CODE_COLORER_RANDOM = 61;
constexpr int CODE_GRANITE = 70;
constexpr int CODE_GRANITE_CRACKED = 72;

static const char COLOUR_LETTERS[] = "rbgypockw";  // colours 1..9

static bool is_colour_letter(char ch) { return ch >= 'a' && ch <= 'z' && strchr(COLOUR_LETTERS, ch); }

// The file code of a design character, or -2 for a character the legend does not know.
static int code_of(char ch, std::string* why) {
  if (ch == '.') return EMPTY;
  if (ch == '=') return CODE_WALL;
  if (ch == '*') return CODE_SUPERGEM;
  if (ch == '@') return CODE_GRANITE;
  if (ch == '%') return CODE_GRANITE_CRACKED;
  if (ch == '?') return CODE_COLORER_RANDOM;
  if (is_colour_letter(ch)) return (int)(strchr(COLOUR_LETTERS, ch) - COLOUR_LETTERS);
  char lower = (char)(ch - 'A' + 'a');
  if (ch >= 'A' && ch <= 'Z' && is_colour_letter(lower)) {
    int colour = (int)(strchr(COLOUR_LETTERS, lower) - COLOUR_LETTERS) + 1;
    // Colour 2's code stands for a colorer of a random colour, so blue has none of its own.
    if (colour == 2) {
      *why = "there is no blue colorer ('?' gives a colorer of a random colour)";
      return -2;
    }
    return colour == 1 ? CODE_COLORER_RED : CODE_COLORER_RED + colour - 1;
  }
  *why = std::string("unknown cell '") + ch + "'";
  return -2;
}

static bool takes_chains(int code) {
  return code >= 0 && code <= CODE_WALL ? true : code >= CODE_COLORER_RED && code < CODE_GRANITE;
}

// ---------------------------------------------------------------- [SECTION] Reading

struct Design {
  std::string where;  // file:line of its header, for messages
  int map_level = 0;
  std::vector<std::string> rows, chains;  // top first, ten cells each
};

[[noreturn]] static void fail(const std::string& where, const std::string& why) {
  fail("levels: " + where + ": " + why);
}

static std::string without_spaces(const std::string& line) {
  std::string out;
  for (char ch : line)
    if (ch != ' ' && ch != '\t' && ch != '\r') out += ch;
  return out;
}

// One design file: "level <map level> <name>" headers, each followed by its rows and an
// optional "chains" grid. '#' starts a comment line.
static void read_designs(const std::string& path, const std::string& shown, std::vector<Design>* out) {
  std::ifstream in(path);
  if (!in) fail(shown, "cannot read");
  std::vector<std::string>* grid = nullptr;
  int line_no = 0;
  for (std::string line; std::getline(in, line);) {
    line_no++;
    std::string where = shown + ":" + std::to_string(line_no);
    std::string cells = without_spaces(line);
    if (cells.empty()) {
      grid = nullptr;
      continue;
    }
    if (cells[0] == '#') continue;
    if (line.rfind("level ", 0) == 0) {
      Design d;
      d.where = where;
      d.map_level = atoi(line.c_str() + 6);
      out->push_back(d);
      grid = &out->back().rows;
      continue;
    }
    if (cells == "chains" && !out->empty()) {
      grid = &out->back().chains;
      continue;
    }
    if (!grid) fail(where, "a row outside a level (a blank line ends a grid)");
    if ((int)cells.size() != FIELD_COLUMNS) fail(where, "a row has ten cells");
    grid->push_back(cells);
  }
}

// ---------------------------------------------------------------- [SECTION] Checks

// The records of a design, checked: the stones stand on something, supergems can still
// reach the floor, and chains hang on stones that can break.
static void compile(const Design& d, int code[LEVEL_RECORDS], int chains[LEVEL_RECORDS]) {
  std::fill(code, code + LEVEL_RECORDS, EMPTY);
  std::fill(chains, chains + LEVEL_RECORDS, EMPTY);
  int rows = (int)d.rows.size();
  if (rows < 1 || rows > DESIGN_ROWS) fail(d.where, "a level has 1 to 19 rows");
  if (!d.chains.empty() && (int)d.chains.size() != rows)
    fail(d.where, "the chains grid has as many rows as the stones");
  for (int i = 0; i < rows; i++) {
    int row = rows - i;  // the last design row stands on the floor
    for (int c = 0; c < FIELD_COLUMNS; c++) {
      std::string why;
      int k = code_of(d.rows[i][c], &why);
      if (k == -2) fail(d.where, "row " + std::to_string(row) + ": " + why);
      code[FIELD_COLUMNS * row + c] = k;
      char ch = d.chains.empty() ? '.' : d.chains[i][c];
      if (ch == '.') continue;
      if (ch != '1' && ch != '2') fail(d.where, "chains are '.', '1' or '2'");
      if (!takes_chains(k)) fail(d.where, "a chain on a cell that cannot break");
      chains[FIELD_COLUMNS * row + c] = ch - '1';  // code 0: one chain, 1: two
    }
  }
  int height[FIELD_COLUMNS] = {};
  for (int c = 0; c < FIELD_COLUMNS; c++) {
    bool granite_below = false, gap = false;
    for (int row = 1; row <= rows; row++) {
      int k = code[FIELD_COLUMNS * row + c];
      std::string at = " in column " + std::to_string(c + 1) + ", row " + std::to_string(row);
      if (k == EMPTY) {
        gap = true;
        continue;
      }
      if (gap) fail(d.where, "a stone stands on nothing" + at);
      if (k == CODE_SUPERGEM && row == 1) fail(d.where, "a supergem on the floor never flashes" + at);
      if (k == CODE_SUPERGEM && granite_below)
        fail(d.where, "a supergem above granite can never reach the floor" + at);
      granite_below |= k == CODE_GRANITE || k == CODE_GRANITE_CRACKED;
      height[c] = row;
    }
  }
  int highest = *std::max_element(height, height + FIELD_COLUMNS);
  for (int c = 0; c < FIELD_COLUMNS; c++)
    if (highest - height[c] > DEEPEST)
      fail(d.where, "column " + std::to_string(c + 1) + " lies so deep below the highest that "
                    "stones dropped into it fall out of the field");
}

// ---------------------------------------------------------------- [SECTION] Writing

static std::vector<uint8_t> file_bytes(const int code[LEVEL_RECORDS],
                                       const int chains[LEVEL_RECORDS]) {
  std::vector<uint8_t> out;
  auto put = [&out](int v) {
    for (int b = 0; b < 4; b++) out.push_back((uint8_t)((uint32_t)v >> (8 * b)));
  };
  for (int r = 0; r < LEVEL_RECORDS; r++) {
    put(code[r]);
    put(chains[r]);
  }
  return out;
}

// Every fifth map level is a minigame; the others are the board files in order.
static int board_file_of(int map_level) { return map_level - map_level / 5; }

ASSET_GROUP(levels) {
  std::vector<Design> designs;
  for (const auto& f : source_files("content/levels", ".txt"))
    read_designs(source_path("content/levels/" + f), "content/levels/" + f, &designs);
  std::map<int, const Design*> by_file;
  for (const auto& d : designs) {
    if (d.map_level < 1 || d.map_level >= MAP_LEVELS || d.map_level % 5 == 0)
      fail(d.where, "not a board level of the map: " + std::to_string(d.map_level));
    if (!by_file.emplace(board_file_of(d.map_level), &d).second)
      fail(d.where, "level " + std::to_string(d.map_level) + " is designed twice");
  }
  for (int n = 1; n <= BOARD_FILES; n++) {
    auto it = by_file.find(n);
    if (it == by_file.end()) fail("content/levels", "board file " + std::to_string(n) + " has no design");
    int code[LEVEL_RECORDS], chains[LEVEL_RECORDS];
    compile(*it->second, code, chains);
    write_file("data/levelz/lvla" + std::to_string(n) + ".lvl", file_bytes(code, chains));
  }
}
