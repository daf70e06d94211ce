// adventure_test.cpp -- the whole adventure played headless through the real screens: the
// real start-up to the menu, a new player named there, every story scene skipped by clicks,
// all 105 levels started with the map's play button and won through real input (the board
// levels by the level bot, the minigames by theirs), every artifact seen in the tent, the
// ending, the credits hurried by clicks, and back to the map. After every level the profile
// is checked, in memory and on disk; at the end every file of the user folder is read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "board/board.h"
#include "frontend/frontend.h"
#include "harness.h"
#include "level_fixture.h"
#include "minigames/minigames.h"
#include "play/play.h"
#include "players/players.h"
#include "shell/screens.h"
#include "shell/shell.h"
#include "story/story.h"
#include "tools/levelbot/levelbot.h"

namespace {

constexpr int SCREEN_WAIT = 3000;    // frames a screen may take to hand over to the next
constexpr int LEVEL_WAIT = 50 * 900; // frames a minigame level may take
constexpr int CLICK_EVERY = 10;      // frames between the clicks that skip a story or a panel
constexpr int SIDE_BUTTON_X = 120;   // the map's and the tent's lower buttons
constexpr int BUTTON_UP = 50;
constexpr int ARTIFACT_BUTTON_DY = 218;  // the artifact popup's button below the centre
constexpr int RETRY_AT = 170, RETRY_DX = 150, RETRY_Y = 620;  // the loss panel's "try again"
constexpr int FADE_SHOWN = 1;             // fade_state of a screen fading in or shown
constexpr int SPARE_SLOT = PLAYER_SLOTS;  // a slot nobody plays, to read files back into

struct Row {
  int level = 0, kind = 0, stars = 0, seconds = 0, attempts = 0;
};

const char* kind_name(int kind) {
  switch (kind) {
    case LEVEL_BOARD: return "board";
    case LEVEL_PUZZLE: return "puzzle";
    case LEVEL_BALL: return "ball";
    case LEVEL_MATCH3: return "match3";
  }
  return "?";
}

// Frames until the screen is `screen`, clicking every few frames when `clicking` (stories
// and panels are hurried along as a player would, the artifact's popup closed with its button).
bool wait_for_screen(int screen, bool clicking) {
  int took = run_until(
      [&] {
        if (popup_id == POPUP_ARTIFACT && popup_fade == POPUP_FULL)
          click_at(center_x, center_y + ARTIFACT_BUTTON_DY);
        else if (clicking && frame_count % CLICK_EVERY == 0)
          click_at(center_x, center_y);  // clear of every screen's buttons
        return screen_state == screen && fade_state == FADE_SHOWN;
      },
      SCREEN_WAIT);
  return took >= 0;
}

// From the menu: a first player named at the welcome sign, then the play button.
void name_player_and_play(const std::u32string& name) {
  click_at(center_x, center_y + 20);  // the welcome sign
  ASSERT_GE(run_until([] { return popup_id == POPUP_NAME && popup_fade == POPUP_FULL; }, 100),
            0);
  for (char32_t c : name) hl_type((int)c);
  hl_type('\r');  // Enter
  ASSERT_GE(run_until([] { return popup_fade == 0; }, 100), 0);
  ASSERT_EQ(player_name[current_player], name);
  click_at(center_x, center_y + 80);  // play
}

// Each minigame played by its bot through the real input, until its level is left.
const struct {
  int kind;
  bool (*play)(int max_frames);
} minigame_bots[] = {
    {LEVEL_PUZZLE, play_puzzle_by_bot},
    {LEVEL_BALL, play_ball_by_bot},
    {LEVEL_MATCH3, play_match3_by_bot},
};

// A minigame lost is tried again with the loss panel's button, as a player would.
bool play_with_retries(bool (*play)(int), int* attempts) {
  for (*attempts = 1;; ++*attempts) {
    if (play(LEVEL_WAIT)) return true;
    if (lose_counter == 0 || *attempts == BOT_ATTEMPTS) return false;
    run_until([] { return lose_counter >= RETRY_AT; }, SCREEN_WAIT);
    click_at(center_x + RETRY_DX, RETRY_Y);
    run_until([] { return lose_counter == 0; }, SCREEN_WAIT);
  }
}

// The running level, won; its row of the table.
Row play_current_level() {
  Row row;
  row.level = cur_level;
  row.kind = running_level_kind();
  row.attempts = 1;
  if (row.kind == LEVEL_BOARD) {
    LevelReport r = play_running_level();
    EXPECT_TRUE(r.cleared) << report_line(r);
    row.attempts = r.attempts;
  }
  for (const auto& bot : minigame_bots) {
    if (bot.kind == row.kind) {
      EXPECT_TRUE(play_with_retries(bot.play, &row.attempts)) << "level " << row.level;
    }
  }
  row.seconds = time_used;
  return row;
}

// The map's play button: the furthest level, or the ending once every level is won.
void click_map_play() {
  run_until([] { return map_reward_level == 0 && map_timer > 60; }, SCREEN_WAIT);
  click_at(screen_w - SIDE_BUTTON_X, screen_h - BUTTON_UP);
}

// The first 32-bit number in which two files differ, -1 when they are the same.
int first_difference(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return (int)std::min(a.size(), b.size()) / 4;
  for (size_t n = 0; n * 4 < a.size(); n++)
    if (int_at(a, n) != int_at(b, n)) return (int)n;
  return -1;
}

// The player's file as it is on disk, read into a spare slot: the level won with its stars,
// the next one reached, the artifact found.
void expect_saved(int p, int level) {
  ASSERT_TRUE(read_profile(SPARE_SLOT, read_file_bytes(profile_path(p))));
  EXPECT_EQ(level_stars[SPARE_SLOT][level], level_stars[p][level]);
  EXPECT_EQ(max_level[SPARE_SLOT], level + 1);
  EXPECT_EQ(level_in_progress[SPARE_SLOT], 0);
  if (level % 5 == 0) {
    EXPECT_GT(artifact_state[SPARE_SLOT][level / 5], 0);
  }
  newplayer(SPARE_SLOT);
}

// Levels 1..105 from the map's play button, each won; every fifth leads to the tent.
void play_every_level(int p, std::vector<Row>& rows) {
  for (int level = 1; level <= MAP_LEVELS; level++) {
    SCOPED_TRACE(level);
    if (level > 1) click_map_play();
    if (story_before_level(level) > 0) {
      ASSERT_TRUE(wait_for_screen(SCREEN_STORY, false));
      EXPECT_EQ(story_scene, story_before_level(level));
    }
    ASSERT_TRUE(wait_for_screen(SCREEN_GAME, true));
    ASSERT_EQ(cur_level, level);
    Row row = play_current_level();
    bool tent = level % 5 == 0;
    ASSERT_TRUE(wait_for_screen(tent ? SCREEN_TENT : SCREEN_MAP, true))
        << "screen " << screen_state << ", popup " << popup_id;
    row.stars = level_stars[p][level];
    rows.push_back(row);
    EXPECT_GE(row.stars, 1);
    EXPECT_EQ(max_level[p], level + 1);
    EXPECT_EQ(level_in_progress[p], 0);
    if (tent) {
      EXPECT_EQ(artifact_state_of(level / 5), ARTIFACT_SEEN);
      if (level < MAP_LEVELS) {
        click_at(SIDE_BUTTON_X, screen_h - BUTTON_UP);  // back to the map
        ASSERT_TRUE(wait_for_screen(SCREEN_MAP, false));
      }
    }
    expect_saved(p, level);
  }
}

// From the start-up to the map after the ending.
void play_adventure(std::vector<Row>& rows) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  ASSERT_EQ(screen_state, SCREEN_MENU);
  name_player_and_play(U"NORA");
  int p = current_player;
  ASSERT_TRUE(valid_slot(p));
  play_every_level(p, rows);
  ASSERT_EQ((int)rows.size(), MAP_LEVELS);
  // The tent after the last level leads into the ending, the ending to the credits, and the
  // credits to the map.
  click_at(SIDE_BUTTON_X, screen_h - BUTTON_UP);
  ASSERT_TRUE(wait_for_screen(SCREEN_STORY, false));
  EXPECT_EQ(story_scene, STORY_ENDING);
  ASSERT_TRUE(wait_for_screen(SCREEN_CREDITS, true));
  ASSERT_TRUE(wait_for_screen(SCREEN_MAP, true));
  for (int n = 1; n <= ARTIFACTS; n++) EXPECT_EQ(artifact_state_of(n), ARTIFACT_SEEN) << n;
}

// Every file of the user folder read back as the game reads it at start: the same tables.
void expect_files_read_back(int p) {
  std::string saved = profile_bytes(p), times = besttimes_bytes();
  std::string settings = read_file_bytes(userpath + "settings.txt");
  loadplayers(0);
  loadbesttimes(0);
  loadsettings();
  EXPECT_EQ(first_difference(profile_bytes(p), saved), -1);
  EXPECT_EQ(player_name[p], U"NORA");
  EXPECT_EQ(first_difference(besttimes_bytes(), times), -1);
  EXPECT_EQ(current_player, p);
  savesettings(0);
  EXPECT_TRUE(read_file_bytes(userpath + "settings.txt") == settings);
}

}  // namespace

// The game's log is kept aside while it plays and shown when something failed.
TEST(WholeGame, adventure_FromANewPlayerToTheEnding) {
  StdoutCapture out;
  out.start();
  std::vector<Row> rows;
  play_adventure(rows);
  std::string log = out.stop();
  if (HasFailure()) fputs(log.c_str(), stderr);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(count_lines_starting(log, "error Load"), 0);
  expect_files_read_back(current_player);

  printf("level kind    stars time tries\n");
  for (const Row& r : rows)
    printf("%5d %-7s %5d %4d %5d\n", r.level, kind_name(r.kind), r.stars, r.seconds,
           r.attempts);
}
