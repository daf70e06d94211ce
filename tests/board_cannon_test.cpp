// board_cannon_test.cpp -- aiming, the colours the cannon offers, loading, swapping and
// firing.
#include <gtest/gtest.h>

#include <set>

#include "board_fixture.h"

// A board past its intro, with the pointer at screen x and no clicks yet.
static void ready_board(const Rows& rows, int pointer_x) {
  make_board(rows);
  // Past the intro by 50 frames, so the cannon loads; both click flags are cleared so no click
  // fires before a test sets one.
  level_frames = LEVEL_INTRO + 50;
  cursor_x = pointer_x;
  mouse_hit_l = mouse_hit_r = 0;
}

// Cannon frames until the stone is ready for a click.
static void until_ready() {
  // Runs until a stone is held and its appearing countdown has reached zero, capped at 30 frames
  // so a cannon that never loads cannot hang the test.
  for (int f = 0; f < 30 && (cannon_slot == 0 || cannon_appear > 0); f++) {
    drawcannon();
    board_frame();
  }
}

TEST(BoardCannon, AimsAtTheColumnUnderThePointer) {
  // The cases take the field's left edge at 150 with 72 px columns, centred at 36 + 72k: the
  // pointer at 384 picks column 3 (x 252), one pixel left of it column 2 (x 180).
  field_dx = field_dx_for(1024);
  const struct {
    int cursor;
    bool intro;
    int x;
  } cases[] = {
      {0, false, 36},            // left of the field: column 0
      {1023, false, 684},        // right of it: column 9
      {150 + 18 + 72 * 3, false, 252},
      {150 + 18 + 72 * 3 - 1, false, 180},
      {150 + 60, true, 72},      // the intro aims at half columns
      {150 + 18 + 36 * 4, true, 180},
      {150 + 36 * 4, true, 144},
  };
  for (const auto& c : cases)
    EXPECT_EQ(aimed_column_x(c.cursor, c.intro), c.x) << c.cursor << (c.intro ? " intro" : "");
}

TEST(BoardCannon, GlidesAFifthOfTheWayAndSettlesExactly) {
  ready_board({"1"}, 0);
  cannon_x = 700;
  std::vector<int> path;
  for (int f = 0; f < 40; f++) {
    // Outside the intro, each call moves the cannon a fifth of the remaining gap plus one pixel,
    // and lands exactly on the column once the gap is small enough.
    aimcannon(false);
    path.push_back(cannon_x);
  }
  EXPECT_EQ(path[0], 597);  // a fifth of the 514 pixels to column 0, then one more
  EXPECT_TRUE(std::is_sorted(path.rbegin(), path.rend()));  // never overshoots
  // Column 0 is the target because the pointer is at screen x 0.
  EXPECT_EQ(path.back(), field_dx + 36);
}

TEST(BoardCannon, AClickDropsIntoTheAimedColumnWhileTheCannonGlides) {
  load_sounds();
  ready_board({"1 2 3 4 5 6 7 8 9"}, 0);
  until_ready();
  // The click fires in the same frame the pointer moves, so the stone drops at column 9 before the
  // cannon's x has followed.
  cursor_x = 1023;  // aim at column 9 and click before the cannon gets there
  mouse_hit_l = 1;
  drawcannon();
  EXPECT_EQ(cannon_slot, 0);
  ASSERT_GT(last_shot_slot, 0);
  EXPECT_EQ(stone_x[last_shot_slot], 684);
  EXPECT_EQ(shot_x, 684);
  EXPECT_EQ(stone_falling[last_shot_slot], 1);
  EXPECT_EQ(sfx_played[SFX_SHOOTKARO], 1);
  // One frame of gliding from column 0 leaves the cannon short of column 9.
  EXPECT_LT(cannon_x - field_dx, 684);
}

TEST(BoardCannon, APopupTheLossOrTheLevelsEndHoldTheCannon) {
  const struct {
    const char* blocker;
    int* value;
  } cases[] = {{"popup", &popup_fade}, {"loss", &lose_counter}, {"level end", &level_end_go}};
  // Each blocker is raised alone with both clicks down and the pointer far right, then lowered
  // again so the next case starts unblocked.
  for (const auto& c : cases) {
    ready_board({"2 . 5"}, 400);
    until_ready();
    ASSERT_GT(cannon_slot, 0) << c.blocker;
    int held = cannon_slot, x = cannon_x, colour = stone_kind[held];
    *c.value = 1;
    cursor_x = 1023;
    mouse_hit_l = mouse_hit_r = 1;
    drawcannon();
    EXPECT_EQ(cannon_slot, held) << c.blocker;
    EXPECT_EQ(last_shot_slot, 0) << c.blocker;
    EXPECT_EQ(swapped, 0) << c.blocker;
    EXPECT_EQ(stone_kind[held], colour) << c.blocker;
    EXPECT_EQ(cannon_x, x) << c.blocker << ": the cannon does not follow the pointer";
    *c.value = 0;
  }
}

TEST(BoardCannon, OffersOnlyColoursOnTheBoard) {
  ready_board({"2 . 5 . 2 . 5"}, 0);
  std::set<int> offered;
  // With only 2 and 5 on the board, 300 draws must offer both and never the same colour as current
  // and next.
  for (int i = 0; i < 300; i++) {
    randomstone();
    offered.insert(current_colour);
    offered.insert(next_colour);
    EXPECT_NE(current_colour, next_colour);
  }
  EXPECT_EQ(offered, (std::set<int>{2, 5}));

  // Only colour 3 is offered by this row, so current and next are both 3: they differ only when
  // two colours can be drawn.
  ready_board({"3 13 63"}, 0);
  for (int i = 0; i < 20; i++) {
    randomstone();
    EXPECT_EQ(current_colour, 3);
    EXPECT_EQ(next_colour, 3);
  }
}

TEST(BoardCannon, TheNextColourComesUpWhileItIsStillOnTheBoard) {
  ready_board({"2 . 5 . 7"}, 0);
  // A next colour still on the board is promoted to current, and a new next is drawn that differs
  // from it.
  next_colour = 7;
  randomstone();
  EXPECT_EQ(current_colour, 7);
  EXPECT_NE(next_colour, 7);
}

TEST(BoardCannon, TheHeldStoneChangesColourWhenItsColourIsGone) {
  ready_board({"6 . 6"}, 0);
  until_ready();
  EXPECT_EQ(stone_kind[cannon_slot], 6);
  // The sixes break elsewhere; only fours are left.
  make_board({"4 . 4"});
  level_frames = LEVEL_INTRO + 50;
  // A six is put in the cannon over a board holding only fours, so drawcannon must recolour it
  // along with current and next.
  cannon_slot = addstone(0, CANNON_HOLD, 6, 0);
  current_colour = 6;
  next_colour = 6;
  drawcannon();
  EXPECT_EQ(stone_kind[cannon_slot], 4);
  EXPECT_EQ(current_colour, 4);
  EXPECT_EQ(next_colour, 4);
}

TEST(BoardCannon, WithNoColourLeftEveryStoneIsColourOne) {
  ready_board({"71 21 . 10"}, 0);
  board_frame();  // the raised wall takes colour 1
  // With this stone gone, no coloured stone is left for randomstone to draw from.
  removestone(slot_at(3, 1));
  current_colour = 5;
  next_colour = 8;
  randomstone();  // nothing coloured: the previous colours stay
  EXPECT_EQ(current_colour, 5);
  EXPECT_EQ(next_colour, 8);
  until_ready();
  EXPECT_EQ(stone_kind[cannon_slot], 1);
  EXPECT_EQ(current_colour, 1);
  EXPECT_EQ(next_colour, 1);
}

TEST(BoardCannon, AnAbsentColourIsRedrawnAtMostThreeHundredTimes) {
  int none[COLOUR_TABLE + 1] = {};
  // Seeding twice with 77 replays the same random stream, so the kept colour and the draw after it
  // can be checked against a plain loop.
  seed_random(77);
  int got = draw_present_colour(none, COLOUR_REDRAWS, 0);
  int after = rand_int(1, 1000);
  seed_random(77);
  int draw300 = 0;
  for (int i = 0; i < COLOUR_REDRAWS; i++) draw300 = rand_int(1, COLOURS);
  EXPECT_EQ(got, draw300);                // the 300th draw is kept
  EXPECT_EQ(rand_int(1, 1000), after);    // and no 301st was made

  int only_eight[COLOUR_TABLE + 1] = {};
  only_eight[8] = 1;
  // When one colour alone is present, every draw returns it.
  for (int i = 0; i < 50; i++) EXPECT_EQ(draw_present_colour(only_eight, COLOUR_REDRAWS, 0), 8);
}

TEST(BoardCannon, LoadsAfterTheIntroAndTakesNoClickWhileAppearing) {
  ready_board({"3 . 3"}, 400);
  level_frames = LEVEL_INTRO;
  playtarnic();
  EXPECT_EQ(cannon_slot, 0);  // no stone during the intro
  level_frames = LEVEL_INTRO + 1;
  playtarnic();
  ASSERT_GT(cannon_slot, 0);
  EXPECT_EQ(stone_kind[cannon_slot], 3);
  EXPECT_EQ(count_particles(3), 12);
  mouse_hit_l = 1;
  // The click stays down through the appearing frames and is ignored while the countdown runs.
  for (int f = 0; f < CANNON_APPEAR - 1; f++) {
    playtarnic();
    EXPECT_GT(cannon_slot, 0) << "frame " << f;
  }
  playtarnic();
  EXPECT_EQ(cannon_slot, 0);  // ready in the tenth frame: the click fires
}

TEST(BoardCannon, RightAndLeftClickInOneFrameFireTheExchangedStone) {
  load_sounds();
  ready_board({"2 . 5"}, 400);
  until_ready();
  int held = current_colour, next = next_colour;
  ASSERT_NE(held, next);
  // With both clicks in one frame, the swap happens first and the swapped stone is fired, leaving
  // swapped at 0.
  mouse_hit_r = mouse_hit_l = 1;
  drawcannon();
  EXPECT_EQ(stone_kind[last_shot_slot], next);
  EXPECT_EQ(stone_falling[last_shot_slot], 1);
  EXPECT_EQ(next_colour, held);
  EXPECT_EQ(swapped, 0);
  EXPECT_EQ(sfx_played[SFX_TURNUP], 1);
  EXPECT_EQ(sfx_played[SFX_SHOOTKARO], 1);
}

TEST(BoardCannon, ARightClickExchangesAndWaitsAgain) {
  ready_board({"2 . 5"}, 400);
  until_ready();
  int held = current_colour, next = next_colour;
  mouse_hit_r = 1;
  drawcannon();
  EXPECT_EQ(stone_kind[cannon_slot], next);
  EXPECT_EQ(current_colour, next);
  EXPECT_EQ(next_colour, held);
  // A right click restarts the appearing countdown, so a left click has to wait for it again.
  EXPECT_EQ(cannon_appear, CANNON_APPEAR);
  EXPECT_EQ(swapped, 1);
}

TEST(BoardCannon, StaysEmptyUntilASlotIsFree) {
  ready_board({"4 . 4"}, 400);
  // Stones added far above the field fill every slot, until addstone returns 0 for no free slot.
  while (addstone(col_x(9), -300, 71, 0) != 0) {
  }
  drawcannon();
  EXPECT_EQ(cannon_slot, 0);
  mouse_hit_l = mouse_hit_r = 1;
  for (int f = 0; f < 15; f++) drawcannon();  // clicks on an empty cannon do nothing
  EXPECT_EQ(cannon_slot, 0);
  EXPECT_EQ(swapped, 0);
  // Freeing the last slot lets the cannon load into it on the next call.
  removestone(STONE_SLOTS);
  mouse_hit_l = mouse_hit_r = 0;
  drawcannon();
  EXPECT_EQ(cannon_slot, STONE_SLOTS);
  EXPECT_EQ(stone_kind[cannon_slot], 4);
}
