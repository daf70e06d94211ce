// players_test.cpp -- player profiles and best times: the files as laid out, save and load
// without loss, names of every alphabet, damaged files, restarts, the list order.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstring>
#include <regex>

#include "frontend/frontend.h"
#include "harness.h"
#include "play/play.h"
#include "players/players.h"
#include "shell/shell.h"
#include "text/text.h"

// A user folder holding fifteen new players.
static void fresh_profiles() {
  userpath = hl_temp_folder("players") + "/";
  loadplayers(FRESH_FILES);
}

// A player well into the game, with a level left unfinished on each kind of board.
static void fill_rich_profile(int s) {
  player_name[s] = U"ÅSA";
  int* fields[] = {difficulty, stone_style, player_help_seen, player_level, level_in_progress,
                   player_reserved6, player_reserved7, player_id, timebar_shown, level_seconds,
                   player_reserved11, score, max_level, player_reserved14, player_reserved15,
                   player_m3_saved, player_board_saved_a, player_board_saved_b,
                   player_reserved19, stat_items_broken, stat_tiles_cleared, stat_items_dropped,
                   player_board_saved_c};
  int values[] = {4, 2, 1, 37, 1, 6, 7, 4242, 250, 95, 11, 123456, 38, 14, 15, 16, 17, 18, 19,
                  20, 21, 22, 23};
  for (int i = 0; i < 23; i++) fields[i][s] = values[i];
  for (int l = 1; l <= 200; l++) {
    level_stars[s][l] = l <= 37 ? l % 6 : 0;
    level_state[s][l] = l <= 37 ? 101 : l == 38 ? 45 : 0;
  }
  for (int a = 1; a <= 21; a++) artifact_state[s][a] = a <= 7 ? 302 : a == 8 ? 150 : 0;
  for (int i = 1; i <= 30; i++) player_reserved[s][i] = -i;
  for (int i = 1; i <= 100; i++) puzzle_state[s][i] = 90 * (i % 5) - 180;
  for (int c = 1; c <= 200; c++)
    for (int v = 0; v < 6; v++) player_m3_board[s][c][v] = c * 10 + v;
  for (int k = 1; k <= 500; k++)
    for (int v = 0; v < 11; v++) player_board[s][k][v] = k * 100 + v - 7;
}

// ---------------------------------------------------------------- the file as laid out

TEST(Profiles, NewPlayerFileIs29100BytesAndAFourLetterName29104) {
  fresh_profiles();
  std::string fresh = read_file_bytes(profile_path(3));
  ASSERT_EQ(fresh.size(), 29100u);
  EXPECT_EQ(int_at(fresh, 0), 3);       // difficulty
  EXPECT_EQ(int_at(fresh, 1), 1);       // stone style
  EXPECT_EQ(int_at(fresh, 7), -9999);   // player id
  EXPECT_EQ(int_at(fresh, 12), 1);      // max level
  EXPECT_EQ(int_at(fresh, 75), 201);    // level 1 open
  EXPECT_EQ(int_at(fresh, 7274), 0);    // no name
  player_name[3] = U"  NORA ";
  ASSERT_TRUE(saveplayer(3));
  std::string named = read_file_bytes(profile_path(3));
  EXPECT_EQ(named.size(), 29104u);
  EXPECT_EQ(named.substr(29096), le32(4) + "NORA");  // trimmed before its length is taken
}

TEST(Profiles, EveryTableSitsWhereTheFileLayoutPutsIt) {
  fresh_profiles();
  fill_rich_profile(2);
  ASSERT_TRUE(saveplayer(2));
  std::string f = read_file_bytes(profile_path(2));
  ASSERT_EQ(f.size(), 29103u);
  struct At { size_t index; int32_t value; const char* what; } at[] = {
      {0, 4, "difficulty"}, {3, 37, "player_level"}, {11, 123456, "score"},
      {12, 38, "max_level"}, {22, 23, "player_board_saved_c"},
      {23, 302, "artifact 1"}, {30, 150, "artifact 8"}, {43, 0, "artifact 21"},
      {44, -1, "reserved 1"}, {73, -30, "reserved 30"},
      {74, 1, "stars of level 1"}, {75, 101, "state of level 1"},
      {74 + 2 * 37, 0, "stars of level 38"}, {75 + 2 * 37, 45, "state of level 38"},
      {474, -90, "puzzle 1"}, {573, -180, "puzzle 100"},
      {574, 10, "m3 cell 1 tile"}, {579, 15, "m3 cell 1 sub-value"},
      {1773, 2005, "m3 cell 200 sub-value"},
      {1774, 93, "stone 1 kind"}, {1774 + 8, 101, "stone 1 chain 1"},
      {7273, 50003, "stone 500 chain 3"}, {7274, 3, "name length"}};
  for (const At& a : at) EXPECT_EQ(int_at(f, a.index), a.value) << a.what;
  EXPECT_EQ(f.substr(29100), "\xC5SA");  // one Latin-1 byte per character
}

TEST(Profiles, SaveAndLoadKeepEveryValueAndTheFileStaysByteIdentical) {
  fresh_profiles();
  fill_rich_profile(5);
  ASSERT_TRUE(saveplayer(5));
  std::string saved = read_file_bytes(profile_path(5));

  // Forget everything, as a new start of the game would.
  newplayer(5);
  memset(puzzle_state[5], 0, sizeof puzzle_state[5]);
  memset(player_board[5], 0, sizeof player_board[5]);
  memset(player_reserved[5], 0, sizeof player_reserved[5]);
  loadplayers(0);

  EXPECT_EQ(player_name[5], U"ÅSA");
  EXPECT_EQ(score[5], 123456);
  EXPECT_EQ(player_level[5], 37);
  EXPECT_EQ(level_in_progress[5], 1);
  EXPECT_EQ(level_stars[5][36], 0);
  EXPECT_EQ(level_stars[5][35], 5);
  EXPECT_EQ(level_state[5][38], 45);
  EXPECT_EQ(artifact_state[5][8], 150);
  EXPECT_EQ(puzzle_state[5][3], 90);
  EXPECT_EQ(player_m3_board[5][200][SAVED_M3_ITEM_KIND], 2004);
  EXPECT_EQ(player_board[5][250][SAVED_STONE_SHAKE], 25000);
  EXPECT_EQ(player_board[5][500][SAVED_STONE_CHAIN3], 50003);
  EXPECT_EQ(player_name[4], U"");  // the neighbours are new players still
  EXPECT_EQ(level_state[4][1], 201);

  ASSERT_TRUE(saveplayer(5));
  EXPECT_EQ(read_file_bytes(profile_path(5)), saved);
}

// ---------------------------------------------------------------- names

TEST(Names, EveryNameSurvivesTheFileAndOrdinaryNamesKeepOneBytePerCharacter) {
  struct Case { std::u32string name; std::string bytes; } cases[] = {
      {U"", ""},
      {U"ANNA", "ANNA"},
      {U"ÅSE-MARIÉ", "\xC5SE-MARI\xC9"},
      {U"Ä¡", "\xC4\xA1"},  // valid UTF-8 as bytes, but not marked: stays Latin-1
      {U"ΑΛΕΞΗΣ", "\xEF\xBB\xBF\xCE\x91\xCE\x9B\xCE\x95\xCE\x9E\xCE\x97\xCE\xA3"},
      {U"ЖЁЛТЫЙ ЛЕСОК",  // two bytes a letter after the mark
       "\xEF\xBB\xBF\xD0\x96\xD0\x81\xD0\x9B\xD0\xA2\xD0\xAB\xD0\x99 "
       "\xD0\x9B\xD0\x95\xD0\xA1\xD0\x9E\xD0\x9A"},
      {U"ÉΩ", "\xEF\xBB\xBF\xC3\x89\xCE\xA9"},
      {U"ï»¿AB", "\xEF\xBB\xBF\xC3\xAF\xC2\xBB\xC2\xBF" "AB"},  // looks marked: marked for real
      {U"ï»¿\xC4", "\xEF\xBB\xBF\xC4"},  // looks marked but reads as Latin-1: left so
  };
  fresh_profiles();
  for (const Case& c : cases) {
    EXPECT_EQ(encode_name(c.name), c.bytes);
    EXPECT_EQ(decode_name(encode_name(c.name)), c.name);
    player_name[7] = c.name;
    ASSERT_TRUE(saveplayer(7));
    player_name[7] = U"?";
    loadplayers(0);
    EXPECT_EQ(player_name[7], c.name);
  }
  EXPECT_EQ(decode_name("\xEF\xBB\xBF\xC0\xAF"), U"ï»¿\u00C0\u00AF");  // bad UTF-8: Latin-1
}

// The length stored before a name may be anything at all.
TEST(Names, AnyStoredLengthReadsAsASafeName) {
  struct Case { const char* what; int32_t n; std::string tail; std::u32string name; } cases[] = {
      {"negative", -5, "BOB", U""},
      {"zero", 0, "BOB", U""},
      {"huge", 0x7FFFFFFF, "BOB", U"BOB"},
      {"longer than the file", 1000, "BOB", U"BOB"},
      {"past twelve", 20, "ABCDEFGHIJKLMNOPQRST", U"ABCDEFGHIJKL"},
      {"shorter than the bytes", 2, "BOB", U"BO"},
      {"control codes", 6, std::string("A\x01" "B\n\x7f" "C", 6), U"ABC"},
      {"spaces", 8, "  EVA   ", U"EVA"},
      {"no name bytes at all", 12, "", U""},
  };
  fresh_profiles();
  fill_rich_profile(1);
  std::string fixed = profile_bytes(1).substr(0, 29096);
  for (const Case& c : cases) {
    ASSERT_TRUE(read_profile(1, fixed + le32(c.n) + c.tail)) << c.what;
    EXPECT_EQ(player_name[1], c.name) << c.what;
    EXPECT_EQ(score[1], 123456) << c.what;  // the rest of the profile stays
  }
}

// ---------------------------------------------------------------- damaged files

// Reads every profile; what it wrote to the log.
static std::string loadplayers_logged() {
  StdoutCapture out;
  out.start();
  loadplayers(0);
  return out.stop();
}

// Files that hold no player: the first keep_bytes of a player's file, then junk.
struct DamagedFile { const char* what; int keep_bytes; std::string junk; };
static const DamagedFile DAMAGED_FILES[] = {
    {"empty", 0, ""},
    {"cut inside the name length", 29098, ""},
    {"cut early", 1000, ""},
    {"short junk", 0, "\x01\x02 not a profile at all"},
    {"a name of spaces", 29096, le32(4) + "    "},
    {"a name of control codes", 29096, le32(3) + "\x01\x1b\x7f"},
    {"a negative name length", 29096, le32(-4) + "BOB"},
    {"nameless, and longer: another version", 29096, le32(0) + std::string(40, '\x07')},
};

// Slots 1..3 hold ONE, TWO and THREE, well into the game; slot 2's file is then replaced
// by `damaged` (or removed when it is null). The file slot 2 was given.
static std::string damage_slot_2(const DamagedFile* damaged) {
  fresh_profiles();
  for (int s = 1; s <= 3; s++) {
    fill_rich_profile(s);
    player_name[s] = s == 1 ? U"ONE" : s == 2 ? U"TWO" : U"THREE";
    saveplayer(s);
  }
  std::string whole = read_file_bytes(profile_path(2));
  if (!damaged) {
    std::remove(profile_path(2).c_str());
    return "";
  }
  std::string bytes = whole.substr(0, damaged->keep_bytes) + damaged->junk;
  write_file_bytes(profile_path(2), bytes);
  return bytes;
}

TEST(Profiles, DamagedFileMakesThatSlotANewPlayerAndLeavesTheOthers) {
  std::vector<const DamagedFile*> cases = {nullptr};  // missing
  for (const DamagedFile& d : DAMAGED_FILES) cases.push_back(&d);
  for (const DamagedFile* c : cases) {
    const char* what = c ? c->what : "missing";
    damage_slot_2(c);
    std::string log = loadplayers_logged();
    EXPECT_EQ(count_lines_starting(log, "players2.ppp"), 1) << what;
    EXPECT_EQ(count_lines_starting(log, "players"), 1) << what;
    EXPECT_EQ(profile_damaged[2], c != nullptr) << what;
    EXPECT_EQ(player_name[2], U"") << what;
    EXPECT_EQ(score[2], 0) << what;
    EXPECT_EQ(level_state[2][1], 201) << what;
    EXPECT_EQ(player_board[2][1][SAVED_STONE_KIND], 0) << what;  // nothing of the old data
    EXPECT_EQ(player_name[1], U"ONE") << what;
    EXPECT_EQ(player_name[3], U"THREE") << what;
    EXPECT_EQ(score[3], 123456) << what;
  }
}

// A damaged file is left as it is at start. The first save of its slot (a new player named
// there) moves it aside, byte for byte, to a name of its own beside it, and says so once.
TEST(Profiles, ADamagedFileIsMovedAsideBeforeItsSlotIsSaved) {
  for (const DamagedFile& c : DAMAGED_FILES) {
    std::string damaged = damage_slot_2(&c);
    loadplayers_logged();
    EXPECT_EQ(read_file_bytes(profile_path(2)), damaged) << c.what;
    EXPECT_EQ(first_free_slot(), 2) << c.what;
    player_name[2] = U"NEW";
    StdoutCapture out;
    out.start();
    EXPECT_TRUE(saveplayer(2)) << c.what;
    EXPECT_TRUE(saveplayer(2)) << c.what;  // once aside, the file is not moved again
    std::string log = out.stop();
    EXPECT_EQ(count_lines_starting(log, "players2.ppp kept as players2.ppp.damaged-"), 1)
        << c.what << log;
    std::string aside = userpath + log.substr(log.find(" as ") + 4);
    aside.pop_back();  // the line's end
    EXPECT_EQ(read_file_bytes(aside), damaged) << c.what;
    EXPECT_TRUE(std::regex_match(aside.substr(userpath.size()),
                                 std::regex(R"(players2\.ppp\.damaged-\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d)")))
        << aside;
    loadplayers(0);
    EXPECT_EQ(player_name[2], U"NEW") << c.what;
    EXPECT_EQ(player_name[3], U"THREE") << c.what;
    EXPECT_EQ(profile_damaged[2], 0) << c.what;
  }
}

// A name taken already is never written over: a counter is added to the new one.
TEST(Profiles, MovingAFileAsideNeverWritesOverAnother) {
  std::string dir = hl_temp_folder("aside") + "/";
  write_file_bytes(dir + "players1.ppp.damaged-X", "kept earlier");
  for (std::string name : {"players1.ppp.damaged-X-2", "players1.ppp.damaged-X-3"}) {
    write_file_bytes(dir + "players1.ppp", name);
    EXPECT_EQ(move_aside(dir + "players1.ppp", "damaged-X"), dir + name);
    EXPECT_EQ(read_file_bytes(dir + name), name);
  }
  EXPECT_EQ(read_file_bytes(dir + "players1.ppp.damaged-X"), "kept earlier");
  EXPECT_EQ(file_type(dir + "players1.ppp"), FILE_MISSING);
  EXPECT_EQ(move_aside(dir + "players1.ppp", "damaged-X"), "");  // nothing to move
}

// A damaged file that cannot be moved aside (here the folder went) is not written over: the
// save is refused and counted as failed, and the slot is held back from then on.
TEST(Profiles, ADamagedFileThatCannotBeMovedAsideHoldsItsSlotBack) {
  damage_slot_2(&DAMAGED_FILES[1]);
  loadplayers(0);
  ASSERT_EQ(profile_damaged[2], 1);
  std::string folder = userpath.substr(0, userpath.size() - 1);
  ASSERT_EQ(system(("rm -r '" + folder + "'").c_str()), 0);
  write_file_bytes(folder, "not a folder");
  player_name[2] = U"NEW";
  StdoutCapture out;
  out.start();
  EXPECT_FALSE(saveplayer(2));
  EXPECT_FALSE(saveplayer(2));
  std::string log = out.stop();
  EXPECT_EQ(failed_saves(), 2);
  EXPECT_EQ(count_lines_starting(log, "error Save " + profile_path(2) +
                                          ": its damaged file cannot be moved aside (Not a "
                                          "directory) and is kept"),
            1)
      << log;
  EXPECT_EQ(profile_unreadable[2], 1);
  player_name[2].clear();
  EXPECT_EQ(first_free_slot(), 4);
}

// A profile that is there but cannot be read (here a pipe, a folder and a file whose read
// fails) is not taken for a missing one: its slot stays empty, the player is told once, and
// nothing of this run ever writes over it. A really missing file still becomes a new player.
TEST(Profiles, AnUnreadableProfileIsToldOnceAndNeverWrittenOver) {
  alarm(60);  // a pipe that were opened would wait for ever
  struct Case { const char* what; void (*make)(const std::string& path); } cases[] = {
      {"pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
      {"folder", [](const std::string& p) { ASSERT_TRUE(create_dir(p, false)); }},
      {"read error",
       [](const std::string& p) { ASSERT_EQ(symlink("/proc/self/mem", p.c_str()), 0); }},
  };
  for (const Case& c : cases) {
    fresh_profiles();
    for (int s = 1; s <= 2; s++) {
      fill_rich_profile(s);
      ASSERT_TRUE(saveplayer(s));
    }
    std::remove(profile_path(2).c_str());
    c.make(profile_path(2));
    std::remove(profile_path(3).c_str());
    struct stat before;
    ASSERT_EQ(lstat(profile_path(2).c_str(), &before), 0);
    std::string log = loadplayers_logged();
    EXPECT_EQ(count_lines_starting(log, "players2.ppp cannot be read"), 1) << c.what;
    EXPECT_EQ(count_lines_starting(log, "players3.ppp is missing"), 1) << c.what;
    EXPECT_EQ(player_name[1], U"ÅSA") << c.what;
    EXPECT_EQ(player_name[2], U"") << c.what;
    EXPECT_EQ(profile_unreadable[2], 1) << c.what;
    EXPECT_EQ(profile_unreadable[3], 0) << c.what;

    player_name[2] = U"NEW";
    EXPECT_FALSE(saveplayer(2)) << c.what;
    EXPECT_TRUE(saveplayer(3)) << c.what;  // the missing one is written
    struct stat after;
    ASSERT_EQ(lstat(profile_path(2).c_str(), &after), 0) << c.what;
    EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
    EXPECT_EQ(after.st_mode, before.st_mode) << c.what;
    EXPECT_EQ(file_type(profile_path(3)), FILE_REGULAR) << c.what;
  }
  alarm(0);
}

// The first player named after a start is not put into a slot whose file is held back,
// where nothing of his could be saved.
TEST(Profiles, ANewPlayerNeverGoesIntoASlotHeldBack) {
  std::string dir = user_folder_of(use_fresh_user_folder());
  create_dir(dir + "players1.ppp", true);  // a folder where the file should be
  ASSERT_TRUE(start_game(true));
  EXPECT_EQ(profile_unreadable[1], 1);
  EXPECT_EQ(current_player, -1);
  EXPECT_EQ(first_free_slot(), 2);
  go_to_menu();
  clickplayersign();
  EXPECT_EQ(current_player, 2);
  player_name[2] = U"ADA";
  // The player list's new-player button looks for a slot the same way.
  popup_fade = 0;
  openpopup(POPUP_PLAYERS);
  run_frames(20);
  click_at_logical(center_x - 180, center_y + 210);
  EXPECT_EQ(popup_id, POPUP_NAME);
  EXPECT_EQ(current_player, 3);
  for (int s = 2; s <= 8; s++) player_name[s] = U"X";
  EXPECT_EQ(first_free_slot(), 0);  // slots 9..15 are not offered
}

// Should anything still save a slot held back, the save is refused, counted as failed (so
// the player is told on screen) and logged.
TEST(Profiles, ARefusedSaveOfASlotHeldBackCountsAsFailed) {
  std::string dir = user_folder_of(use_fresh_user_folder());
  create_dir(dir + "players1.ppp", true);
  ASSERT_TRUE(start_game(true));
  int failed = failed_saves();
  StdoutCapture out;
  out.start();
  EXPECT_FALSE(saveplayer(1));
  EXPECT_EQ(failed_saves(), failed + 1);
  EXPECT_EQ(count_lines_starting(out.stop(), "error Save " + profile_path(1)), failed == 0);
  EXPECT_EQ(file_type(profile_path(1)), FILE_FOLDER);
}

TEST(Profiles, ValuesOutsideTheirRangesAreBroughtIntoThem) {
  fresh_profiles();
  fill_rich_profile(1);
  std::string f = profile_bytes(1);
  auto poke = [&](size_t index, int32_t v) { f.replace(index * 4, 4, le32(v)); };
  poke(0, 42);         // difficulty
  poke(1, -7);         // stone style
  poke(3, 5000);       // player level
  poke(4, 9);          // level in progress
  poke(8, 100000);     // time bar
  poke(11, -50);       // score
  poke(12, 0);         // max level
  poke(23, 99999);     // artifact 1
  poke(74, 80);        // stars of level 1
  poke(75, -3);        // state of level 1
  StdoutCapture out;
  out.start();
  ASSERT_TRUE(read_profile(1, f));
  EXPECT_EQ(out.stop(), "players1.ppp: 10 values out of range were brought into range\n");
  EXPECT_EQ(difficulty[1], 5);
  EXPECT_EQ(stone_style[1], 1);
  EXPECT_EQ(player_level[1], 200);
  EXPECT_EQ(level_in_progress[1], 1);
  EXPECT_EQ(timebar_shown[1], 380);
  EXPECT_EQ(score[1], 0);
  EXPECT_EQ(max_level[1], 1);
  EXPECT_EQ(artifact_state[1][1], 302);
  EXPECT_EQ(level_stars[1][1], 7);
  EXPECT_EQ(level_state[1][1], 0);
}

// A score at the top of the range stays there when points are added, and loads back as it
// was saved.
TEST(Profiles, AScoreAtTheTopStaysThereAndLoadsBack) {
  fresh_profiles();
  current_player = 1;
  score[1] = INT_MAX - 50;
  combo_mult = 1;
  addscore(100, 0, 0, 1, 0);
  EXPECT_EQ(score[1], INT_MAX);
  ASSERT_TRUE(saveplayer(1));
  score[1] = 0;
  loadplayers(0);
  EXPECT_EQ(score[1], INT_MAX);
}

// A save that dies half-way (the file-size limit kills the process inside the write)
// leaves the previous profile whole.
TEST(Profiles, SaveInterruptedHalfWayLeavesThePreviousFile) {
  fresh_profiles();
  fill_rich_profile(1);
  ASSERT_TRUE(saveplayer(1));
  std::string before = read_file_bytes(profile_path(1));
  pid_t child = fork();
  if (child == 0) {
    rlimit no_core = {0, 0}, small = {10000, 10000};
    setrlimit(RLIMIT_CORE, &no_core);
    setrlimit(RLIMIT_FSIZE, &small);
    player_name[1] = U"NEW NAME";
    score[1] = 1;
    saveplayer(1);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  EXPECT_EQ(read_file_bytes(profile_path(1)), before);
  loadplayers(0);
  EXPECT_EQ(player_name[1], U"ÅSA");

  // A save that completes replaces it.
  score[1] = 1;
  ASSERT_TRUE(saveplayer(1));
  EXPECT_EQ(int_at(read_file_bytes(profile_path(1)), 11), 1);
}

TEST(Profiles, SlotsOutsideOneToFifteenAreRefused) {
  fresh_profiles();
  for (int s : {-1, 0, 16, 17, 100000}) {
    EXPECT_FALSE(saveplayer(s));
    newplayer(s);
    resetplayer(s);
    EXPECT_FALSE(read_profile(s, profile_bytes(1)));
  }
  EXPECT_EQ(file_type(userpath + "players0.ppp"), FILE_MISSING);
  EXPECT_EQ(file_type(userpath + "players16.ppp"), FILE_MISSING);
}

// ---------------------------------------------------------------- restart, order, names

TEST(Profiles, RestartKeepsTheScoreFromLevel100On) {
  struct Case { int level; int score_after; } cases[] = {{0, 0}, {99, 0}, {100, 5000}, {150, 5000}};
  for (const Case& c : cases) {
    fill_rich_profile(1);
    player_level[1] = c.level;
    score[1] = 5000;
    resetplayer(1);
    EXPECT_EQ(score[1], c.score_after) << c.level;
  }
  // What a restart keeps and what it clears.
  EXPECT_EQ(player_name[1], U"ÅSA");
  EXPECT_EQ(stone_style[1], 2);
  EXPECT_EQ(player_id[1], 4242);
  EXPECT_EQ(player_board_saved_b[1], 18);
  EXPECT_EQ(player_reserved19[1], 19);
  EXPECT_EQ(player_reserved[1][30], -30);
  EXPECT_EQ(puzzle_state[1][3], 90);
  EXPECT_EQ(player_board[1][1][SAVED_STONE_KIND], 93);
  EXPECT_EQ(difficulty[1], 3);
  EXPECT_EQ(player_level[1], 0);
  EXPECT_EQ(max_level[1], 1);
  EXPECT_EQ(level_in_progress[1], 0);
  EXPECT_EQ(player_reserved7[1], 3);
  EXPECT_EQ(artifact_state[1][1], 0);
  EXPECT_EQ(level_stars[1][5], 0);
  EXPECT_EQ(level_state[1][1], 201);
  EXPECT_EQ(level_state[1][2], 0);
  EXPECT_EQ(player_m3_board[1][7][SAVED_M3_TILE], 0);
}

TEST(Profiles, NewPlayerClearsProgressButLeavesTheUntouchedTables) {
  fill_rich_profile(4);
  newplayer(4);
  EXPECT_EQ(player_name[4], U"");
  EXPECT_EQ(stone_style[4], 1);
  EXPECT_EQ(player_id[4], -9999);
  EXPECT_EQ(player_reserved6[4], 1);
  EXPECT_EQ(score[4], 0);
  EXPECT_EQ(level_state[4][1], 201);
  EXPECT_EQ(player_m3_board[4][200][SAVED_M3_ITEM_SUB], 0);
  EXPECT_EQ(player_board_saved_b[4], 18);  // left as it was, like the saved stone board
  EXPECT_EQ(player_board[4][500][SAVED_STONE_CHAIN3], 50003);
}

TEST(Profiles, ListOrderIsHighestScoreFirstWithEqualScoresInSlotOrder) {
  int scores[16] = {0, 50, 100, 50, 0, 100, 7, 0, 0, 0, 0, 0, 0, 0, 0, 900};
  for (int s = 1; s <= 15; s++) score[s] = scores[s];
  sortplayers();
  std::vector<int> order(player_order + 1, player_order + 16);
  EXPECT_EQ(order, (std::vector<int>{15, 2, 5, 1, 3, 6, 4, 7, 8, 9, 10, 11, 12, 13, 14}));
}

TEST(Profiles, CurrentPlayerMustNameSomebody) {
  struct Case { int current; std::vector<int> named; int after; } cases[] = {
      {3, {3}, 3}, {3, {5, 9}, 5}, {3, {}, -1}, {-1, {5}, -1}, {99, {2}, 2}};
  for (const Case& c : cases) {
    for (int s = 1; s <= 15; s++) player_name[s].clear();
    for (int s : c.named) player_name[s] = U"X";
    current_player = c.current;
    checkcurrentplayer();
    EXPECT_EQ(current_player, c.after) << c.current;
  }
}

TEST(Profiles, AnUnnamedCurrentPlayerGetsTheDefaultName) {
  ASSERT_TRUE(start_game(true));  // the menu texts are loaded
  current_player = 4;
  player_name[4].clear();
  EXPECT_EQ(defaultplayername(), 1);
  EXPECT_EQ(player_name[4], menu_text(5, 5).substr(0, 12));
  player_name[4] = U"KIM";
  defaultplayername();
  EXPECT_EQ(player_name[4], U"KIM");
  current_player = -1;
  EXPECT_EQ(defaultplayername(), 1);
}

// ---------------------------------------------------------------- best times

// A user folder holding a new best times file.
static void fresh_besttimes() {
  userpath = hl_temp_folder("besttimes") + "/";
  loadbesttimes(FRESH_FILES);
}

TEST(BestTimes, TwoLetterNameWithTenSpacesReadsBackAsTheTwoLetters) {
  fresh_besttimes();
  std::string f = read_file_bytes(userpath + "besttimes.ppp");
  ASSERT_EQ(f.size(), 3200u);
  f.replace(6 * 16, 16, le32(95) + "AB" + std::string(10, ' '));
  write_file_bytes(userpath + "besttimes.ppp", f);
  loadbesttimes(0);
  EXPECT_EQ(besttime[7], 95);
  EXPECT_EQ(besttime_name[7], U"AB");
  EXPECT_EQ(besttime[8], -1);
  EXPECT_EQ(besttime_name[8], U"");
}

TEST(BestTimes, SavingPadsNamesToTwelveAndEveryRecordStaysSixteenBytes) {
  fresh_besttimes();
  besttime[1] = 61, besttime_name[1] = U"JO";
  besttime[2] = 62, besttime_name[2] = U"A NAME FAR TOO LONG";
  besttime[3] = 63, besttime_name[3] = U"ΩΜΕΓΑ";
  ASSERT_TRUE(savebesttimes());
  EXPECT_EQ(besttime_name[1], U"JO          ");
  std::string f = read_file_bytes(userpath + "besttimes.ppp");
  ASSERT_EQ(f.size(), 3200u);
  EXPECT_EQ(f.substr(0, 16), le32(61) + "JO          ");
  EXPECT_EQ(f.substr(16, 16), le32(62) + "A NAME FAR T");
  EXPECT_EQ(int_at(f, 8), 63);  // the time of level 3
  loadbesttimes(0);
  EXPECT_EQ(besttime_name[1], U"JO");
  EXPECT_EQ(besttime_name[3], U"ΩΜΕΓ");  // as much as twelve bytes hold
  EXPECT_EQ(besttime[200], -1);
}

TEST(BestTimes, ShortFileKeepsItsWholeRecordsAndIsWrittenWhole) {
  fresh_besttimes();
  besttime[1] = 30, besttime_name[1] = U"LU";
  besttime[62] = 40;
  besttime[63] = 50;
  savebesttimes();
  std::string f = read_file_bytes(userpath + "besttimes.ppp");
  write_file_bytes(userpath + "besttimes.ppp", f.substr(0, 62 * 16 + 9));
  StdoutCapture out;
  out.start();
  loadbesttimes(0);
  EXPECT_EQ(count_lines_starting(out.stop(), "besttimes.ppp"), 1);
  EXPECT_EQ(besttime[1], 30);
  EXPECT_EQ(besttime_name[1], U"LU          ");  // written again, so padded
  EXPECT_EQ(besttime[62], 40);
  EXPECT_EQ(besttime[63], -1);
  EXPECT_EQ(read_file_bytes(userpath + "besttimes.ppp").size(), 3200u);
}
