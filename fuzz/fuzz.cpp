// fuzz.cpp -- the folder the fuzz targets work in and the input files they write.
#include "fuzz.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/platform.h"
#include "shell/shell.h"

// mkdtemp rewrites the XXXXXX inside dir's buffer, so dir then names the new folder; failing to
// make or enter it aborts the run.
void enter_fuzz_folder() {
  std::string base = file_type("/dev/shm") == FILE_FOLDER ? "/dev/shm" : "/tmp";
  std::string dir = base + "/tolvanor-fuzz-XXXXXX";
  if (!mkdtemp(dir.data()) || chdir(dir.c_str()) != 0) {
    perror("fuzz folder");
    abort();
  }
}

void enter_fuzz_saves_folder() {
  enter_fuzz_folder();
  userpath = "saves/";
  create_dir(userpath, false);
}

// Only the part before the last slash becomes folders; a short write or a failed close aborts
// rather than leave a partial input.
void write_input(const std::string& path, const uint8_t* data, size_t size) {
  size_t slash = path.rfind('/');
  if (slash != std::string::npos) create_dir(path.substr(0, slash), true);
  FILE* f = fopen(path.c_str(), "wb");
  if (!f || fwrite(data, 1, size, f) != size || fclose(f) != 0) {
    perror(path.c_str());
    abort();
  }
}

// 1 << 30 ms is about 12.4 days.
void wait_for_decoders() { decode_patience_ms = 1 << 30; }

// A failed stat gives 0, so a missing file reads the same as an empty one.
size_t file_size(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? (size_t)st.st_size : 0;
}

void require(bool holds, const char* what) {
  if (holds) return;
  fprintf(stderr, "broken promise: %s\n", what);
  abort();
}
