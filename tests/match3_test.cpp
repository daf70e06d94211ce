// match3_test.cpp -- the match-three game on the real game screen: the tile layouts, falling,
// swaps through the pointer (accepted, turned back, deselected), lines of five, L and T
// shapes, jokers, the hint and the joker's gift, the win, the full item table, the saved
// board's round trip, the help page's demonstration, pictures to look at, and the bot
// clearing every variant of the adventure within the time bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "audio/audio.h"
#include "effects/effects.h"
#include "level_fixture.h"
#include "minigames/minigames.h"
#include "tools/levelbot/levelbot.h"

// ---------------------------------------------------------------- the board

// A board of four kinds on which no line stands and no swap makes one; kind 5 is free for
// the lines a test lays.
static const char* const still_board[M3_SIZE] = {
    "121212121", "343434343", "121212121", "343434343", "121212121",
    "343434343", "121212121", "343434343", "121212121",
};

constexpr int HINT_IDLE_FRAMES = 400;  // a player idle this long is shown a move

static int column_x(int c) { return M3_LEFT + M3_PITCH * c; }
static int row_y(int r) { return M3_TOP + M3_PITCH * r; }

// The colour item or joker at cell (c, r), resting or passing, 0 for none.
static int item_at(int c, int r) {
  for (int s = 1; s <= M3_ITEM_SLOTS; s++)
    if (is_playing_item(m3_item_kind[s]) && m3_item_x[s] == column_x(c) && m3_item_y[s] == row_y(r))
      return s;
  return 0;
}

static int kind_at(int c, int r) { return m3_item_kind[item_at(c, r)]; }
static void put(int c, int r, int kind) { m3_item_kind[item_at(c, r)] = kind; }

static void lay(const char* const rows[M3_SIZE]) {
  for (int r = 1; r <= M3_SIZE; r++)
    for (int c = 1; c <= M3_SIZE; c++) {
      char ch = rows[r - 1][c - 1];
      put(c, r, ch == 'J' ? ITEM_JOKER : ch - '0');
    }
}

static void point_at(float x, float y) {
  int mx, my;
  unmap_pointer((int)x, (int)y, &mx, &my);
  hl_move(mx, my);
}

static void point_at_cell(int c, int r) { point_at(column_x(c) + m3_dx, row_y(r)); }

// The sound files the game started during the last frame a helper below ran.
static std::vector<std::string> heard;

static void frame() {
  int first = alloc_channel();
  run_frame();
  int last = alloc_channel();
  heard.clear();
  for (int ch = first + 1; ch < last; ch++)
    if (const HlChannel* c = hl_channel(ch))
      heard.push_back(c->path.substr(c->path.find_last_of("\\/") + 1));
}

static bool was_heard(const std::string& name) {
  return std::find(heard.begin(), heard.end(), name) != heard.end();
}

// The game started once per process, player 1 at the middle difficulty.
static void ensure_game() {
  static bool started = false;
  if (started) return;
  start_as_player(3);
  started = true;
}

// Match-three variant v entered afresh, the still board laid before anything moves, then
// played past the frame from which the board takes input, its popups closed.
static void enter_variant(int v, const char* const rows[M3_SIZE] = still_board) {
  ensure_game();
  point_at(5, 5);
  level_in_progress[current_player] = 0;
  enter_level(map_level_of_match3(v));
  ASSERT_EQ(running_level_kind(), LEVEL_MATCH3);
  lay(rows);
  // The still board has no move: the player is not idle when the joker is first looked for.
  run_level_to(M3_HINT_EVERY);
  m3_idle = 0;
  run_level_to(M3_PLAY_FROM + 5);
}

static void press_at(int c, int r) {
  point_at_cell(c, r);
  hl_press(1);
  frame();
}

static void drag_to(int c, int r) {
  point_at_cell(c, r);
  frame();
}

static void let_go() {
  hl_release(1);
  frame();
}

// ---------------------------------------------------------------- layouts

TEST(Match3, EachVariantLaysItsTilesAndTheLaterOnesAreWonAtOnce) {
  const int tiles[M3_VARIANTS + 1] = {0, 32, 25, 36, 45, 56, 72, 81, 0, 0, 0, 0, 0, 0};
  for (int v = 1; v <= M3_VARIANTS; v++) {
    SCOPED_TRACE(v);
    ensure_game();
    enter_level(map_level_of_match3(v));
    EXPECT_EQ(m3_tiles_left, tiles[v]);
    int used = 0, floors = 0;
    for (int c = 1; c <= M3_CELL_SLOTS; c++) used += m3_cell_used[c];
    for (int s = 1; s <= M3_ITEM_SLOTS; s++) floors += m3_item_kind[s] == ITEM_FLOOR;
    EXPECT_EQ(used, M3_SIZE * M3_SIZE);
    EXPECT_EQ(floors, M3_SIZE);
    EXPECT_TRUE(match3_layout_tile(1, 3, 1) && match3_layout_tile(1, 1, 7));
    EXPECT_FALSE(match3_layout_tile(1, 1, 1));
    run_frame();
    EXPECT_EQ(mg_end_counter > 0, tiles[v] == 0);
  }
}

TEST(Match3, ReadyMadeLinesAreGoneAfterFrameTwo) {
  ensure_game();
  enter_level(map_level_of_match3(3));
  lay(still_board);
  for (int c = 2; c <= 6; c++) put(c, 4, 5);   // a row of five
  for (int r = 6; r <= 8; r++) put(8, r, 5);   // a column of three
  run_frames(3);
  int lines = 0;
  for (int c = 1; c <= M3_SIZE; c++)
    for (int r = 1; r <= M3_SIZE; r++) {
      int k = kind_at(c, r);
      lines += c > 1 && c < M3_SIZE && kind_at(c - 1, r) == k && kind_at(c + 1, r) == k;
      lines += r > 1 && r < M3_SIZE && kind_at(c, r - 1) == k && kind_at(c, r + 1) == k;
    }
  EXPECT_EQ(lines, 0);
  EXPECT_EQ(kind_at(1, 1), 1);  // items outside the lines keep their kinds
  EXPECT_EQ(kind_at(9, 9), 1);
}

// ---------------------------------------------------------------- falling

// Each item falls as soon as the one below it has moved a pitch away, so a column opens from
// the gap upwards.
TEST(Match3, ItemsFall12PixelsAFrameAndRestOnePitchApart) {
  enter_variant(1);
  int top = item_at(3, 1), next = item_at(3, 8);
  m3_item_kind[item_at(3, 9)] = ITEM_FREE;  // the foot of column 3 goes
  run_frame();
  EXPECT_EQ(m3_item_y[next], row_y(8) + 12);
  EXPECT_EQ(m3_item_falling[next], 1);
  EXPECT_EQ(m3_item_y[top], row_y(1));
  run_frames(5);
  EXPECT_EQ(m3_item_y[next], row_y(9)) << "60 pixels, then the last 10";
  EXPECT_EQ(m3_item_bounce[next], 5) << "landed this frame, and drawn once since";
  run_frames(30);
  std::vector<int> ys;
  for (int s = 1; s <= M3_ITEM_SLOTS; s++)
    if (is_playing_item(m3_item_kind[s]) && m3_item_x[s] == column_x(3)) {
      EXPECT_EQ(m3_item_falling[s], 0);
      ys.push_back(m3_item_y[s]);
    }
  std::sort(ys.begin(), ys.end());
  ASSERT_EQ(ys.size(), 8u);
  for (size_t i = 0; i < ys.size(); i++) EXPECT_EQ(ys[i], row_y(2 + (int)i));
  EXPECT_EQ(m3_item_y[top], row_y(2));
}

TEST(Match3, AFallingItemIsNeverPartOfALine) {
  enter_variant(1);
  for (int r = 1; r <= M3_SIZE; r++) m3_item_kind[item_at(3, r)] = ITEM_FREE;
  put(2, 6, 5);
  put(4, 6, 5);
  int s = newitem(column_x(3), M3_TOP, 5, 1);
  bool passed = false;
  for (int f = 0; f < 60 && m3_item_falling[s] != 0; f++) {
    run_frame();
    ASSERT_EQ(m3_item_kind[s], 5) << "broken while falling, at y " << m3_item_y[s];
    if (m3_item_y[s] == row_y(6)) {
      passed = true;
      EXPECT_EQ(m3_item_falling[s], 1);
    }
  }
  EXPECT_TRUE(passed) << "the item never stood exactly beside the other two";
  EXPECT_EQ(m3_item_y[s], row_y(9));
  EXPECT_EQ(kind_at(2, 6), 5);
}

// ---------------------------------------------------------------- swaps

TEST(Match3, ASwapMakingNoLineSlidesBackOverTenFramesWithItsSound) {
  enter_variant(1);
  int a = item_at(5, 5), b = item_at(6, 5);
  int ka = m3_item_kind[a], kb = m3_item_kind[b];
  press_at(5, 5);
  EXPECT_EQ(m3_selected, a);
  drag_to(6, 5);
  EXPECT_EQ(m3_second, b);
  EXPECT_TRUE(was_heard("turnup.ogg"));
  let_go();
  int f = 0;
  while (m3_swap_phase != 2 && f++ < 20) frame();
  EXPECT_EQ(m3_swap_progress, 70);
  EXPECT_TRUE(was_heard("turndown.ogg"));
  EXPECT_EQ(m3_swap_dx[1], 70);
  EXPECT_EQ(m3_swap_dx[2], -70);
  int back = 0;
  while (m3_swap_progress != 0 && back < 20) {
    run_frame();
    back++;
  }
  EXPECT_EQ(back, 10);
  EXPECT_EQ(m3_item_kind[a], ka);
  EXPECT_EQ(m3_item_kind[b], kb);
  EXPECT_EQ(m3_selected, 0);
  EXPECT_EQ(m3_swap_dx[1], 0);
}

TEST(Match3, ASwapMakingALineIsKeptAndTheLineBreaks) {
  enter_variant(1);
  put(2, 5, 5);
  put(3, 5, 5);
  put(4, 6, 5);  // up into (4, 5) makes 5 5 5
  int moved = item_at(4, 6), kept = item_at(4, 5);
  int was = m3_item_kind[kept];
  press_at(4, 6);   // click ...
  let_go();
  press_at(4, 5);   // ... click
  let_go();
  run_until([] { return m3_swap_progress == 0; }, 20);
  EXPECT_EQ(m3_item_kind[moved], was) << "the kinds were exchanged";
  EXPECT_EQ(m3_item_kind[kept], ITEM_FREE) << "and the line broke";
  EXPECT_EQ(stat_items_broken[1] >= 3, true);
}

TEST(Match3, PressingTheSelectedItemAgainOrDraggingOntoADiagonalDropsTheSelection) {
  const struct {
    const char* what;
    bool diagonal;
  } cases[] = {{"pressed again", false}, {"dragged onto a diagonal", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    enter_variant(2);
    int a = item_at(4, 4), d = item_at(5, 5);
    int ka = m3_item_kind[a], kd = m3_item_kind[d];
    press_at(4, 4);
    EXPECT_EQ(m3_selected, a);
    if (c.diagonal) {
      drag_to(5, 5);
    } else {
      let_go();
      press_at(4, 4);
    }
    EXPECT_EQ(m3_selected, 0);
    run_frames(5);  // held on: the press selects nothing else
    EXPECT_EQ(m3_selected, 0);
    EXPECT_EQ(m3_swap_progress, 0);
    let_go();
    EXPECT_EQ(m3_item_kind[a], ka);
    EXPECT_EQ(m3_item_kind[d], kd);
  }
}

// ---------------------------------------------------------------- lines

TEST(Match3, FiveInARowRefillTheirColumns) {
  const struct {
    const char* what;
    int c0, r0, dc, dr;
    std::set<int> columns;  // the columns the new items fall into
    int per_column;
  } cases[] = {
      {"a column", 3, 3, 0, 1, {3}, 5},
      {"a row", 2, 6, 1, 0, {2, 3, 4, 5, 6}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    enter_variant(7);
    int broken = stat_items_broken[1];
    for (int i = 0; i < 5; i++) put(c.c0 + i * c.dc, c.r0 + i * c.dr, 5);
    run_frame();
    EXPECT_EQ(stat_items_broken[1] - broken, 5);
    std::map<int, int> new_items;
    for (int s = 1; s <= M3_ITEM_SLOTS; s++)
      if (is_playing_item(m3_item_kind[s]) && m3_item_y[s] < row_y(1)) new_items[m3_item_x[s]]++;
    EXPECT_EQ(new_items.size(), c.columns.size());
    for (int col : c.columns) EXPECT_EQ(new_items[column_x(col)], c.per_column) << col;
    for (int i = 0; i < 5; i++) EXPECT_EQ(item_at(c.c0 + i * c.dc, c.r0 + i * c.dr), 0);
  }
}

TEST(Match3, LAndTShapesBreakWholeInOneStep) {
  const struct {
    const char* what;
    int cells[5][2];
  } cases[] = {
      {"an L", {{2, 2}, {2, 3}, {2, 4}, {3, 4}, {4, 4}}},
      {"a T", {{5, 6}, {6, 6}, {7, 6}, {6, 7}, {6, 8}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    enter_variant(7);
    int tiles = stat_tiles_cleared[1];
    for (const auto& cell : c.cells) put(cell[0], cell[1], 5);
    run_frame();
    for (const auto& cell : c.cells) {
      EXPECT_EQ(item_at(cell[0], cell[1]), 0) << cell[0] << "," << cell[1];
      EXPECT_EQ(m3_cell_tile[(cell[1] - 1) * M3_SIZE + cell[0]], 0);
    }
    EXPECT_EQ(stat_tiles_cleared[1] - tiles, 5);
    EXPECT_EQ(m3_tiles_left, 81 - 5);
  }
}

// ---------------------------------------------------------------- jokers

TEST(Match3, AJokerNextToAJokerGoesOffInTheSameStep) {
  enter_variant(7);
  put(4, 5, ITEM_JOKER);
  put(5, 5, ITEM_JOKER);
  // Every cell closer than 160 px to either joker.
  std::set<std::pair<int, int>> reach;
  for (int c = 1; c <= M3_SIZE; c++)
    for (int r = 1; r <= M3_SIZE; r++)
      for (int jc : {4, 5})
        if (std::hypot(70.0 * (c - jc), 70.0 * (r - 5)) < 160) reach.insert({c, r});
  int broken = stat_items_broken[1];
  timebar = 100;
  press_at(4, 5);
  EXPECT_TRUE(was_heard("bomb.ogg"));
  for (int s = 1; s <= M3_ITEM_SLOTS; s++) EXPECT_NE(m3_item_kind[s], ITEM_JOKER);
  EXPECT_EQ(stat_items_broken[1] - broken, (int)reach.size());
  for (auto [c, r] : reach) EXPECT_EQ(item_at(c, r), 0) << c << "," << r;
  EXPECT_NE(item_at(1, 1), 0);
  EXPECT_NE(item_at(8, 5), 0);
  // Two blasts and the pressed joker's own share; the drain of one frame at most.
  EXPECT_GE(timebar, 100 + 30 + 30 + 4 - 1);
  EXPECT_EQ(m3_tiles_left, 81 - (int)reach.size());
  let_go();
}

TEST(Match3, AHintAfter400IdleFramesAndAJokerWhenNoMoveIsLeft) {
  enter_variant(1);
  put(5, 5, 5);
  put(6, 5, 5);
  put(7, 4, 5);  // down into (7, 5): the one move on the board
  level_frames = 2 * M3_HINT_EVERY;
  m3_idle = HINT_IDLE_FRAMES;
  frame();
  EXPECT_TRUE(was_heard("hint.ogg"));
  int n = m3_hint_a, c = m3_hint_b;
  EXPECT_EQ(std::set<int>({n, c}), std::set<int>({item_at(7, 4), item_at(7, 5)}));
  EXPECT_GT(m3_item_wiggle[n], 0);
  EXPECT_GT(m3_item_wiggle[c], 0);
  int arrow = m3_cell_arrow[m3_item_cell[n]];
  EXPECT_EQ(arrow, n == item_at(7, 4) ? 3 : 4) << "the arrow points from n towards c";
  EXPECT_EQ(m3_idle, 0);

  enter_variant(1);  // no move at all
  level_frames = 2 * M3_HINT_EVERY;
  m3_idle = 99;
  run_frame();
  EXPECT_EQ(m3_joker_given, 0) << "only after 100 idle frames";
  level_frames = 3 * M3_HINT_EVERY;
  frame();
  EXPECT_EQ(m3_joker_given, 1);
  EXPECT_TRUE(was_heard("pucollect.ogg"));
  int jokers = 0;
  for (int s = 1; s <= M3_ITEM_SLOTS; s++) jokers += m3_item_kind[s] == ITEM_JOKER;
  EXPECT_EQ(jokers, 1);
  level_frames = 4 * M3_HINT_EVERY;
  run_frame();
  jokers = 0;
  for (int s = 1; s <= M3_ITEM_SLOTS; s++) jokers += m3_item_kind[s] == ITEM_JOKER;
  EXPECT_EQ(jokers, 1) << "one joker until it goes off";
}

// ---------------------------------------------------------------- tables and the win

TEST(Match3, AFullItemTableCreatesNothing) {
  enter_variant(1);
  int made = 0;
  while (newitem(column_x(1), M3_TOP, 1, 1) <= M3_ITEMS_HANDED) made++;
  int before[M3_ITEM_SLOTS + 1];
  std::copy(m3_item_kind, m3_item_kind + M3_ITEM_SLOTS + 1, before);
  EXPECT_EQ(newitem(column_x(2), M3_TOP, 2, 1), M3_ITEMS_HANDED + 1);
  EXPECT_TRUE(std::equal(before, before + M3_ITEM_SLOTS + 1, m3_item_kind));
  for (int s = M3_ITEMS_HANDED + 1; s <= M3_ITEM_SLOTS; s++) EXPECT_EQ(m3_item_kind[s], ITEM_FREE);
  EXPECT_EQ(made, M3_ITEMS_HANDED - 81 - M3_SIZE);
  // A line breaking with the table full leaves its cells empty until the others fall.
  put(2, 5, 5);
  put(3, 5, 5);
  put(4, 5, 5);
  run_frame();
  EXPECT_EQ(item_at(3, 5), 0);
}

TEST(Match3, TheLastTileClearedOpensTheDoor) {
  enter_variant(1);
  for (int c = 1; c <= M3_CELL_SLOTS; c++) m3_cell_tile[c] = 0;
  m3_cell_tile[(5 - 1) * M3_SIZE + 3] = 1;  // column 3, row 5
  run_frame();
  EXPECT_EQ(m3_tiles_left, 1);
  EXPECT_EQ(mg_end_counter, 0);
  put(3, 4, 5);
  put(3, 5, 5);
  put(3, 6, 5);
  run_frame();
  EXPECT_EQ(m3_tiles_left, 0);
  EXPECT_EQ(mg_end_counter, 1);
}

// ---------------------------------------------------------------- the saved board

static std::vector<int> board_values() {
  std::vector<int> v;
  for (int s = 1; s <= M3_ITEM_SLOTS; s++)
    for (int x : {m3_item_kind[s], m3_item_x[s], m3_item_y[s], m3_item_sub[s], m3_cell_tile[s]})
      v.push_back(x);
  return v;
}

TEST(Match3, AnUnfinishedBoardComesBackExactlyFromTheProfile) {
  enter_variant(5);
  put(3, 4, 5);
  put(3, 5, 5);
  put(3, 6, 5);
  run_frames(2);  // a line broke, and its three new items wait in one place above the column
  int waiting = 0;
  for (int s = 1; s <= M3_ITEM_SLOTS; s++)
    waiting += is_playing_item(m3_item_kind[s]) && m3_item_y[s] == M3_TOP;
  EXPECT_EQ(waiting, 3);
  play_flag = 1;
  ASSERT_TRUE(saveplayer(1));
  EXPECT_EQ(level_in_progress[1], 1);
  EXPECT_EQ(player_m3_saved[1], 5);
  std::vector<int> saved = board_values();
  int tiles = m3_tiles_left;

  // The profile read again from its file, the level entered again.
  loadplayers(0);
  current_player = 1;
  ASSERT_EQ(level_in_progress[1], 1);
  enter_level(map_level_of_match3(5));
  EXPECT_EQ(board_values(), saved);
  EXPECT_EQ(m3_tiles_left, tiles);
  EXPECT_EQ(player_m3_saved[1], 0) << "taken back once";

  // A board saved on another variant, or one that does not hold together, is not taken.
  const struct {
    const char* what;
    void (*spoil)();
  } cases[] = {
      {"another variant", [] { player_m3_saved[1] = 4; }},
      {"an item off its column", [] { player_m3_board[1][7][SAVED_M3_ITEM_X] += 3; }},
      {"a kind unknown", [] { player_m3_board[1][7][SAVED_M3_ITEM_KIND] = 44; }},
      {"a column without its floor",
       [] {
         for (int n = 1; n <= M3_CELLS; n++)
           if (player_m3_board[1][n][SAVED_M3_ITEM_KIND] == ITEM_FLOOR) {
             player_m3_board[1][n][SAVED_M3_ITEM_KIND] = ITEM_FREE;
             return;
           }
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    loadplayers(0);
    current_player = 1;
    c.spoil();
    StdoutCapture out;
    out.start();
    enter_level(map_level_of_match3(5));
    std::string log = out.stop();
    EXPECT_NE(board_values(), saved);
    EXPECT_EQ(m3_tiles_left, 56);
    bool logged = count_lines_starting(log, "error saved match-three board of player 1") == 1;
    EXPECT_EQ(logged, std::string(c.what) != "another variant");
  }
}

// ---------------------------------------------------------------- the help page

TEST(Match3, TheHelpPageSwapsATreasureAndBreaksALineEvery300Frames) {
  ensure_game();
  enter_level(map_level_of_match3(1));
  run_level_to(40);  // the level's help (page 11) was closed; open it again from the menu
  openpopup(POPUP_HELP);
  help_browse = 1;
  help_page = 11;
  help_frame = 0;
  int fountains = 0, first_loop = -1;
  for (int f = 0; f < 330; f++) {
    int before = particles_in_use();
    run_frame();
    if (help_frame == 125) fountains = particles_in_use() - before;
    if (f > 10 && help_frame == 1 && first_loop < 0) first_loop = f;
    EXPECT_GE(hl_draws_of(m3cell_img), M3_SIZE * M3_SIZE + 4);
  }
  EXPECT_GT(fountains, 3) << "the tiles under the line burst";
  EXPECT_GE(first_loop, 295);
  EXPECT_LE(first_loop, 305);
  closepopup();
}

// ---------------------------------------------------------------- pictures

// Runs in a process of its own: the widest screen.
TEST(Match3Snapshot, TheBoardMidGameAndTheMapPreview) {
  ASSERT_TRUE(start_wide());
  go_to_menu();
  input_enabled = 1;
  current_player = 1;
  player_name[1] = U"ADA";
  difficulty[1] = 3;
  enter_level(map_level_of_match3(5));
  lay(still_board);
  run_level_to(M3_HINT_EVERY);
  m3_idle = 0;
  run_level_to(M3_PLAY_FROM + 5);
  // A line breaking on the left, a hint on the right, a joker waiting, and a treasure
  // selected under the pointer.
  for (int c = 1; c <= 3; c++) put(c, 8, 5);
  run_frames(2);
  put(5, 3, 5);
  put(6, 3, 5);
  put(7, 2, 5);
  put(8, 6, ITEM_JOKER);
  level_frames = 2 * M3_HINT_EVERY;
  m3_idle = HINT_IDLE_FRAMES;
  run_frame();
  press_at(4, 6);
  let_go();
  run_frame();
  EXPECT_GT(hl_draws_of(m3arrow_img[3]), 0);
  EXPECT_GT(hl_draws_of(m3item_img[1][ITEM_JOKER]), 0);
  EXPECT_GT(hl_draws_of(m3tile_img), 0);
  EXPECT_GT(particles_in_use(), 20);
  snapshot("match3-board");

  // Help page 11 over the level, as the pause menu opens it (level 70 has no page of its
  // own): the treasure dragged, then the line breaking.
  cur_level = map_level_of_match3(1);
  openpopup(POPUP_HELP);
  cur_level = map_level_of_match3(5);
  ASSERT_EQ(popup_id, POPUP_HELP);
  help_browse = 1;
  help_page = 11;
  help_frame = 0;
  for (int moment : {105, 128}) {
    ASSERT_GE(run_until([moment] { return help_frame > moment; }, 400), 0);
    EXPECT_GT(hl_draws_of(m3tile_img), 0);
    snapshot("match3-help-" + std::to_string(moment));
  }
  closepopup();
  run_frames(20);

  max_level[1] = player_level[1] = 10;
  level_state[1][10] = LEVEL_OPEN;
  cur_level = 0;  // the map opens on the page of the level just left: none
  switch_screen(SCREEN_MAP, 0);
  run_until([] { return screen_state == SCREEN_MAP && fade_state == 1; }, 60);
  run_until([] { return map_timer >= 60; }, 100);  // the page has slid into place
  point_at(map_level_x(10), map_level_y(10));
  ASSERT_GE(run_until([] { return preview_fade == 20; }, 300), 0);
  run_frame();
  EXPECT_EQ(hl_draws_of(m3cell_img), M3_SIZE * M3_SIZE);
  EXPECT_EQ(hl_draws_of(m3tile_img), 32);
  snapshot("match3-map-preview");
}

// ---------------------------------------------------------------- the bot

class Match3Bot : public ::testing::TestWithParam<int> {};

TEST_P(Match3Bot, ClearsTheVariantWithinTheTimeBarAtMiddleDifficulty) {
  enter_build_dir();
  ASSERT_TRUE(bot_setup(BOT_DIFFICULTY));
  Match3Report r = play_match3_variant(GetParam(), 1);
  SCOPED_TRACE(match3_heading() + "\n" + match3_line(r));
  EXPECT_TRUE(r.cleared);
  EXPECT_FALSE(r.lost) << "the time bar ran out";
  EXPECT_GT(r.moves, 0);
  EXPECT_GT(r.lowest_timebar, 0);
  EXPECT_EQ(m3_tiles_left, 0);
}

INSTANTIATE_TEST_SUITE_P(AdventureVariants, Match3Bot, ::testing::Range(1, M3_TILED_VARIANTS + 1));

// What the whole-game test calls: level 10 from the map's start to the tent.
TEST(Match3Bot, PlaysLevel10UntilTheGameScreenIsLeft) {
  enter_build_dir();
  ASSERT_TRUE(bot_setup(BOT_DIFFICULTY));
  selected_level = player_level[1] = max_level[1] = 10;
  enter_screen(SCREEN_GAME, 0);
  EXPECT_TRUE(play_match3_by_bot(50 * 200));
  EXPECT_EQ(screen_state, SCREEN_TENT);
  EXPECT_GE(level_stars[1][10], 1);
  EXPECT_EQ(max_level[1], 11);
}

// With a pad alone: the D-pad walks the items from the top left, A selects one and a
// direction swaps it with its neighbour that way, making the line.
TEST(Match3, APadSelectsAnItemAndADirectionSwapsIt) {
  enter_variant(1);
  put(2, 5, 5);
  put(3, 5, 5);
  put(4, 6, 5);  // up into (4, 5) makes 5 5 5
  int moved = item_at(4, 6), kept = item_at(4, 5);
  int was = m3_item_kind[kept];
  tap_key(KEY_PAD_RIGHT);  // the focus appears on the first item, at the top left
  EXPECT_EQ(focus_key, FOCUS_CELL_KEYS + m3_item_cell[item_at(1, 1)]);
  for (int i = 0; i < 3; i++) tap_key(KEY_PAD_RIGHT);
  for (int i = 0; i < 5; i++) tap_key(KEY_PAD_DOWN);
  EXPECT_EQ(focus_key, FOCUS_CELL_KEYS + m3_item_cell[moved]);
  tap_key(KEY_PAD_A);
  EXPECT_EQ(m3_selected, moved);
  tap_key(KEY_PAD_UP);
  run_until([] { return m3_swap_progress == 0; }, 20);
  EXPECT_EQ(m3_item_kind[moved], was) << "the kinds were exchanged";
  EXPECT_EQ(m3_item_kind[kept], ITEM_FREE) << "and the line broke";
}
