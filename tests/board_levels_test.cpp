// board_levels_test.cpp -- the level tables, the level file format and how a file becomes
// the stones of a board or a map preview; the board saved with a player's profile.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <set>

#include "board_fixture.h"

// ---------------------------------------------------------------- level tables

TEST(BoardLevels, KindsRunningNumbersAndStarTimes) {
  // Counts each map level's kind over 1..MAP_LEVELS, then spot-checks the tables for single
  // levels, both inside the map and past it.
  initlevels();
  int counts[LEVEL_PUZZLE + 1] = {};
  for (int n = 1; n <= MAP_LEVELS; n++) counts[level_kind[n]]++;
  EXPECT_EQ(counts[LEVEL_BOARD], 84);
  EXPECT_EQ(counts[LEVEL_PUZZLE], 7);
  EXPECT_EQ(counts[LEVEL_MATCH3], 7);
  EXPECT_EQ(counts[LEVEL_BALL], 7);
  // The map holds 84 board levels, yet level 106 is board 85, so the cases from 106 up check that
  // the tables run on past the map's last level.
  const struct {
    int level, kind, number, three, two;
  } cases[] = {
      {1, LEVEL_BOARD, 1, 25, 35},     {4, LEVEL_BOARD, 4, 40, 60},
      {5, LEVEL_PUZZLE, 1, 30, 45},    {6, LEVEL_BOARD, 5, 55, 70},
      {10, LEVEL_MATCH3, 1, 60, 80},   {15, LEVEL_BALL, 1, 70, 100},
      {16, LEVEL_BOARD, 13, 70, 90},   {28, LEVEL_BOARD, 23, 270, 300},
      {49, LEVEL_BOARD, 40, 290, 320}, {100, LEVEL_MATCH3, 7, 130, 160},
      {104, LEVEL_BOARD, 84, 75, 100}, {105, LEVEL_BALL, 7, 140, 170},
      {106, LEVEL_BOARD, 85, 90, 120}, {115, LEVEL_MATCH3, 8, 90, 120},
      {120, LEVEL_BALL, 8, 90, 120},   {200, LEVEL_PUZZLE, 14, 90, 120},
  };
  // Running numbers count per kind. Levels 1 to 4 are boards 1 to 4 and level 5 is puzzle 1, so
  // level 6 is board 5. In every case here the three-star time is below the two-star time.
  for (const auto& c : cases) {
    EXPECT_EQ(level_kind[c.level], c.kind) << "level " << c.level;
    EXPECT_EQ(level_kind_number[c.level], c.number) << "level " << c.level;
    EXPECT_EQ(star_time[c.level][STAR_TIME_THREE], c.three) << "level " << c.level;
    EXPECT_EQ(star_time[c.level][STAR_TIME_TWO], c.two) << "level " << c.level;
  }
}

TEST(BoardLevels, FileCodesBecomeKinds) {
  // Most codes give the code plus one (0 to 1, 28 to 29). Codes 10, 19 and 20 all give 21, and
  // code 71 stays 71. Code 61 has its own test because it draws at random.
  const int cases[][2] = {
      {0, 1},   {8, 9},   {9, 10},  {10, 21}, {19, 21}, {20, 21}, {28, 29}, {29, 30},
      {60, 61}, {62, 63}, {68, 69}, {70, 71}, {71, 71}, {72, 73}, {45, 46},
  };
  for (const auto& c : cases) EXPECT_EQ(kind_from_code(c[0]), c[1]) << "code " << c[0];
  // The map's previews load without chance and keep the granite codes apart.
  EXPECT_EQ(preview_kind_from_code(61), 62);
  EXPECT_EQ(preview_kind_from_code(71), 72);
  EXPECT_EQ(preview_kind_from_code(15), 21);
}

TEST(BoardLevels, Code61PicksOneOfSixColorersAtEachLoad) {
  std::set<int> seen;
  // Four hundred draws are expected to show all six kinds. The set must match exactly, so a
  // missing kind or any extra kind fails.
  for (int i = 0; i < 400; i++) seen.insert(kind_from_code(61));
  EXPECT_EQ(seen, (std::set<int>{61, 62, 65, 67, 68, 69}));
}

TEST(BoardLevels, ChainCodes) {
  const struct {
    int code, left, middle;
  } cases[] = {{-1, 0, 0}, {0, 1, 0}, {1, 1, 1}, {2, 1, 1}, {3, 0, 0}, {-7, 0, 0}};
  for (const auto& c : cases) {
    // flags starts uninitialised, so these checks rely on set_chains writing indices 1 to 3. Code
    // 0 gives the left chain only, codes 1 and 2 give left and middle, and -1, 3 and -7 give none.
    // The third flag stays clear in every case.
    int flags[CHAINS + 1];
    set_chains(flags, chains_from_code(c.code));
    EXPECT_EQ(flags[1], c.left) << c.code;
    EXPECT_EQ(flags[2], c.middle) << c.code;
    EXPECT_EQ(flags[3], 0) << c.code;
  }
}

// ---------------------------------------------------------------- level files

// A level file: every record empty except those given (record -> {code, chain code}).
static std::string level_bytes(const std::map<int, std::pair<int, int>>& records) {
  // Each of the LEVEL_RECORDS records is le32 of the code followed by le32 of the chain code.
  // Absent records get -1 for both, which loads as an empty cell. Record r lands at column r mod
  // 10 and at y 80 plus 72 per ten records, so record 33 stands at x 252, y 296.
  std::string out;
  for (int r = 0; r < LEVEL_RECORDS; r++) {
    auto it = records.find(r);
    int code = it == records.end() ? -1 : it->second.first;
    int chain = it == records.end() ? -1 : it->second.second;
    out += le32(code) + le32(chain);
  }
  return out;
}

// A working folder holding data/levelz with the given files.
static void level_folder(const std::map<int, std::string>& files) {
  std::string dir = hl_temp_folder("levels");
  // chdir moves the whole process into the folder because the loader opens data/levelz by a
  // relative path. On failure the ASSERT returns from this helper only, and the calling test
  // carries on.
  ASSERT_EQ(chdir(dir.c_str()), 0);
  create_dir("data/levelz", true);
  for (const auto& [number, bytes] : files)
    write_file_bytes("data/levelz/lvla" + std::to_string(number) + ".lvl", bytes);
}

static void begin_level(int level) {
  initlevels();
  current_player = 1;
  // level_in_progress[1] is cleared so that loadlevelfile reads the file instead of restoring
  // player 1's saved board; the resume test below sets it to take the other path.
  level_in_progress[1] = 0;
  selected_level = cur_level = level;
  loadlevelfile();
}

struct Stone {
  int kind, x, y, left, middle;
  // Compares field by field through std::tie. Equality is built from that order, so multisets of
  // stones compare element by element.
  bool operator<(const Stone& o) const {
    return std::tie(kind, x, y, left, middle) < std::tie(o.kind, o.x, o.y, o.left, o.middle);
  }
  bool operator==(const Stone& o) const { return !(*this < o) && !(o < *this); }
};

static std::multiset<Stone> board_stones() {
  // Takes every non-empty slot, walls and any cannon stone included, but only the first two chain
  // flags. A multiset makes slot order irrelevant, while duplicates still count.
  std::multiset<Stone> out;
  for (int s = 1; s <= STONE_SLOTS; s++)
    if (stone_kind[s] != 0)
      out.insert({stone_kind[s], stone_x[s], stone_y[s], stone_chain[s][1], stone_chain[s][2]});
  return out;
}

static std::multiset<Stone> floor_and(std::initializer_list<Stone> stones) {
  std::multiset<Stone> out(stones);
  // The expected floor: one wall per column at FIELD_BASE.
  for (int c = 0; c < FIELD_COLUMNS; c++) out.insert({KIND_WALL, col_x(c), FIELD_BASE, 0, 0});
  return out;
}

TEST(BoardLevelFile, ALevelLoadsIntoExactlyItsStones) {
  // Level 16 is the 13th board level and reads lvla13.lvl.
  level_folder({{13, level_bytes({
                         {11, {2, 0}},     // colour 3, one chain, row 1 column 1
                         {12, {-1, 1}},    // empty, though it names chains
                         {14, {9, -1}},    // a wall inside the field
                         {21, {72, 2}},    // granite of the third stage, two chains
                         {25, {15, -1}},   // read as a supergem
                         {33, {63, 0}},    // colorer of colour 4
                         {200, {4, -1}},   // the only cell of row 20
                     })}});
  begin_level(16);
  // Code 2 with chain code 0 gives kind 3 with the left chain at x 108, y 152. Code 9 gives a
  // wall, and code 72 with chain code 2 gives 73 with both chains. Code 15 gives 21, and code 4 at
  // record 200 lands at y 80 + 1440. Record 12 stays empty despite its chain code.
  EXPECT_EQ(board_stones(), floor_and({
                                {3, 108, 152, 1, 0},
                                {KIND_WALL, 324, 152, 0, 0},
                                {73, 108, 224, 1, 1},
                                {21, 396, 224, 0, 0},
                                {64, 252, 296, 1, 0},
                                {5, 36, 80 + 1440, 0, 0},
                            }));
  // Loading also resets the floor, empties the cannon, sets current_colour to 0 and next_colour to
  // 1, and sets cannon_appear to CANNON_APPEAR.
  EXPECT_EQ(floor_height, FIELD_BASE);
  EXPECT_EQ(cannon_slot, 0);
  EXPECT_EQ(current_colour, 0);
  EXPECT_EQ(next_colour, 1);
  EXPECT_EQ(cannon_appear, CANNON_APPEAR);
}

TEST(BoardLevelFile, AMissingOrShortFileGivesAnEmptyFieldAndOneLogLine) {
  // whole holds a single stone at record 15. Dropping just one byte from it is enough to get the
  // file rejected.
  std::string whole = level_bytes({{15, {3, -1}}});
  const struct {
    const char* what;
    std::map<int, std::string> files;
  } cases[] = {
      {"missing", {}},
      {"one byte short", {{1, whole.substr(0, LEVEL_FILE_BYTES - 1)}}},
      {"empty", {{1, ""}}},
  };
  for (const auto& c : cases) {
    level_folder(c.files);
    StdoutCapture out;
    out.start();
    begin_level(1);
    std::string log = out.stop();
    EXPECT_EQ(board_stones(), floor_and({})) << c.what;
    EXPECT_EQ(count_lines_starting(log, "error level file "), 1) << c.what;
    EXPECT_EQ(log, "error level file data\\/levelz/lvla1.lvl\n") << c.what;
  }
  // Bytes past LEVEL_FILE_BYTES are ignored: record 15 with code 3 still loads as kind 4 at column
  // 5, x 396.
  level_folder({{1, whole + "trailing bytes are not read"}});
  begin_level(1);
  EXPECT_EQ(board_stones(), floor_and({{4, 396, 152, 0, 0}}));
}

// Codes far beyond any stone are damage: the cell stays empty or the stone unchained, with
// one log line for the file, on the board and in the map's preview alike.
TEST(BoardLevelFile, CodesBeyondAnyStoneReadAsEmptyWithOneLogLine) {
  // Four values are out of range: both halves of record 10 and both halves of record 12. Record 11
  // keeps its stone but loses the chain. Code 9999 at record 13 is still read, giving kind 10000
  // with both chains.
  level_folder({{1, level_bytes({{10, {0x7fffffff, -1}}, {11, {2, 0x7fffffff}},
                                 {12, {10000, 10000}}, {13, {9999, 2}}})}});
  StdoutCapture out;
  out.start();
  begin_level(1);
  load_for_preview_tarnic();
  std::string log = out.stop();
  EXPECT_EQ(board_stones(), floor_and({{3, 108, 152, 0, 0}, {10000, 252, 152, 1, 1}}));
  EXPECT_EQ(preview_kind[1][1], 3);
  EXPECT_EQ(preview_chain[1][1][1], 0);
  EXPECT_EQ(preview_kind[1][2], 10000);
  EXPECT_EQ(preview_kind[1][3], 0);
  EXPECT_EQ(count_lines_starting(log, "error level file data\\/levelz/lvla1.lvl: 4 values"), 2);
}

TEST(BoardLevelFile, PreviewsReadEveryFileWithoutChance) {
  // File 1 holds six stones, file 84 holds one at its last record, 199, and file 2 is missing.
  level_folder({{1, level_bytes({{10, {0, -1}}, {11, {8, 0}}, {12, {61, -1}}, {13, {71, 1}},
                                 {14, {9, -1}}, {20, {3, -1}}})},
                {84, level_bytes({{199, {5, -1}}})}});
  load_for_preview_tarnic();
  // level_colour_stones_in_file[1] is 3 although six cells of file 1 are filled.
  EXPECT_EQ(level_colour_stones_in_file[1], 3);
  EXPECT_EQ(level_colour_stones_in_file[84], 1);
  EXPECT_EQ(level_colour_stones_in_file[2], 0);  // missing: nothing to show
  // Preview slots fill in record order, one per non-empty record, and the slot after the last
  // stays 0. Code 61 gives 62 and code 71 gives 72, with no draw at random.
  const int kinds[] = {1, 9, 62, 72, 10, 4};
  for (int s = 1; s <= 6; s++) EXPECT_EQ(preview_kind[1][s], kinds[s - 1]) << s;
  EXPECT_EQ(preview_kind[1][7], 0);
  EXPECT_EQ(preview_x[1][6], 36);
  EXPECT_EQ(preview_y[1][6], 80 + 144);
  EXPECT_EQ(preview_chain[1][2][1], 1);
  EXPECT_EQ(preview_chain[1][4][2], 1);
  // Record 199 is column 9, row 19: x 684 and y 80 + 19 * 72.
  EXPECT_EQ(preview_x[84][1], 684);
  EXPECT_EQ(preview_y[84][1], 80 + 19 * 72);
}

TEST(BoardLevelFile, AGroundedLevelSettlesWithoutBreaking) {
  // Kinds 1 and 2 stand in a checker pattern, so no three of one colour touch and settling keeps
  // all four stones.
  level_folder({{1, level_bytes({{10, {0, -1}}, {11, {1, -1}}, {20, {1, -1}}, {21, {0, -1}}})}});
  begin_level(1);
  settle();
  EXPECT_EQ(board_text(2), (Rows{"2 1", "1 2"}));
  EXPECT_EQ(stones_left, 4);
}

// ---------------------------------------------------------------- the saved board

TEST(BoardSave, AnUnfinishedLevelComesBackWithoutTheCannonStone) {
  make_board({"3", "1 2cc . 71"});
  // The 3 in row 2 is marked falling, to check that the flag survives the round trip through the
  // profile.
  stone_falling[slot_at(0, 2)] = 1;
  // Half way through a scroll: the field is 36 lower, with 36 more to go.
  for (int s = 1; s <= STONE_SLOTS; s++)
    if (stone_kind[s]) stone_y[s] -= 36;
  floor_height -= 36;
  scroll_left = 36;
  std::multiset<Stone> before = board_stones();
  // The cannon stone is added after before is taken, so board_to_profile must leave its slot empty
  // in the profile.
  cannon_slot = addstone(200, CANNON_HOLD, 6, 0);
  board_to_profile(1);
  EXPECT_EQ(player_board[1][cannon_slot][SAVED_STONE_KIND], 0);

  // Wipes the live board and resets the floor, scroll and levels, so that only the profile can
  // bring back the stones, the lowered floor and the remaining scroll.
  clearboard();
  floor_height = FIELD_BASE;
  scroll_left = 0;
  initlevels();
  selected_level = cur_level = 1;
  // With level_in_progress set, loadlevelfile restores player 1's profile instead of opening a
  // file; current_player is still 1 from make_board.
  level_in_progress[1] = 1;
  StdoutCapture out;
  out.start();
  loadlevelfile();
  EXPECT_EQ(out.stop(), "");  // resuming needs no level file
  EXPECT_EQ(board_stones(), before);
  EXPECT_EQ(stone_falling[slot_at(0, 2)], 1);
  EXPECT_EQ(floor_height, FIELD_BASE - 36);
  EXPECT_EQ(scroll_left, 36);
  EXPECT_EQ(cannon_slot, 0);
}

TEST(BoardSave, DamagedSavedValuesAreBroughtIntoRange) {
  // Player 2's profile is taken from an empty board and then damaged by hand. board_from_profile
  // must clamp momentum to MOMENTUM_MAX, clear a chain flag of 7 and pull a y of two billion down
  // to 10000 or less. It must also empty a slot of kind 5000 and leave scroll_left at 0 when
  // player_board_saved_b is 13.
  make_board({});
  board_to_profile(2);
  player_board[2][5][SAVED_STONE_KIND] = 3;
  player_board[2][5][SAVED_STONE_MOMENTUM] = 99;
  player_board[2][5][SAVED_STONE_CHAIN1] = 7;
  player_board[2][5][SAVED_STONE_Y] = 2000000000;
  player_board[2][6][SAVED_STONE_KIND] = 5000;
  player_board_saved_b[2] = 13;
  board_from_profile(2);
  EXPECT_EQ(stone_momentum[5], MOMENTUM_MAX);
  EXPECT_EQ(stone_chain[5][1], 0);
  EXPECT_LE(stone_y[5], 10000);
  EXPECT_EQ(stone_kind[6], 0);
  EXPECT_EQ(scroll_left, 0);
}
