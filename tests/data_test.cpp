// data_test.cpp -- the generated data holds every file the game loads on its way through the
// screens: a normal run prints no "error Load…" line, and every file it opens under data/
// (seen by inotify, whoever opens it) is one that data/manifest.txt lists as shipped.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>

#include "harness.h"
#include "shell/screens.h"
#include "shell/shell.h"

// Watches every folder under the build's data/ for files being opened.
struct OpenedFiles {
  int fd = inotify_init1(IN_NONBLOCK);
  std::map<int, std::string> folder_of;  // watch -> folder relative to the build folder

  OpenedFiles() {
    std::string build = TOLVANOR_BUILD_DIR;
    watch(build, "data");
    for (const auto& e : std::filesystem::recursive_directory_iterator(build + "/data"))
      if (e.is_directory()) watch(build, e.path().string().substr(build.size() + 1));
  }
  ~OpenedFiles() { close(fd); }

  void watch(const std::string& build, const std::string& folder) {
    int w = inotify_add_watch(fd, (build + "/" + folder).c_str(), IN_OPEN);
    EXPECT_GE(w, 0) << folder;
    folder_of[w] = folder;
  }

  // The files opened since the watch began, relative to the build folder.
  std::set<std::string> take() {
    std::set<std::string> files;
    alignas(inotify_event) char buffer[65536];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
      for (char* at = buffer; at < buffer + n;) {
        auto* e = reinterpret_cast<inotify_event*>(at);
        EXPECT_FALSE(e->mask & IN_Q_OVERFLOW) << "inotify lost events";
        if (e->len && !(e->mask & IN_ISDIR)) files.insert(folder_of[e->wd] + "/" + e->name);
        at += sizeof(inotify_event) + e->len;
      }
    return files;
  }
};

TEST(DataFiles, NothingTheScreensLoadIsMissingOrUnlisted) {
  ASSERT_FALSE(shipped_files().empty()) << "no data/manifest.txt in the build";
  OpenedFiles opened;
  ASSERT_GE(opened.fd, 0);
  StdoutCapture out;
  out.start();
  if (!start_game()) {
    std::string log = out.stop();
    FAIL() << "the game did not start\n" << log;
  }
  go_to_menu();
  for (int screen : {SCREEN_MAP, SCREEN_GAME, SCREEN_TENT, SCREEN_STORY, SCREEN_CREDITS,
                     SCREEN_MENU}) {
    switch_screen(screen, 1);
    run_until([screen] { return screen_state == screen; }, 100);
    run_frames(20);
  }
  std::string log = out.stop();
  EXPECT_EQ(count_lines_starting(log, "error"), 0) << log;
  EXPECT_EQ(screen_state, SCREEN_MENU);

  std::set<std::string> loaded = opened.take();
  EXPECT_TRUE(loaded.count("data/texts/menutexts.txt")) << "the watch saw nothing";
  for (const std::string& file : loaded) EXPECT_TRUE(is_shipped(file)) << file << " is not shipped";
  EXPECT_TRUE(is_shipped(hl_icon())) << hl_icon();
}
