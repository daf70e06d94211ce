// settings_test.cpp -- the user folder, its first and later starts, the fallbacks when it
// cannot be made, and the settings file with values of every kind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <vector>

#include "audio/audio.h"
#include "harness.h"
#include "players/players.h"
#include "shell/screens.h"
#include "shell/shell.h"
#include "text/text.h"

static const char* DEFAULT_SETTINGS = "1\r\n1\r\n280\r\n280\r\n-1\r\n1\r\n-1\r\nen\r\n0\r\n";

static std::string empty_record_file() {
  std::string bytes;
  for (int l = 1; l <= 200; l++) bytes += std::string("\xff\xff\xff\xff") + std::string(12, ' ');
  return bytes;
}

// Every file of the user folder with the identity of its inode and its last change.
static std::map<std::string, std::string> folder_state(const std::string& dir) {
  std::map<std::string, std::string> state;
  for (std::string name : {"settings.txt", "besttimes.ppp"}) state[name] = "";
  for (int s = 1; s <= 15; s++) state["players" + std::to_string(s) + ".ppp"] = "";
  for (auto& [name, id] : state) {
    struct stat st;
    if (stat((dir + name).c_str(), &st) != 0) continue;
    id = std::to_string(st.st_ino) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
         std::to_string(st.st_mtim.tv_nsec) + ":" + std::to_string(st.st_size);
  }
  return state;
}

// ---------------------------------------------------------------- first and later starts

TEST(UserFolder, FirstStartCreatesSettingsProfilesAndBestTimes) {
  std::string home = use_fresh_user_folder();
  ASSERT_TRUE(start_game(true));
  std::string dir = user_folder_of(home);
  EXPECT_EQ(userpath, dir);
  EXPECT_EQ(first_run, 1);
  EXPECT_EQ(read_file_bytes(dir + "settings.txt"), DEFAULT_SETTINGS);
  for (int s = 1; s <= 15; s++) {
    std::string profile = read_file_bytes(dir + "players" + std::to_string(s) + ".ppp");
    EXPECT_EQ(profile.size(), 29100u) << s;
    EXPECT_EQ(profile.substr(29096), std::string(4, '\0')) << s;  // no name
  }
  EXPECT_EQ(read_file_bytes(dir + "besttimes.ppp"), empty_record_file());
  EXPECT_EQ(current_player, -1);
}

TEST(UserFolder, SecondStartRecreatesNothing) {
  std::string home = use_fresh_user_folder();
  pid_t child = fork();
  if (child == 0) _exit(start_game(true) ? 0 : 1);  // the first start, in a process of its own
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::string dir = user_folder_of(home);
  auto before = folder_state(dir);
  for (auto& [name, id] : before) ASSERT_NE(id, "") << name;

  ASSERT_TRUE(start_game(true));
  EXPECT_EQ(first_run, 0);
  EXPECT_EQ(folder_state(dir), before);
}

TEST(UserFolder, MissingBestTimesAreRecreatedAtALaterStart) {
  std::string home = use_fresh_user_folder();
  std::string dir = user_folder_of(home);
  create_dir(dir, true);
  write_file_bytes(dir + "settings.txt", DEFAULT_SETTINGS);
  StdoutCapture out;
  out.start();
  makepath();
  loadall();
  std::string log = out.stop();
  EXPECT_EQ(first_run, 0);
  EXPECT_EQ(read_file_bytes(dir + "besttimes.ppp"), empty_record_file());
  EXPECT_EQ(count_lines_starting(log, "besttimes.ppp"), 1);
  EXPECT_EQ(count_lines_starting(log, "players"), 15);  // each missing profile, once
}

// A path where a folder must go is taken by a regular file, so nothing can be created
// there (permission bits would not stop the tests, which may run as root).
TEST(UserFolder, UncreatableFolderFallsBackToDataSavesInTheWorkingFolder) {
  std::string home = use_fresh_user_folder();
  write_file_bytes(home + "/Fennwright", "in the way");
  std::string work = hl_temp_folder("work");
  ASSERT_EQ(chdir(work.c_str()), 0);
  makepath();
  loadall();
  EXPECT_EQ(userpath, "data/saves/");
  EXPECT_EQ(first_run, 1);
  EXPECT_EQ(userpath_ok, 1);
  EXPECT_EQ(read_file_bytes(work + "/data/saves/settings.txt"), DEFAULT_SETTINGS);
  EXPECT_EQ(read_file_bytes(work + "/data/saves/players15.ppp").size(), 29100u);
  EXPECT_EQ(read_file_bytes(work + "/data/saves/besttimes.ppp").size(), 3200u);

  // The next start finds it.
  makepath();
  EXPECT_EQ(userpath, "data/saves/");
  EXPECT_EQ(first_run, 0);
}

TEST(UserFolder, NoFolderAtAllRunsOnDefaultsAndSaysSoOnce) {
  std::string home = use_fresh_user_folder();
  write_file_bytes(home + "/Fennwright", "in the way");
  std::string work = hl_temp_folder("work");
  write_file_bytes(work + "/data", "in the way too");
  ASSERT_EQ(chdir(work.c_str()), 0);
  StdoutCapture out;
  out.start();
  makepath();
  loadall();
  std::string log = out.stop();
  EXPECT_EQ(userpath_ok, 0);
  EXPECT_EQ(count_lines_starting(log, "No folder for saved games"), 1);
  EXPECT_EQ(count_lines_starting(log, "players"), 0);
  EXPECT_EQ(count_lines_starting(log, "besttimes"), 0);
  EXPECT_EQ(selected_mode, 1);
  EXPECT_EQ(music_volume, 280);
  EXPECT_EQ(current_player, -1);
  for (int s = 1; s <= 15; s++) EXPECT_EQ(level_state[s][1], 201) << s;
  EXPECT_EQ(besttime[200], -1);

  // Playing on: saves fail without harm and the game keeps its data in memory.
  player_name[1] = U"ADA";
  EXPECT_FALSE(saveplayer(1));
  savesettings(0);
  EXPECT_EQ(player_name[1], U"ADA");
}

// Pipes under the names of the settings, a profile and the best times: the start neither
// waits on them nor writes over the profile or the best times it could not read. The alarm
// ends a test that would hang.
TEST(UserFolder, PipesNamedLikeSaveFilesDoNotHoldUpTheStart) {
  alarm(120);
  std::string dir = user_folder_of(use_fresh_user_folder());
  create_dir(dir, true);
  for (const char* name : {"settings.txt", "players1.ppp", "besttimes.ppp"})
    ASSERT_EQ(mkfifo((dir + name).c_str(), 0600), 0) << name;
  StdoutCapture out;
  out.start();
  ASSERT_TRUE(start_game(true));
  std::string log = out.stop();
  EXPECT_EQ(first_run, 0);
  EXPECT_EQ(music_volume, 280);  // the defaults
  EXPECT_EQ(count_lines_starting(log, "players1.ppp cannot be read"), 1);
  EXPECT_EQ(count_lines_starting(log, "besttimes.ppp cannot be read"), 1);
  EXPECT_FALSE(saveplayer(1));
  EXPECT_FALSE(savebesttimes());
  EXPECT_EQ(file_type(dir + "players1.ppp"), FILE_OTHER);
  EXPECT_EQ(file_type(dir + "besttimes.ppp"), FILE_OTHER);
  EXPECT_TRUE(saveplayer(2));
  alarm(0);
}

// ---------------------------------------------------------------- the settings file

struct SettingsCase {
  const char* name;
  const char* file;  // null: no file at all
  int fullscreen, mode, music, sfx, player, layered, cursor;
};

// Only a mode or a player outside the tables, and flags and volumes beyond what they can
// mean, are changed; the layer and cursor settings mean "still picture" and "drawn cursor"
// for any value but 1 and -1 and stay as stored.
TEST(Settings, OnlyValuesThatWouldGoWrongAreChanged) {
  const SettingsCase cases[] = {
      {"defaults", DEFAULT_SETTINGS, 1, 1, 280, 280, -1, 1, -1},
      {"stored choices", "0\r\n4\r\n100\r\n350\r\n7\r\n0\r\n1\r\n", 0, 4, 100, 350, 7, 0, 1},
      {"out of range", "5\r\n42\r\n9999\r\n-3\r\n16\r\n2\r\n7\r\n", 1, 1, 350, 0, -1, 2, 7},
      {"negative", "-1\r\n-6\r\n-1\r\n-1\r\n-2\r\n-1\r\n-5\r\n", 1, 1, 0, 0, -1, -1, -5},
      {"slot 0", "1\r\n1\r\n280\r\n280\r\n0\r\n1\r\n-1\r\n", 1, 1, 280, 280, -1, 1, -1},
      {"garbage", "yes\r\nmode\r\nloud\r\n\x01\x02\r\nme\r\n!\r\n?\r\n", 0, 1, 0, 0, -1, 0, 0},
      {"fewer than seven lines", "1\r\n3\r\n200\r\n", 1, 3, 200, 0, -1, 0, 0},
      {"empty", "", 0, 1, 0, 0, -1, 0, 0},
      {"line feeds only", "0\n2\n10\n20\n3\n0\n1\n", 0, 2, 10, 20, 3, 0, 1},
      {"huge numbers",
       "1\r\n99999999999999999999\r\n-99999999999999999999\r\n280\r\n-1\r\n1\r\n-1\r\n", 1, 1, 0,
       280, -1, 1, -1},
      {"missing file", nullptr, 1, 1, 280, 280, -1, 1, -1},
  };
  userpath = hl_temp_folder("settings") + "/";
  for (const SettingsCase& c : cases) {
    std::remove((userpath + "settings.txt").c_str());
    if (c.file) write_file_bytes(userpath + "settings.txt", c.file);
    fullscreen = selected_mode = music_volume = sfx_volume = current_player = 12345;
    loadsettings();
    int got[7] = {fullscreen, selected_mode, music_volume, sfx_volume, current_player,
                  bg_layered, cursor_mode};
    int want[7] = {c.fullscreen, c.mode, c.music, c.sfx, c.player, c.layered, c.cursor};
    for (int i = 0; i < 7; i++) EXPECT_EQ(got[i], want[i]) << c.name << ", line " << i + 1;
    EXPECT_EQ(music_level, music_volume) << c.name;
  }
}

TEST(Settings, StoredLayerAndCursorChoicesAreWrittenBackAsRead) {
  userpath = hl_temp_folder("settings") + "/";
  for (const char* file : {"1\r\n1\r\n280\r\n280\r\n-1\r\n2\r\n0\r\nen\r\n0\r\n",
                           "0\r\n3\r\n0\r\n350\r\n-1\r\n-7\r\n5\r\nsv\r\n1\r\n"}) {
    write_file_bytes(userpath + "settings.txt", file);
    loadsettings();
    savesettings(0);
    EXPECT_EQ(read_file_bytes(userpath + "settings.txt"), file);
  }
}

TEST(Settings, SaveWritesSevenLinesTheLanguageAndTheFlashesThatReadBack) {
  userpath = hl_temp_folder("settings") + "/";
  fullscreen = 0, selected_mode = 5, music_volume = 10, sfx_volume = 0, current_player = 15;
  bg_layered = 0, cursor_mode = 1, language = 3, gentle_flashes = 1;
  savesettings(0);
  EXPECT_EQ(read_file_bytes(userpath + "settings.txt"),
            "0\r\n5\r\n10\r\n0\r\n15\r\n0\r\n1\r\nfr\r\n1\r\n");
  gentle_flashes = 0;
  loadsettings();
  EXPECT_EQ(gentle_flashes, 1);
  savesettings(1);
  EXPECT_EQ(read_file_bytes(userpath + "settings.txt"), DEFAULT_SETTINGS);
  EXPECT_EQ(selected_mode, 1);
}

// The whole game starts and runs on a settings file full of impossible values.
TEST(Settings, GameRunsOnImpossibleStoredValues) {
  std::string home = use_fresh_user_folder();
  std::string dir = user_folder_of(home);
  create_dir(dir, true);
  write_file_bytes(dir + "settings.txt", "7\r\n42\r\n9999\r\n9999\r\n99\r\n-4\r\nx\r\n");
  ASSERT_TRUE(start_game(true));
  EXPECT_EQ(first_run, 0);
  EXPECT_TRUE(selected_mode >= 1 && selected_mode <= MODE_COUNT);
  EXPECT_EQ(music_volume, 350);
  EXPECT_EQ(current_player, -1);
  go_to_menu();
  EXPECT_EQ(screen_state, SCREEN_MENU);
}

// ---------------------------------------------------------------- the language

// What follows the seven lines of numbers in a settings file.
static std::string after_seven_lines(const std::string& file) {
  size_t at = 0;
  for (int i = 0; i < 7 && at != std::string::npos; i++) at = file.find('\n', at) + 1;
  return file.substr(at);
}

// A first start speaks the locale's language; LC_ALL comes before LC_MESSAGES before LANG,
// and a locale naming no language of the game (or C) gives English.
TEST(Language, AFirstStartFollowsTheLocale) {
  struct Case { const char *lc_all, *lc_messages, *lang; int language; } cases[] = {
      {"", "", "de_DE.UTF-8", 2}, {"", "", "sv_SE.UTF-8", 8}, {"", "", "C", 1},
      {"", "", "pt_PT", 6},       {"", "", "fi_FI.UTF-8", 1}, {"", "nl_NL", "de_DE", 7},
      {"fr_CA", "nl_NL", "de_DE", 3}, {"", "", "", 1},
  };
  for (const Case& c : cases) {
    setenv("LC_ALL", c.lc_all, 1);
    setenv("LC_MESSAGES", c.lc_messages, 1);
    setenv("LANG", c.lang, 1);
    std::string home = use_fresh_user_folder();
    ASSERT_TRUE(start_game(true));
    std::string where = std::string(c.lc_all) + "/" + c.lc_messages + "/" + c.lang;
    EXPECT_EQ(language, c.language) << where;
    EXPECT_EQ(after_seven_lines(read_file_bytes(user_folder_of(home) + "settings.txt")),
              std::string(LANGUAGE_CODE[c.language]) + "\r\n0\r\n") << where;
    // The catalogues were read in that language: the play button's word is its own.
    EXPECT_FALSE(menu_text(12, 5).empty()) << where;
    EXPECT_EQ(menu_text(12, 5) == U"PLAY", c.language == 1) << where;
  }
}

// The language is the file's eighth line, after the seven numbers a reader of only those
// takes; a file without it (written before languages came) follows the locale, and writing
// it back adds the line.
TEST(Language, KeptAfterTheSevenLinesAndReadBack) {
  userpath = hl_temp_folder("settings") + "/";
  setenv("LANG", "it_IT.UTF-8", 1);
  write_file_bytes(userpath + "settings.txt", "0\r\n1\r\n280\r\n280\r\n-1\r\n1\r\n-1\r\n");
  loadsettings();
  EXPECT_EQ(language, 5);
  write_file_bytes(userpath + "settings.txt", "0\r\n1\r\n280\r\n280\r\n-1\r\n1\r\n-1\r\nnl\r\n");
  loadsettings();
  EXPECT_EQ(language, 7);
  EXPECT_EQ(fullscreen, 0);
  EXPECT_EQ(cursor_mode, -1);
  write_file_bytes(userpath + "settings.txt", "0\r\n1\r\n280\r\n280\r\n-1\r\n1\r\n-1\r\nxx\r\n");
  loadsettings();
  EXPECT_EQ(language, 5) << "an unknown code follows the locale";

  // A reader of the seven lines alone (the game before languages) reads a file with a
  // language as the same seven numbers.
  fullscreen = 0, selected_mode = 3, music_volume = 111, sfx_volume = 222, current_player = 4;
  bg_layered = 1, cursor_mode = 1, language = 2;
  savesettings(0);
  Stream* st = open_read(userpath + "settings.txt");
  ASSERT_NE(st, nullptr);
  int seven[7];
  for (int& v : seven) v = (int)strtol(read_line(st).c_str(), nullptr, 10);
  close_stream(st);
  EXPECT_EQ(std::vector<int>(seven, seven + 7), (std::vector<int>{0, 3, 111, 222, 4, 1, 1}));
}

// The command line's language speaks for one run; the file keeps the player's until he
// chooses another in the options.
TEST(Language, TheCommandLinesChoiceIsForThisRunOnly) {
  userpath = hl_temp_folder("settings") + "/";
  write_file_bytes(userpath + "settings.txt", "0\r\n1\r\n280\r\n280\r\n-1\r\n1\r\n-1\r\nsv\r\n");
  language_override = language_of_code("es");
  loadsettings();
  EXPECT_EQ(language, 4);
  savesettings(0);
  EXPECT_EQ(after_seven_lines(read_file_bytes(userpath + "settings.txt")), "sv\r\n0\r\n");
  choose_language(2);
  savesettings(0);
  EXPECT_EQ(after_seven_lines(read_file_bytes(userpath + "settings.txt")), "de\r\n0\r\n");
  EXPECT_EQ(language_override, 0);
}

TEST(Language, CodesAndLocaleNamesNameTheirLanguage) {
  struct Case { const char* code; int language; } cases[] = {
      {"en", 1}, {"de", 2}, {"DE_at", 2}, {"fr_FR.UTF-8", 3}, {"es-MX", 4}, {"it@euro", 5},
      {"pt_BR", 6}, {"pt", 6}, {"nl_BE.ISO-8859-1", 7}, {"sv", 8},
      {"C", 0}, {"POSIX", 0}, {"", 0}, {"english", 0}, {"d", 0}, {"_de", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(language_of_code(c.code), c.language) << c.code;
}
