// main.cpp -- the program: the command line, start-up, then the frame loop until the game
// quits.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "shell/screens.h"
#include "app/page.h"
#include "board/board.h"
#include "shell/shell.h"
#include "text/text.h"

// Set by the build: the version, and the data folder of an installed game relative to the
// folder holding the program (e.g. "../share/tolvanor").
#ifndef TOLVANOR_VERSION
#define TOLVANOR_VERSION "0"
#endif
#ifndef TOLVANOR_DATA_FROM_BIN
#define TOLVANOR_DATA_FROM_BIN "."
#endif

enum { EXIT_USAGE = 2 };

static const char* const USAGE =
    "Usage: tolvanor [OPTION]...\n"
    "Tolvanor, a puzzle adventure: drop coloured stones, break groups of three and open the\n"
    "way through a lost jungle temple.\n"
    "\n"
    "  --windowed      play in a window this time (the options keep their own choice)\n"
    "  --fullscreen    play full screen this time\n"
    "  --level N       start straight in level N (1..105), for checks and measurements\n"
    "  --lang CODE     speak this language this time: en, de, fr, es, it, pt_BR, nl or sv\n"
    "                  (the options keep their own choice)\n"
    "  --developer     switch on the developer keys (F3 wins the level in play, F5 loses it)\n"
    "  --help          show this help and exit\n"
    "  --version       show the version and exit\n"
    "\n"
    "Keys: F11 or Alt+Enter switch between window and full screen, F12 saves a screenshot.";

static int start_level = 0;

[[noreturn]] static void usage_error(const std::string& what) {
  print_error("tolvanor: " + what);
  print_error("Try 'tolvanor --help' for more information.");
  end_program(EXIT_USAGE);
}

static void read_command_line(int argc, char** argv) {
  for (int i = 1; i < argc; i++) {
    std::string arg = argv[i];
    if (arg == "--help") {
      print_line(USAGE);
      end_program(0);
    } else if (arg == "--version") {
      print_line(std::string("tolvanor ") + TOLVANOR_VERSION);
      end_program(0);
    } else if (arg == "--developer") {
      dev_mode = 1;
    } else if (arg == "--windowed" || arg == "--fullscreen") {
      display_override = arg == "--fullscreen" ? 1 : 0;
    } else if (arg == "--level") {
      if (i + 1 >= argc) usage_error("option '--level' needs a level number");
      char* end = nullptr;
      long n = strtol(argv[++i], &end, 10);
      if (*argv[i] == '\0' || *end != '\0' || n < 1 || n > MAP_LEVELS)
        usage_error(std::string("no level '") + argv[i] + "'");
      start_level = (int)n;
    } else if (arg == "--lang") {
      if (i + 1 >= argc) usage_error("option '--lang' needs a language code");
      language_override = language_of_code(argv[++i]);
      if (!language_override) usage_error(std::string("no language '") + argv[i] + "'");
    } else {
      usage_error("unknown option '" + arg + "'");
    }
  }
}

// The data lies beside the program in the build folder, and in the shared data folder once
// installed; either way the game works from there, wherever it was started.
static void enter_data_folder() {
  std::string bin = program_folder();
  std::string installed = bin + "/" TOLVANOR_DATA_FROM_BIN;
  std::string folder = file_type(bin + "/data") == FILE_FOLDER ? bin : installed;
  if (chdir(folder.c_str()) != 0) print_line("Cannot enter the data folder " + folder + ".");
}

int main(int argc, char** argv) {
  read_command_line(argc, argv);
  catch_stop_signals();
  enter_data_folder();
  if (!startup()) {
    print_error("Tolvanor cannot open its window: no display is available.");
    end_program(1);
  }
  if (start_level > 0) start_at_level(start_level);
#ifdef __EMSCRIPTEN__
  run_in_page();  // the browser calls the frames from here on
#else
  while (quit_flag == 0) run_frame();
  end_program(0);
#endif
}
