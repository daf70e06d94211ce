// play_test.cpp -- playing a level: the stars of a win, the next level opening, where a win
// leads, the time bar and the clock, the combo, the loss and its buttons, the popups of a
// level start, the pause menu, the developer keys, the unfinished level kept in the profile
// and resumed, and snapshots of the game screen to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "audio/audio.h"
#include "effects/effects.h"
#include "level_fixture.h"
#include "minigames/minigames.h"
#include "story/story.h"
#include "text/text.h"
#include "tools/levelbot/levelbot.h"

// ---------------------------------------------------------------- stars and unlocking

// Level 1 gives three stars within 25 s and two within 35 s.
TEST(Win, StarsComeFromTheTimeAndTheDifficulty) {
  start_as_player(3);
  struct Case {
    const char* what;
    int difficulty, seconds, total, kept;
    bool strike;
  } cases[] = {
      {"difficulty 3 within the three-star time", 3, 25, 6, 5, false},
      {"difficulty 3 at the two-star time", 3, 35, 5, 4, false},
      {"difficulty 1, slowest", 1, 36, 2, 1, false},
      {"difficulty 4 with three time stars: five and the strike", 4, 10, 7, 6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    difficulty[1] = c.difficulty;
    level_stars[1][1] = 0;
    enter_level(1);
    run_level_to(60);
    level_seconds[1] = c.seconds;
    level_end_go = 1;
    run_until([] { return level_end_go > 450; }, 600);
    EXPECT_EQ(time_used, c.seconds);
    EXPECT_EQ(stars_total, c.total);
    EXPECT_EQ(hl_draws_of(img_bigstar), std::min((int)STARS_SHOWN, c.total - 1));
    EXPECT_EQ(hl_draws_of(img_bigstar_empty), (int)STARS_SHOWN);
    EXPECT_EQ(hl_draws_of(img_strike) > 0, c.strike);
    click_at(center_x, center_y);
    EXPECT_EQ(level_stars[1][1], c.kept);
    EXPECT_EQ(new_stars_level, 1);
    EXPECT_EQ(map_reward_level, 1);
    EXPECT_EQ(fade_target, SCREEN_MAP);
  }
}

static int live_particles() {
  int n = 0;
  for (int i = 1; i <= FX_SLOTS; i++) n += fx_kind[i] > 0;
  return n;
}

// The close box is used just as an event of the win sequence is due: while the quit popup
// holds the sequence nothing fires again, and once the popup is closed the event happens
// exactly once.
TEST(Win, AHeldSequenceFiresEachEventOnceWhenItsFrameComes) {
  start_as_player(3);
  struct Case {
    const char* what;
    int at;
  } cases[] = {{"the first row slides in with its sound", 150},
               {"the first star lands with its sound and sparks", 295}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    enter_level(1);
    run_level_to(60);
    level_seconds[1] = 10;
    level_end_go = 1;
    run_until([&] { return level_end_go == c.at; }, 600);
    hl_close_window();
    run_frames(20);
    ASSERT_EQ(popup_id, POPUP_QUIT);
    int sounds = hl_sounds_started(), particles = live_particles();
    run_frames(100);
    EXPECT_EQ(level_end_go, c.at);
    EXPECT_EQ(hl_sounds_started(), sounds);
    EXPECT_LE(live_particles(), particles);
    // The popup fades out over 16 frames; the event is due in the first frame after.
    closepopup();
    int before = hl_sounds_started();
    run_frames(POPUP_OPEN + 20);
    EXPECT_EQ(hl_sounds_started(), before + 1);
  }
}

// What the profile on disk says of player 1, read into the spare slot 15.
static void read_saved_player() {
  ASSERT_TRUE(read_profile(PLAYER_SLOTS, read_file_bytes(profile_path(1))));
}

// A level is won the moment it is cleared or solved: its stars, the next level and a
// minigame's artifact are on disk before any panel, reveal or popup waits for a click (the
// game may end while they wait).
TEST(Win, WhatIsWonIsSavedBeforeAnyPanelWaits) {
  start_as_player(3);
  struct Case { int level; bool minigame; } cases[] = {{2, false}, {5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    max_level[1] = player_level[1] = c.level;
    level_stars[1][c.level] = 0;
    level_in_progress[1] = 1;
    enter_level(c.level);
    run_level_to(CLOCK_FROM + 10);
    level_seconds[1] = 10;
    if (c.minigame) mg_end_counter = 1;  // solved
    else clearboard();                   // cleared: the win starts by itself
    run_frames(3);
    ASSERT_TRUE(level_end_go > 0 || mg_end_counter > 0);
    EXPECT_EQ(popup_fade, 0);
    read_saved_player();
    const int s = PLAYER_SLOTS;
    EXPECT_EQ(level_stars[s][c.level], 5);  // 3 time stars + difficulty 3, less one
    EXPECT_EQ(max_level[s], c.level + 1);
    EXPECT_EQ(level_in_progress[s], 0);
    if (c.minigame) {
      EXPECT_GT(artifact_state[s][c.level / 5], 0);
    }
    // However long the panels wait, nothing more is stored: the next level opens once.
    run_frames(400);
    EXPECT_EQ(max_level[1], c.level + 1);
  }
}

// A lost level is over at once: no unfinished level is kept for it while the panel waits.
TEST(Loss, TheLevelIsNoLongerKeptUnfinishedOnceLost) {
  start_as_player(3);
  play_flag = 1;
  enter_level(2);
  run_level_to(CLOCK_FROM + 10);
  ASSERT_TRUE(saveplayer(1));
  ASSERT_EQ(int_at(read_file_bytes(profile_path(1)), 4), 1);
  timeout_frames = TIMEOUT_LOSS;
  timebar = 0;
  run_frames(2);
  ASSERT_GT(lose_counter, 0);
  EXPECT_EQ(int_at(read_file_bytes(profile_path(1)), 4), 0);
}

TEST(Win, KeptStarsOnlyEverRise) {
  current_player = 1;
  level_stars[1][7] = 0;
  struct Case {
    int total, kept;
    bool raised;
  } wins[] = {{2, 1, true}, {6, 5, true}, {4, 5, false}, {7, 6, true}, {2, 6, false}};
  for (const auto& w : wins) {
    new_stars_level = 0;
    EXPECT_EQ(store_level_stars(7, w.total), w.raised) << w.total;
    EXPECT_EQ(level_stars[1][7], w.kept) << w.total;
    EXPECT_EQ(new_stars_level, w.raised ? 7 : 0) << w.total;
  }
}

TEST(Win, OnlyAWinOfTheFurthestLevelOpensTheNext) {
  userpath = hl_temp_folder("unlock") + "/";
  current_player = 1;
  struct Case {
    int playing, furthest, furthest_after, next_state;
  } cases[] = {{3, 3, 4, 1}, {2, 3, 3, 0}};
  for (const Case& c : cases) {
    newplayer(1);
    level_state[1][1] = 201;  // open
    level_state[1][2] = 0;    // still locked: passed by
    level_state[1][3] = 101;
    player_level[1] = selected_level = c.playing;
    max_level[1] = c.furthest;
    winreset();
    EXPECT_EQ(max_level[1], c.furthest_after) << c.playing;
    EXPECT_EQ(level_state[1][4], c.next_state) << c.playing;
    bool opened = c.furthest_after > c.furthest;
    EXPECT_EQ(player_level[1], c.playing + opened);
    EXPECT_EQ(selected_level, c.playing + opened);
    EXPECT_EQ(level_state[1][2], opened ? 50 : 0);
    EXPECT_EQ(level_state[1][1], 201);
    EXPECT_EQ(int_at(read_file_bytes(profile_path(1)), 12), c.furthest_after);  // saved
  }
}

TEST(Win, EveryFifthLevelLeadsToTheTentTheOthersToTheMap) {
  const int to_tent[] = {5, 10, 15, 105};
  const int to_map[] = {1, 14, 16, 104};
  for (int l : to_tent) EXPECT_EQ(screen_after_win(l), SCREEN_TENT) << l;
  for (int l : to_map) EXPECT_EQ(screen_after_win(l), SCREEN_MAP) << l;
  // Through the game: the ball level 15 won goes to the tent, level 16 to the map.
  start_as_player(3);
  for (auto [level, screen] : {std::pair{15, SCREEN_TENT}, std::pair{16, SCREEN_MAP}}) {
    enter_level(level);
    run_level_to(60);
    level_end_go = 1;
    run_frames(WIN_CLICK_FROM);
    click_at(center_x, center_y);
    EXPECT_EQ(run_until([target = screen] { return screen_state == target; }, 40), 17) << level;
  }
}

TEST(Win, AClearedBoardWinsFromLevelFrame101) {
  start_as_player(3);
  enter_level(2);
  run_level_to(60);
  for (int s = 1; s <= STONE_SLOTS; s++)
    if (stone_kind[s] != KIND_WALL) removestone(s);
  ASSERT_GE(run_until([] { return level_end_go > 0; }, 200), 0);
  EXPECT_EQ(level_frames, WIN_FROM + 1);
}

// ---------------------------------------------------------------- time bar and clock

TEST(TimeBar, DrainsOneStepEveryFewFramesByDifficulty) {
  start_as_player(3);
  const int frames = 200;
  struct Case {
    int difficulty, every;
  } cases[] = {{1, 0}, {2, 5}, {3, 4}, {4, 2}, {5, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(drain_interval(c.difficulty), c.every);
    difficulty[1] = c.difficulty;
    enter_level(2);
    run_level_to(CLOCK_FROM);
    int before = timebar;
    run_frames(frames);
    EXPECT_EQ(before - timebar, c.every ? frames / c.every : 0) << c.difficulty;
    // The shown bar follows a fifth of the way each frame, stopping within 4 of it.
    EXPECT_GE(timebar_shown[1] - timebar, 0) << c.difficulty;
    EXPECT_LE(timebar_shown[1] - timebar, 4) << c.difficulty;
  }
}

TEST(TimeBar, NinetyNineEmptyFramesAndARefillDoNotLoseAHundredDo) {
  start_as_player(3);
  enter_level(2);
  run_level_to(CLOCK_FROM + 10);
  timebar = 0;
  ASSERT_GE(run_until([] { return timeout_frames == 99; }, 200), 0);
  EXPECT_EQ(lose_counter, 0);
  timebar += 3 * 10;  // a group of three breaks
  run_frame();
  EXPECT_EQ(timeout_frames, 0);
  EXPECT_EQ(lose_counter, 0);
  ASSERT_GE(run_until([] { return timeout_frames == 99; }, 400), 0);
  EXPECT_EQ(lose_counter, 0);
  run_frame();
  EXPECT_EQ(timeout_frames, TIMEOUT_LOSS);
  EXPECT_GT(lose_counter, 0);
}

TEST(TimeBar, DifficultyOneNeverDrainsNorLoses) {
  start_as_player(1);
  enter_level(2);
  run_level_to(CLOCK_FROM + 1500);
  EXPECT_EQ(timebar, TIMEBAR_MAX);
  EXPECT_EQ(lose_counter, 0);
}

TEST(LevelClock, CountsSecondsFromFrame220AndStandsStillWhilePaused) {
  start_as_player(3);
  enter_level(2);
  run_level_to(CLOCK_FROM);
  EXPECT_EQ(level_seconds[1], 0);
  run_frames(500);
  EXPECT_EQ(level_seconds[1], 10);
  int frames = level_frames, bar = timebar;
  paused = 1;
  run_frames(300);
  EXPECT_EQ(level_seconds[1], 10);
  EXPECT_EQ(level_frames, frames);
  EXPECT_EQ(timebar, bar);
  click_at(center_x, center_y);  // a click goes on
  EXPECT_EQ(paused, -1);
  run_frames(100);
  EXPECT_EQ(level_seconds[1], 12);
}

// The win sequence of a minigame level is over once the level is left: the next board level
// runs its clock and takes its shots.
TEST(LevelClock, RunsOnABoardLevelThatFollowsAWonMinigame) {
  start_as_player(3);
  mg_end_counter = 314;  // where the puzzle's win sequence stood when its level was left
  enter_level(36);
  run_level_to(CLOCK_FROM + 100);
  EXPECT_EQ(level_seconds[1], 2);
}

// ---------------------------------------------------------------- combo

TEST(Combo, ChainedGroupsMultiplyAndTheComboEndsFiftyFramesAfterTheLastScore) {
  initlevels();
  current_player = 1;
  score[1] = 0;
  cur_level = 1;  // a board: colorers count twice
  reset_level_state();
  level_frames = 500;
  struct Step {
    int points, code, chain, score_after, mult_after;
  } steps[] = {
      {300, 2, 1, 300, 2},     // a group: counted at x1, then the multiplier rises
      {300, 2, 1, 900, 3},     // the next group in the combo counts twice
      {1000, 51, 0, 6900, 3},  // a colorer (its kind - 10): doubled, times 3, no rise
  };
  for (const Step& s : steps) {
    addscore(s.points, 400, 400, s.code, s.chain);
    EXPECT_EQ(score[1], s.score_after) << s.points;
    EXPECT_EQ(combo_mult, s.mult_after) << s.points;
  }
  EXPECT_EQ(score_value[3], 6000);  // the floating score shows the points counted
  for (int f = 1; f < COMBO_FRAMES; f++) updatecombo();
  EXPECT_EQ(combo_mult, 3);
  updatecombo();
  EXPECT_EQ(combo_mult, 1);
  cur_level = 10;  // a match-three level: no doubling
  addscore(1000, 400, 400, 51, 0);
  EXPECT_EQ(score[1], 7900);
}

// ---------------------------------------------------------------- loss

TEST(Loss, TryAgainStartsTheLevelAfreshAndMapLeavesIt) {
  start_as_player(3);
  for (auto [button_dx, screen] : {std::pair{150, SCREEN_GAME}, std::pair{-150, SCREEN_MAP}}) {
    enter_level(2);
    run_level_to(CLOCK_FROM + 10);
    level_in_progress[1] = 1;  // as a save on the way would have left it
    timeout_frames = TIMEOUT_LOSS;
    timebar = 0;
    run_frame();
    ASSERT_GT(lose_counter, 0);
    run_until([] { return lose_counter > 175; }, 300);
    click_at(center_x + button_dx, 620);
    ASSERT_EQ(fade_target, screen);
    EXPECT_EQ(level_in_progress[1], 0);
    EXPECT_EQ(int_at(read_file_bytes(profile_path(1)), 4), 0);  // the profile says so too
    run_frames(20);
    EXPECT_EQ(screen_state, screen);
    if (screen != SCREEN_GAME) continue;
    // Back in the level after "try again": a fresh start.
    EXPECT_EQ(lose_counter, 0);
    EXPECT_LT(level_frames, 10);
    EXPECT_EQ(timebar, TIMEBAR_MAX);
    EXPECT_EQ(level_seconds[1], 0);
  }
}

// ---------------------------------------------------------------- the level's popups and keys

TEST(LevelStart, HelpAtFrame30AndDifficultyAt35HoldTheLevelFrames) {
  start_as_player(3);
  enter_level(1);
  ASSERT_GE(run_until([] { return popup_id == POPUP_HELP; }, 100), 0);
  EXPECT_EQ(level_frames, HELP_AT_FRAME);
  run_frames(30);
  EXPECT_EQ(level_frames, HELP_AT_FRAME + 1);
  closepopup();
  ASSERT_GE(run_until([] { return popup_id == POPUP_DIFFICULTY; }, 100), 0);
  EXPECT_EQ(level_frames, DIFFICULTY_AT_FRAME);
  run_frames(30);
  EXPECT_EQ(level_frames, DIFFICULTY_AT_FRAME + 1);
  closepopup();
  run_frames(40);
  EXPECT_EQ(popup_id, 0);
  EXPECT_GT(level_frames, DIFFICULTY_AT_FRAME + 1);
}

TEST(PauseMenu, EscOrTheMenuButtonOpenItButNotDuringTheWin) {
  start_as_player(3);
  enter_level(2);
  run_level_to(100);
  press_key(KEY_ESC);
  EXPECT_EQ(popup_id, POPUP_PAUSE);
  closepopup();
  run_frames(20);
  click_at(center_x - 437, screen_h - 50);
  EXPECT_EQ(popup_id, POPUP_PAUSE);
  closepopup();
  run_frames(20);
  level_end_go = 1;
  run_frame();
  press_key(KEY_ESC);
  click_at(center_x - 437, screen_h - 50);
  EXPECT_EQ(popup_id, 0);
}

// The pointer rests on the in-game menu's first button (help) over a running level: its
// hover builds up like any button's, although the level's own menu button is drawn under
// the popup in the same frames.
TEST(PauseMenu, ItsButtonsAnimateOverTheLevelsOwnMenuButton) {
  start_as_player(3);
  enter_level(2);
  run_level_to(60);
  button_clashes = 0;
  openpopup(POPUP_PAUSE);
  run_frames(20);
  point_at_logical(center_x - 110, center_y + 60);
  run_frames(HOVER_MAX + 1);
  EXPECT_EQ(button_hover[button_id(POPUP_PAUSE, 11)], HOVER_MAX);
  EXPECT_EQ(button_clashes, 0);
}

TEST(DeveloperKeys, F3WinsOnlyInDeveloperModeAndF4JumpsToTheLastLevels) {
  start_as_player(3);
  for (int dev : {0, 1}) {
    dev_mode = dev;
    enter_level(2);
    run_level_to(60);
    press_key(KEY_F3);
    EXPECT_EQ(level_end_go > 0, dev == 1) << dev;
  }
  enter_level(2);
  run_level_to(60);
  press_key(KEY_F4);
  EXPECT_GT(level_end_go, 0);
  EXPECT_EQ(player_level[1], 104);
  EXPECT_EQ(max_level[1], 104);
  EXPECT_EQ(level_stars[1][103], 1);
  EXPECT_EQ(level_stars[1][104], 0);
}

// ---------------------------------------------------------------- the unfinished level

using StoneRow = std::tuple<int, int, int, int, int, int>;  // kind, x, y, chains 1..3

static std::set<StoneRow> stones_on_board() {
  std::set<StoneRow> out;
  for (int s = 1; s <= STONE_SLOTS; s++)
    if (stone_kind[s] && s != cannon_slot)
      out.insert({stone_kind[s], stone_x[s], stone_y[s], stone_chain[s][1], stone_chain[s][2],
                  stone_chain[s][3]});
  return out;
}

// The memory of the game forgets the player; the files bring it back (a new run).
static void reload_players() {
  clearboard();
  score[1] = level_seconds[1] = timebar_shown[1] = level_in_progress[1] = 0;
  loadplayers(0);
}

TEST(Unfinished, LeavingMidLevelKeepsTheBoardAndStartingItAgainRestoresIt) {
  start_as_player(3);
  play_flag = 1;  // play entered through the menu
  enter_level(2);
  run_level_to(LEVEL_INTRO);
  BotHand hand;
  ASSERT_GE(run_until(
                [&] {
                  if (hand.shots >= 4 && hand.step == 0 && board_settled == 1) return true;
                  bot_hand(&hand);
                  return false;
                },
                3000),
            0);
  run_level_to(level_frames + 200);  // the clock runs on a little
  std::set<StoneRow> board = stones_on_board();
  int points = score[1], seconds = level_seconds[1], bar = timebar_shown[1];
  ASSERT_GT(points, 0);
  ASSERT_GT(seconds, 0);

  hl_event(EVENT_SUSPEND);  // the window loses the focus: the game pauses and saves
  run_frame();
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(int_at(read_file_bytes(profile_path(1)), 4), 1);  // level_in_progress

  reload_players();
  hl_event(EVENT_RESUME);
  enter_level(2);
  EXPECT_EQ(stones_on_board(), board);
  EXPECT_EQ(score[1], points);
  EXPECT_EQ(level_seconds[1], seconds);
  EXPECT_EQ(timebar, std::max(bar, (int)TIMEBAR_RESUMED));
  EXPECT_EQ(level_in_progress[1], 0);  // the level runs again; the next save marks it

  // Saved nearly out of time, it comes back with the bar at 150.
  timebar_shown[1] = 40;
  ASSERT_TRUE(saveplayer(1));
  reload_players();
  enter_level(2);
  EXPECT_EQ(timebar, TIMEBAR_RESUMED);
  EXPECT_EQ(stones_on_board(), board);

  // Choosing another level abandons it.
  level_in_progress[1] = 1;
  reset_player_data_for_new_level();
  enter_level(3);
  EXPECT_EQ(timebar, TIMEBAR_MAX);
  EXPECT_EQ(level_seconds[1], 0);
  EXPECT_NE(stones_on_board(), board);
}

// "--level N" follows the map's rule: the level kept unfinished comes back only for itself.
TEST(Unfinished, ALevelStartedFromTheCommandLineNeverTakesAnotherLevelsBoard) {
  start_as_player(3);
  play_flag = 1;
  enter_level(2);
  run_level_to(CLOCK_FROM + 120);
  ASSERT_TRUE(saveplayer(1));
  std::set<StoneRow> board = stones_on_board();
  ASSERT_GT(level_seconds[1], 0);

  reload_players();
  start_at_level(2);
  EXPECT_EQ(stones_on_board(), board);

  reload_players();
  ASSERT_EQ(level_in_progress[1], 1);
  start_at_level(7);
  EXPECT_EQ(player_level[1], 7);
  EXPECT_EQ(level_in_progress[1], 0);
  EXPECT_EQ(level_seconds[1], 0);
  EXPECT_EQ(timebar, TIMEBAR_MAX);
  std::set<StoneRow> seven = stones_on_board();
  EXPECT_NE(seven, board);
  reset_player_data_for_new_level();
  start_at_level(7);
  EXPECT_EQ(stones_on_board(), seven);  // level 7's own board
}

// "--level N" on a fresh user folder: a new player under the default name plays it, and his
// clock, time bar and artifacts are his own and kept.
TEST(CommandLine, ALevelWithoutAPlayerIsPlayedByANewPlayerSavedLikeAnyOther) {
  use_fresh_user_folder();
  ASSERT_TRUE(start_game());
  ASSERT_EQ(current_player, -1);
  start_at_level(5);
  ASSERT_EQ(current_player, 1);
  EXPECT_EQ(player_name[1], menu_text(5, 5));
  EXPECT_EQ(file_type(profile_path(1)), FILE_REGULAR);
  run_level_to(CLOCK_FROM + 120);
  EXPECT_GT(level_seconds[1], 0);
  mg_end_counter = 1;
  ASSERT_GE(run_until([] { return popup_id == POPUP_ARTIFACT; }, 2000), 0);
  int earned = 0;
  for (int n = 1; n <= ARTIFACTS; n++) earned += artifact_state_of(n) > 0;
  EXPECT_EQ(earned, 1);
  EXPECT_GT(artifact_state_of(1), 0);
}

TEST(Unfinished, OnlyASaveWhileTheLevelRunsMarksIt) {
  start_as_player(3);
  play_flag = 1;
  auto saved_mark = [] {
    EXPECT_TRUE(saveplayer(1));
    return int_at(read_file_bytes(profile_path(1)), 4);
  };
  enter_level(2);
  run_level_to(60);
  EXPECT_EQ(saved_mark(), 1);  // running
  enter_level(2);
  run_level_to(60);
  level_end_go = 1;
  run_frame();
  EXPECT_EQ(saved_mark(), 0);  // winning
  enter_level(2);
  run_level_to(60);
  play_flag = 0;
  EXPECT_EQ(saved_mark(), 0);  // not entered through the menu
  play_flag = 1;
  screen_state = SCREEN_MENU;
  level_in_progress[1] = 1;
  EXPECT_EQ(saved_mark(), 1);  // on the menu the mark stays as it is
}
