// puzzle_test.cpp -- the picture puzzle on the real game screen: grids and tile sizes by
// variant, a turn by each mouse button (sound, time bar, the turn's end), the clicks that are
// ignored, uprightness beyond a full turn, the win sequence (shake, rise, glowing points,
// artifact), the angles kept in the profile, a missing picture, the map's preview, the bot
// solving every painting, and snapshots of a scrambled and a solved puzzle to look at.
#include <gtest/gtest.h>

#include <cstring>

#include "audio/audio.h"
#include "effects/effects.h"
#include "level_fixture.h"
#include "minigames/minigames.h"
#include "story/story.h"
#include "tools/levelbot/levelbot.h"

enum { LEFT = 1, RIGHT = 2 };
constexpr int TURN_FRAMES = QUARTER_TURN / TURN_STEP;

// Puzzle level `level` entered again by the game started already, run to where the puzzle
// takes input.
static void enter_puzzle(int level) {
  enter_level(level);
  run_level_to(MG_INPUT_FROM + 2);
}

// The game started once for player 1 (difficulty 1: the time bar does not drain), in puzzle
// level `level`.
static void open_puzzle(int level) {
  start_as_player(1);
  enter_puzzle(level);
}

static int tiles() { return puzzle_grid * puzzle_grid; }

// Every tile at `angle`, as if it had been turned there.
static void set_angles(int angle) {
  for (int k = 0; k < tiles(); k++) puzzle_angles()[k + 1] = tile_target[k] = angle;
}

static void click_tile(int k, int button) { click_at(tile_x(k), tile_home_y[k], button); }

// How often the effect `name` ("scratch.ogg") has been started, as far as the backend's
// channels remember.
static int starts_of(const std::string& name) {
  int n = 0;
  for (int ch = 1; ch < 20000; ch++)
    if (const HlChannel* c = hl_channel(ch))
      n += c->path.find(name) != std::string::npos ? c->starts : 0;
  return n;
}

// The two glows on each glowing point, drawn large (the rising sparks are small).
static std::vector<DrawRecord> point_glows(int colour) {
  std::vector<DrawRecord> got;
  for (const DrawRecord& d : hl_draws())
    if (d.img == img_glb[colour] && std::abs(d.sx) > 1) got.push_back(d);
  return got;
}

TEST(Puzzle, GridAndTileSizeFollowTheVariant) {
  start_as_player(1);
  const struct {
    int level, variant, grid, tile;
  } cases[] = {{5, 1, 5, 128}, {35, 3, 5, 128}, {50, 4, 8, 80}, {95, 7, 8, 80}, {200, 14, 8, 80}};
  for (const auto& c : cases) {
    enter_level(c.level);
    EXPECT_EQ(mg_variant, c.variant) << c.level;
    EXPECT_EQ(puzzle_grid, c.grid) << c.level;
    EXPECT_EQ(puzzle_tile, c.tile) << c.level;
    int last = c.grid * c.grid - 1, half = c.tile / 2;
    EXPECT_EQ(tile_x(0), center_x - 320 + half) << c.level;
    EXPECT_EQ(tile_home_y[0], 50 + half) << c.level;
    EXPECT_EQ(tile_x(last), center_x + 320 - half) << c.level;
    EXPECT_EQ(tile_home_y[last], 690 - half) << c.level;
    if (c.variant <= PUZZLE_POINT_VARIANTS) {
      ASSERT_NE(puzzle_img, nullptr) << c.level;
      EXPECT_EQ(image_frames(puzzle_img), c.grid * c.grid) << c.level;
      EXPECT_EQ(image_width(puzzle_img), c.tile) << c.level;
    }
  }
}

// The display can change while a puzzle runs (a window of another width): the picture
// stays in the temple's opening.
TEST(Puzzle, ThePictureStaysCentredWhenTheScreenWidthChanges) {
  open_puzzle(5);
  for (int width : {1024, 1366}) {
    screen_w = width;
    hl_draws().clear();
    run_frame();
    std::vector<DrawRecord> tiles_drawn = draws_of(puzzle_img);
    ASSERT_FALSE(tiles_drawn.empty()) << width;
    EXPECT_EQ(tiles_drawn[0].x, width / 2 - 320 + 64) << width;
  }
}

TEST(Puzzle, ATileIsUprightAtWholeTurnsOnly) {
  const struct {
    int angle;
    bool upright;
  } cases[] = {{0, true},    {360, true},  {-360, true}, {-1080, true}, {90, false},
               {-90, false}, {180, false}, {-450, false}, {-270, false}, {630, false}};
  for (const auto& c : cases) EXPECT_EQ(tile_upright(c.angle), c.upright) << c.angle;
}

TEST(Puzzle, AFreshPuzzleIsScrambledByQuarterTurns) {
  open_puzzle(50);
  int upright = 0;
  for (int k = 0; k < tiles(); k++) {
    int a = puzzle_angles()[k + 1];
    EXPECT_TRUE(a == 0 || a == 90 || a == 180 || a == 270) << k << ": " << a;
    EXPECT_EQ(tile_target[k], a);
    upright += a == 0;
  }
  EXPECT_EQ(puzzle_unturned, tiles() - upright);
  EXPECT_LT(upright, tiles() / 2);
  EXPECT_EQ(mg_end_counter, 0);
  EXPECT_EQ(mg_fx_yrange, PUZZLE_YRANGE);
}

// Tiles starting at 0 are upright; when all are, the win begins on the puzzle's first frame.
TEST(Puzzle, StartingAllUprightWinsAtOnce) {
  start_as_player(1);
  const struct {
    int first_angle, unturned;
    bool won;
  } cases[] = {{90, 1, false}, {0, 0, true}};
  for (const auto& c : cases) {
    level_in_progress[1] = 1;  // resumed with these angles
    memset(puzzle_state[1], 0, sizeof puzzle_state[1]);
    puzzle_state[1][1] = c.first_angle;
    enter_level(5);
    run_frame();
    EXPECT_EQ(puzzle_unturned, c.unturned) << c.first_angle;
    EXPECT_EQ(mg_end_counter > 0, c.won) << c.first_angle;
  }
}

TEST(Puzzle, EachButtonTurnsATileAQuarterTurn) {
  ASSERT_TRUE(load_sounds());
  const struct {
    int button, target;
    const char* what;
  } cases[] = {{LEFT, 180 - 90, "left: back"}, {RIGHT, 180 + 90, "right: on"}};
  start_as_player(1);
  for (const auto& c : cases) {
    enter_puzzle(5);
    set_angles(180);
    timebar = 200;
    int scratches = starts_of("scratch.ogg"), contacts = starts_of("contact.ogg");
    click_tile(7, c.button);
    EXPECT_EQ(starts_of("scratch.ogg"), scratches + 1) << c.what;
    EXPECT_EQ(puzzle_turning, 7) << c.what;
    EXPECT_EQ(tile_target[7], c.target) << c.what;
    EXPECT_EQ(timebar, 200 + TURN_TIMEBAR) << c.what;
    clearparticles();
    run_frames(TURN_FRAMES - 2);
    EXPECT_EQ(puzzle_turning, 7) << c.what;
    run_frame();
    EXPECT_EQ(puzzle_turning, NO_TILE) << c.what;
    EXPECT_EQ(puzzle_angles()[8], c.target) << c.what;
    EXPECT_EQ(starts_of("contact.ogg"), contacts + 1) << c.what;
    int corners = 0;
    for (int s = 1; s <= FX_SLOTS; s++)
      corners += fx_kind[s] == FX_SMOKE && std::abs(std::abs(fx_x[s] - tile_x(7)) - 64) < 1 &&
                 std::abs(std::abs(fx_y[s] - tile_home_y[7]) - 64) < 1;
    EXPECT_EQ(corners, 4) << c.what;
  }
}

TEST(Puzzle, AngleBeyondAFullTurnCountsModulo360) {
  const struct {
    int button, target;
    bool solved;
  } cases[] = {{RIGHT, -360, true}, {LEFT, -540, false}};
  start_as_player(1);
  for (const auto& c : cases) {
    enter_puzzle(5);
    set_angles(0);
    puzzle_angles()[6] = tile_target[5] = -450;
    click_tile(5, c.button);
    run_frames(TURN_FRAMES);
    EXPECT_EQ(puzzle_angles()[6], c.target);
    EXPECT_EQ(mg_end_counter > 0, c.solved) << c.target;
  }
}

TEST(Puzzle, ClicksAreIgnoredWhileATileTurnsOrInputIsHeld) {
  open_puzzle(5);
  set_angles(90);
  click_tile(3, LEFT);
  ASSERT_EQ(puzzle_turning, 3);
  click_tile(4, LEFT);  // a frame later, the first still turning
  EXPECT_EQ(tile_target[4], 90);
  run_frames(TURN_FRAMES);
  openpopup(POPUP_PAUSE);
  run_until([] { return popup_fade == POPUP_FULL; }, 40);
  click_tile(0, RIGHT);
  EXPECT_EQ(tile_target[0], 90) << "paused";
  EXPECT_EQ(puzzle_turning, NO_TILE);

  closepopup();
  enter_level(5);
  run_level_to(MG_INPUT_FROM - 20);
  int before = tile_target[0];
  click_tile(0, RIGHT);
  EXPECT_EQ(tile_target[0], before) << "before frame 180";
}

// The win, frame by frame: the chime, the shaking, the rise, the glowing points of the
// painting and the artifact behind it.
TEST(Puzzle, TheWholePictureShakesRisesAndLightsItsPoints) {
  ASSERT_TRUE(load_sounds());
  open_puzzle(5);
  set_angles(0);
  int chimes = starts_of("templedoorfinished.ogg"), rumbles = starts_of("templedoor.ogg");
  run_frame();
  EXPECT_EQ(mg_end_counter, 2);
  EXPECT_EQ(starts_of("templedoorfinished.ogg"), chimes + 1);
  auto tile0 = [] { return draws_of(puzzle_img).at(0); };
  float home_x = tile_x(0), home_y = tile_home_y[0];
  run_until([] { return mg_end_counter == PUZZLE_SHAKE_FROM - 1; }, 100);
  EXPECT_EQ(tile0().x, home_x);
  bool shook = false;
  for (int f = 0; f < 20; f++) {
    run_frame();
    EXPECT_LE(std::abs(tile0().x - home_x), 1);
    EXPECT_LE(std::abs(tile0().y - home_y), 1);
    shook = shook || tile0().x != home_x || tile0().y != home_y;
  }
  EXPECT_TRUE(shook);
  // The points of painting 1: the idol's eyes, glow colour 7, two turning copies each.
  std::vector<DrawRecord> glows = point_glows(7);
  ASSERT_EQ(glows.size(), 4u);
  EXPECT_EQ(glows[0].x, center_x - 157);
  EXPECT_EQ(glows[2].x, center_x + 150);
  EXPECT_EQ(glows[0].y, 312);
  EXPECT_EQ(glows[0].blend, BLEND_LIGHT);
  EXPECT_FLOAT_EQ(glows[0].sx, 5);
  EXPECT_FLOAT_EQ(glows[1].sx, -5);
  run_until([] { return mg_end_counter == 101; }, 100);  // the frame of counter 100
  EXPECT_EQ(starts_of("templedoor.ogg"), rumbles + 1);
  run_until([] { return mg_end_counter == PUZZLE_RISE_FROM + 10; }, 200);
  float tile_y = tile_home_y[0], glow_y = point_glows(7).at(0).y;
  run_frames(5);
  EXPECT_EQ(tile_home_y[0], tile_y - 15);
  EXPECT_EQ(point_glows(7).at(0).y, glow_y - 15) << "the points rise with the picture";
  artifact_state[1][1] = ARTIFACT_SEEN;
  run_until([] { return mg_end_counter == PUZZLE_REVEAL_FROM; }, 100);
  EXPECT_EQ(artifact_state[1][1], ARTIFACT_SEEN);
  run_frame();
  EXPECT_LT(artifact_state[1][1], ARTIFACT_CLICKABLE) << "revealed again";
  EXPECT_GT(hl_draws_of(artifact_img[1]), 0);
  run_until([] { return mg_end_counter == 230; }, 100);
  EXPECT_EQ(point_glows(7).size(), 0u);  // faded out
}

// An unfinished puzzle saved with the profile comes back with its angles; angles a damaged
// file holds come back as quarter turns.
TEST(Puzzle, TheAnglesResumeFromTheProfile) {
  open_puzzle(50);
  play_flag = 1;
  puzzle_angles()[3] = tile_target[2] = -450;
  std::vector<int> before(puzzle_angles() + 1, puzzle_angles() + 1 + tiles());
  ASSERT_TRUE(saveplayer(1));
  memset(puzzle_state[1], 0, sizeof puzzle_state[1]);
  level_in_progress[1] = 0;
  loadplayers(0);
  ASSERT_EQ(level_in_progress[1], 1);
  enter_level(50);
  std::vector<int> after(puzzle_angles() + 1, puzzle_angles() + 1 + tiles());
  EXPECT_EQ(after, before);
  EXPECT_EQ(level_in_progress[1], 0);

  level_in_progress[1] = 1;
  puzzle_state[1][1] = 45, puzzle_state[1][2] = -7, puzzle_state[1][3] = 2000000000;
  enter_level(50);
  EXPECT_EQ(puzzle_state[1][1], 0);
  EXPECT_EQ(puzzle_state[1][2], 270);
  EXPECT_EQ(puzzle_state[1][3] % QUARTER_TURN, 0);
  EXPECT_EQ(tile_target[2], puzzle_state[1][3]);
}

// Past the adventure's levels a picture may be missing: it is reported once, draws nothing,
// and the puzzle still turns and wins, without glowing points.
TEST(Puzzle, AMissingPictureDrawsNothingAndStillWins) {
  StdoutCapture out;
  out.start();
  open_puzzle(110);
  run_frames(5);
  std::string log = out.stop();
  ASSERT_EQ(mg_variant, 8);
  EXPECT_EQ(puzzle_img, nullptr);
  EXPECT_EQ(count_lines_starting(log, "error LoadAnimIm"), 1) << log;
  set_angles(0);
  puzzle_angles()[1] = tile_target[0] = 90;
  click_tile(0, LEFT);
  run_frames(TURN_FRAMES + 40);
  EXPECT_GT(mg_end_counter, 40);
  for (int g = 1; g <= GLOW_COLOURS; g++) EXPECT_EQ(point_glows(g).size(), 0u) << g;
}

TEST(Puzzle, ThePreviewShowsTheTilesTurnedEveryWay) {
  start_as_player(1);
  const struct {
    int variant, grid;
  } cases[] = {{1, 5}, {4, 8}};
  for (const auto& c : cases) {
    hl_draws().clear();
    drawpreviewpuzzle(500, 400, c.variant);
    Image* picture = puzzle_img;
    std::vector<DrawRecord> got = draws_of(picture);
    ASSERT_EQ((int)got.size(), c.grid * c.grid) << c.variant;
    float step = 640.0f / c.grid * 0.39f;
    EXPECT_FLOAT_EQ(got[0].x, 500 - 154 + step / 2);
    EXPECT_FLOAT_EQ(got[0].y, 400 - 122 + step / 2);
    for (const DrawRecord& d : got) {
      EXPECT_FLOAT_EQ(d.sx, 0.39f);
      EXPECT_EQ(d.rotation, (d.frame + 1) % 4 * 90) << d.frame;
    }
    EXPECT_EQ((int)hl_draws().size(), 2 * c.grid * c.grid) << "a shadow over each";
    drawpreviewpuzzle(500, 400, c.variant);
    EXPECT_EQ(puzzle_img, picture) << "loaded once";
  }
}

TEST(PuzzleBot, SolvesEveryPaintingThroughItsClicks) {
  start_as_player(3);
  for (int v = 1; v <= PUZZLE_POINT_VARIANTS; v++) {
    int level = start_puzzle_level(v);
    ASSERT_GT(level, 0) << v;
    EXPECT_TRUE(play_puzzle_by_bot(8000)) << "variant " << v;
    EXPECT_EQ(screen_state, SCREEN_TENT) << v;
    EXPECT_GT(level_stars[1][level], 0) << v;
  }
}

// ---------------------------------------------------------------- snapshots

// Set upright, the painting is seen whole before the level ends.
static void solve_and_look(const std::string& name) {
  set_angles(0);
  EXPECT_GE(run_until([] { return mg_end_counter == 60; }, 100), 0) << name;
  EXPECT_TRUE(drawn(puzzle_img)) << name;
  snapshot(name);
}

TEST(PuzzleSnapshot, ScrambledSolvedAndPreview) {
  ASSERT_TRUE(start_wide());
  input_enabled = 1;
  current_player = 1;
  difficulty[1] = 1;
  for (int level : {5, 50}) {
    enter_level(level);
    run_level_to(MG_INPUT_FROM + 20);
    EXPECT_TRUE(drawn(puzzle_img)) << level;
    snapshot("puzzle-scrambled-" + std::to_string(level));
    solve_and_look("puzzle-solved-" + std::to_string(level));
  }
  for (int v = 2; v <= PUZZLE_POINT_VARIANTS; v++) {
    enter_level(5 + 15 * (v - 1));
    run_level_to(MG_INPUT_FROM + 2);
    solve_and_look("puzzle-solved-v" + std::to_string(v));
  }
  max_level[1] = 20;
  player_level[1] = cur_level = 20;  // the map opens on this level's page
  for (int n = 1; n < 20; n++) level_state[1][n] = LEVEL_PASSED;
  level_state[1][20] = LEVEL_OPEN;
  switch_screen(SCREEN_MAP, 0);
  run_until([] { return screen_state == SCREEN_MAP && fade_state == 1; }, 40);
  run_frames(60);
  int mx, my;
  unmap_pointer((int)map_level_x(20), (int)map_level_y(20), &mx, &my);
  hl_move(mx, my);
  run_frames(140);
  EXPECT_EQ(map_hovered, 20);
  EXPECT_GT(hl_draws_of(puzzle_img), 0);
  snapshot("puzzle-preview");
}

// With a pad alone: the D-pad walks the tiles, A turns the focused one a quarter back and
// X a quarter on, as the two mouse buttons do.
TEST(Puzzle, APadTurnsTheFocusedTileBothWays) {
  start_as_player(1);
  enter_puzzle(5);
  set_angles(180);
  tap_key(KEY_PAD_DOWN);  // the focus appears on the first tile, at the top left
  EXPECT_EQ(focus_key, FOCUS_CELL_KEYS + 0);
  tap_key(KEY_PAD_RIGHT);
  tap_key(KEY_PAD_DOWN);
  int k = 1 + puzzle_grid;
  EXPECT_EQ(focus_key, FOCUS_CELL_KEYS + k);
  tap_key(KEY_PAD_A);
  EXPECT_EQ(tile_target[k], 180 - 90);
  run_until([] { return puzzle_turning == NO_TILE; }, 100);
  EXPECT_EQ(focus_key, FOCUS_CELL_KEYS + k) << "the focus stays on the tile while it turns";
  tap_key(KEY_PAD_X);
  EXPECT_EQ(tile_target[k], 180);
}
