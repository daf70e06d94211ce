// board_rules_test.cpp -- the rules that decide the stone game: falling and landing, groups,
// chains, superstones, colorers, granite and supergems, on small boards written as text.
#include <gtest/gtest.h>

#include "board_fixture.h"

// ---------------------------------------------------------------- falling and landing

struct LandingCase {
  const char* what;
  int kind, height;  // a falling stone this high above a resting stone in its column
  int falling_after, height_after;  // after one frame
};

TEST(BoardLanding, WindowOverlapAndKind12) {
  const LandingCase cases[] = {
      {"lands at the bottom of the window", 1, 48, 0, 72},
      {"lands at the top of the window", 1, 83, 0, 72},
      {"84 is just outside: falls on", 1, 84, 1, 72},
      {"inside the stone: pushed up a row, falls on", 1, 47, 1, 47 + 72 - 12},
      {"at the height of the stone: lands on the one below it, then pushed up a row", 1, 0, 0, 72},
      {"kind 12 keeps the height it reached", 12, 83, 0, 83},
      {"kind 12 is not pushed out of a stone", 12, 47, 1, 47 - 12},
  };
  for (const auto& c : cases) {
    make_board({"5"});
    int below = slot_at(0, 1);
    int s = addstone(col_x(0), stone_y[below] + c.height, c.kind, 0);
    stone_falling[s] = 1;
    board_frame();
    EXPECT_EQ(stone_falling[s], c.falling_after) << c.what;
    EXPECT_EQ(stone_y[s] - stone_y[below], c.height_after) << c.what;
  }
}

TEST(BoardLanding, FallsTwelveAFrameWithMomentumUpToTwelve) {
  make_board({});
  int s = fire_into(4, 3);
  std::vector<int> momentum;
  for (int f = 0; f < 12; f++) {
    board_frame();
    momentum.push_back(stone_momentum[s]);
  }
  EXPECT_EQ(momentum, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 12, 12}));
  EXPECT_EQ(stone_y[s], CANNON_HOLD - 12 * 12);
  settle();
  EXPECT_EQ(stone_momentum[s], 0);
  EXPECT_EQ(board_text(1), (Rows{". . . . 3"}));
}

TEST(BoardLanding, ContactOnlyOnARealLanding) {
  load_sounds();
  // A fired stone landing on a resting one: contact sound, a pair of smoke puffs, glow.
  make_board({"5"});
  int s = fire_into(0, 2);
  int frames = 0;
  while (stone_falling[s] && frames++ < 100) board_frame();
  EXPECT_EQ(sfx_played[SFX_CONTACT], 1);
  EXPECT_EQ(count_particles(FX_SMOKE), 2);
  EXPECT_EQ(stone_glow[s], GLOW_LANDED);
  EXPECT_EQ(last_shot_slot, 0);

  // A stone catching up with a faster falling stone lands on it without a contact.
  make_board({});
  int upper = addstone(col_x(3), 400 + 72, 6, 0);
  int lower = addstone(col_x(3), 400, 4, 0);
  stone_falling[lower] = stone_falling[upper] = 1;
  stone_momentum[lower] = MOMENTUM_MAX;
  board_frame();
  EXPECT_EQ(stone_falling[upper], 0);
  EXPECT_EQ(sfx_played[SFX_CONTACT], 0);
  EXPECT_EQ(count_particles(FX_SMOKE), 0);
}

TEST(BoardLanding, AColumnOverAGapComesDownBottomFirst) {
  make_board({"2", "1", "."});
  int lower = slot_at(0, 2), upper = slot_at(0, 3);
  board_frame();
  EXPECT_EQ(stone_falling[lower], 1);
  EXPECT_EQ(stone_falling[upper], 0);
  board_frame();
  EXPECT_EQ(stone_falling[upper], 1);
  settle();
  EXPECT_EQ(board_text(3), (Rows{"", "2", "1"}));
}

TEST(BoardLanding, StonesFallingOutOfTheFieldAreGone) {
  make_board({});
  int high = addstone(col_x(2), 801, 3, 0), edge = addstone(col_x(5), 800, 3, 0);
  board_frame();
  EXPECT_EQ(stone_kind[high], 0);
  EXPECT_EQ(stone_kind[edge], 3);
  EXPECT_EQ(stone_y[edge], 788);
}

TEST(BoardLanding, RaisedWallsTakeTheHeldColourAndTheFloorStaysWall) {
  make_board({"10"});
  board_frame();
  EXPECT_EQ(board_text(1), (Rows{"1"}));  // the cannon is empty: colour 1
  make_board({"10"});
  cannon_slot = addstone(0, CANNON_HOLD, 5, 0);
  board_frame();
  EXPECT_EQ(board_text(1), (Rows{"5"}));
  int walls = 0;
  for (int s = 1; s <= STONE_SLOTS; s++) walls += stone_kind[s] == KIND_WALL;
  EXPECT_EQ(walls, FIELD_COLUMNS);
}

// ---------------------------------------------------------------- groups

struct GroupCase {
  const char* what;
  Rows board;
  int col, kind;   // the shot
  Rows after;      // rows 1..n once settled
  int points, timebar_gain;
};

TEST(BoardGroups, ThreeOrMoreOfOneColourBreak) {
  const GroupCase cases[] = {
      {"three in a column", {"3", "3"}, 0, 3, {"", "", ""}, 300, 30},
      {"three in a row", {". 4 4"}, 0, 4, {""}, 300, 30},
      {"an L of four", {"6", "6 6"}, 1, 6, {"", ""}, 400, 40},
      {"two stay", {"5"}, 0, 5, {"5", "5"}, 0, 0},
      {"a plain stone and a superstone of its colour are neighbours", {". 3 13"}, 0, 3, {""},
       300 + 1000, 30},
      {"a supergem between them parts them", {". 3 23 13"}, 0, 3, {"3 3 23 13"}, 0, 0},
      {"walls raised into the field take colour 1 and match", {". 10 10"}, 0, 1, {""}, 300, 30},
  };
  for (const auto& c : cases) {
    make_board(c.board);
    fire_into(c.col, c.kind);
    settle();
    EXPECT_EQ(board_text((int)c.after.size()), c.after) << c.what;
    EXPECT_EQ(score[1], c.points) << c.what;
    EXPECT_EQ(timebar, 100 + c.timebar_gain) << c.what;
  }
}

TEST(BoardGroups, ABreakShakesTheStonesNearItAndABlastOrBigGroupTheWholeBoard) {
  const struct {
    const char* what;
    Rows board;
    int col, kind;   // the shot
    int watch_col, watch_row, shake;
  } cases[] = {
      // The group of three centres on column 1 of row 1.
      {"a row above the centre", {". 4", "3 3 . 5 . 6"}, 2, 3, 1, 2, 20},
      {"two columns away", {". 4", "3 3 . 5 . 6"}, 2, 3, 3, 1, 11},
      {"out of reach", {". 4", "3 3 . 5 . 6"}, 2, 3, 5, 1, 0},
      {"a superstone went off", {". 3 13 . . . . . . 8"}, 0, 3, 9, 1, 40},
      {"a group of seven", {"3 3 3 . 3 3 3 . . 8"}, 3, 3, 9, 1, 30},
  };
  for (const auto& c : cases) {
    make_board(c.board);
    int watched = slot_at(c.watch_col, c.watch_row);
    ASSERT_GT(watched, 0) << c.what;
    fire_into(c.col, c.kind);
    for (int f = 0; f < 200 && score[1] == 0; f++) board_frame();
    ASSERT_GT(score[1], 0) << c.what;
    EXPECT_EQ(stone_shake[watched], c.shake) << c.what;  // read before drawing counts it down
  }
}

TEST(BoardGroups, ScoreCountsWithTheComboMultiplier) {
  make_board({"3 . 7", "3 . 7"});
  fire_into(0, 3);
  settle();
  EXPECT_EQ(score[1], 300);
  EXPECT_EQ(combo_mult, 2);
  fire_into(2, 7);
  settle();
  EXPECT_EQ(score[1], 300 + 600);
  EXPECT_EQ(combo_mult, 3);
}

static int count_kind(int kind) {
  int n = 0;
  for (int s = 1; s <= STONE_SLOTS; s++) n += stone_kind[s] == kind;
  return n;
}

TEST(BoardGroups, FiveOrMoreMakeOneSuperstoneInTheShotsColumn) {
  // The shot itself is the only member in its column.
  make_board({"2 2 2 2"});
  int shot = fire_into(4, 2);
  settle();
  EXPECT_EQ(board_text(1), (Rows{". . . . 12"}));
  EXPECT_EQ(stone_kind[shot], 12);

  // Three members in the shot's column: only the first in slot order changes.
  make_board({"2", "2 2 2"});
  int first = slot_at(0, 2);
  fire_into(0, 2);
  board_frame();
  while (count_kind(2) == 5) board_frame();
  EXPECT_EQ(count_kind(12), 1);
  EXPECT_EQ(stone_kind[first], 12);
  int flame = 0;
  for (int p = 1; p <= FX_SLOTS; p++)
    if (fx_kind[p] == 882) flame = p;
  ASSERT_GT(flame, 0);
  EXPECT_EQ(fx_stone[flame], first);
  settle();
  EXPECT_EQ(board_text(2), (Rows{"", "12"}));
}

TEST(BoardGroups, NoSuperstoneWhenNoMemberStandsInTheShotsColumn) {
  make_board({"2 2 2 2"});
  shot_x = col_x(9);  // the last shot went elsewhere; this stone falls into the group
  int s = addstone(col_x(4), row_y(1) + 72, 2, 0);
  stone_falling[s] = 1;
  settle();
  EXPECT_EQ(board_text(1), (Rows{""}));
  EXPECT_EQ(count_kind(12), 0);
}

TEST(BoardGroups, ChainsComeOffOneMatchAtATime) {
  make_board({"7cc 7"});
  fire_into(2, 7);
  settle();
  EXPECT_EQ(board_text(1), (Rows{"7c"}));
  EXPECT_EQ(count_particles(FX_CHAIN_PIECE), 10);  // the chain's pieces fly off
  for (int col : {1, 2}) {
    fire_into(col, 7);
    settle();
  }
  EXPECT_EQ(board_text(1), (Rows{"7"}));
  for (int col : {1, 2}) {
    fire_into(col, 7);
    settle();
  }
  EXPECT_EQ(board_text(1), (Rows{""}));
}

// ---------------------------------------------------------------- special stones

TEST(BoardSpecials, SuperstonesSetEachOtherOffOnce) {
  // The group sets off the superstone at column 1; it reaches column 3, which reaches
  // column 5, which reaches the 5 at column 7. The supergem stands every blast; the 9 at
  // column 9 is out of reach.
  make_board({"1 11 . 14 21 16 . 5 . 9"});
  fire_into(2, 1);
  settle();
  EXPECT_EQ(board_text(1), (Rows{". . . . 21 . . . . 9"}));
  EXPECT_EQ(score[1], 3 * 1000 + 300);  // each superstone went off exactly once
}

TEST(BoardSpecials, ABlastTakesGraniteAndChainedStonesButNotFarStones) {
  // The superstone joins the group of 1s and goes off at column 2, row 2. Its reach of 150
  // takes the eight cells around it and two cells along its row and column, chains or not.
  make_board({"1 1 11", "5 71 3cc 4 . 6"});
  fire_into(0, 1);
  settle();
  EXPECT_EQ(board_text(2), (Rows{"", "5 . . . . 6"}));
}

TEST(BoardSpecials, AColorerRecoloursTheSquareAroundItWithoutCorners) {
  make_board({
      ". . 1 1 4 1 1",
      ". . 1 1 4 1 1 1",
      ". . 1 1 64 1 1 1",
      ". . 1 11 1 71 1 1",
      "1 . 1 1 1 1 1 1",
  });
  int colorer = slot_at(4, 3);
  fire_into(4, 4);
  for (int f = 0; f < 100 && stone_kind[colorer] != 0; f++) board_frame();
  // The frame of the break: members gone, nothing has fallen yet.
  EXPECT_EQ(board_text(5), (Rows{
                               ". . 1 4 . 4 1",
                               ". . 4 4 . 4 4 1",
                               ". . 4 4 . 4 4 1",
                               ". . 4 14 4 71 4 1",
                               "1 . 1 4 4 4 1 1",
                           }));
  EXPECT_EQ(score[1], 2 * 1000 + 400);  // the colorer counts double
}

// Each landing raises the stage; a landing on the third stage breaks it (71 -> 72 -> 73 -> gone).
TEST(BoardSpecials, GraniteCracksWithEachLandingAndBreaksAfterItsThirdStage) {
  load_sounds();
  make_board({"71"});
  int granite = slot_at(0, 1);
  std::vector<int> stages;
  for (int landing = 1; landing <= 3; landing++) {
    int s = fire_into(0, landing);
    while (stone_falling[s]) board_frame();
    stages.push_back(stone_kind[granite]);
    if (landing < 3) removestone(s);
  }
  EXPECT_EQ(stages, (std::vector<int>{72, 73, 0}));
  EXPECT_EQ(sfx_played[SFX_GRANITE2], 1);
  EXPECT_EQ(score[1], 1000);
  settle();
  EXPECT_EQ(board_text(2), (Rows{"", "3"}));  // the last stone came down to the floor
}

TEST(BoardSpecials, StonesRestingOnGraniteDoNotWearItDown) {
  make_board({"71"});
  int granite = slot_at(0, 1);
  fire_into(0, 1);
  settle();
  fire_into(0, 2);
  settle();
  for (int f = 0; f < 100; f++) board_frame();
  EXPECT_EQ(stone_kind[granite], 72);
  EXPECT_EQ(board_text(3), (Rows{"2", "1", "72"}));
}

static void run_strikes(int frames) {
  for (int f = 0; f < frames; f++) drawflashstrikes(0);
}

TEST(BoardSpecials, ASupergemOnTheFloorFlashesItsRow) {
  const struct {
    int difficulty, timebar;
  } cases[] = {{3, TIMEBAR_MAX}, {1, 100}};
  for (const auto& c : cases) {
    make_board({". 2 . 4", ". 1 2 3 4 5 6 7 8 9"});
    difficulty[1] = c.difficulty;
    fire_into(0, 21);
    settle();
    EXPECT_EQ(score[1], 2000);
    EXPECT_EQ(timebar, c.timebar) << "difficulty " << c.difficulty;
    EXPECT_EQ(board_text(1), (Rows{". 1 2 3 4 5 6 7 8 9"}));  // the strikes are on their way
    run_strikes(STRIKE_END + 30);
    settle();
    EXPECT_EQ(board_text(2), (Rows{"", ". 2 . 4"}));
  }
}

TEST(BoardSpecials, ASupergemOnAStoneOnlyRests) {
  make_board({"5"});
  fire_into(0, 21);
  settle();
  run_strikes(STRIKE_END + 30);
  EXPECT_EQ(board_text(2), (Rows{"21", "5"}));
  EXPECT_EQ(score[1], 0);
}

TEST(BoardSpecials, AStrikeSparesAStoneThatTookItsSlot) {
  make_board({". 3"});
  fire_into(0, 21);
  settle();
  int target = slot_at(1, 1);
  removestone(target);
  int newcomer = addstone(col_x(6), row_y(1), 5, 0);  // reuses the freed slot
  ASSERT_EQ(newcomer, target);
  run_strikes(STRIKE_END + 30);
  EXPECT_EQ(stone_kind[newcomer], 5);
}
