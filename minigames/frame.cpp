// frame.cpp -- the frame every minigame level shares: the table of minigames, the set-up
// and the per-frame dispatch with the input gate, the temple with its door, the HUD (front
// frame, side plates, bottom bar) and the win sequence that opens the door and reveals the
// level's artifact.
//
// [SECTION] Minigame table  [SECTION] Level  [SECTION] Temple  [SECTION] Win sequence
// [SECTION] HUD
#include "minigames.h"

#include <algorithm>

#include "audio/audio.h"
#include "board/board.h"
#include "effects/effects.h"
#include "play/play.h"
#include "players/players.h"
#include "shell/shell.h"
#include "story/story.h"
#include "text/text.h"

int mg_variant = 0, mg_end_counter = 0, mg_input_ok = 0, mg_play_frames = 0, mg_fx_yrange = 0;
float mg_alpha = 1;
int ball_caught = 0, ball_required = 0, puzzle_unturned = 0, m3_tiles_left = 0;
Image *templebg_img = nullptr, *templedoor_img = nullptr, *templefront_img = nullptr;
Image* downpuzzle_img = nullptr;

enum {
  FIREWORKS_UNTIL = 180,  // win-sequence frames with fireworks beside the door
  FADE_FRAMES = 10,       // win-sequence frames in which the board fades out
  DOOR_DROP = 46,         // the closed door's centre lies this far below the screen's centre
  DOOR_RISE = 3,          // pixels the door rises per win-sequence frame
  FIREWORK_TOP = 50,      // fireworks burst from this height down ...
  FIREWORK_DEPTH = 320,   // ... over this depth plus mg_fx_yrange
  BAR_RISE = 91,          // the bottom bar's centre above the screen's bottom edge
  PLATE_X = 438,          // the side plates' centres left and right of the screen's centre
  PLATE_FACE_DX = 10,     // a plate's face lies this far left of its picture's centre
  PLATE_ROOM = 112,       // the widest a label may be on its plate
};

// ---------------------------------------------------------------- [SECTION] Minigame table

static std::u32string count_text(int n) { return latin1_text(std::to_string(n)); }

static std::u32string ballgoal() {
  return count_text(ball_caught) + U"/" + count_text(ball_required) + U" " + game_text(6, 1);
}
static std::u32string puzzlegoal() { return count_text(puzzle_unturned) + U" " + game_text(6, 2); }
static std::u32string match3goal() { return count_text(m3_tiles_left) + U" " + game_text(6, 3); }

const MinigameRow minigame_table[] = {
    {LEVEL_PUZZLE, loadpuzzlestuff, instpuzzle, playpuzzle, drawpreviewpuzzle, puzzlegoal},
    {LEVEL_BALL, loadballstuff, instball, playball, drawpreviewball, ballgoal},
    {LEVEL_MATCH3, loadmatch3stuff, instmatch3, playmatch3, drawpreviewmatch3, match3goal},
};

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
  ball_caught = ball_required = puzzle_unturned = m3_tiles_left = 0;
  loadtempledoorstuff();
  if (const MinigameRow* row = minigame_of_kind(running_level_kind())) row->inst();
  mg_end_counter = 0;
}

// Developer key: F3 wins the minigame at once, through its own win sequence.
static void dev_win() {
  if (dev_mode == 1 && key_f3 && mg_end_counter == 0 && level_end_go == 0 && lose_counter == 0)
    mg_end_counter = 1;
}

void playminigame() {
  bool held = level_input_held() || level_frames < MG_INPUT_FROM || mg_end_counter > 0;
  mg_input_ok = held ? 0 : 1;
  if (mg_input_ok) mg_play_frames++;
  dev_win();
  if (const MinigameRow* row = minigame_of_kind(running_level_kind())) row->play();
}

// ---------------------------------------------------------------- [SECTION] Temple

static const ImageFile temple_images[] = {
    {&templebg_img, "data\\minigames\\templedoorbg.jpg"},
    {&templefront_img, "data\\minigames\\templedoorfront.png"},
    {&downpuzzle_img, "data\\minigames\\downpuzzle.png"},
};
// The picture puzzle lies where the door would stand.
static const ImageFile door_images[] = {{&templedoor_img, "data\\minigames\\templedoor.png"}};

void loadtempledoorstuff() {
  load_images(temple_images);
  if (running_level_kind() != LEVEL_PUZZLE) load_images(door_images);
}

void deleteminigamestuff_dynamic() {
  deletepuzzlestuff();
  drop_images(temple_images);
  drop_images(door_images);
}

void drawtemplebg() {
  set_blend(BLEND_SOLID);
  draw_img(templebg_img, center_x, center_y);
  set_blend(BLEND_ALPHA);
}

// ---------------------------------------------------------------- [SECTION] Win sequence
// Match-three and ball, frame by frame (the counter as it stands after the frame's step):
//   counter:  2          11            101               180        ...
//             door sound board gone    artifact reveal   last fireworks
// The door rises 3 px a frame throughout; the artifact popup ends the sequence.

void templefirework(float x) {
  if (rand_int(1, 3) == 1)
    spawnparticle(x, FIREWORK_TOP + rand_int(1, FIREWORK_DEPTH + mg_fx_yrange), FX_SMOKE, 0, 0);
}

void revealartifactfrom(int first) {
  int n = cur_level / LEVELS_PER_ARTIFACT;
  if (mg_end_counter == first) artifact_state_of(n) = 0;
  if (mg_end_counter >= first) drawartifactreveal(n);
}

static void steptemplewin() {
  if (mg_end_counter == 1) play_sfx(SFX_TEMPLEDOOR, center_x);
  mg_end_counter++;
  revealartifactfrom(MG_REVEAL_FROM);
  mg_alpha = std::max(0.0f, (FADE_FRAMES - mg_end_counter) * 0.1f);
  if (mg_end_counter < FIREWORKS_UNTIL) {
    templefirework(center_x - FIREWORK_SIDE);
    templefirework(center_x + FIREWORK_SIDE);
  }
}

void drawtemple() {
  drawtemplebg();
  if (mg_end_counter > 0) steptemplewin();
  draw_img(templedoor_img, center_x, center_y + DOOR_DROP - DOOR_RISE * mg_end_counter);
}

// ---------------------------------------------------------------- [SECTION] HUD

void drawminigamehud() {
  int b = screen_h - BAR_RISE;
  draw_img(templefront_img, center_x, center_y);
  draw_img(img_pointssign, center_x + PLATE_X, b - 95);
  draw_img(img_timesign, center_x - PLATE_X, b - 105);
  const MinigameRow* row = minigame_of_kind(running_level_kind());
  if (row) draw_tilted_label(center_x + PLATE_X - PLATE_FACE_DX, b - 87, row->goal(), PLATE_ROOM);
  draw_tilted_time(center_x - PLATE_X, b - 91, level_seconds[level_player()]);
  draw_img(downpuzzle_img, center_x, b);
}
