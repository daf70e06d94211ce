// board_fixture.h -- small stone boards for the board tests, written and read as rows of text.
//
// A row is a list of cells separated by spaces, column 0 first: "." for an empty cell, a
// stone kind as a number, and one "c" per chain ("3cc" is a stone of colour 3 with two
// chains). The last row of a board stands on the floor; the floor itself is added.
#pragma once

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "board/board.h"
#include "effects/effects.h"
#include "frontend/frontend.h"
#include "harness.h"
#include "play/play.h"
#include "players/players.h"
#include "shell/shell.h"

using Rows = std::vector<std::string>;

inline int col_x(int col) { return PITCH * col + PITCH / 2; }     // column 0..9
inline int row_y(int row) { return floor_height + PITCH * row; }  // row 1 stands on the floor

inline void add_cell(const std::string& cell, int col, int row) {
  if (cell == ".") return;
  int kind = std::stoi(cell);
  int chains = (int)std::count(cell.begin(), cell.end(), 'c');
  addstone(col_x(col), row_y(row), kind, chains);
}

// A fresh board of level 1: floor, the rows, an empty cannon, the player in slot 1 with no
// score.
inline void make_board(const Rows& rows) {
  initlevels();
  selected_level = cur_level = 1;
  reset_level_state();
  clearboard();
  resetcannon();
  floor_height = FIELD_BASE;
  scroll_left = 0;
  field_dx = field_dx_for(screen_w);
  current_player = 1;
  score[1] = 0;
  difficulty[1] = 3;
  timebar = 100;
  for (int c = 0; c < FIELD_COLUMNS; c++) addstone(col_x(c), FIELD_BASE, KIND_WALL, 0);
  for (size_t i = 0; i < rows.size(); i++) {
    std::istringstream in(rows[i]);
    int col = 0;
    for (std::string cell; in >> cell; col++) add_cell(cell, col, (int)(rows.size() - i));
  }
}

// The stone (not a wall) whose centre is at that cell, or 0.
inline int slot_at(int col, int row) {
  for (int s = 1; s <= STONE_SLOTS; s++)
    if (stone_kind[s] != 0 && stone_kind[s] != KIND_WALL && s != cannon_slot &&
        stone_x[s] == col_x(col) && stone_y[s] == row_y(row))
      return s;
  return 0;
}

inline std::string cell_text(int s) {
  if (s == 0) return ".";
  std::string t = std::to_string(stone_kind[s]);
  for (int c = 1; c <= CHAINS; c++) t += stone_chain[s][c] ? "c" : "";
  return t;
}

// Rows 1..n of the board as text, top first, trailing empty cells left out.
inline Rows board_text(int rows) {
  Rows out;
  for (int r = rows; r >= 1; r--) {
    std::string line;
    int last = -1;
    std::vector<std::string> cells;
    for (int c = 0; c < FIELD_COLUMNS; c++) {
      cells.push_back(cell_text(slot_at(c, r)));
      if (cells.back() != ".") last = c;
    }
    for (int c = 0; c <= last; c++) line += (c ? " " : "") + cells[c];
    out.push_back(line);
  }
  return out;
}

// One resolution frame, with the per-frame sound flags cleared as the frame loop does.
inline void board_frame() {
  std::memset(sfx_played, 0, sizeof sfx_played);
  resolveboard();
}

// Resolution frames until nothing falls (at most max); the frames it took.
inline int settle(int max = 200) {
  for (int f = 1; f <= max; f++) {
    board_frame();
    if (board_settled == 1 && scroll_left == 0) return f;
  }
  return -1;
}

// A stone of that kind fired into column col, as the cannon drops it.
inline int fire_into(int col, int kind) {
  int s = addstone(col_x(col), CANNON_HOLD, kind, 0);
  stone_falling[s] = 1;
  last_shot_slot = s;
  shot_x = col_x(col);
  return s;
}

inline int count_particles(int kind) {
  int n = 0;
  for (int s = 1; s <= FX_SLOTS; s++) n += fx_kind[s] == kind;
  return n;
}
