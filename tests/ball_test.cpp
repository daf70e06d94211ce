// ball_test.cpp -- the ball game: rows dragged with the pointer (row 1 fixed and red, the
// 100 px a frame limit, the five-stone stops), balls resting, pushed, burning and starting
// anew in a gap of row 1, the catch with its time bar and stopped clock, the frozen game
// while input is held, and the bot feeding the head on every variant of the adventure.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "audio/audio.h"
#include "board/board.h"
#include "effects/effects.h"
#include "frontend/frontend.h"
#include "harness.h"
#include "minigames/minigames.h"
#include "play/play.h"
#include "players/players.h"
#include "shell/screens.h"
#include "shell/shell.h"
#include "tools/levelbot/levelbot.h"

// ---------------------------------------------------------------- fixture

// The game started, player 1 on ball level `level`, played up to its first frame of input.
static void enter_ball_level(int level = 15) {
  ASSERT_TRUE(load_sounds());
  ASSERT_TRUE(start_game());
  go_to_menu();
  current_player = 1;
  selected_level = level;
  enter_screen(SCREEN_GAME, 0);
  ASSERT_EQ(running_level_kind(), LEVEL_BALL);
  level_frames = MG_INPUT_FROM - 1;
}

// One frame of the ball level as the game screen runs it, with the pointer's state as the
// frame's input read it; a press counts as a hit only in its first frame.
static void ball_frame() {
  minigame_frame();
  mouse_hit_l = 0;
}

static void ball_frames(int n) {
  for (int i = 0; i < n; i++) ball_frame();
}

static int row_screen_y(int r) { return (int)shift_y[r] + BALL_BOARD_DY; }

// The left button goes down at (x, y) in the next frame.
static void press_at(int x, int y) {
  cursor_x = x, cursor_y = y;
  mouse_hit_l = mouse_down_l = 1;
}

static void release() { mouse_down_l = 0; }

// The pointer in the middle of a stone near the centre, where every drag starts.
static int stone_middle_x() { return center_x / SHIFT_STEP * SHIFT_STEP + SHIFT_STEP / 2; }

// Grabs row r at x and moves the pointer by dx in one jump, then holds it there for
// `frames` frames (the first frame of the jump included).
static void drag_row(int r, int x, int dx, int frames) {
  press_at(x, row_screen_y(r));
  ball_frame();
  cursor_x = x + dx;
  ball_frames(frames);
}

// A ball placed by hand in slot 1, as the ball in play.
static void place_ball(float x, float y, float vy, int row) {
  for (int b = 1; b <= BALL_SLOTS; b++) ball_on[b] = 0;
  ball_on[1] = 1;
  ball_x[1] = x, ball_y[1] = y, ball_vx[1] = 0, ball_vy[1] = vy, ball_row[1] = row;
  ball_current = 1;
  ball_in_play = 1;
}

// Draws of img at screen height y in the last frame.
static std::vector<DrawRecord> draws_at(const Image* img, float y) {
  std::vector<DrawRecord> out;
  for (const DrawRecord& d : hl_draws())
    if (d.img == img && d.y == y) out.push_back(d);
  return out;
}

// ---------------------------------------------------------------- rows

TEST(Ball, TheRowsStartInTheirPatterns) {
  enter_ball_level();
  EXPECT_EQ(ball_required, mg_variant + 3);
  const char* const rows[SHIFT_ROWS + 1] = {
      "",
      "XXXXX.X.X.X.X.XXXXX",  // j even
      "XXXXXX.X.X.X.XXXXXX",  // j odd
      "XXXXXXX.XXX.XXXXXXX",  // j mod 4 = 0
      "XXXXXXX.XX.XX.XXXXX",  // j mod 3 = 2
      "XXXXX.X.X.X.X.XXXXX",  // j even
      "XXXXX.XXX.XXX.XXXXX",  // j mod 4 = 2
      "XXXXX.XX.XX.XXXXXXX",  // j mod 3 = 0
  };
  for (int r = 1; r <= SHIFT_ROWS; r++) {
    std::string got;
    for (int j = 1; j <= SHIFT_STONES; j++) got += shift_stone[r][j] ? 'X' : '.';
    EXPECT_EQ(got, rows[r]) << "row " << r;
    EXPECT_EQ(shift_y[r], SHIFT_PITCH * r);
  }
}

TEST(Ball, RowOneNeverMovesAndIsTintedRed) {
  enter_ball_level();
  fade_level = 240;  // a moment of the screen's fade-in: the tints follow it
  ball_frame();
  drag_row(1, stone_middle_x(), 210, 30);
  EXPECT_EQ(shift_grabbed, 0);
  EXPECT_EQ(shift_target[1], 0);
  EXPECT_EQ(shift_offset[1], 0);
  EXPECT_EQ(shift_glow[1], 0);
  int fade = fade_level;
  auto red_stones = draws_at(shiftstone_img, row_screen_y(1));
  ASSERT_FALSE(red_stones.empty());
  for (const DrawRecord& d : red_stones) {
    EXPECT_EQ(d.r, fade);
    EXPECT_EQ(d.g, (int)(0.8f * fade));
    EXPECT_EQ(d.b, (int)(0.8f * fade));
  }
  auto lines = draws_at(shiftline_img, row_screen_y(1));
  ASSERT_EQ(lines.size(), 3u);
  for (const DrawRecord& d : lines) EXPECT_EQ(d.g + d.b, 0) << "the line of row 1 is red";
  // The same drag on row 2 moves it, and its stones keep their colour.
  release();
  ball_frame();
  drag_row(2, stone_middle_x(), 210, 30);
  EXPECT_EQ(shift_target[2], 210);
  EXPECT_GT(shift_glow[2], 0);
  auto stones = draws_at(shiftstone_img, row_screen_y(2));
  ASSERT_FALSE(stones.empty());
  EXPECT_EQ(stones[0].g, fade);
}

TEST(Ball, ADragFollowsThePointerAtMost100PxAFrame) {
  enter_ball_level();
  ball_frame();
  // From the middle of a stone: 100 px of travel reach the next stone, 200 the third.
  const struct {
    int dx, frames, target;
  } cases[] = {
      {60, 1, 70},    {100, 1, 70},   {300, 1, 70},    {300, 2, 210},
      {300, 3, 280},  {-300, 1, -70}, {-300, 2, -210}, {-300, 3, -280},
  };
  for (const auto& c : cases) {
    instball();
    release();
    ball_frame();
    drag_row(3, stone_middle_x(), c.dx, c.frames);
    EXPECT_EQ(shift_target[3], c.target) << c.dx << " px in " << c.frames << " frames";
    int travel = std::min(std::abs(c.dx), DRAG_STEP_MAX * c.frames);
    EXPECT_EQ(std::abs(shift_cursor_prev - stone_middle_x()), travel);
  }
}

TEST(Ball, RowsStopFiveStonesToEitherSide) {
  enter_ball_level();
  ball_frame();
  for (int way : {1, -1}) {
    release();
    ball_frame();
    int x = way > 0 ? SHIFT_STEP / 2 : screen_w - SHIFT_STEP / 2;
    drag_row(4, x, way * (screen_w - SHIFT_STEP), 40);
    EXPECT_EQ(shift_target[4], way * SHIFT_MAX);
    release();
    ball_frames(60);
    EXPECT_EQ(shift_offset[4], way * SHIFT_MAX) << "eased all the way";
    // The middle stone, drawn five stones off the middle.
    int at_middle = 0;
    for (const DrawRecord& d : draws_at(shiftstone_img, row_screen_y(4)))
      at_middle += d.x == center_x + way * SHIFT_MAX;
    EXPECT_GE(at_middle, 1);
  }
}

TEST(Ball, ARowEasesAFifthOfTheWayAndATenthOfAPixelMore) {
  EXPECT_FLOAT_EQ(eased_shift(0, 70), 14.1f);
  EXPECT_FLOAT_EQ(eased_shift(70, 0), 55.9f);
  EXPECT_FLOAT_EQ(eased_shift(69.95f, 70), 70);  // the last tenth lands on the target
  EXPECT_FLOAT_EQ(eased_shift(-350, -350), -350);
}

// ---------------------------------------------------------------- balls

// A ball resting on a stone of row 3, in a gap of row 2: row 2 dragged one stone to the
// right knocks it along with the stone that comes into its gap.
TEST(Ball, ARestingBallIsPushedAlongByItsRow) {
  enter_ball_level();
  ball_frame();
  int gap = 9;  // a gap of row 2 over a stone of row 3
  ASSERT_EQ(shift_stone[2][gap], 0);
  ASSERT_EQ(shift_stone[3][gap], 1);
  float x = SHIFT_STEP * gap;
  place_ball(x, shift_y[3] - 55, 0, 2);
  ball_frames(20);
  EXPECT_EQ(ball_x[1], x) << "at rest, nothing moves it";
  EXPECT_EQ(ball_y[1], shift_y[3] - 55);
  int knocks = 0;
  press_at(stone_middle_x(), row_screen_y(2));
  ball_frame();
  cursor_x += SHIFT_STEP;
  for (int f = 0; f < 30; f++) {
    ball_frame();
    knocks += sfx_played[SFX_BALL1];
  }
  EXPECT_EQ(shift_offset[2], SHIFT_STEP);
  EXPECT_NEAR(ball_x[1], x + SHIFT_STEP, 15) << "carried along in its gap";
  EXPECT_EQ(ball_y[1], shift_y[3] - 55) << "still resting on row 3";
  EXPECT_EQ(ball_row[1], 2);
  EXPECT_GE(knocks, 1);
  // Row 3 under it, dragged away, only lets it fall: it does not push.
  float pushed = ball_x[1];
  release();
  ball_frame();
  drag_row(3, stone_middle_x(), -2 * SHIFT_STEP, 3);
  EXPECT_NEAR(ball_x[1], pushed, 1.0f);
}

TEST(Ball, AFastBallBouncesAndASlowOneStops) {
  enter_ball_level();
  ball_frame();
  float x = SHIFT_STEP * 8;  // over a stone of row 2
  ASSERT_EQ(shift_stone[2][8], 1);
  place_ball(x, shift_y[2] - 50, 3, 1);
  ball_frame();
  EXPECT_EQ(sfx_played[SFX_BALL2], 1);
  EXPECT_LT(ball_vy[1], 0) << "on its way up again";
  ball_frames(120);
  EXPECT_EQ(ball_vy[1], 0);
  EXPECT_EQ(ball_y[1], shift_y[2] - 55);
}

// A ball that misses the head burns; the next starts at once in a gap of row 1, always in a
// gap, and not always the same one.
TEST(Ball, AMissedBallBurnsAndTheNextStartsInAGapOfRowOne) {
  enter_ball_level();
  ball_frame();
  std::set<float> starts;
  for (int k = 0; k < 12; k++) {
    // Far from the head, falling past the lowest row towards the fire.
    float away = bowl_x < center_x ? center_x + 250 : center_x - 250;
    place_ball(away - center_x + BALL_BOARD_DX, BALL_BURN_Y - 30, 6, 7);
    int caught = ball_caught, frames = 0;
    clearparticles();
    while (ball_current == 1 && ball_on[1] && frames++ < 20) ball_frame();
    EXPECT_EQ(sfx_played[SFX_BALLBURN], 1);
    EXPECT_EQ(ball_caught, caught);
    bool smoke = false;
    for (int s = 1; s <= FX_SLOTS; s++) smoke |= fx_kind[s] == FX_SMOKE_FIRST;
    EXPECT_TRUE(smoke);
    ball_frame();
    ASSERT_EQ(ball_in_play, 1);
    int b = ball_current;
    EXPECT_EQ(sfx_played[SFX_BALLAPPEAR], 1);
    int j = (int)std::lround(ball_x[b] / SHIFT_STEP);
    EXPECT_EQ(shift_stone[1][j], 0) << "starts in a gap, at stone " << j;
    EXPECT_NEAR(ball_y[b], shift_y[1], 1);
    starts.insert(ball_x[b]);
  }
  EXPECT_GT(starts.size(), 1u);
}

TEST(Ball, EverythingStandsStillWhileInputIsHeld) {
  enter_ball_level();
  ball_frames(50);
  place_ball(SHIFT_STEP * 8, 300, 2, 3);
  ball_frame();
  float y = ball_y[1], head = bowl_x, vy = ball_vy[1];
  openpopup(POPUP_PAUSE);
  press_at(stone_middle_x(), row_screen_y(5));
  ball_frame();
  cursor_x += 200;
  ball_frames(30);
  EXPECT_EQ(mg_input_ok, 0);
  EXPECT_EQ(ball_y[1], y);
  EXPECT_EQ(ball_vy[1], vy);
  EXPECT_EQ(bowl_x, head);
  EXPECT_EQ(shift_target[5], 0) << "no row is grabbed";
  EXPECT_EQ(shift_grabbed, 0);
  EXPECT_GT(hl_draws_of(ball_img), 0) << "still drawn";
  // No new ball starts either.
  ball_on[1] = 0;
  ball_in_play = 0;
  ball_frames(10);
  EXPECT_EQ(ball_in_play, 0);
}

// ---------------------------------------------------------------- the catch and the end

TEST(Ball, ACaughtBallFeedsTheTimeBarAndTheLastStopsTheClock) {
  enter_ball_level();
  ball_frame();
  ASSERT_EQ(ball_required, 4);
  for (int k = 1; k <= ball_required; k++) {
    timebar = 200;
    place_ball(bowl_x - center_x + BALL_BOARD_DX, BALL_EAT_Y - 2, 4, 7);
    ball_frame();
    EXPECT_EQ(ball_caught, k);
    EXPECT_EQ(timebar, 300);
    EXPECT_EQ(sfx_played[SFX_BALLEAT], 1);
    EXPECT_EQ(sfx_played[SFX_MATCH], 1);
    EXPECT_EQ(ball_on[1], 0);
    EXPECT_EQ(ball_clock_stopped(), k == ball_required);
    EXPECT_EQ(ball_in_play, k == ball_required ? 1 : 0) << "no ball after the last";
  }
  // The clock and the time bar stand still from the last catch.
  level_frames = CLOCK_FROM + 50;
  int bar = timebar;
  for (int f = 0; f < 20; f++) step_timebar();
  EXPECT_EQ(timebar, bar);
  // A hundred frames later the temple's door opens.
  int frames = 0;
  while (mg_end_counter == 0 && frames++ < 200) ball_frame();
  EXPECT_EQ(frames, BALL_FINISH_FRAMES);
  EXPECT_EQ(ball_in_play, 1) << "and no ball came";
}

TEST(Ball, TheHeadEatsOnlyWhatFallsIntoItsMouth) {
  enter_ball_level();
  ball_frame();
  const struct {
    float dx;
    bool eaten;
  } cases[] = {{0, true}, {59, true}, {-59, true}, {61, false}, {-61, false}};
  for (const auto& c : cases) {
    int caught = ball_caught;
    // Against where the head will be in the frame: it swings on first.
    float head = center_x + BOWL_SWING * sin_deg(BOWL_SWING_SPEED * (mg_play_frames + 1));
    place_ball(head + c.dx - center_x + BALL_BOARD_DX, BALL_EAT_Y - 2, 4, 7);
    ball_frame();
    ASSERT_EQ(bowl_x, head);
    EXPECT_EQ(ball_caught - caught, c.eaten ? 1 : 0) << c.dx;
  }
}

// ---------------------------------------------------------------- the bot

// The bot drags the rows with the pointer, through the game's own frames, and feeds the
// head on each ball level of the adventure, whatever the random ball starts: with half the
// time bar to spare at the middle difficulty, and in time at the hardest the popup offers.
class BallBot : public testing::TestWithParam<int> {};

TEST_P(BallBot, FeedsTheHeadWithTimeToSpare) {
  enter_build_dir();
  ASSERT_TRUE(bot_setup(BOT_DIFFICULTY));
  const struct {
    int difficulty, spare;  // the time bar never below `spare`
  } cases[] = {{BOT_DIFFICULTY, TIMEBAR_MAX / 2}, {DIFFICULTY_MAX - 1, 1}};
  for (const auto& c : cases)
    for (int seed = 1; seed <= 3; seed++) {
      difficulty[current_player] = c.difficulty;
      BallReport r = play_ball_level(GetParam(), seed);
      SCOPED_TRACE(ball_report_line(r) + ", difficulty " + std::to_string(c.difficulty) +
                   ", seed " + std::to_string(seed));
      EXPECT_TRUE(r.won);
      EXPECT_EQ(r.caught, GetParam() + 3);
      EXPECT_GE(r.lowest_timebar, c.spare);
    }
}

INSTANTIATE_TEST_SUITE_P(Adventure, BallBot, testing::Range(1, 8));

// ---------------------------------------------------------------- pictures

// The ball level played by the bot in the real frame loop on the widest screen, at a ball
// falling under a glowing row and at a catch; and the map's preview of the level.
TEST(BallSnapshot, AFallingBallAGlowingRowACatchAndThePreview) {
  ASSERT_TRUE(start_wide());
  go_to_menu();
  current_player = 1;
  seed_random(3);
  selected_level = 15;
  enter_screen(SCREEN_GAME, 0);
  BallHand hand;
  bool falling_shot = false, catch_shot = false;
  for (int f = 0; f < 6000 && !(falling_shot && catch_shot); f++) {
    ball_hand(&hand);
    run_frame();
    int b = ball_current;
    bool glowing = false;
    for (int r = 2; r <= SHIFT_ROWS; r++) glowing |= shift_glow[r] == 5;
    if (!falling_shot && glowing && ball_on[b] && ball_vy[b] > 2) {
      EXPECT_GT(hl_draws_of(ball_img), 0);
      snapshot("ball-falling");
      falling_shot = true;
    }
    if (!catch_shot && bowl_catch == 8) {
      EXPECT_GT(hl_draws_of(bowlmouth_img), 0);
      snapshot("ball-catch");
      catch_shot = true;
    }
  }
  EXPECT_TRUE(falling_shot);
  EXPECT_TRUE(catch_shot);
  enter_screen(SCREEN_MAP, 0);
  run_frames(20);  // faded in
  clear_screen();
  drawpreviewlevel(15);
  flip(0);
  EXPECT_GT(hl_draws_of(bowlhead_img), 0);
  EXPECT_EQ(hl_draws_of(shiftline_img), SHIFT_ROWS);
  snapshot("ball-preview");
}

// With a pad alone: up and down choose a row (row 1, which never moves, is not offered),
// left and right move the chosen one a stone.
TEST(Ball, APadChoosesARowAndMovesItAStone) {
  enter_ball_level();
  run_until([] { return mg_input_ok == 1; }, 300);
  tap_key(KEY_PAD_DOWN);
  int first = focus_key - FOCUS_CELL_KEYS;
  ASSERT_GE(first, 2);
  ASSERT_LE(first, SHIFT_ROWS);
  float before = shift_target[first];
  tap_key(KEY_PAD_RIGHT);
  EXPECT_EQ(shift_target[first], std::min(before + SHIFT_STEP, (float)SHIFT_MAX));
  tap_key(KEY_PAD_LEFT);
  tap_key(KEY_PAD_LEFT);
  EXPECT_EQ(shift_target[first], std::max(before - SHIFT_STEP, (float)-SHIFT_MAX));
  int others = 0;
  for (int i = 0; i < SHIFT_ROWS; i++) {
    tap_key(KEY_PAD_DOWN);
    others += focus_key - FOCUS_CELL_KEYS != first;
    EXPECT_NE(focus_key, FOCUS_CELL_KEYS + 1) << "row 1 never moves";
  }
  EXPECT_GT(others, 0) << "down reaches other rows";
}
