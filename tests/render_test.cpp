// render_test.cpp -- the software drawing path: what single draws put on the canvas, that an
// unchanged frame paints nothing, and that painting only what changed gives exactly the
// pixels of painting everything, over scripted sequences of every screen.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include "frontend/frontend.h"
#include "harness.h"
#include "intro/intro.h"
#include "minigames/minigames.h"
#include "play/play.h"
#include "players/players.h"
#include "shell/screens.h"
#include "shell/shell.h"
#include "story/story.h"
#include "tools/levelbot/levelbot.h"

// ---------------------------------------------------------------- single draws

// A picture painted pixel by pixel from argb(x, y) = 0xAARRGGBB, through a PNG file.
static Image* argb_picture(int w, int h, const std::function<uint32_t(int, int)>& argb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) ((uint32_t*)((uint8_t*)s->pixels + y * s->pitch))[x] = argb(x, y);
  std::string path = hl_temp_folder("render") + "/picture.png";
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return load_image(path, -1);
}

// A 64 x 48 canvas of its own, without the game.
static void small_canvas() {
  hl_enable_raster(true);
  open_graphics(64, 48, 0, 60, 0);
}

static void frame_of(const std::function<void()>& draws) {
  clear_screen();
  plat_reset_draw_state();
  draws();
  flip(1);
}

TEST(Compositor, SingleDrawsLandWhereAndHowTheyShould) {
  small_canvas();
  const uint32_t RED = 0xFFFF0000, BLUE = 0xFF0000FF, WHITE = 0xFFFFFFFF;
  Image* red = argb_picture(4, 4, [&](int, int) { return RED; });
  Image* white = argb_picture(4, 4, [&](int, int) { return WHITE; });
  Image* halves = argb_picture(4, 4, [&](int x, int) { return x < 2 ? RED : BLUE; });
  Image* top_row = argb_picture(4, 4, [&](int, int y) { return y == 0 ? RED : BLUE; });
  Image* glass = argb_picture(4, 4, [](int, int) { return 0x80FFFFFFu; });
  set_image_handle(halves, 2, 2);
  set_image_handle(top_row, 2, 2);
  struct Check { int x, y; uint32_t rgb; };
  const struct {
    const char* what;
    std::function<void()> draws;
    std::vector<Check> checks;
  } cases[] = {
      {"copied at its handle", [&] { draw_image(red, 10, 10, 0); },
       {{10, 10, 0xFF0000}, {13, 13, 0xFF0000}, {14, 13, 0}, {9, 10, 0}}},
      {"half opacity over black", [&] { set_alpha(0.5f); draw_image(white, 10, 10, 0); },
       {{11, 11, 0x808080}}},
      {"tinted", [&] { set_color(255, 0, 0); draw_image(white, 10, 10, 0); },
       {{11, 11, 0xFF0000}}},
      {"light adds up and saturates",
       [&] {
         set_blend(BLEND_LIGHT);
         set_alpha(0.6f);
         draw_image(white, 10, 10, 0);
         draw_image(white, 10, 10, 0);
       },
       {{11, 11, 0xFFFFFF}}},
      {"half-transparent picture over another",
       [&] {
         draw_image(red, 10, 10, 0);
         draw_image(glass, 10, 10, 0);
       },
       {{11, 11, 0xFF7F7F}}},
      {"mirrored about its handle", [&] { set_scale(-1, 1); draw_image(halves, 20, 20, 0); },
       {{18, 19, 0x0000FF}, {21, 19, 0xFF0000}}},
      {"turned a quarter clockwise", [&] { set_rotation(90); draw_image(top_row, 20, 20, 0); },
       {{21, 18, 0xFF0000}, {18, 18, 0x0000FF}}},
      {"scaled twice its size", [&] { set_scale(2, 2); draw_image(red, 20, 20, 0); },
       {{20, 20, 0xFF0000}, {27, 27, 0xFF0000}, {28, 27, 0}}},
      {"clipped by the viewport",
       [&] {
         set_viewport(0, 0, 12, 48);
         draw_image(red, 10, 10, 0);
       },
       {{11, 11, 0xFF0000}, {12, 11, 0}}},
      {"solid drawing ignores opacity",
       [&] {
         set_blend(BLEND_SOLID);
         set_alpha(0.2f);
         draw_image(red, 10, 10, 0);
       },
       {{11, 11, 0xFF0000}}},
  };
  for (const auto& c : cases) {
    frame_of(c.draws);
    for (const Check& k : c.checks) {
      uint32_t got = hl_pixel(k.x, k.y);
      for (int shift : {16, 8, 0})
        EXPECT_NEAR((int)(got >> shift & 255), (int)(k.rgb >> shift & 255), 1)
            << c.what << " at " << k.x << "," << k.y << ": " << std::hex << got;
    }
  }
  free_pictures({red, white, halves, top_row, glass});
}

static int painted_pixels() {
  int n = 0;
  for (const PixRect& r : hl_painted()) n += r.w * r.h;
  return n;
}

// A frame like the last paints nothing; a moved picture repaints its old and new places only.
TEST(Compositor, OnlyWhatChangedIsPainted) {
  small_canvas();
  Image* red = argb_picture(4, 4, [](int, int) { return 0xFFFF0000u; });
  Image* wide = argb_picture(64, 48, [](int x, int y) { return 0xFF000000u | (x * 4) << 8 | y; });
  auto scene = [&](float x) {
    return [&, x] {
      draw_image(wide, 0, 0, 0);
      draw_image(red, x, 10, 0);
    };
  };
  frame_of(scene(5));
  EXPECT_EQ(painted_pixels(), 64 * 48);  // a new canvas: everything
  frame_of(scene(5));
  EXPECT_EQ(painted_pixels(), 0);
  frame_of(scene(40));
  EXPECT_EQ(painted_pixels(), 2 * 16 * 16);  // two tiles: where it was, where it is
  EXPECT_EQ(hl_pixel(41, 11), 0xFF0000u);
  EXPECT_EQ(hl_pixel(6, 11), 6u * 4 << 8 | 11);  // the picture under it again
  free_pictures({red, wide});
}

// A scaled picture moving by whole pixels and a tinted one held still are worked out once
// and kept; painted from what is kept, every frame equals the frame painted directly.
TEST(Compositor, KeptFramesPaintWhatDirectDrawingDoes) {
  small_canvas();
  Image* wide = argb_picture(64, 48, [](int x, int y) { return 0xFF000000u | (x * 4) << 8 | y; });
  Image* ring = argb_picture(9, 7, [](int x, int y) {
    uint32_t a = (uint32_t)(x * 28 + y * 9) & 255;
    return a << 24 | 0x00C08040u;
  });
  compose_self_check(1);
  size_t before = compose_kept_bytes();
  for (int f = 0; f < 30; f++) {
    frame_of([&] {
      set_blend(BLEND_SOLID);
      draw_image(wide, 0, 0, 0);
      set_blend(BLEND_ALPHA);
      set_scale(1.5f, 1.5f);  // scaled, one pixel further every frame
      draw_image(ring, 5.0f + f, 20, 0);
      set_scale(1, 1);
      set_color(200, 120, 60);  // tinted and faded, held still
      set_alpha(0.7f);
      draw_image(wide, 30, 10, 0);
    });
    if (f == 20) {
      EXPECT_GE(compose_kept_bytes(), before + (34 * 38 + 14 * 11) * 4);
    }
  }
  SelfCheck c = compose_self_check_result();
  compose_self_check(0);
  EXPECT_EQ(c.frames, 30);
  EXPECT_EQ(c.failed_frames, 0) << c.pixels << " pixels differ";
  frame_of([] {});  // a frame without them lets them go
  EXPECT_EQ(compose_kept_bytes(), before);
  free_pictures({wide, ring});
}

// A picture takes memory from its first draw until it has not been drawn for IDLE_FRAMES;
// drawn again, it is decoded again and looks as before.
TEST(Compositor, PicturesAreDecodedWhenDrawnAndLetGoWhenIdle) {
  small_canvas();
  auto idle = [] {
    for (int f = 0; f < IDLE_FRAMES + SWEEP_FRAMES; f++) frame_of([] {});
  };
  idle();  // pictures of earlier tests go
  size_t before = plat_decoded_bytes();
  Image* red = argb_picture(8, 4, [](int, int) { return 0xFFFF0000u; });
  EXPECT_EQ(plat_decoded_bytes(), before);  // loaded: only its size is known
  frame_of([&] { draw_image(red, 10, 10, 0); });
  EXPECT_EQ(plat_decoded_bytes(), before + 8 * 4 * 4);
  idle();
  EXPECT_EQ(plat_decoded_bytes(), before);
  frame_of([&] { draw_image(red, 10, 10, 0); });
  EXPECT_EQ(hl_pixel(17, 13), 0xFF0000u);
  EXPECT_EQ(plat_decoded_bytes(), before + 8 * 4 * 4);
  free_image(red);
  frame_of([] {});  // freed while its last frame still shows it, it goes at the next
  EXPECT_EQ(plat_decoded_bytes(), before);
}

// ---------------------------------------------------------------- self check over screens

// One scripted sequence: how to get to the screen (unchecked) and what to do there, frame by
// frame, with every frame painted whole apart and compared.
struct Sequence {
  const char* name;
  std::function<void()> reach;
  std::function<void()> play;
  int min_frames;  // frames the sequence checks at least
};

static void sweep_pointer(int frames) {
  for (int f = 0; f < frames; f++) {
    int x = f * 23 % (2 * screen_w);
    hl_move(x < screen_w ? x : 2 * screen_w - x, screen_h / 2 + f % 7);
    run_frame();
  }
}

// The level bot's player, on the wide screen's layout.
static void as_bot() {
  run_frame();  // the layout of the wide screen
  bot_player(BOT_DIFFICULTY);
}

// A board level on the background its map level uses, played by the level bot until it
// has fired `shots` stones.
static Sequence board_level(const char* name, int file, int shots) {
  return {name, as_bot, [file, shots] { play_level_to(file, shots); }, 100};
}

// Board file 4 played by the bot past its intro, its clock running.
static void board_level_running() {
  as_bot();
  play_level_to(4, 0);
  run_until([] { return level_frames > CLOCK_FROM; }, 300);
}

// Map level n entered by the bot's player as the map enters it.
static void enter_as_bot(int level) {
  as_bot();
  selected_level = player_level[1] = max_level[1] = level;
  enter_screen(SCREEN_GAME, 0);
}

// A minigame level played by its bot for `frames` frames from its start, its popups closed.
static Sequence minigame(const char* name, int level, bool (*bot)(int max_frames), int frames) {
  return {name, [level] { enter_as_bot(level); }, [bot, frames] { bot(frames); }, frames};
}

// Match-three level 10 up to the moment it takes input, its popups closed.
static void match_three_ready() {
  enter_as_bot(10);
  run_until([] { close_popups(); return level_frames >= MG_INPUT_FROM; }, 1000);
}

// The level won: the temple's door opens and the artifact rises.
static void temple_door_opening() {
  mg_end_counter = 1;
  run_until([] { return mg_end_counter >= MG_REVEAL_FROM + 100; }, 400);
}

// The win of a board level at the highest difficulty the popup offers: its rows, its five
// stars and the strike for the stars beyond them.
static void win_with_the_strike() {
  difficulty[1] = 4;
  win_level_now();
  EXPECT_GT(stars_total, STARS_SHOWN + 1) << "no strike";
}

// The loss of a board level: the panel zooms in and rises, its lines and buttons appear, and
// the pointer rests on the button that plays the level again (right of the centre).
static void loss_with_pointer_on_retry() {
  int mx, my;
  unmap_pointer(center_x + 150, 620, &mx, &my);
  hl_move(mx, my);
  timebar = 0;
  timeout_frames = TIMEOUT_LOSS;
  ASSERT_GE(run_until([] { return lose_counter > 200; }, 300), 0);
}

// The tent with every artifact on its shelves, the pointer going over them.
static void tent_full() {
  go_to_menu();
  current_player = 1;
  for (int n = 1; n <= ARTIFACTS; n++) artifact_state[1][n] = ARTIFACT_SEEN;
  enter_screen(SCREEN_TENT, 0);
}

// The map after level 15 was won: its stars drop in, the map slides to page 2 and level
// 16's chain breaks.
static void map_after_level_fifteen() {
  go_to_menu();
  newplayer(1);
  player_name[1] = U"PAGES";
  current_player = 1;
  for (int n = 1; n < 15; n++) level_state[1][n] = LEVEL_PASSED;
  level_state[1][15] = LEVEL_OPEN;
  level_state[1][16] = LEVEL_OPENING;
  max_level[1] = player_level[1] = 16;
  map_reward_level = 15;
  cur_level = 15;
  switch_screen(SCREEN_MAP, 0);
}

// Story scene 1 from its fade-in, its lines gone through by clicks on the go-on button.
static void story_clicked_through() {
  run_frames(60);
  for (int line = 0; line < 4; line++) {
    int mx, my;
    unmap_pointer(screen_w - 100, screen_h - 40, &mx, &my);
    hl_move(mx, my);
    hl_click(1);
    run_frames(40);
  }
}

static const Sequence sequences[] = {
    {"splash and loading to the menu", [] {}, [] { go_to_menu(); }, 300},
    {"menu with the pointer sweeping the parallax", [] { go_to_menu(); },
     [] { sweep_pointer(100); }, 100},
    {"menu settling, then idle", [] { go_to_menu(); }, [] { run_frames(200); }, 200},
    {"quit popup fading in and out over the menu", [] { go_to_menu(); },
     [] {
       openpopup(POPUP_QUIT);
       sweep_pointer(30);
       closepopup();
       run_frames(30);
     },
     60},
    {"options popup with its sliders", [] { go_to_menu(); },
     [] {
       openpopup(POPUP_OPTIONS);
       run_frames(40);
       closepopup();
       run_frames(20);
     },
     60},
    {"map sliding to its second page", map_after_level_fifteen,
     [] {
       run_frames(260);
       EXPECT_EQ(map_page, 2);
     },
     260},
    {"story scene with its lines clicked through",
     [] {
       go_to_menu();
       switch_screen(SCREEN_STORY, 1);
     },
     story_clicked_through, 200},
    {"credits lighting up, dimming, rolling, hurried and ended by clicks",
     [] {
       go_to_menu();
       switch_screen(SCREEN_CREDITS, 0);
     },
     [] {
       run_frames(180);
       hl_click(1);
       run_frames(30);
       hl_click(1);
       run_frames(60);
     },
     270},
    board_level("board level, sun rays (background 1)", 1, 2),
    board_level("board level, butterflies (background 2)", 2, 2),
    board_level("board level, rain and lightning (background 4)", 4, 2),
    {"win panel with its rows, stars and strike", board_level_running, win_with_the_strike, 500},
    {"loss panel with its buttons", board_level_running, loss_with_pointer_on_retry, 200},
    minigame("picture puzzle turned by clicks", 5, play_puzzle_by_bot, 300),
    minigame("ball level played by dragging rows", 15, play_ball_by_bot, 300),
    minigame("match-three level played by swaps", 10, play_match3_by_bot, 300),
    {"temple door opening after a match-three win", match_three_ready, temple_door_opening, 200},
    {"tent with every artifact", tent_full, [] { sweep_pointer(150); }, 150},
};

void PrintTo(const Sequence& s, std::ostream* out) { *out << s.name; }

class SelfCheckTest : public testing::TestWithParam<Sequence> {};

TEST_P(SelfCheckTest, PartialRepaintsEqualWholeOnes) {
  const Sequence& s = GetParam();
  hl_enable_raster(true);
  ASSERT_TRUE(start_wide());
  s.reach();
  compose_self_check(1);
  s.play();
  SelfCheck c = compose_self_check_result();
  EXPECT_GE(c.frames, s.min_frames) << s.name;
  EXPECT_EQ(c.failed_frames, 0) << s.name << ": " << c.pixels << " pixels differ";
}

INSTANTIATE_TEST_SUITE_P(Screens, SelfCheckTest, testing::ValuesIn(sequences),
                         [](const testing::TestParamInfo<Sequence>& info) {
                           std::string n;
                           for (const char* p = info.param.name; *p; p++)
                             if (isalnum((unsigned char)*p)) n += *p;
                           return n;
                         });
