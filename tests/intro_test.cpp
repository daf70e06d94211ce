// intro_test.cpp -- the splash pages from their configuration, and the timed loading screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include "harness.h"
#include "intro/intro.h"
#include "shell/screens.h"
#include "shell/shell.h"

// A program folder holding only a splash configuration; the game starts there.
static void start_with_splash(const std::string& config) {
  std::string dir = hl_temp_folder("splash");
  create_dir(dir + "/data/branding", true);
  write_file_bytes(dir + "/data/branding/splashconfig.txt", config);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  ASSERT_TRUE(startup());
}

static const char* const TWO_PAGES =
    "page 1\r\nfile=a.png\r\ntime=150\r\nskip=true\r\n;---\r\nfile=b.png\r\ntime=100\r\n"
    "skip=false\r\n";

TEST(Splash, TwoPagesShowForTheirTimesThenTheLoadingScreen) {
  start_with_splash(TWO_PAGES);
  EXPECT_EQ(page_count, 2);
  EXPECT_EQ(page_file[1], "a.png");
  EXPECT_EQ(page_time[2], 100);
  EXPECT_EQ(page_skip[1], 1);
  EXPECT_EQ(page_skip[2], 0);
  // Page 1 for 150 frames, then a 17-frame fade; page 2 counts the frame it is entered in
  // as its first, so 99 more frames and another fade.
  EXPECT_EQ(run_until([] { return intro_page == 2; }, 1000), 150 + 17);
  EXPECT_EQ(run_until([] { return screen_state == SCREEN_LOADING; }, 1000), 99 + 17);
}

TEST(Splash, SkipKeysEndOnlyASkippablePage) {
  start_with_splash(TWO_PAGES);
  hl_key_down(KEY_SPACE);
  run_frame();  // held Space ends page 1 at once: it is not fading out
  EXPECT_EQ(fade_state, 2);
  hl_key_down(KEY_SPACE);  // the switch flushed the keys; Space is still held
  EXPECT_EQ(run_until([] { return intro_page == 2; }, 100), 17);
  // Page 2 cannot be skipped: it runs its full time however long Space is held.
  int frames = run_until([] {
    hl_key_down(KEY_SPACE);
    return fade_state == 2;
  }, 1000);
  EXPECT_EQ(frames, 99);
}

TEST(Splash, TrailingSeparatorAndUnusedPages) {
  struct Case {
    const char* config;
    int count;
  } cases[] = {
      {"file=a.png\ntime=50\n;---\n", 2},                   // one more, empty page
      {"file=a.png\ntime=50\n;---\nfile=none\n", 1},        // "none" is not counted
      {"file=a.png\ntime=50\n", 1},
      {"file=a\n;---\nfile=b\n;---\nfile=c\n;---\nfile=d\n;---\nfile=e\n;---\nfile=f\n;---\n"
       "file=g\n;---\nfile=h\n", 6},                        // no room past six pages
  };
  enter_build_dir();
  std::string dir = hl_temp_folder("splashcfg");
  create_dir(dir + "/data/branding", true);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  for (auto& c : cases) {
    write_file_bytes("data/branding/splashconfig.txt", c.config);
    readintrosettings();
    EXPECT_EQ(page_count, c.count) << c.config;
  }
}

TEST(Splash, PageWithoutTimeThatCannotBeSkippedStillEnds) {
  start_with_splash("file=a.png\ntime=60\n;---\nfile=b.png\n");
  EXPECT_EQ(page_count, 2);
  int frames = run_until([] { return screen_state == SCREEN_LOADING; }, 2000);
  EXPECT_GT(frames, 60);
  EXPECT_LT(frames, 2000);
}

TEST(Splash, MissingConfigurationGoesStraightToTheLoadingScreen) {
  ASSERT_EQ(chdir(hl_temp_folder("nosplash").c_str()), 0);
  StdoutCapture out;
  out.start();
  ASSERT_TRUE(startup());
  std::string log = out.stop();
  EXPECT_EQ(count_lines_starting(log, "error splash configuration"), 1);
  // The first frame asks for the switch, after that frame's fade step: 1 + 17 frames.
  EXPECT_EQ(run_until([] { return screen_state == SCREEN_LOADING; }, 100), 18);
}

// ---------------------------------------------------------------- loading screen

static void go_to_loading() {
  ASSERT_TRUE(start_game());
  run_until([] { return screen_state == SCREEN_LOADING; }, 2000);
  ASSERT_EQ(screen_state, SCREEN_LOADING);
  ASSERT_EQ(load_frames, 1);  // the entry frame already counts
}

TEST(Loading, BarRisesFillsAndTheMenuFollowsAtFrame340) {
  go_to_loading();
  run_until([] { return load_frames == 150; }, 400);
  EXPECT_EQ(bar_y, BAR_START_Y);
  run_until([] { return load_frames == 299; }, 400);
  EXPECT_EQ(bar_y, 688);  // settled 80 above the bottom
  run_frame();
  run_frame();
  EXPECT_EQ(bar_y, 693);  // sliding out after frame 300
  EXPECT_EQ(run_until([] { return screen_state == SCREEN_MENU; }, 400), 340 - 301);
  EXPECT_EQ(load_frames, 340);
}

TEST(Loading, FillIsFullFromFrame276) {
  go_to_loading();
  Image* p10 = nullptr;
  run_until([] { return load_frames == 275; }, 400);
  // Count the ten-pixel slices drawn in one frame: 37 when 378 pixels are full.
  run_frame();
  for (auto& d : hl_draws())
    if (d.y == bar_y && image_width(d.img) == 10) p10 = const_cast<Image*>(d.img);
  ASSERT_NE(p10, nullptr);
  EXPECT_EQ(hl_draws_of(p10), 37);
  EXPECT_EQ(load_frames, 276);
}

TEST(Loading, LogoAssemblesAndTheMenuKeepsIt) {
  go_to_loading();
  run_until([] { return load_frames == 51; }, 400);
  EXPECT_EQ(logo_t[3], 1);  // the tablet first
  EXPECT_LE(logo_t[4], 0);
  run_until([] { return load_frames == 200; }, 400);
  for (int i = 4; i <= 8; i++) EXPECT_EQ(logo_landed[i], 1) << "letter part " << i;
  EXPECT_LE(logo_t[2], 0);  // the emblem comes last, at 211
  run_until([] { return screen_state == SCREEN_MENU; }, 400);
  run_frames(400);
  // Come to rest exactly, so that the idle menu stops repainting it.
  EXPECT_EQ(logo_cy, 175);
  EXPECT_EQ(logo_size, 0.82f);
  EXPECT_FLOAT_EQ(logo_alpha[2], 1);
}

TEST(Loading, HoldingF3SwitchesOnDeveloperKeys) {
  go_to_loading();
  EXPECT_EQ(dev_mode, 0);
  hl_key_down(KEY_F3);
  run_frame();
  EXPECT_EQ(dev_mode, 1);
}

// The first page decodes while the window opens: its pixels arrive with no frame drawn.
TEST(Splash, TheFirstPageDecodesBeforeTheFirstFrame) {
  ASSERT_TRUE(start_game());
  ASSERT_EQ(frame_count, 0);
  size_t page_bytes = (size_t)image_width(page_img[1]) * image_height(page_img[1]) * 4;
  ASSERT_GT(page_bytes, 0u);
  for (int wait = 0; wait < 500 && plat_decoded_bytes() < page_bytes; wait++) usleep(10000);
  EXPECT_GE(plat_decoded_bytes(), page_bytes);
  EXPECT_EQ(frame_count, 0);
}
