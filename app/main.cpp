// main.cpp -- the program: start-up, then the frame loop until the game quits.
#include <unistd.h>

#include "shell/shell.h"

int main() {
  // The data lies beside the program, wherever it is started from.
  if (chdir(program_folder().c_str()) != 0) print_line("Cannot enter the program folder.");
  if (!startup()) {
    print_error("Tolvanor cannot open its window: no display is available.");
    end_program(1);
  }
  while (quit_flag == 0) run_frame();
  end_program(0);
}
