// saves_test.cpp -- saves that cannot be made: the previous files stay whole, the log and the
// screen tell the player once; temporary files of saves killed half-way go at the next start;
// saves through symbolic links reach the files they lead to; a second copy of the game on
// the same user folder does not start; the tests themselves never touch a player's saves.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "frontend/frontend.h"
#include "harness.h"
#include "players/players.h"
#include "shell/screens.h"
#include "shell/shell.h"
#include "text/text.h"

static const char* SAVE_FILES[] = {"settings.txt", "besttimes.ppp", "players1.ppp"};

// A full disk as a save meets it: every byte past the room left is refused (EFBIG) while
// the process lives on, since SIGXFSZ is ignored. With the room of 2000 bytes the settings
// (about 30 bytes) still fit; the best times (3200) and the profiles (29100) do not.
struct FullDisk {
  rlimit before{};
  explicit FullDisk(rlim_t room = 2000) {
    getrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, SIG_IGN);
    rlimit small = {room, before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FullDisk() { setrlimit(RLIMIT_FSIZE, &before); }
};

static int temporary_files(const std::string& dir) {
  int n = 0;
  for (const char* name : SAVE_FILES)
    n += file_type(dir + name + ".tmp") != FILE_MISSING;
  return n;
}

TEST(FailedSaves, AFullDiskKeepsThePreviousFilesAndIsLoggedOnce) {
  std::string dir = user_folder_of(use_fresh_user_folder());
  ASSERT_TRUE(start_game(true));
  std::string before[3];
  for (int i = 0; i < 3; i++) before[i] = read_file_bytes(dir + SAVE_FILES[i]);
  ASSERT_EQ(failed_saves(), 0);

  StdoutCapture out;
  out.start();
  {
    FullDisk full;
    player_name[1] = U"ADA";
    EXPECT_FALSE(saveplayer(1));
    EXPECT_FALSE(savebesttimes());
    savesettings(0);
    EXPECT_FALSE(saveplayer(1));
  }
  std::string log = out.stop();
  EXPECT_EQ(failed_saves(), 3);
  EXPECT_EQ(count_lines_starting(log, "error Save " + dir + "players1.ppp: File too large"), 1)
      << log;
  EXPECT_EQ(count_lines_starting(log, "error Save"), 1) << log;
  for (int i = 1; i < 3; i++) EXPECT_EQ(read_file_bytes(dir + SAVE_FILES[i]), before[i]);
  EXPECT_EQ(temporary_files(dir), 0);

  // With room again the next save goes through.
  EXPECT_TRUE(saveplayer(1));
  loadplayers(0);
  EXPECT_EQ(player_name[1], U"ADA");
}

TEST(FailedSaves, AUserFolderTurnedIntoAFileFailsEverySaveWithoutHarm) {
  std::string home = use_fresh_user_folder();
  std::string dir = user_folder_of(home);
  ASSERT_TRUE(start_game(true));
  ASSERT_EQ(system(("rm -r '" + dir + "'").c_str()), 0);
  write_file_bytes(dir.substr(0, dir.size() - 1), "not a folder");
  StdoutCapture out;
  out.start();
  EXPECT_FALSE(saveplayer(1));
  savesettings(0);
  std::string log = out.stop();
  EXPECT_EQ(failed_saves(), 2);
  EXPECT_EQ(count_lines_starting(log, "error Save " + dir + "players1.ppp: Not a directory"), 1)
      << log;
  EXPECT_EQ(read_file_bytes(dir.substr(0, dir.size() - 1)), "not a folder");
}

// What killed saves leave behind goes; anything else in the folder stays.
TEST(FailedSaves, TemporaryFilesOfKilledSavesAreRemovedAtStart) {
  std::string dir = user_folder_of(use_fresh_user_folder());
  ASSERT_TRUE(start_game(true));
  std::string profile = read_file_bytes(dir + "players3.ppp");
  write_file_bytes(dir + "players3.ppp.tmp", std::string(5000, 'x'));
  write_file_bytes(dir + "settings.txt.tmp", "1\r\n");
  create_dir(dir + "kept.tmp", false);
  write_file_bytes(dir + "notes.txt", "the player's own");

  StdoutCapture out;
  out.start();
  makepath();
  std::string log = out.stop();
  EXPECT_EQ(file_type(dir + "players3.ppp.tmp"), FILE_MISSING);
  EXPECT_EQ(file_type(dir + "settings.txt.tmp"), FILE_MISSING);
  EXPECT_EQ(count_lines_starting(log, "Removed players3.ppp.tmp, left by a save"), 1) << log;
  EXPECT_EQ(count_lines_starting(log, "Removed settings.txt.tmp, left by a save"), 1) << log;
  EXPECT_EQ(file_type(dir + "kept.tmp"), FILE_FOLDER);
  EXPECT_EQ(read_file_bytes(dir + "notes.txt"), "the player's own");
  EXPECT_EQ(read_file_bytes(dir + "players3.ppp"), profile);
  EXPECT_EQ(remove_stale_temps(dir), 0);
}

static int notice_draws() {
  int n = 0;
  for (const DrawRecord& d : hl_draws())
    n += d.img && d.img == save_notice_img && d.y < screen_h / 4;
  return n;
}

// The sign comes with the first failed save, over the screen in play, stays its time, and
// does not come again for later failures.
TEST(SaveNotice, AFailedSaveIsShownOnScreenOnce) {
  ASSERT_TRUE(start_game(true));
  go_to_menu();
  run_frames(60);
  EXPECT_EQ(save_notice_timer, 0);
  {
    FullDisk full;
    EXPECT_FALSE(saveplayer(1));
  }
  run_frame();
  ASSERT_NE(save_notice_img, nullptr);
  EXPECT_EQ(notice_draws(), 1);
  hl_enable_raster(!preview_folder().empty());
  run_frames(40);
  EXPECT_EQ(notice_draws(), 1);
  snapshot("save-notice");
  hl_enable_raster(false);

  int frames = run_until([] { return save_notice_img == nullptr; }, 1000);
  EXPECT_GT(frames, 5 * FRAME_HZ);
  run_frame();
  EXPECT_EQ(hl_draws_of(save_notice_img), 0);
  int shown = save_notice_timer;
  {
    FullDisk full;
    EXPECT_FALSE(saveplayer(1));
  }
  run_frames(10);
  EXPECT_EQ(save_notice_timer, shown);
  EXPECT_EQ(save_notice_img, nullptr);
}

// The quit popup calls the progress safely stored only when the saves it made on opening
// went through: not with the disk full, again once there is room. The sign of the failed save
// waits until the popup is closed.
TEST(SaveNotice, TheQuitPopupSaysWhetherItsSavesWentThrough) {
  ASSERT_TRUE(start_game(true));
  go_to_menu();
  run_frames(60);
  const struct { bool full; int line; } cases[] = {{false, 2}, {true, 6}, {false, 2}};
  for (const auto& c : cases) {
    {
      std::optional<FullDisk> full;
      if (c.full) full.emplace(0);
      hl_close_window();
      run_frame();
    }
    ASSERT_EQ(popup_id, POPUP_QUIT);
    run_frames(20);
    EXPECT_EQ(cells_drawn_near(2, center_x, center_y - 5, 300), cells_of(2, menu_text(1, c.line)))
        << "a disk " << (c.full ? "full" : "with room");
    EXPECT_EQ(notice_draws(), 0);
    closepopup();
    ASSERT_GE(run_until([] { return popup_id == 0; }, 100), 0);
    run_frame();
    EXPECT_EQ(notice_draws(), failed_saves() > 0 ? 1 : 0);  // its time not over yet
  }
  EXPECT_EQ(failed_saves(), 1);
}

TEST(FailedSaves, WithoutHomeTheSavesGoBesideTheGameAndTheLogSaysSo) {
  unsetenv("HOME");
  unsetenv("XDG_DATA_HOME");
  std::string work = hl_temp_folder("work");
  ASSERT_EQ(chdir(work.c_str()), 0);
  StdoutCapture out;
  out.start();
  makepath();
  loadall();
  std::string log = out.stop();
  EXPECT_EQ(count_lines_starting(log, "No HOME or XDG_DATA_HOME is set"), 1) << log;
  EXPECT_EQ(userpath, "Fennwright/Tolvanor-v-0-0-14/");
  EXPECT_EQ(read_file_bytes(work + "/Fennwright/Tolvanor-v-0-0-14/players1.ppp").size(), 29100u);
  EXPECT_EQ(failed_saves(), 0);
}

// ---------------------------------------------------------------- two copies

// Another copy of the game, in a process of its own with a runtime folder of its own, that
// has found (and so locked) the user folder in `data_home`. It ends with this object.
struct OtherCopy {
  pid_t pid = -1;
  int keep_fd = -1;  // the other copy runs until this end of its pipe closes
  explicit OtherCopy(const std::string& data_home) {
    std::string run = hl_temp_folder("other-run");
    int ready[2], keep[2];
    if (pipe(ready) != 0 || pipe(keep) != 0) return;
    fflush(stdout);
    pid = fork();
    if (pid == 0) {
      close(keep[1]);
      setenv("XDG_DATA_HOME", data_home.c_str(), 1);
      setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
      makepath();
      char c = 1;
      if (write(ready[1], &c, 1) == 1)
        while (read(keep[0], &c, 1) > 0) {
        }
      _exit(0);
    }
    close(ready[1]);
    close(keep[0]);
    char c;
    if (read(ready[0], &c, 1) != 1) pid = -1;  // it did not get as far as its user folder
    close(ready[0]);
    keep_fd = keep[1];
  }
  ~OtherCopy() {
    close(keep_fd);
    if (pid > 0) waitpid(pid, nullptr, 0);
  }
};

TEST(SecondCopy, AFolderLockedByAnotherProcessIsRefusedAndAnotherFolderIsNot) {
  std::string home = hl_temp_folder("locked"), elsewhere = hl_temp_folder("free");
  std::string dir = user_folder_of(home);
  ASSERT_TRUE(create_dir(dir, true));
  {
    OtherCopy other(home);
    ASSERT_GT(other.pid, 0);
    struct Case { std::string folder; bool granted; } cases[] = {
        {dir, false},
        {home + "//Fennwright\\Tolvanor-v-0-0-14", false},  // the same folder spelt otherwise
        {user_folder_of(elsewhere), true},                     // not there: no lock to take
        {elsewhere, true},
        {elsewhere, true},  // taken already by this process
    };
    for (const Case& c : cases) EXPECT_EQ(lock_folder(c.folder), c.granted) << c.folder;
  }
  EXPECT_TRUE(lock_folder(dir));  // free once the other copy has ended
}

// The copy started second, with a runtime folder of its own, says that the game runs and
// ends before it touches the folder: not even the temporary file of a save that the first
// copy is making is taken for a leftover. On another user folder it starts.
TEST(SecondCopy, ASecondCopyOnTheSameUserFolderSaysSoAndEnds) {
  std::string home = hl_temp_folder("shared");
  std::string dir = user_folder_of(home);
  OtherCopy first(home);
  ASSERT_GT(first.pid, 0);
  write_file_bytes(dir + "players1.ppp.tmp", "a save the first copy is making");
  setenv("XDG_DATA_HOME", home.c_str(), 1);  // the runtime folder stays this test's own
  StdoutCapture out;
  out.start();
  EXPECT_THROW(start_game(true), std::runtime_error);
  std::string log = out.stop();
  EXPECT_EQ(count_lines_starting(log, "Tolvanor is already running."), 1) << log;
  EXPECT_EQ(read_file_bytes(dir + "players1.ppp.tmp"), "a save the first copy is making");
  EXPECT_EQ(file_type(dir + "players1.ppp"), FILE_MISSING);

  use_fresh_user_folder();
  EXPECT_TRUE(start_game(true));
  EXPECT_EQ(file_type(profile_path(1)), FILE_REGULAR);
}

// ---------------------------------------------------------------- linked saves

struct Link { std::string name, to; };  // "@" in `to` stands for the test's folder

// Makes each link of `links` in `root` (its folders made first); the target of the first.
static void make_links(const std::string& root, const std::vector<Link>& links) {
  for (const Link& l : links) {
    std::string to = l.to;
    if (to[0] == '@') to = root + to.substr(1);
    std::string name = root + "/" + l.name;
    create_dir(name.substr(0, name.rfind('/')), true);
    ASSERT_EQ(symlink(to.c_str(), name.c_str()), 0) << name;
  }
}

static std::string link_of(const std::string& path) {
  char to[4096];
  ssize_t n = readlink(path.c_str(), to, sizeof to);
  return n < 0 ? "" : std::string(to, (size_t)n);
}

// A save file that is a symbolic link (a player keeps the saves elsewhere) is written through
// it: the file it leads to gets the new bytes and keeps its permissions, no temporary file is
// left on either side, and the link stays as it was. A link to nowhere makes the file it names.
TEST(LinkedSaves, ASaveThroughALinkReplacesTheFileItLeadsTo) {
  struct Case { const char* what; std::vector<Link> links; std::string file; bool there; } cases[] = {
      {"absolute", {{"saves/players1.ppp", "@/elsewhere/players1.ppp"}}, "elsewhere/players1.ppp",
       true},
      {"relative", {{"saves/players1.ppp", "../elsewhere/mine.ppp"}}, "elsewhere/mine.ppp", true},
      {"a chain", {{"saves/players1.ppp", "@/more/link.ppp"}, {"more/link.ppp", "../elsewhere/mine.ppp"}},
       "elsewhere/mine.ppp", true},
      {"to nowhere", {{"saves/players1.ppp", "@/elsewhere/new.ppp"}}, "elsewhere/new.ppp", false},
  };
  for (const Case& c : cases) {
    std::string root = hl_temp_folder("linked");
    ASSERT_TRUE(create_dir(root + "/elsewhere", true));
    make_links(root, c.links);
    std::string save = root + "/saves/players1.ppp", file = root + "/" + c.file;
    std::string link_before = link_of(save);
    if (c.there) {
      write_file_bytes(file, "the previous profile");
      chmod(file.c_str(), 0600);
    }
    EXPECT_TRUE(write_file(save, "the new profile")) << c.what;
    EXPECT_EQ(read_file_bytes(file), "the new profile") << c.what;
    EXPECT_EQ(link_of(save), link_before) << c.what;
    struct stat st;
    ASSERT_EQ(stat(file.c_str(), &st), 0) << c.what;
    EXPECT_EQ(st.st_mode & 0777, c.there ? 0600u : 0644u) << c.what;
    EXPECT_EQ(file_type(file + ".tmp"), FILE_MISSING) << c.what;
    EXPECT_EQ(file_type(save + ".tmp"), FILE_MISSING) << c.what;
  }
  EXPECT_EQ(failed_saves(), 0);
}

// A link that goes round, or that leads to a pipe, is not saved through: the save fails and
// is told, and the links and the pipe stay as they were.
TEST(LinkedSaves, ALinkThatGoesRoundOrLeadsToNoFileFailsTheSave) {
  struct Case { const char* what; std::vector<Link> links; const char* log; } cases[] = {
      {"to a pipe", {{"saves/players1.ppp", "@/pipe"}}, "it links to "},
      {"round", {{"saves/players1.ppp", "a.ppp"}, {"saves/a.ppp", "players1.ppp"}},
       "Too many levels of symbolic links"},
  };
  for (const Case& c : cases) {
    std::string root = hl_temp_folder("linked");
    ASSERT_EQ(mkfifo((root + "/pipe").c_str(), 0600), 0);
    make_links(root, c.links);
    std::string save = root + "/saves/players1.ppp", link_before = link_of(save);
    int failed = failed_saves();
    StdoutCapture out;
    out.start();
    EXPECT_FALSE(write_file(save, "the new profile")) << c.what;
    std::string log = out.stop();
    EXPECT_EQ(failed_saves(), failed + 1) << c.what;
    if (failed == 0) {  // only the first failed save of a run is told
      EXPECT_EQ(count_lines_starting(log, "error Save " + save + ": " + c.log), 1) << log;
    }
    EXPECT_EQ(link_of(save), link_before) << c.what;
    EXPECT_EQ(file_type(root + "/pipe"), FILE_OTHER) << c.what;
  }
}

// The game itself: a player whose file links elsewhere is saved there and loaded from there.
TEST(LinkedSaves, APlayerKeptElsewhereIsSavedAndLoadedThroughTheLink) {
  ASSERT_TRUE(start_game(true));
  std::string kept = hl_temp_folder("elsewhere") + "/ada.ppp";
  ASSERT_EQ(rename(profile_path(1).c_str(), kept.c_str()), 0);
  ASSERT_EQ(symlink(kept.c_str(), profile_path(1).c_str()), 0);
  player_name[1] = U"ADA";
  score[1] = 777;
  ASSERT_TRUE(saveplayer(1));
  EXPECT_EQ(link_of(profile_path(1)), kept);
  EXPECT_EQ(read_file_bytes(kept).size(), 29103u);
  player_name[1].clear();
  score[1] = 0;
  loadplayers(0);
  EXPECT_EQ(player_name[1], U"ADA");
  EXPECT_EQ(score[1], 777);
}

// ---------------------------------------------------------------- the tests' own folders

// A test that starts the game and saves, as many do, without asking for a folder of its
// own: it has an empty one all the same, made for it alone.
TEST(TestFolders, ATestStartsWithAnEmptyUserFolderOfItsOwn) {
  const char* data = getenv("XDG_DATA_HOME");
  const char* run = getenv("XDG_RUNTIME_DIR");
  ASSERT_TRUE(data && run);
  EXPECT_EQ(std::string(data).rfind("/tmp/tolvanor-data-", 0), 0u) << data;
  EXPECT_EQ(std::string(run).rfind("/tmp/tolvanor-run-", 0), 0u) << run;
  EXPECT_EQ(file_type(user_folder_of(data)), FILE_MISSING);
  ASSERT_TRUE(start_game(true));
  player_name[1] = U"TEST";
  EXPECT_TRUE(saveplayer(1));
  EXPECT_EQ(profile_path(1), user_folder_of(data) + "players1.ppp");
}

// Every file and folder under `root`: its path, size, time of change and inode.
static std::string listing(const std::string& root) {
  std::string out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    struct stat st;
    lstat(e.path().c_str(), &st);
    out += e.path().string() + " " + std::to_string(st.st_size) + " " +
           std::to_string(st.st_ctim.tv_sec) + "." + std::to_string(st.st_ctim.tv_nsec) + " " +
           std::to_string(st.st_ino) + "\n";
  }
  return out;
}

// Whatever folders the environment names, the tests keep out of them: this test program, run
// where they hold a player's saves, passes and leaves every file there as it was, with one
// test (run in the program's own process) and with two (each in a process of its own).
TEST(TestFolders, TheTestsNeverTouchTheFoldersTheEnvironmentNames) {
  std::string home = hl_temp_folder("players-own"), run = hl_temp_folder("players-run");
  std::string dir = user_folder_of(home);
  ASSERT_TRUE(create_dir(dir, true));
  write_file_bytes(dir + "players1.ppp", std::string(29096, '\0') + le32(3) + "EVA");
  write_file_bytes(dir + "settings.txt", "0\r\n1\r\n280\r\n280\r\n1\r\n1\r\n-1\r\n");
  std::string before = listing(home) + listing(run);
  std::string program = std::filesystem::read_symlink("/proc/self/exe");
  const char* filters[] = {"TestFolders.ATestStarts*",
                           "TestFolders.ATestStarts*:LinkedSaves.APlayerKeptElsewhere*"};
  for (const char* filter : filters) {
    std::string command = "XDG_DATA_HOME='" + home + "' XDG_RUNTIME_DIR='" + run + "' '" +
                          program + "' --gtest_filter='" + filter + "' 2>&1";
    FILE* child = popen(command.c_str(), "r");
    ASSERT_NE(child, nullptr);
    std::string output;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, child)) > 0;) output.append(buf, n);
    EXPECT_EQ(pclose(child), 0) << output;
    EXPECT_EQ(count_lines_starting(output, "[       OK ] TestFolders.ATestStarts"), 1) << output;
  }
  EXPECT_EQ(listing(home) + listing(run), before);
  EXPECT_EQ(read_file_bytes(dir + "players1.ppp").substr(29096), le32(3) + "EVA");
}
