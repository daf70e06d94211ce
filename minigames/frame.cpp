// frame.cpp -- the frame every minigame level shares: the table of minigames, the set-up
// and the per-frame dispatch with the input gate.
//
// [SECTION] Minigame table  [SECTION] Level
#include "minigames.h"

#include "board/board.h"
#include "play/play.h"
#include "shell/shell.h"

int mg_variant = 0, mg_end_counter = 0, mg_input_ok = 0, mg_play_frames = 0, mg_fx_yrange = 0;
float mg_alpha = 1;

constexpr int MG_INPUT_FROM = 180;  // level frames before a minigame takes input

// ---------------------------------------------------------------- [SECTION] Minigame table

const MinigameRow minigame_table[] = {
    {LEVEL_PUZZLE, loadpuzzlestuff, instpuzzle, playpuzzle, drawpreviewpuzzle},
    {LEVEL_BALL, loadballstuff, instball, playball, drawpreviewball},
    {LEVEL_MATCH3, loadmatch3stuff, instmatch3, playmatch3, drawpreviewmatch3},
};
const int minigame_rows = sizeof minigame_table / sizeof minigame_table[0];

const MinigameRow* minigame_of_kind(int kind) {
  for (const MinigameRow& row : minigame_table)
    if (row.kind == kind) return &row;
  return nullptr;
}

void loadminigames() {
  for (const MinigameRow& row : minigame_table) row.load();
}

void drawpreviewminigame(int x, int y, int level) {
  if (level < 1 || level > LEVEL_SLOTS) return;
  if (const MinigameRow* row = minigame_of_kind(level_kind[level]))
    row->preview(x, y, level_kind_number[level]);
}

// ---------------------------------------------------------------- [SECTION] Level

void instminigame() {
  mg_variant = level_kind_number[cur_level];
  mg_play_frames = 0;
  mg_alpha = 1;
  if (const MinigameRow* row = minigame_of_kind(running_level_kind())) row->inst();
  mg_end_counter = 0;
}

void playminigame() {
  bool held = level_input_held() || level_frames < MG_INPUT_FROM || mg_end_counter > 0;
  mg_input_ok = held ? 0 : 1;
  if (mg_input_ok) mg_play_frames++;
  if (const MinigameRow* row = minigame_of_kind(running_level_kind())) row->play();
}

void deleteminigamestuff_dynamic() {}
