// catalogue_test.cpp -- the shipped catalogues, in every language: every entry the game
// refers to is there, can be drawn with its font, and fits where it is drawn; each
// translation has its markers and entries where the English has them.
//
// Widths the screens do not fix are the conservative room their layouts leave: popup titles
// 366 px (the frame shrinks longer ones); popup buttons (kind 11, 166 px wide, labels at
// 0.7) 140 px; buttons of kind 10 (172 px; also the story and loss buttons) 140 px and of
// kind 15 (160 px) 120 px at scale 1; main menu buttons (326 px) 200 px; popup body lines
// 400 px; options labels 110 px, check-box labels 80 px (the boxes stand 120 px apart; on
// the scenery row the first box has 110 px before the second, which has 160 px).
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <vector>

#include "harness.h"
#include "text/text.h"

namespace {

enum Catalogue { MENU, GAME, STORY };

// Where an entry is drawn: one line within `width`, or a box of `width` of at most `lines`.
struct Place {
  int font;
  float scale;
  int width;
  int lines;  // 0 for a single line
};

const Place TITLE = {FONT_LARGE, 1, 366, 0};
const Place BODY = {FONT_SMALL, 1, 400, 0};
const Place POPUP_BUTTON = {FONT_SMALL, 0.7f, 140, 0};
const Place WIDE_BUTTON = {FONT_SMALL, 1, 140, 0};      // kind 10, story and loss buttons
const Place HELP_BUTTON = {FONT_SMALL, 1, 120, 0};      // kind 15
const Place MENU_BUTTON = {FONT_SMALL, 1, 200, 0};      // kinds 6 to 9
const Place LABEL = {FONT_SMALL, 1, 110, 0};
const Place CHECK_LABEL = {FONT_SMALL, 1, 80, 0};
const Place COLUMN_HEAD = {FONT_SMALL, 1, 80, 0};
const Place ROW_TEXT = {FONT_LARGE, 0.7f, 300, 0};      // the rows of the win panel
const Place ANIMATED_TITLE = {FONT_EFFECT, 1, 700, 0};
const Place HELP_BOX = {FONT_SMALL, 1, 460, 3};
const Place ARTIFACT_NAME = {FONT_SMALL, 1, 440, 0};
const Place ARTIFACT_NAME_TENT = {FONT_LARGE, 0.4f, 366, 0};
const Place ARTIFACT_BOX = {FONT_SMALL, 1, 450, 4};
const Place STORY_BOX = {FONT_SMALL, 1, 520, 3};

struct Ref {
  Catalogue cat;
  int section, first, last;
  Place place;
};

// Every entry the game draws, with the place it is drawn in.
const Ref REFERENCED[] = {
    {MENU, 1, 1, 1, TITLE},        {MENU, 1, 2, 3, BODY},        {MENU, 1, 4, 5, POPUP_BUTTON},
    {MENU, 1, 6, 6, BODY},
    {MENU, 2, 1, 1, TITLE},        {MENU, 2, 2, 3, BODY},        {MENU, 2, 4, 6, POPUP_BUTTON},
    {MENU, 3, 1, 1, TITLE},        {MENU, 3, 2, 3, BODY},        {MENU, 3, 4, 5, POPUP_BUTTON},
    {MENU, 4, 1, 1, TITLE},        {MENU, 4, 2, 2, LABEL},       {MENU, 4, 4, 6, POPUP_BUTTON},
    {MENU, 4, 7, 7, LABEL},        {MENU, 4, 13, 13, POPUP_BUTTON},
    {MENU, 5, 1, 1, TITLE},        {MENU, 5, 2, 2, BODY},        {MENU, 5, 3, 4, POPUP_BUTTON},
    {MENU, 5, 5, 5, BODY},
    {MENU, 6, 1, 1, TITLE},        {MENU, 6, 2, 2, {FONT_SMALL, 1, 460, 3}},
    {MENU, 6, 3, 4, POPUP_BUTTON},
    {MENU, 7, 1, 1, TITLE},        {MENU, 7, 2, 3, LABEL},       {MENU, 7, 6, 8, LABEL},
    {MENU, 7, 9, 13, CHECK_LABEL}, {MENU, 7, 14, 14, {FONT_SMALL, 1, 110, 0}},
    {MENU, 7, 5, 5, {FONT_SMALL, 1, 160, 0}},
    {MENU, 7, 15, 15, POPUP_BUTTON},
    {MENU, 8, 1, 1, POPUP_BUTTON}, {MENU, 8, 2, 3, {FONT_LARGE, 0.4f, 300, 0}},
    {MENU, 10, 1, 1, {FONT_LARGE, 0.5f, 300, 0}},                {MENU, 10, 2, 2, {FONT_SMALL, 1, 350, 2}},
    {MENU, 11, 1, 1, {FONT_SMALL, 1, 360, 0}},
    {MENU, 12, 1, 3, MENU_BUTTON}, {MENU, 12, 5, 5, MENU_BUTTON},
    {MENU, 13, 1, 1, TITLE},       {MENU, 13, 2, 2, {FONT_LARGE, 0.4f, 366, 0}},
    {MENU, 13, 3, 8, POPUP_BUTTON},
    {MENU, 14, 4, 4, WIDE_BUTTON}, {MENU, 14, 6, 8, WIDE_BUTTON},
    {MENU, 19, 1, 1, TITLE},       {MENU, 19, 4, 7, COLUMN_HEAD}, {MENU, 19, 10, 10, POPUP_BUTTON},
    {MENU, 24, 1, 1, TITLE},       {MENU, 24, 2, 3, BODY},       {MENU, 24, 4, 5, POPUP_BUTTON},
    {MENU, 25, 1, 1, WIDE_BUTTON},
    {MENU, 26, 1, 1, {FONT_LARGE, 0.3f, 440, 0}}, {MENU, 26, 2, 2, {FONT_SMALL, 0.75f, 440, 0}},
    {GAME, 1, 1, 1, ANIMATED_TITLE}, {GAME, 1, 4, 6, ROW_TEXT},  {GAME, 1, 7, 7, {FONT_SMALL, 1, 500, 0}},
    {GAME, 2, 1, 1, ANIMATED_TITLE}, {GAME, 2, 2, 3, {FONT_LARGE, 1, 700, 0}},
    {GAME, 2, 4, 5, WIDE_BUTTON},
    {GAME, 3, 3, 3, {FONT_SMALL, 1, 500, 0}},
    {GAME, 4, 1, 1, TITLE},        {GAME, 4, 2, 2, {FONT_SMALL, 1, 440, 0}},
    {GAME, 4, 8, 12, {FONT_SMALL, 1, 170, 0}},                   {GAME, 4, 8, 12, ROW_TEXT},
    {GAME, 13, 1, 1, TITLE},       {GAME, 13, 2, 4, HELP_BUTTON},
    {GAME, 14, 1, 1, TITLE},       {GAME, 14, 2, 2, POPUP_BUTTON},
    {STORY, 0, 1, 1, WIDE_BUTTON}, {STORY, 0, 3, 4, WIDE_BUTTON}, {STORY, 0, 5, 5, ANIMATED_TITLE},
};

enum { HELP_PAGES = 11, ARTIFACTS = 21, SCENES = 8 };
// Help page p shows entries 6(p - 1) + 5 (heading) and + 6, + 7 (boxes), and + 8 in place
// of + 6 while the keys or a pad lead; pages 2 and 3 have no lower box.
int help_entry(int page, int k) { return 6 * (page - 1) + 4 + k; }
const int SCENE_LINES[SCENES + 1] = {0, 12, 9, 5, 5, 4, 4, 4, 7};
// The speaker of each line of each scene: 1 on the left, 2 on the right.
const char* const SCENE_SPEAKERS[SCENES + 1] = {
    "", "111212121212", "121222212", "12121", "12121", "1212", "1212", "2121", "1121212"};
const char* const SPEAKER_NAMES[3] = {"", "Nora", "Tamu"};
const int PLAYER_NAME_CHARS = 12;
const float PLAYER_NAME_WIDTH = 250;  // font 1 at scale 0.6, as the name entry measures

const std::u32string& entry(Catalogue cat, int section, int n) {
  return cat == MENU ? menu_text(section, n) : cat == GAME ? game_text(section, n)
                                                           : story_text(section, n);
}

std::string where(Catalogue cat, int section, int n) {
  const char* names[] = {"menu", "game", "story"};
  return std::string(names[cat]) + " text " + std::to_string(section) + "." + std::to_string(n);
}

// Checks that a text is there, every character has a glyph, and it fits its place.
void expect_fits(const std::u32string& text, const Place& place, const std::string& name) {
  ASSERT_FALSE(text.empty()) << name << " is missing";
  for (char32_t c : text)
    EXPECT_GT(glyph_index[place.font][c <= GLYPH_CODES ? c : 0], 0)
        << name << ": no glyph in font " << place.font << " for code " << (int)c;
  if (place.lines == 0) {
    EXPECT_LE(text_width(place.font, text, place.scale), place.width) << name;
    return;
  }
  TextLine lines[BOX_LINES + 1];
  int n = wrap_text(place.font, text, place.width, place.scale, lines);
  EXPECT_LE(n, place.lines) << name << " needs more lines";
  EXPECT_EQ(lines[n].start + lines[n].length, (int)text.size()) << name << " is cut off";
  for (int i = 1; i < n; i++)  // every line but the last ends at a blank: no word is broken
    EXPECT_EQ(text[lines[i].start + lines[i].length - 1], U' ') << name << ": a word is broken";
}

// Every test of a shipped catalogue runs once per language, named by its code.
class ShippedCatalogues : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    for (int f = 1; f <= FONT_COUNT; f++) build_font_metrics(f);
    set_language(GetParam());
  }
  void TearDown() override { set_language(1); }
};

std::string language_name(const testing::TestParamInfo<int>& info) {
  return LANGUAGE_CODE[info.param];
}

// The catalogue file of the current language, as a path of this system.
std::string catalogue_path(const char* name) {
  std::string path = catalogue_file(name);
  for (char& c : path) c = c == '\\' ? '/' : c;
  return path;
}

std::vector<std::string> file_lines(const std::string& path) {
  std::vector<std::string> lines;
  std::string bytes = read_file_bytes(path), line;
  for (char c : bytes) {
    if (c != '\n') line += c;
    else lines.push_back(line), line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

TEST_P(ShippedCatalogues, EveryReferencedEntryIsThereAndFits) {
  for (const Ref& r : REFERENCED)
    for (int n = r.first; n <= r.last; n++)
      expect_fits(entry(r.cat, r.section, n), r.place, where(r.cat, r.section, n));
}

TEST_P(ShippedCatalogues, HelpPagesFillTheirBoxes) {
  for (int page = 1; page <= HELP_PAGES; page++) {
    expect_fits(game_text(13, help_entry(page, 1)), {FONT_SMALL, 1, 440, 0},
                where(GAME, 13, help_entry(page, 1)));
    expect_fits(game_text(13, help_entry(page, 2)), HELP_BOX, where(GAME, 13, help_entry(page, 2)));
    // The upper box as the keys and pads read it, where the page has one.
    if (!game_text(13, help_entry(page, 4)).empty())
      expect_fits(game_text(13, help_entry(page, 4)), HELP_BOX, where(GAME, 13, help_entry(page, 4)));
    if (page == 2 || page == 3) continue;
    expect_fits(game_text(13, help_entry(page, 3)), HELP_BOX, where(GAME, 13, help_entry(page, 3)));
  }
}

TEST_P(ShippedCatalogues, EveryArtifactHasANameAndADescription) {
  for (int n = 1; n <= ARTIFACTS; n++) {
    expect_fits(game_text(14, 2 * n + 1), ARTIFACT_NAME, where(GAME, 14, 2 * n + 1));
    expect_fits(game_text(14, 2 * n + 1), ARTIFACT_NAME_TENT, where(GAME, 14, 2 * n + 1));
    expect_fits(game_text(14, 2 * n + 2), ARTIFACT_BOX, where(GAME, 14, 2 * n + 2));
  }
}

TEST_P(ShippedCatalogues, EachSceneHasExactlyItsScriptsLines) {
  for (int k = 1; k <= SCENES; k++) {
    for (int n = 1; n <= SCENE_LINES[k]; n++)
      expect_fits(story_text(k, n), STORY_BOX, where(STORY, k, n));
    EXPECT_TRUE(story_text(k, SCENE_LINES[k] + 1).empty()) << "scene " << k << " is too long";
  }
}

TEST_P(ShippedCatalogues, EachSceneLineIsSpokenByTheScriptsSpeaker) {
  std::vector<std::string> lines = file_lines(catalogue_path("storytexts.txt"));
  for (int k = 1; k <= SCENES; k++)
    for (int n = 1; n <= SCENE_LINES[k]; n++) {
      const std::string& line = lines[story_section[k] + n - 1];
      std::string label = line.substr(0, LINE_LABEL);
      const char* speaker = SPEAKER_NAMES[SCENE_SPEAKERS[k][n - 1] - '0'];
      EXPECT_NE(label.find(speaker), std::string::npos) << "scene " << k << " line " << n;
    }
}

TEST_P(ShippedCatalogues, TheWelcomeSignAndTheDefaultNameFit) {
  std::u32string greeting = menu_text(8, 2) + U" ";
  EXPECT_LE(text_width(FONT_LARGE, greeting + menu_text(8, 3), 0.4f), 300);
  // The longest name the name entry accepts still leaves the greeting on the sign.
  EXPECT_LE(text_width(FONT_LARGE, greeting, 0.4f) + PLAYER_NAME_WIDTH * 0.4f / 0.6f, 300);
  const std::u32string& name = menu_text(5, 5);
  EXPECT_LE((int)name.size(), PLAYER_NAME_CHARS);
  EXPECT_LT(text_width(FONT_LARGE, name, 0.6f), PLAYER_NAME_WIDTH);
}

// The level's banner (700 px wide) names it with its number, at most three digits.
TEST_P(ShippedCatalogues, TheLevelBannerFits) {
  expect_fits(game_text(3, 1) + U" 105", {FONT_EFFECT, 1, 600, 0}, where(GAME, 3, 1));
}

TEST_P(ShippedCatalogues, MinigameGoalsFitTheSidePlates) {
  // The plates show the count and the goal word in slanted font 1 at 0.3 x 0.7: balls caught
  // of required, tiles still turned, tiles left.
  const std::u32string counts[4] = {U"", U"16/16 ", U"99 ", U"99 "};
  for (int n = 1; n <= 3; n++)
    expect_fits(counts[n] + game_text(6, n), {FONT_LARGE, 0.3f, 160, 0}, where(GAME, 6, n));
}

TEST_P(ShippedCatalogues, AreLatin1WithinTheirLineLimits) {
  struct File { const char* name; size_t limit; } files[] = {
      {"menutexts.txt", CATALOGUE_LINES},
      {"gametexts.txt", CATALOGUE_LINES},
      {"storytexts.txt", STORY_LINES},
  };
  for (const File& f : files) {
    std::string path = catalogue_path(f.name);
    std::vector<std::string> lines = file_lines(path);
    EXPECT_LE(lines.size(), f.limit) << path;
    for (const std::string& line : lines)
      for (size_t i = 0; i + 1 < line.size(); i++) {
        unsigned char a = line[i], b = line[i + 1];
        EXPECT_FALSE(a >= 0xC2 && a <= 0xF4 && b >= 0x80 && b <= 0xBF)
            << path << ": UTF-8 in " << line;
      }
  }
}

// A translation marks every section on the line the English marks it, and has text on every
// line the English has text on (so no entry of any section shifts or goes missing).
TEST_P(ShippedCatalogues, MarkersAndEntriesStandWhereTheEnglishHasThem) {
  struct File { const char* name; int first_section; } files[] = {
      {"menutexts.txt", 1}, {"gametexts.txt", 1}, {"storytexts.txt", 0}};
  for (const File& f : files) {
    std::string path = catalogue_path(f.name);
    std::vector<std::string> ours = file_lines(path);
    std::vector<std::string> english = file_lines(std::string("data/texts/") + f.name);
    EXPECT_EQ(ours.size(), english.size()) << path;
    for (size_t i = 0; i < english.size() && i < ours.size(); i++) {
      int section = section_marker(english[i], f.first_section);
      EXPECT_EQ(section_marker(ours[i], f.first_section), section)
          << path << " line " << i + 1 << ": the marker differs from the English";
      if (section < 0 && !catalogue_entry(english[i]).empty()) {
        EXPECT_FALSE(catalogue_entry(ours[i]).empty())
            << path << " line " << i + 1 << " is empty: " << english[i];
      }
    }
  }
}

// The check above fails on what would not fit: a label wider than its button, a letter the
// large font lacks, a text needing more lines than its box, a word broken, a missing entry.
TEST(FitCheck, FailsOnWhatWouldNotFit) {
  for (int f = 1; f <= FONT_COUNT; f++) build_font_metrics(f);
  expect_fits(U"CONTINUE", POPUP_BUTTON, "a short label");
  EXPECT_NONFATAL_FAILURE(expect_fits(U"CONTINUE YOUR EXPEDITION", POPUP_BUTTON, "long label"),
                          "long label");
  EXPECT_NONFATAL_FAILURE(expect_fits(U"L'AVENTURE", TITLE, "a title"),
                          "no glyph in font 1 for code 39");
  EXPECT_NONFATAL_FAILURE(
      expect_fits(U"THREE OR MORE STONES OF ONE COLOUR THAT TOUCH SIDE BY SIDE OR ON TOP OF "
                  U"EACH OTHER BREAK, AND SO DO THE STONES AROUND THEM, AND THE TIME BAR FILLS "
                  U"UP A LITTLE WITH EVERY STONE THAT BREAKS IN A CHAIN.",
                  HELP_BOX, "help"),
      "help needs more lines");
  EXPECT_NONFATAL_FAILURE(expect_fits(U"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
                                      HELP_BOX, "one word"),
                          "a word is broken");
  EXPECT_FATAL_FAILURE(expect_fits(U"", BODY, "an entry"), "an entry is missing");
}

// The options show every language's own name between their arrows (160 px apart).
TEST(FitCheck, EveryLanguagesNameFitsTheOptions) {
  for (int f = 1; f <= FONT_COUNT; f++) build_font_metrics(f);
  for (int l = 1; l <= LANGUAGES; l++)
    expect_fits(upper_text(LANGUAGE_NAME[l]), {FONT_SMALL, 1, 160, 0}, LANGUAGE_CODE[l]);
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedCatalogues, testing::Range(1, LANGUAGES + 1),
                         language_name);
