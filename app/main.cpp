// main.cpp -- the program: start-up, then the frame loop until the game quits.
//
//   tolvanor [--level N]   (N: start straight in level N, for measurements and checks)
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "shell/screens.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  // The data lies beside the program, wherever it is started from.
  if (chdir(program_folder().c_str()) != 0) print_line("Cannot enter the program folder.");
  if (!startup()) {
    print_error("Tolvanor cannot open its window: no display is available.");
    end_program(1);
  }
  if (argc == 3 && strcmp(argv[1], "--level") == 0) start_at_level(atoi(argv[2]));
  while (quit_flag == 0) run_frame();
  end_program(0);
}
