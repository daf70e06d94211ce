// catalogue.cpp -- the three text catalogues: reading the files, sections and entries.
#include "shell/shell.h"
#include "text.h"

// Loads three line-numbered text catalogues into arrays indexed from 1, and records for each
// section number the line holding its marker. An entry is then the line a given distance after its
// section's marker, returned by reference. read_catalogue clears both arrays before reading, so
// reloadtexts can refresh all three catalogues at any time. The menu and game catalogues accept
// sections from 1, the story catalogue from 0.
std::u32string menu_lines[CATALOGUE_LINES + 1];
int menu_section[SECTION_SLOTS + 1];
std::u32string game_lines[CATALOGUE_LINES + 1];
int game_section[SECTION_SLOTS + 1];
std::u32string story_lines[STORY_LINES + 1];
int story_section[SECTION_SLOTS + 1];

// Returned by reference for lookups out of range; static, so the reference stays valid.
static const std::u32string no_text;

// ---------------------------------------------------------------- [SECTION] Text helpers

static bool is_blank(char32_t c) { return c <= 32; }

// Each byte becomes the code point of the same value, so byte 0xDC becomes U+00DC.
std::u32string latin1_text(std::string_view bytes) {
  std::u32string text(bytes.size(), 0);
  for (size_t i = 0; i < bytes.size(); i++) text[i] = (unsigned char)bytes[i];
  return text;
}

std::u32string upper_text(std::u32string_view text) {
  std::u32string up(text);
  for (char32_t& c : up) c = upper_char(c);
  return up;
}

// Returns a view into the caller's text, which must outlive it.
std::u32string_view trim_text(std::u32string_view text) {
  size_t first = 0, end = text.size();
  while (first < end && is_blank(text[first])) first++;
  while (end > first && is_blank(text[end - 1])) end--;
  return text.substr(first, end - first);
}

// ---------------------------------------------------------------- [SECTION] Lines

int section_marker(const std::string& line, int first_section) {
  // A marker is three dashes, three digits, then three dashes. For example, "---012---" gives
  // section 12; characters after the ninth are ignored.
  if (line.size() < 9 || line.compare(0, 3, "---") != 0 || line.compare(6, 3, "---") != 0)
    return -1;
  int k = 0;
  for (int i = 3; i < 6; i++) {
    if (line[i] < '0' || line[i] > '9') return -1;
    k = k * 10 + (line[i] - '0');
  }
  return k >= first_section && k <= LAST_SECTION ? k : -1;
}

std::u32string catalogue_entry(const std::string& line) {
  // The first LINE_LABEL characters are a label and are dropped; a line no longer than the label
  // gives an empty entry.
  if (line.size() <= LINE_LABEL) return {};
  std::u32string text = latin1_text(std::string_view(line).substr(LINE_LABEL));
  return upper_text(trim_text(text));
}

// ---------------------------------------------------------------- [SECTION] Loading

void read_catalogue(const std::string& path, int max_lines, int first_section,
                    std::u32string* text, int* section) {
  for (int i = 0; i <= max_lines; i++) text[i].clear();
  for (int k = 0; k <= SECTION_SLOTS; k++) section[k] = 0;
  Stream* s = open_read(path);
  if (!s) {
    print_line("error LoadText " + path);
    return;
  }
  // Past the end read_line gives "", so a short file leaves the remaining entries empty.
  for (int i = 1; i <= max_lines; i++) {
    std::string line = read_line(s);
    int k = section_marker(line, first_section);
    // The marker line is stored as well, so entry 0 of a section is the marker's own text past the
    // label.
    if (k >= 0) section[k] = i;  // a later marker of the same section wins
    text[i] = catalogue_entry(line);
  }
  close_stream(s);
}

void loadmenutexts() {
  read_catalogue(catalogue_file("menutexts.txt"), CATALOGUE_LINES, 1, menu_lines, menu_section);
}

void loadgametexts() {
  read_catalogue(catalogue_file("gametexts.txt"), CATALOGUE_LINES, 1, game_lines, game_section);
}

void loadstorytexts() {
  read_catalogue(catalogue_file("storytexts.txt"), STORY_LINES, 0, story_lines, story_section);
}

void reloadtexts() {
  loadmenutexts();
  loadstorytexts();
  loadgametexts();
}

// ---------------------------------------------------------------- [SECTION] Entries

static const std::u32string& entry_of(const std::u32string* lines, const int* section,
                                      int max_lines, int k, int n) {
  if (k < 0 || k > SECTION_SLOTS) return no_text;
  int i = section[k] + n;
  return i >= 0 && i <= max_lines ? lines[i] : no_text;
}

const std::u32string& menu_text(int section, int entry) {
  return entry_of(menu_lines, menu_section, CATALOGUE_LINES, section, entry);
}

const std::u32string& game_text(int section, int entry) {
  return entry_of(game_lines, game_section, CATALOGUE_LINES, section, entry);
}

const std::u32string& story_text(int section, int entry) {
  return entry_of(story_lines, story_section, STORY_LINES, section, entry);
}
