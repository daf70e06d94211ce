// shell_test.cpp -- the frame loop, the fade, input polling, display modes and image helpers,
// on the real start-up sequence with the headless backend.
#include <gtest/gtest.h>
#include <unistd.h>

#include "frontend/frontend.h"
#include "harness.h"
#include "shell/screens.h"
#include "shell/shell.h"

// ---------------------------------------------------------------- fade and switching

TEST(Fade, SeventeenFramesOutSixteenIn) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  switch_screen(SCREEN_MAP, 0);
  int out = run_until([] { return screen_state == SCREEN_MAP; }, 100);
  EXPECT_EQ(out, 17);
  EXPECT_EQ(fade_level, 0);  // the entry function faded in within the same frame
  int in = run_until([] { return fade_level >= 256; }, 100);
  EXPECT_EQ(in, 16);
  EXPECT_EQ(fade_state, 1);
}

// Whatever screen is entered, and from wherever, the same things happen on the way in: the
// screen left is noted, no popup stays open, the pause is lifted and the picture fades in.
TEST(Screens, EveryEntryNotesWhereItCameFromClosesPopupsAndLiftsThePause) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  for (int i = 0; i < screen_rows; i++) {
    int target = screen_table[i].id;
    enter_screen(SCREEN_MAP, 0);
    openpopup(POPUP_OPTIONS);
    run_frames(3);
    paused = 1;
    enter_screen(target, 1);
    EXPECT_EQ(screen_state, target);
    EXPECT_EQ(prev_screen, SCREEN_MAP) << "screen " << target;
    EXPECT_EQ(popup_fade, 0) << "screen " << target;
    EXPECT_EQ(paused, -1) << "screen " << target;
    EXPECT_EQ(fade_level, 0) << "screen " << target;
  }
}

TEST(Fade, SwitchDuringFadeOutRestartsItAndReplacesTheTarget) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  switch_screen(SCREEN_MAP, 0);
  run_frames(10);
  switch_screen(SCREEN_TENT, 0);
  EXPECT_EQ(fade_level, 256);
  bool map_seen = false;
  int frames = run_until([&] {
    map_seen |= screen_state == SCREEN_MAP;
    return screen_state == SCREEN_TENT;
  }, 100);
  EXPECT_EQ(frames, 17);
  EXPECT_FALSE(map_seen);
}

TEST(Fade, TheClickThatSwitchesIsUsedUp) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  hl_click(1);
  hl_key_down(KEY_SPACE);
  readinput();
  ASSERT_EQ(mouse_hit_l, 1);
  switch_screen(SCREEN_MAP, 0);  // as a button early in the frame would
  EXPECT_EQ(mouse_hit_l, 0);     // so no button drawn later sees it
  EXPECT_FALSE(key_down(KEY_SPACE));
}

TEST(Fade, CloseBoxAsksFirstAndSavesTheSettings) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  std::remove((userpath + "settings.txt").c_str());
  hl_close_window();
  run_frames(30);
  EXPECT_EQ(popup_id, POPUP_QUIT);
  EXPECT_EQ(quit_flag, 0);
  EXPECT_EQ(file_type(userpath + "settings.txt"), FILE_REGULAR);
}

// ---------------------------------------------------------------- input

TEST(Input, HeldEscActsOnceEveryThirtyFramesAndEveryTapActs) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  hl_key_down(KEY_ESC);
  std::vector<int> acts;
  int held = 0;
  for (int f = 1; f <= 95; f++) {
    readinput();
    held += key_esc;
    if (key_esc == 1 && esc_cooldown == 30) acts.push_back(f);
    if (f == 2) {
      EXPECT_EQ(esc_cooldown, 29);
    }
  }
  EXPECT_EQ(held, 95);
  EXPECT_EQ(acts, (std::vector<int>{1, 31, 61, 91}));
  hl_key_up(KEY_ESC);
  readinput();
  EXPECT_EQ(key_esc, 0);
  // Taps pressed and released between two frames act, each one, however close together.
  for (int tap = 1; tap <= 2; tap++) {
    hl_key_down(KEY_ESC);
    hl_key_up(KEY_ESC);
    readinput();
    EXPECT_TRUE(key_esc == 1 && esc_cooldown == 30) << "tap " << tap;
    readinput();
    EXPECT_EQ(key_esc, 0);
  }
}

TEST(Input, ButtonsHeldCountFramesAndClicksArriveOnce) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  hl_press(1);
  readinput();
  EXPECT_EQ(mouse_hit_l, 1);
  EXPECT_EQ(mouse_held_l, 1);
  readinput();
  EXPECT_EQ(mouse_hit_l, 0);
  EXPECT_EQ(mouse_held_l, 2);
  hl_release(1);
  readinput();
  EXPECT_EQ(mouse_held_l, 0);
  hl_click(2);
  readinput();
  EXPECT_EQ(mouse_hit_r, 1);
  EXPECT_EQ(mouse_down_r, 0);
}

TEST(Input, PointerIsNotReadBeforeTheMenu) {
  ASSERT_TRUE(start_game());
  hl_move(400, 300);
  hl_click(1);
  run_frames(3);
  EXPECT_EQ(screen_state, SCREEN_INTRO);
  EXPECT_EQ(cursor_x, 0);
  EXPECT_EQ(mouse_hit_l, 0);
}

// ---------------------------------------------------------------- display modes

struct Desktop { int w, h; int best; };

TEST(Display, BestModeFollowsTheDesktop) {
  Desktop cases[] = {
      {1920, 1080, 1}, {1366, 768, 1}, {1280, 768, 2}, {1280, 1024, 3}, {1024, 768, 3},
      {1024, 600, 4},  {800, 600, 5},  {640, 480, 6},  {2560, 1600, 1},
  };
  for (auto& c : cases) {
    hl_set_desktop(c.w, c.h, {});
    checkvideo();
    EXPECT_EQ(best_mode, c.best) << c.w << "x" << c.h;
  }
  // A mode the display lists is usable even when it is larger than the desktop.
  hl_set_desktop(1280, 1024, {{1366, 768}});
  checkvideo();
  EXPECT_EQ(mode_ok[1], 0);  // still refused: the desktop is 4:3 or narrower
  EXPECT_EQ(best_mode, 3);
}

// Opens the display as start-up does for a desktop and the stored settings.
static void open_display(int desk_w, int desk_h, int full, int mode) {
  hl_set_desktop(desk_w, desk_h, {});
  fullscreen = full;
  selected_mode = mode;
  checkvideo();
  ASSERT_TRUE(instgraphic());
  input_enabled = 1;
}

static void expect_pointer(int mx, int my, int lx, int ly) {
  hl_move(mx, my);
  readinput();
  EXPECT_EQ(cursor_x, lx) << "mode pixel " << mx << "," << my;
  EXPECT_EQ(cursor_y, ly) << "mode pixel " << mx << "," << my;
}

TEST(Display, WindowShowsTheSmallScreenAtEightHundredBySixHundred) {
  enter_build_dir();
  open_display(1920, 1080, 0, 1);
  EXPECT_EQ(hl_graphics().w, 800);
  EXPECT_EQ(hl_graphics().depth, 0);
  EXPECT_EQ(screen_w, 1024);
  EXPECT_EQ(screen_h, 768);
  EXPECT_EQ(hl_icon(), "icon32.ico");
  expect_pointer(400, 300, 512, 384);
  expect_pointer(799, 599, 1022, 766);
  expect_pointer(0, 0, 0, 0);
}

TEST(Display, WindowTallerThanTheDesktopShrinks) {
  enter_build_dir();
  hl_set_window_frame(30);
  StdoutCapture out;
  out.start();
  open_display(1024, 600, 0, 1);
  std::string log = out.stop();
  EXPECT_EQ(count_lines_starting(log, "Reset Window size to 600x450"), 1);
  EXPECT_EQ(count_lines_starting(log, "Desktop (WxH): 1024x600"), 1);
  EXPECT_EQ(count_lines_starting(log, "Window  (WxH): 800x630"), 1);
  EXPECT_EQ(hl_graphics().w, 600);
  EXPECT_EQ(hl_graphics().h, 450);
  EXPECT_EQ(screen_w, 1024);
  expect_pointer(300, 225, 512, 384);
  expect_pointer(599, 449, 1022, 766);
}

// A panel along the desktop's foot takes room from the window: on a 1024 x 640 desktop the
// 800 x 600 window and its frame would fit, in the 592 pixels above the panel they do not.
// Whichever window opens stands wholly inside the usable area.
TEST(Display, TheWindowStaysInsideTheDesktopsUsableArea) {
  enter_build_dir();
  hl_set_window_frame(30);
  hl_set_desktop_panel(48);
  struct Case { int desk_h, window_h; } cases[] = {{768, 600}, {640, 450}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.desk_h);
    open_display(1024, c.desk_h, 0, 1);
    EXPECT_EQ(hl_graphics().h, c.window_h);
    ScreenRect u = desktop_rect(), w = window_rect();
    EXPECT_EQ(u.y2, c.desk_h - 48);
    EXPECT_GE(w.x1, u.x1);
    EXPECT_GE(w.y1, u.y1);
    EXPECT_LE(w.x2, u.x2);
    EXPECT_LE(w.y2, u.y2);
  }
}

TEST(Display, FullScreenModesMapThePointerToTheLogicalScreen) {
  enter_build_dir();
  struct Case {
    int desk_w, desk_h, mode;
    int screen_w, mx, my, lx, ly;
  } cases[] = {
      {1920, 1080, 1, 1366, 1365, 767, 1365, 767},
      {1280, 768, 2, 1280, 640, 384, 640, 384},
      {1280, 1024, 3, 1024, 1023, 767, 1023, 767},
      {1024, 600, 4, 1366, 1023, 599, 1364, 766},  // x * 1.33398, y * 1.28
      {1024, 600, 4, 1366, 512, 300, 682, 384},
      {800, 600, 5, 1024, 400, 300, 512, 384},     // both * 1.28
      {640, 480, 6, 640, 639, 479, 639, 479},
  };
  for (auto& c : cases) {
    open_display(c.desk_w, c.desk_h, 1, 1);
    EXPECT_EQ(selected_mode, c.mode);
    EXPECT_EQ(screen_w, c.screen_w);
    EXPECT_EQ(screen_h, c.mode == 6 ? 480 : 768);
    EXPECT_EQ(hl_graphics().w, mode_table[c.mode].w);
    EXPECT_EQ(hl_graphics().depth, 32);
    expect_pointer(c.mx, c.my, c.lx, c.ly);
  }
  // 1024 x 600 showing a 1280-wide screen scales x by 1.25.
  window_w = 1024, window_h = 600, screen_w = 1280, screen_h = 768;
  expect_pointer(1000, 500, 1250, 640);
}

TEST(Display, ScaledRealWindowStillReportsTheRequestedModesPixels) {
  enter_build_dir();
  open_display(1920, 1080, 0, 1);
  hl_set_window_size(1600, 1200);  // the player made the window twice as large
  hl_move_window(800, 600);
  readinput();
  EXPECT_EQ(cursor_x, 512);
  EXPECT_EQ(cursor_y, 384);
  hl_set_window_size(1000, 600);   // wider: bars at both sides
  hl_move_window(100 + 799, 599);
  readinput();
  EXPECT_EQ(cursor_x, 1022);
  EXPECT_EQ(cursor_y, 766);
}

TEST(Display, StoredModeBetterThanTheDisplayIsReplacedAndSaved) {
  enter_build_dir();
  makepath();
  open_display(1280, 1024, 1, 1);
  EXPECT_EQ(selected_mode, 3);
  savesettings(0);
  EXPECT_EQ(read_file_bytes(userpath + "settings.txt"),
            "1\r\n3\r\n280\r\n280\r\n-1\r\n1\r\n-1\r\nen\r\n0\r\n");
}

TEST(Display, ToggleKeepsTheFullScreenModeAcrossTheWindow) {
  enter_build_dir();
  makepath();
  open_display(1920, 1080, 1, 2);
  EXPECT_EQ(selected_mode, 2);
  togglescreensize(0, 0);
  EXPECT_EQ(fullscreen, 0);
  EXPECT_EQ(selected_mode, 2);
  EXPECT_EQ(hl_graphics().w, 800);
  EXPECT_EQ(paused, 1);
  togglescreensize(2, 1);
  EXPECT_EQ(fullscreen, 1);
  EXPECT_EQ(hl_graphics().w, 1280);
  EXPECT_EQ(screen_w, 1280);
  int opens = hl_graphics().opens;
  togglescreensize(2, 1);  // already there: nothing reopens
  EXPECT_EQ(hl_graphics().opens, opens);
  EXPECT_EQ(read_file_bytes(userpath + "settings.txt").substr(0, 6), "1\r\n2\r\n");
}

// ---------------------------------------------------------------- image helpers

TEST(Helpers, MissingImagePrintsOneLineAndDrawsNothing) {
  ASSERT_TRUE(start_game());
  StdoutCapture out;
  out.start();
  Image* img = load_img("data\\ui\\nothing.png");
  Image* anim = load_anim_img("data\\ui\\nothing2.png", 10, 10, 4);
  std::string log = out.stop();
  EXPECT_EQ(img, nullptr);
  EXPECT_EQ(anim, nullptr);
  EXPECT_EQ(log, "error LoadIm data\\ui\\nothing.png\nerror LoadAnimIm data\\ui\\nothing2.png\n");
  draw_calls = 0;
  draw_img(img, 10, 10);
  draw_img_culled(img, 10, 10);
  draw_img_frame(anim, 10, 10, 0, 3);
  EXPECT_EQ(draw_calls, 0);
  EXPECT_EQ(culled_calls, 0);
}

TEST(Helpers, ClampsAndFrameRange) {
  EXPECT_EQ(clamp_top1(1.0f), 1.0f);
  EXPECT_EQ(clamp_top1(1.5f), 1.0f);
  EXPECT_EQ(clamp_top1(0.25f), 0.25f);
  EXPECT_EQ(clamp_bottom0(-0.01f), 0.0f);
  EXPECT_EQ(clamp_bottom0(0.5f), 0.5f);

  ASSERT_TRUE(start_game());
  Image* img = load_anim_img("data\\ui\\cursor.png", 20, 22, 4);
  ASSERT_NE(img, nullptr);
  hl_draws().clear();
  draw_img_frame(img, 0, 0, -1, 3);
  draw_img_frame(img, 0, 0, 4, 3);
  EXPECT_EQ(hl_draws_of(img), 0);
  draw_img_frame(img, 0, 0, 3, 3);
  EXPECT_EQ(hl_draws_of(img), 1);
  EXPECT_EQ(draw_calls, 0);  // frames are not counted
  free_pictures({img});
}

TEST(Helpers, CullingIsStrictAtEveryEdge) {
  ASSERT_TRUE(start_game());
  auto_mid_handle(true);
  Image* img = load_img("data\\ui\\cursor.png");
  ASSERT_NE(img, nullptr);
  int hw = image_width(img) / 2, hh = image_height(img) / 2;
  struct Case { float x, y, scale; bool drawn; } cases[] = {
      {(float)-hw, 100, 1, false}, {(float)-hw + 1, 100, 1, true},
      {(float)screen_w + hw, 100, 1, false}, {(float)screen_w + hw - 1, 100, 1, true},
      {100, (float)-hh, 1, false}, {100, (float)-hh + 1, 1, true},
      {100, (float)screen_h + hh, 1, false}, {100, (float)screen_h + hh - 1, 1, true},
      {(float)-hw - 1, 100, 2, true},  // twice as large reaches further
      {(float)-2 * hw, 100, 2, false},
      // Mirrored pictures are as large as the others: one partly on the screen is drawn.
      {(float)-hw + 1, 100, -1, true}, {(float)-hw, 100, -1, false},
      {100, (float)screen_h + hh - 1, -1, true}, {(float)-hw - 1, 100, -2, true},
  };
  for (auto& c : cases) {
    draw_calls = culled_calls = 0;
    set_scale(c.scale, c.scale);
    draw_img_culled(img, c.x, c.y);
    EXPECT_EQ(draw_calls, c.drawn ? 1 : 0) << c.x << "," << c.y << " scale " << c.scale;
    EXPECT_EQ(culled_calls, c.drawn ? 0 : 1);
  }
  set_scale(1, 1);
  free_pictures({img});
}

TEST(Helpers, ResetDrawStateRestoresDefaults) {
  ASSERT_TRUE(start_game());
  set_blend(BLEND_LIGHT);
  set_scale(2, 3);
  set_alpha(0.3f);
  set_rotation(45);
  reset_draw_state();
  hl_draws().clear();
  draw_image(cursor_img, 5, 5, 0);
  ASSERT_EQ(hl_draws().size(), 1u);
  const DrawRecord& d = hl_draws()[0];
  EXPECT_EQ(d.blend, BLEND_ALPHA);
  EXPECT_EQ(d.sx, 1);
  EXPECT_EQ(d.sy, 1);
  EXPECT_EQ(d.alpha, 1);
  EXPECT_EQ(d.rotation, 0);
}

// ---------------------------------------------------------------- start-up and suspend

TEST(Startup, MissingIconAndCursorAreLoggedOnceAndTheGameRuns) {
  std::string empty = hl_temp_folder("noprogram");
  ASSERT_EQ(chdir(empty.c_str()), 0);
  StdoutCapture out;
  out.start();
  ASSERT_TRUE(startup());
  run_frames(200);
  std::string log = out.stop();
  EXPECT_EQ(count_lines_starting(log, "error LoadIm data\\UI\\cursor.png"), 1);
  EXPECT_EQ(count_lines_starting(log, "error LoadIcon icon32.ico"), 1);
  EXPECT_EQ(cursor_img, nullptr);
  EXPECT_EQ(screen_state, SCREEN_LOADING);
}

TEST(Startup, FirstRunStartsFullScreenAndShowsTheIntro) {
  hl_set_desktop(1920, 1080, {});
  ASSERT_TRUE(start_game(true));
  EXPECT_EQ(first_run, 1);
  EXPECT_EQ(hl_graphics().depth, 32);
  EXPECT_EQ(screen_w, 1366);
  EXPECT_EQ(screen_state, SCREEN_INTRO);
  EXPECT_EQ(paused, -1);
  EXPECT_FALSE(hl_mouse_visible());
  // The intro leads to the loading screen, and that to the menu.
  go_to_menu();
  EXPECT_EQ(screen_state, SCREEN_MENU);
  EXPECT_EQ(prev_screen, SCREEN_LOADING);
  EXPECT_EQ(input_enabled, 1);
}

TEST(Startup, MusicWaitsThirtyFramesAndTheFrameRateIsCounted) {
  ASSERT_TRUE(start_game());
  run_frames(120);
  EXPECT_EQ(frame_count, 120);
  EXPECT_EQ(fps, 50);
}

TEST(Suspend, DeactivationPausesSavesAndMinimises) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  std::remove((userpath + "settings.txt").c_str());
  hl_event(EVENT_SUSPEND);
  run_frame();
  EXPECT_EQ(app_suspended, 2);
  EXPECT_EQ(paused, 1);
  EXPECT_TRUE(hl_minimised());
  EXPECT_EQ(file_type(userpath + "settings.txt"), FILE_REGULAR);

  // While away the panel is neither drawn nor clickable.
  hl_click(1);
  run_frame();
  EXPECT_EQ(paused, 1);

  // Back again: the panel waits for a click, which removes it.
  hl_event(EVENT_RESUME);
  run_frame();
  EXPECT_EQ(app_suspended, 0);
  EXPECT_EQ(paused, 1);
  hl_click(1);
  run_frame();
  EXPECT_EQ(paused, -1);
}

TEST(Cursor, DrawnCursorFollowsThePointerWhenChosen) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  cursor_mode = 1;
  hl_move(100, 200);
  run_frame();
  ASSERT_GE(hl_draws().size(), 1u);
  const DrawRecord& d = hl_draws().back();
  EXPECT_EQ(d.img, cursor_img);
  EXPECT_EQ(d.x, 128);
  EXPECT_EQ(d.y, 256);
  cursor_mode = -1;
  run_frame();
  EXPECT_EQ(hl_draws_of(cursor_img), 0);
}

// The storm's flash over the jungle strobes every fourth frame; with gentle flashes it swells
// once and fades, at a third of its brightness.
TEST(Background, GentleFlashesSwellAndFadeWithoutStrobing) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  loadgamebg_dynamic(4);
  ASSERT_NE(bg_light_img, nullptr);
  for (int gentle : {0, 1}) {
    gentle_flashes = gentle;
    seed_random(7);
    lightning_timer = 0;
    flash_timer = 1;
    std::vector<float> seen;
    for (int f = 0; f < 58; f++) {
      hl_draws().clear();
      drawbglightning(0);
      float a = 0;
      for (const DrawRecord& d : hl_draws())
        if (d.img == bg_light_img) a = d.alpha;
      seen.push_back(a);
      frame_count++;
    }
    int turns = 0;  // the brightness changing from rising to falling
    float top = 0;
    for (size_t i = 1; i + 1 < seen.size(); i++) {
      top = std::max(top, seen[i]);
      turns += seen[i] > seen[i - 1] + 1e-4f && seen[i] > seen[i + 1] + 1e-4f;
    }
    if (gentle) {
      EXPECT_EQ(turns, 1) << "one swell";
      EXPECT_LE(top, 0.34f * 0.7f);
    } else {
      EXPECT_GT(turns, 5) << "a strobe";
    }
  }
  gentle_flashes = 0;
}
