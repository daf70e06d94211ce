// besttimes.cpp -- the table of best times per level and its file.
#include "players.h"

#include "shell/shell.h"

int besttime[PLAYER_LEVELS + 1];
std::u32string besttime_name[PLAYER_LEVELS + 1];
static bool besttimes_unreadable = false;  // the file is there but could not be read

static std::string besttimes_path() { return userpath + "besttimes.ppp"; }

static void clear_besttimes() {
  for (int l = 1; l <= PLAYER_LEVELS; l++) {
    besttime[l] = -1;
    besttime_name[l].clear();
  }
}

std::string besttimes_bytes() {
  std::string out;
  for (int l = 1; l <= PLAYER_LEVELS; l++) {
    put_int(out, besttime[l]);
    out += name_field(besttime_name[l], BESTTIME_NAME_BYTES);
  }
  return out;
}

void read_besttimes(const std::string& bytes) {
  clear_besttimes();
  // Only records wholly inside bytes are read. With 40 bytes, levels 1 and 2 end at 16 and 32, but
  // level 3 would need 48, so the loop stops and levels 3 onward keep their cleared values.
  for (int l = 1; l <= PLAYER_LEVELS && (size_t)l * BESTTIME_RECORD <= bytes.size(); l++) {
    size_t at = (size_t)(l - 1) * BESTTIME_RECORD;
    int t = get_int(bytes, at);
    // Any time below -1 is read as -1, no time.
    besttime[l] = t < -1 ? -1 : t;
    besttime_name[l] = safe_name(decode_name(bytes.substr(at + 4, BESTTIME_NAME_BYTES)));
  }
}

bool savebesttimes() {
  // Keeps a file that could not be read from being replaced by the cleared table.
  if (besttimes_unreadable) return false;
  // A written name stays padded in memory, as it stands in the file.
  for (int l = 1; l <= PLAYER_LEVELS; l++)
    if (besttime_name[l].size() < PLAYER_NAME_MAX) besttime_name[l].resize(PLAYER_NAME_MAX, U' ');
  return write_file(besttimes_path(), besttimes_bytes());
}

void loadbesttimes(int mode) {
  besttimes_unreadable = false;
  if (mode == FRESH_FILES) {
    clear_besttimes();
    savebesttimes();
    return;
  }
  std::string bytes;
  // read_file_start leaves bytes empty unless READ_OK, so a missing or unreadable file clears
  // every record below.
  besttimes_unreadable = read_file_start(besttimes_path(), BESTTIMES_BYTES, &bytes) == READ_FAILED;
  read_besttimes(bytes);
  if (besttimes_unreadable) {
    print_line("besttimes.ppp cannot be read: it is left as it is until the game starts again");
    return;
  }
  // A missing file reads as zero bytes and also lands here.
  if (bytes.size() < BESTTIMES_BYTES) {
    print_line("besttimes.ppp is missing or short: written again with empty records");
    savebesttimes();
  }
}
