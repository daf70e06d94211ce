// test_main.cpp -- runs the selected tests from the build folder, where the generated data
// lies, each in a process of its own.
//
// The game starts once per process and keeps its state in globals, so a test starts from the
// game's initial state only in a fresh process. ctest runs one test per process already; run
// directly, the binary forks a child for every selected test (gtest's own filter decides
// which), shows what each child reports, and exits non-zero when any test failed, crashed or
// ended its process. A single selected test runs in this process, as ctest runs it (and as a
// debugger wants it).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/backend.h"

// Whether AddressSanitizer is built in (gcc says so by a macro, clang by a feature).
#if defined(__has_feature)
#define ADDRESS_SANITIZER __has_feature(address_sanitizer)
#else
#define ADDRESS_SANITIZER 0
#endif

// ---------------------------------------------------------------- which tests

// The full names of the tests the filter selects, found by gtest's listing run with its
// output thrown away.
static std::vector<std::string> selected_tests() {
  GTEST_FLAG_SET(list_tests, true);
  fflush(stdout);
  int saved = dup(1), null = open("/dev/null", O_WRONLY);
  dup2(null, 1);
  bool listed = RUN_ALL_TESTS() == 0;
  fflush(stdout);
  dup2(saved, 1);
  close(saved);
  close(null);
  GTEST_FLAG_SET(list_tests, false);
  if (!listed) return {};

  std::vector<std::string> names;
  const testing::UnitTest& all = *testing::UnitTest::GetInstance();
  for (int i = 0; i < all.total_test_suite_count(); i++) {
    const testing::TestSuite& suite = *all.GetTestSuite(i);
    for (int j = 0; j < suite.total_test_count(); j++) {
      const testing::TestInfo& test = *suite.GetTestInfo(j);
      if (test.should_run()) names.push_back(std::string(suite.name()) + "." + test.name());
    }
  }
  return names;
}

// ---------------------------------------------------------------- a user folder each

// Every test starts with an empty user folder of its own, whatever the environment says: no
// test reads what another left, and none touches a player's real saved games.
class FreshUserFolder : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { use_fresh_user_folder(); }
};

// ---------------------------------------------------------------- one test, one process

struct ChildRun {
  std::string output;  // standard output and error together
  int status = 0;      // as waitpid reports it
};

static ChildRun run_in_child(const std::string& name) {
  ChildRun run;
  int pipe_fd[2];
  if (pipe(pipe_fd) != 0) {
    run.status = -1;
    return run;
  }
  fflush(stdout);
  fflush(stderr);
  pid_t child = fork();
  if (child == 0) {
    close(pipe_fd[0]);
    dup2(pipe_fd[1], 1);
    dup2(pipe_fd[1], 2);
    close(pipe_fd[1]);
    unsetenv("GTEST_TOTAL_SHARDS");  // the one test chosen here runs whatever the shard
    unsetenv("GTEST_SHARD_INDEX");
    GTEST_FLAG_SET(filter, name);
    exit(RUN_ALL_TESTS());  // exit, not _exit: the child's temporary folders are removed
  }
  close(pipe_fd[1]);
  char buf[65536];
  for (ssize_t n; (n = read(pipe_fd[0], buf, sizeof buf)) > 0;) run.output.append(buf, (size_t)n);
  close(pipe_fd[0]);
  if (child < 0 || waitpid(child, &run.status, 0) != child) run.status = -1;
  return run;
}

static bool has_line(const std::string& text, const std::string& line_start) {
  return text.rfind(line_start, 0) == 0 || text.find("\n" + line_start) != std::string::npos;
}

// The test's own part of the child's report (from "[ RUN" on, without gtest's summary), or
// all of it when the test never finished.
static std::string report_of(const ChildRun& run) {
  size_t from = run.output.find("[ RUN      ]");
  size_t to = run.output.find("[----------] ", from == std::string::npos ? 0 : from);
  if (from == std::string::npos || to == std::string::npos) return run.output;
  return run.output.substr(from, to - from);
}

// Passed only when the process ended normally with success and gtest saw the test pass.
static bool passed(const std::string& name, const ChildRun& run) {
  bool ended_well = run.status >= 0 && WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0;
  return ended_well && (has_line(run.output, "[       OK ] " + name) ||
                        has_line(run.output, "[  SKIPPED ] " + name));
}

static std::string how_it_ended(const ChildRun& run) {
  if (run.status < 0) return "could not be started";
  if (WIFSIGNALED(run.status)) return "its process was killed by signal " +
                                      std::to_string(WTERMSIG(run.status));
  return "its process ended with status " + std::to_string(WEXITSTATUS(run.status));
}

static int run_each_in_its_own_process(const std::vector<std::string>& names) {
  std::vector<std::string> failed;
  for (const std::string& name : names) {
    ChildRun run = run_in_child(name);
    std::string report = report_of(run);
    fwrite(report.data(), 1, report.size(), stdout);
    if (!passed(name, run)) {
      if (!has_line(run.output, "[  FAILED  ] " + name))
        printf("[  FAILED  ] %s: %s before the test finished\n", name.c_str(),
               how_it_ended(run).c_str());
      failed.push_back(name);
    }
    fflush(stdout);
  }
  printf("[==========] %zu tests ran, each in a process of its own.\n", names.size());
  printf("[  PASSED  ] %zu tests.\n", names.size() - failed.size());
  if (failed.empty()) return 0;
  printf("[  FAILED  ] %zu tests, listed below:\n", failed.size());
  for (const std::string& name : failed) printf("[  FAILED  ] %s\n", name.c_str());
  return 1;
}

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
#if defined(__SANITIZE_ADDRESS__) || ADDRESS_SANITIZER
  // Decoding under the sanitizers is many times slower: on a busy machine the game's two
  // seconds of patience would give up on sound pictures and keep their memory for the
  // decoder still in them, which LeakSanitizer then reports at the end.
  decode_patience_ms = 60000;
#endif
  enter_build_dir();
  // A first start speaks the locale's language: the tests expect English unless they say
  // otherwise, whatever the machine's own locale.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) unsetenv(name);
  setenv("LANG", "C", 1);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshUserFolder);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  std::vector<std::string> names = selected_tests();
  if (names.size() <= 1) return RUN_ALL_TESTS();
  return run_each_in_its_own_process(names);
}
