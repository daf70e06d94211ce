// text_test.cpp -- catalogue files, font metrics, drawing lines, word-wrapped boxes, and a
// rendered sample of the three fonts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "harness.h"
#include "shell/shell.h"
#include "text/text.h"

namespace {

// A line's entry starts at column 14, so these 13 characters fill the columns before it; a line of
// just this label reads back as an empty entry.
const char* const LABEL = "0123456789abc";  // the 13 columns before an entry's text

// Puts `text` at column 14 of a catalogue line.
std::string labelled(const std::string& text) { return LABEL + text; }

// A file in a fresh temp folder holding `lines` joined by LF; returns its path.
std::string write_lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& l : lines) bytes += l + "\n";
  // Every line, the last included, ends in LF, and the file always takes the same name inside the
  // folder `hl_temp_folder` returns.
  std::string path = hl_temp_folder("cat") + "/catalogue.txt";
  write_file_bytes(path, bytes);
  return path;
}

// n lines "L<i>" with the label; line i holds text "L<i>".
std::vector<std::string> numbered_lines(int n) {
  std::vector<std::string> lines;
  for (int i = 1; i <= n; i++) lines.push_back(labelled("l" + std::to_string(i)));
  return lines;
}

// The entry that numbered line i reads back as, widened from Latin-1 to compare with the
// catalogue's UTF-32 text.
std::u32string line_name(int i) { return latin1_text("L" + std::to_string(i)); }

}  // namespace

// ---------------------------------------------------------------- catalogues

TEST(Catalogue, EntryIsTheTrimmedCapitalsFromColumn14) {
  // Blanks and tabs are trimmed at both ends and Latin-1 letters are capitalised: ÿ becomes Ÿ
  // outside the Latin-1 range, ß has no single capital and stays, and ÷ is no letter. A line of 13
  // columns or fewer yields an empty entry.
  struct Case { std::string line; std::u32string entry; } cases[] = {
      {labelled("hello world  "), U"HELLO WORLD"},
      {labelled(" \t\xe4\xff\xe9\xdf x "), U"\u00c4\u0178\u00c9\u00df X"},  // ä ÿ é ß
      {labelled("\xfe\xf7"), U"\u00de\u00f7"},                            // þ; ÷ stays
      {"short line", U""},
      {LABEL, U""},
      {labelled("x"), U"X"},
  };
  // The raw line is streamed on failure so the failing case can be told apart.
  for (const Case& c : cases) EXPECT_EQ(catalogue_entry(c.line), c.entry) << c.line;
}

TEST(Catalogue, MarkersNameSectionsAndTheLaterOneWins) {
  std::vector<std::string> lines = numbered_lines(100);
  // A marker's entry 0 is its own line: columns 10 to 13 are blanks, so "a comment" starts at
  // column 14 and reads back as "A COMMENT".
  lines[39] = "---005---    a comment";
  lines[49] = "---007---";
  lines[59] = "---007---";
  lines[69] = "---028---";
  lines[79] = "---000---";
  // The blank inside "--- 09---" makes the line an ordinary one, so section 9 stays unset.
  lines[89] = "--- 09---";
  std::string path = write_lines(lines);

  read_catalogue(path, CATALOGUE_LINES, 1, menu_lines, menu_section);
  EXPECT_EQ(menu_section[5], 40);
  EXPECT_EQ(menu_text(5, 1), line_name(41));
  EXPECT_EQ(menu_text(5, 0), U"A COMMENT");  // the marker's own text is stored, not shown
  EXPECT_EQ(menu_section[7], 60);
  EXPECT_EQ(menu_text(7, 2), line_name(62));
  EXPECT_EQ(menu_section[28], 0);            // 028 is no marker: an ordinary line
  EXPECT_EQ(menu_section[0], 0);             // nor is 000 in the menu catalogue
  EXPECT_EQ(menu_section[9], 0);
  // Every slot other than the two real markers must stay 0, which catches a marker written to the
  // wrong slot.
  for (int k = 1; k <= SECTION_SLOTS; k++) {
    if (k == 5 || k == 7) continue;
    EXPECT_EQ(menu_section[k], 0) << k;
  }

  read_catalogue(path, STORY_LINES, 0, story_lines, story_section);
  EXPECT_EQ(story_section[0], 80);           // the story catalogue has a section 0
  EXPECT_EQ(story_text(0, 3), line_name(83));
}

// A carriage return is dropped wherever it stands, so it neither shifts the 13 label
// columns nor ends up inside an entry or a marker.
TEST(Catalogue, CarriageReturnsAnywhereInALineAreDropped) {
  std::vector<std::string> lines = numbered_lines(10);
  lines[1] = labelled("hel\rlo wor\rld\r");
  // With the carriage return dropped the label is 13 columns again and "moved" starts at column
  // 14.
  lines[2] = "0123\r456789abcmoved\r";
  lines[3] = "---0\r06---\r";
  read_catalogue(write_lines(lines), CATALOGUE_LINES, 1, menu_lines, menu_section);
  EXPECT_EQ(menu_lines[2], U"HELLO WORLD");
  EXPECT_EQ(menu_lines[3], U"MOVED");
  EXPECT_EQ(menu_section[6], 4);
}

TEST(Catalogue, MissingSectionReadsFromTheTopOfTheFile) {
  read_catalogue(write_lines(numbered_lines(20)), CATALOGUE_LINES, 1, game_lines, game_section);
  EXPECT_EQ(game_text(9, 2), line_name(2));
  EXPECT_EQ(game_text(9, 0), U"");
  // A negative section, section 101 and entry 301 all return an empty entry.
  EXPECT_EQ(game_text(-1, 1), U"");
  EXPECT_EQ(game_text(101, 1), U"");
  EXPECT_EQ(game_text(1, 301), U"");
}

TEST(Catalogue, AShortFileLeavesTheRestEmpty) {
  read_catalogue(write_lines(numbered_lines(10)), CATALOGUE_LINES, 1, menu_lines, menu_section);
  EXPECT_EQ(menu_lines[10], line_name(10));
  for (int i = 11; i <= CATALOGUE_LINES; i++) EXPECT_TRUE(menu_lines[i].empty()) << i;
}

TEST(Catalogue, LinesBeyondTheLimitAreNeverRead) {
  // Both catalogues are checked, as each has its own line limit and first section.
  struct Case { int max_lines, first_section; std::u32string* text; int* section; } cases[] = {
      {CATALOGUE_LINES, 1, menu_lines, menu_section},
      {STORY_LINES, 0, story_lines, story_section},
  };
  for (const Case& c : cases) {
    // The file holds one line more than the limit; the marker on the last line within the limit is
    // read, the one just past it is not.
    std::vector<std::string> lines = numbered_lines(c.max_lines + 1);
    lines[c.max_lines - 1] = "---003---";
    lines[c.max_lines] = "---004---";
    read_catalogue(write_lines(lines), c.max_lines, c.first_section, c.text, c.section);
    EXPECT_EQ(c.section[3], c.max_lines);
    EXPECT_EQ(c.section[4], 0);  // the marker on the line past the limit is not seen
    EXPECT_EQ(c.text[c.max_lines - 1], line_name(c.max_lines - 1));
  }
}

TEST(Catalogue, AMissingFileGivesAnEmptyCatalogueAndOneLogLine) {
  // The catalogue is filled first so that the failed read is seen to clear it rather than leave
  // the old lines.
  read_catalogue(write_lines(numbered_lines(30)), CATALOGUE_LINES, 1, menu_lines, menu_section);
  StdoutCapture out;
  out.start();
  read_catalogue("/nonexistent/menutexts.txt", CATALOGUE_LINES, 1, menu_lines, menu_section);
  std::string log = out.stop();
  // Exactly one log line, the "error LoadText" line naming the path, and nothing else on standard
  // output.
  EXPECT_EQ(count_lines_starting(log, "error LoadText /nonexistent/menutexts.txt"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
  for (int i = 0; i <= CATALOGUE_LINES; i++) EXPECT_TRUE(menu_lines[i].empty());
  for (int k = 0; k <= SECTION_SLOTS; k++) EXPECT_EQ(menu_section[k], 0);
}

TEST(Catalogue, HoldingF7ReloadsTheCataloguesFromTheDataFolder) {
  std::string root = hl_temp_folder("f7");
  create_dir(root + "/data/texts", true);
  auto write_all = [&](const std::string& word) {
    for (const char* name : {"menutexts.txt", "gametexts.txt", "storytexts.txt"})
      write_file_bytes(root + "/data/texts/" + name, "---001---\n" + labelled(word) + "\n");
  };
  // The loaders read data/texts relative to the working directory, so the test moves into its own
  // folder.
  ASSERT_EQ(chdir(root.c_str()), 0);
  write_all("before");
  loadmenutexts();
  loadgametexts();
  loadstorytexts();
  // The files change on disk after loading; only a reload can bring "AFTER" into the catalogues.
  write_all("after");
  EXPECT_EQ(menu_text(1, 1), U"BEFORE");
  // With F7 up, `readinput` leaves the loaded texts alone.
  readinput();  // F7 up: nothing changes
  EXPECT_EQ(menu_text(1, 1), U"BEFORE");
  hl_key_down(KEY_F7);
  // With F7 down, `readinput` reloads all three catalogues in that one call.
  readinput();
  hl_key_up(KEY_F7);
  EXPECT_EQ(menu_text(1, 1), U"AFTER");
  EXPECT_EQ(game_text(1, 1), U"AFTER");
  EXPECT_EQ(story_text(1, 1), U"AFTER");
  // Later tests find their data relative to the build folder, so the working directory is
  // restored.
  enter_build_dir();
}

// ---------------------------------------------------------------- metrics

TEST(FontMetrics, CellsAndAdvancesFollowTheGlyphTables) {
  // Metrics are built for every font with a sheet before any lookup.
  for (int f = 1; f <= FONT_COUNT; f++) build_font_metrics(f);
  struct Case { int font; char32_t ch; int cell, advance; } cases[] = {
      {FONT_SMALL, U'A', 1, 10},       {FONT_SMALL, U'$', 188, 12},     // the later cell wins
      {FONT_SMALL, U'@', 258, 28},     {FONT_SMALL, U' ', 259, 5},
      {FONT_SMALL, U'\u042f', 256, 10}, {FONT_SMALL, U'\u044f', 257, 10},  // Я я
      {FONT_SMALL, U'\u0178', 127, 12}, {FONT_SMALL, U'\u20ac', 0, 0},     // Ÿ; € lies past 1500
      {FONT_SMALL, U'\u2022', 0, 0},   {FONT_LARGE, U'0', 30, 58},
      {FONT_LARGE, U'9', 39, 55},      {FONT_LARGE, U'.', 51, 25},
      {FONT_LARGE, U':', 54, 25},      {FONT_LARGE, U' ', 56, 48},
      {FONT_LARGE, U'a', 0, 0},        {FONT_LARGE, U';', 0, 0},
      {FONT_EFFECT, U'M', 13, 75},     {FONT_EFFECT, U'\u017f', 110, 60},  // ſ
  };
  for (const Case& c : cases) {
    // `glyph_index` only has rows for codes up to `GLYPH_CODES`; € and the bullet lie beyond it,
    // so only their zero advance is checked.
    if (c.ch <= GLYPH_CODES) {
      EXPECT_EQ(glyph_index[c.font][c.ch], c.cell) << (int)c.ch;
    }
    EXPECT_EQ(glyph_advance(c.ch, c.font), c.advance) << (int)c.ch;
  }
  // Fonts 0, 4 and 99 have no metrics and measure every character as 0.
  EXPECT_EQ(glyph_advance(U'A', 0), 0);
  EXPECT_EQ(glyph_advance(U'A', 4), 0);
  EXPECT_EQ(glyph_advance(U'A', 99), 0);
}

TEST(FontMetrics, LargeFontMeasuresTrimmedCapitalsAt70Percent) {
  for (int f = 1; f <= FONT_COUNT; f++) build_font_metrics(f);
  // The large font trims the blanks and capitalises, so "  ok " measures as O plus K times
  // `LARGE_FONT_SCALE`.
  float ok = (glyph_advance(U'O', 1) + glyph_advance(U'K', 1)) * LARGE_FONT_SCALE;
  EXPECT_FLOAT_EQ(text_width(FONT_LARGE, U"  ok ", 1), ok);
  EXPECT_FLOAT_EQ(text_width(FONT_LARGE, U"  ok ", 2), 2 * ok);
  // The small font keeps its blanks and case: blank 5 + o 9 + k 10.
  EXPECT_FLOAT_EQ(text_width(FONT_SMALL, U" ok", 1), 5 + 9 + 10);
  // € has no glyph and adds nothing: A 10 + B 11.
  EXPECT_FLOAT_EQ(text_width(FONT_SMALL, U"A\u20acB", 1), 10 + 11);
}

// ---------------------------------------------------------------- drawing lines

class TextDrawing : public testing::Test {
 protected:
  void SetUp() override {
    open_graphics(1024, 768, 0, 60, 0);
    loadfonts();
    // The draw colour is this level times the tint factors, so with 200 a factor of 0.5 gives 100.
    fade_level = 200;
    clear_screen();
  }
  void TearDown() override {
    // `drop_img` takes each pointer by reference, so every sheet loads again in the next test's
    // `SetUp`.
    for (Image*& img : font_img) drop_img(img);
  }
  static std::vector<DrawRecord>& draws() { return hl_draws(); }
  // Cells count from 1 while draw records hold frames from 0, hence the - 1 in the checks.
  static int cell_of(int font, char32_t c) { return glyph_index[font][c]; }
};

TEST_F(TextDrawing, TheSheetsLoadWithTheirCellsAndHandles) {
  for (int f = 1; f <= FONT_COUNT; f++) {
    ASSERT_NE(font_img[f], nullptr) << f;
    // A sheet loads as one frame per cell, each the size of one cell.
    EXPECT_EQ(image_width(font_img[f]), font_sheets[f].cell_w);
    EXPECT_EQ(image_height(font_img[f]), font_sheets[f].cell_h);
    EXPECT_EQ(image_frames(font_img[f]), font_sheets[f].cells);
  }
  for (int f : {0, 4, 5, 6, 7}) EXPECT_EQ(font_img[f], nullptr);
}

TEST(FontSheets, EveryGlyphIsInkedAndNoneIsCutAtItsCellsEdge) {
  for (int f = 1; f <= FONT_COUNT; f++) {
    const FontSheet& sheet = font_sheets[f];
    Picture pic = load_picture(resolve_path(sheet.path));
    ASSERT_GT(pic.w, 0) << sheet.path;
    auto alpha = [&](int cell, int x, int y) {
      // Cells run row by row from 1: with 10 per row, cell 13 is column 2, row 1.
      int cx = (cell - 1) % sheet.per_row * sheet.cell_w, cy = (cell - 1) / sheet.per_row * sheet.cell_h;
      return pic.alpha(cx + x, cy + y);
    };
    for (int cell = 1; cell <= sheet.table_cells; cell++) {
      char32_t c = sheet.chars[cell - 1];
      int inked = 0, edge = 0;
      for (int y = 0; y < sheet.cell_h; y++)
        for (int x = 0; x < sheet.cell_w; x++) {
          bool border = x == 0 || y == 0 || x == sheet.cell_w - 1 || y == sheet.cell_h - 1;
          inked += alpha(cell, x, y) > 200;
          if (border) edge = std::max(edge, (int)alpha(cell, x, y));
        }
      // A glyph cell has some pixel above alpha 200, while the blank and any empty table slot have
      // none.
      EXPECT_EQ(inked > 0, c != 0 && c != U' ') << "font " << f << " cell " << cell;
      // Border pixels stay under alpha 40, so no glyph bleeds into its neighbour when drawn.
      EXPECT_LT(edge, 40) << "font " << f << " cell " << cell;
    }
  }
}

TEST_F(TextDrawing, LargeFontDrawsTheTrimmedCapitalsAt70Percent) {
  // The blanks are trimmed, so only O and K are drawn, each at 0.7 of its size.
  draw_text(FONT_LARGE, U"  ok ", 100, 200, 1, 1, 1, 1, 1);
  ASSERT_EQ(draws().size(), 2u);
  EXPECT_EQ(draws()[0].frame, cell_of(1, U'O') - 1);
  EXPECT_EQ(draws()[1].frame, cell_of(1, U'K') - 1);
  EXPECT_FLOAT_EQ(draws()[0].x, 100);
  EXPECT_FLOAT_EQ(draws()[1].x, 100 + glyph_advance(U'O', 1) * LARGE_FONT_SCALE);
  EXPECT_FLOAT_EQ(draws()[0].y, 200);
  EXPECT_FLOAT_EQ(draws()[0].sx, LARGE_FONT_SCALE);
  EXPECT_FLOAT_EQ(draws()[0].sy, LARGE_FONT_SCALE);
}

TEST_F(TextDrawing, AlignmentPlacesTheFirstGlyph) {
  // Align 1 is left, 2 right, 3 centred. Centred, the first x is the anchor less 10 per unit of
  // drawn scale less half the width rounded up to even: AB is 21, so 22, and 500 - 10 - 11 = 479.
  struct Case { int font; std::u32string text; int align; float scale, first_x; } cases[] = {
      {FONT_SMALL, U"A", 1, 1, 500},
      {FONT_SMALL, U"A", 3, 1, 500 - 10 - 5},        // even width 10
      {FONT_SMALL, U"AB", 3, 1, 500 - 10 - 11},      // odd width 21 counts as 22
      {FONT_SMALL, U"AB", 2, 1, 500 - 22},
      {FONT_SMALL, U"AB", 3, 2, 500 - 20 - 21},      // width 42 at scale 2
      {FONT_LARGE, U"I", 3, 1, 500 - 7 - 10},        // 28 x 0.7 = 19.6 -> 19 -> 20
      {FONT_LARGE, U"I", 2, 1, 500 - 20},
  };
  for (const Case& c : cases) {
    clear_screen();
    draw_text(c.font, c.text, 500, 300, c.align, c.scale, 1, 1, 1);
    ASSERT_FALSE(draws().empty());
    EXPECT_FLOAT_EQ(draws()[0].x, c.first_x) << c.font << " align " << c.align;
  }
}

// Also when the line starts with one: the rest of it is drawn all the same.
TEST_F(TextDrawing, CharactersWithoutAGlyphTakeNoSpace) {
  // Whether the glyphless character comes first or in the middle, B still lands at 110, one A
  // advance past 100.
  for (std::u32string text : {U"A\u20acB", U"\u20acAB", U"A\u00b5B"}) {  // €, µ
    clear_screen();
    draw_text(FONT_SMALL, text, 100, 100, 1, 1, 1, 1, 1);
    ASSERT_EQ(draws().size(), 2u);
    EXPECT_FLOAT_EQ(draws()[1].x, 110);
  }
}

TEST_F(TextDrawing, DollarUsesTheLaterCell) {
  draw_text(FONT_SMALL, U"$", 100, 100, 1, 1, 1, 1, 1);
  ASSERT_EQ(draws().size(), 1u);
  // '$' appears twice in the table, and the later cell 188 is drawn as frame 187.
  EXPECT_EQ(draws()[0].frame, 187);
}

TEST_F(TextDrawing, GlyphsAtOrLeftOfMinus40AreSkipped) {
  // A at -40 is skipped but still advances, so B is drawn at -30 and C after it.
  draw_text(FONT_SMALL, U"ABC", -40, 100, 1, 1, 1, 1, 1);
  ASSERT_EQ(draws().size(), 2u);
  EXPECT_FLOAT_EQ(draws()[0].x, -30);
  EXPECT_EQ(draws()[0].frame, cell_of(2, U'B') - 1);
}

TEST_F(TextDrawing, TheTintIsAFactorOfFadeLevelAndIsUndoneAfterwards) {
  // Here 1.5 is the scale and 0.5, 0.25, 1 the tints: fade level 200 gives 100, 50 and 200.
  draw_text(FONT_SMALL, U"A", 100, 100, 1, 1.5f, 0.5f, 0.25f, 1);
  draw_image(font_img[FONT_SMALL], 0, 0, 0);
  ASSERT_EQ(draws().size(), 2u);
  EXPECT_EQ(draws()[0].r, 100);
  EXPECT_EQ(draws()[0].g, 50);
  EXPECT_EQ(draws()[0].b, 200);
  EXPECT_FLOAT_EQ(draws()[0].sx, 1.5f);
  // The next plain image draw is back to full fade level and scale 1.
  EXPECT_EQ(draws()[1].r, 200);
  EXPECT_FLOAT_EQ(draws()[1].sx, 1);
}

TEST_F(TextDrawing, FontsWithoutASheetOrAlignsOutOfRangeDrawNothing) {
  // Fonts -1, 0, 4, 7 and 8 and aligns 0 and 4 are all refused without drawing.
  for (int font : {-1, 0, 4, 7, 8}) draw_text(font, U"ABC", 100, 100, 1, 1, 1, 1, 1);
  for (int align : {0, 4}) draw_text(FONT_SMALL, U"ABC", 100, 100, align, 1, 1, 1, 1);
  EXPECT_TRUE(draws().empty());
  EXPECT_EQ(text_width(4, U"ABC", 1), 0);
}

TEST_F(TextDrawing, ALineLongerThanTheQueueIsDrawnWhole) {
  // 250 glyphs are more than the queue holds, yet every one is drawn: the last at 249 × 10 = 2490.
  draw_text(FONT_SMALL, std::u32string(250, U'A'), 0, 100, 1, 1, 1, 1, 1);
  ASSERT_EQ(draws().size(), 250u);
  EXPECT_FLOAT_EQ(draws()[249].x, 2490);
}

TEST_F(TextDrawing, QueueSlotsFollowTheCharactersAndAreFreedByFlush) {
  // The cursor starts at 0, so the first glyph takes slot 1.
  glyph_cursor = 0;
  queue_glyph(FONT_SMALL, 10, 20, U'A', 1);
  EXPECT_EQ(queue_glyph(FONT_SMALL, 20, 20, U'\u20ac', 1), 0);  // not stored, slot 2 skipped
  // `queue_glyph` returns the advance times the scale: B at 2 gives 22, and it goes to slot 3
  // because € used slot 2.
  EXPECT_FLOAT_EQ(queue_glyph(FONT_SMALL, 30, 20, U'B', 2), 22);
  EXPECT_EQ(glyph_queue[1].ch, U'A');
  EXPECT_EQ(glyph_queue[2].ch, -1);
  EXPECT_EQ(glyph_queue[3].cell, cell_of(2, U'B'));
  flush_glyphs();
  EXPECT_EQ(draws().size(), 2u);
  // Flushing draws the two stored glyphs and marks every slot empty again with -1.
  for (int i = 1; i <= GLYPH_QUEUE; i++) EXPECT_EQ(glyph_queue[i].ch, -1);
}

TEST_F(TextDrawing, AFullQueueStoresNoMoreButStillMeasures) {
  glyph_cursor = 0;
  for (int i = 1; i <= GLYPH_QUEUE; i++) queue_glyph(FONT_SMALL, i, 20, U'A', 1);
  // With every slot taken the cursor stays at `GLYPH_QUEUE` and B is not stored, but its advance
  // of 11 is still returned.
  EXPECT_FLOAT_EQ(queue_glyph(FONT_SMALL, 500, 20, U'B', 1), 11);
  EXPECT_EQ(glyph_cursor, GLYPH_QUEUE);
  EXPECT_EQ(glyph_queue[GLYPH_QUEUE].ch, U'A');  // the last slot keeps its character
  flush_glyphs();
  EXPECT_EQ(draws().size(), (size_t)GLYPH_QUEUE);
}

// ---------------------------------------------------------------- word wrap

namespace {

std::vector<std::u32string> wrapped(std::u32string_view text, int box) {
  // Lines are numbered from 1, so the array has one spare slot.
  TextLine lines[BOX_LINES + 1];
  int n = wrap_text(FONT_SMALL, text, box, 1, lines);
  std::vector<std::u32string> out;
  // Each line is a start and a length into `text`.
  for (int i = 1; i <= n; i++) out.emplace_back(text.substr(lines[i].start, lines[i].length));
  return out;
}

}  // namespace

TEST(TextBox, WrapsAtBlanksAndKeepsTheBlank) {
  build_font_metrics(FONT_SMALL);  // advances: A 10, B 11, C 10, D 11, E 8, F 8, G 10, H 11
  struct Case { std::u32string text; int box; std::vector<std::u32string> lines; } cases[] = {
      {U"AAAA", 40, {U"AAAA"}},                 // a width equal to the box does not wrap
      {U"AA A", 30, {U"AA ", U"A"}},            // a single last character gets its own line
      {U"AB CD EF", 50, {U"AB CD ", U"EF"}},    // the blank that overflowed ends the line
      {U"AB CD EF", 45, {U"AB ", U"CD EF"}},
      {U"ABCDEFGH", 25, {U"AB", U"CD", U"EF", U"GH"}},  // a word wider than the box breaks
      {U"AB", 5, {U"A", U"B"}},                 // every line takes at least one character
      {U"", 100, {}},
  };
  // With box 45: "AB " is 26, "AB CD" would be 47, so the line breaks after the blank, and "CD EF"
  // is 42 and fits.
  for (const Case& c : cases) EXPECT_EQ(wrapped(c.text, c.box), c.lines) << c.box;
}

TEST(TextBox, ScaleCountsInTheMeasureWithTruncationPerCharacter) {
  build_font_metrics(FONT_SMALL);
  // E is 8 wide: at 1.3 each adds 10.4, truncated to 10 after every character.
  EXPECT_EQ(wrapped(U"EEEE", 40).size(), 1u);
  TextLine lines[BOX_LINES + 1];
  // Four E at 1.3 are 4 × 10 = 40 after truncation: they fit 40 and spill over 39.
  EXPECT_EQ(wrap_text(FONT_SMALL, U"EEEE", 40, 1.3f, lines), 1);
  EXPECT_EQ(wrap_text(FONT_SMALL, U"EEEE", 39, 1.3f, lines), 2);
}

TEST_F(TextDrawing, ABoxShowsAtMostTenLinesStepByStep) {
  std::u32string text;
  for (int i = 0; i < 15; i++) text += U"AA ";
  // Box 25 wide with 30 between lines: "AA " is 10 + 10 + 5 = 25, exactly the width, so each line
  // holds one word.
  draw_text_box(FONT_SMALL, text, 100, 50, 25, 30, 1, 1, 1, 1, 1);
  // Ten lines "AA " (the blank is a glyph too); the other five words are left out.
  ASSERT_EQ(draws().size(), 30u);
  EXPECT_FLOAT_EQ(draws()[0].y, 50);
  EXPECT_FLOAT_EQ(draws()[3].y, 80);
  EXPECT_FLOAT_EQ(draws()[29].y, 50 + 9 * 30);
}

// ---------------------------------------------------------------- rendered sample

namespace {

// The sample's backdrop: a dusky teal gradient with a parchment panel on the right half.
Image* backdrop_image() {
  return painted_image(1024, 768, [](int x, int y) {
    // The parchment panel is 460 by 420, from (540, 300).
    bool parchment = x >= 540 && x < 1000 && y >= 300 && y < 720;
    // t runs from 0 at the top to 1 at the bottom: the teal lightens and the parchment darkens
    // downward, all within 0 to 255.
    float t = y / 767.0f;
    uint8_t r = parchment ? 233 - 20 * t : 34 + 20 * t;
    uint8_t g = parchment ? 215 - 30 * t : 60 + 14 * t;
    uint8_t b = parchment ? 174 - 40 * t : 58 + 4 * t;
    // Packed as 0xRRGGBB.
    return (uint32_t)(r << 16 | g << 8 | b);
  });
}

// A pixel of a picture as the tests below see it: red, green, blue.
using Rgb = const uint8_t*;

// The middle of the leftmost and rightmost pixels of the rectangle that pass the test.
template <class F> float middle(const Picture& p, int x0, int y0, int x1, int y1, F test) {
  // When no pixel passes, left and right stay swapped and the result is the rectangle's horizontal
  // centre.
  int left = x1, right = x0;
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++)
      if (test(p.at(x, y))) left = std::min(left, x), right = std::max(right, x);
  return (left + right) * 0.5f;
}

// How many pixels of the rectangle pass the test.
template <class F> int count(const Picture& p, int x0, int y0, int x1, int y1, F test) {
  int n = 0;
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++) n += test(p.at(x, y));
  return n;
}

bool bright(Rgb c) { return c[0] > 225 && c[1] > 225 && c[2] > 225; }
// Ink is near black or dark brown: each channel is below its own bound.
bool ink(Rgb c) { return c[0] < 90 && c[1] < 70 && c[2] < 60; }

}  // namespace

TEST(TextSnapshot, ThreeFontsReadOnSceneryAndParchment) {
  // Real pixels are drawn only with the raster on, and `rasterised_frame` reads them.
  hl_enable_raster(true);
  ASSERT_TRUE(start_game());
  Image* backdrop = backdrop_image();
  ASSERT_NE(backdrop, nullptr);
  // Handle at the top-left corner, so drawing at (0, 0) covers the whole screen.
  set_image_handle(backdrop, 0, 0);
  fade_level = 256;
  clear_screen();
  reset_draw_state();
  // White at fade 256 draws the backdrop in its own colours.
  set_color(255, 255, 255);
  draw_image(backdrop, 0, 0, 0);

  draw_text(FONT_EFFECT, U"TOLVANOR", 40, 120, 1, 1, 1, 1, 1);
  // The last three arguments tint the text: full red and green with half the blue.
  draw_text(FONT_EFFECT, U"WELL DONE!", 560, 120, 1, 0.6f, 1, 1, 0.5f);
  draw_text(FONT_LARGE, U"Options", 270, 230, 3, 1, 1, 1, 1);
  draw_text(FONT_LARGE, U"Welcome, explorer", 270, 290, 3, 0.4f, 1, 1, 1);
  draw_text(FONT_LARGE, U"12 345 0:59", 270, 340, 3, 0.6f, 1, 0.85f, 0.3f);
  draw_text(FONT_SMALL, U"THE JUNGLE WILL WAIT FOR YOU.", 270, 400, 3, 1, 1, 1, 1);
  draw_text(FONT_SMALL, U"Continue   Start over   Back", 270, 440, 3, 0.7f, 1, 1, 1);
  draw_text_box(FONT_SMALL, U"ÄÖÜ ÁÉÍÓÚ ÑÇ ÅØ ÆŒ ß ¿¡ «» 0123456789 @#%&*+=?!", 40, 490, 460, 30,
                1, 1, 0.9f, 0.95f, 1);
  draw_text(FONT_SMALL, U"АБВГДЕЖЗ абвгдежз ЮЯ юя", 40, 580, 1, 1, 1, 1, 1);

  // Dark tints on the parchment: 0.4 × 256 ≈ 102 red still passes as no ink, whereas 0.15 × 256 ≈
  // 38 further down does.
  draw_text(FONT_LARGE, U"Paused", 770, 380, 3, 0.5f, 0.4f, 0.2f, 0.1f);
  draw_text_box(FONT_SMALL,
                U"A PAINTED JAR FOR SACRED WATER. ITS TWO HANDLES ARE SLEEPING JAGUARS.", 770,
                440, 400, 30, 3, 1, 0.15f, 0.11f, 0.1f);
  draw_text(FONT_LARGE, U"42", 770, 600, 3, 0.6f, 0.3f, 0.2f, 0.1f);
  draw_text(FONT_SMALL, U"TYPE YOUR NAME, EXPLORER:", 770, 660, 3, 1, 0.15f, 0.11f, 0.1f);
  flip(1);

  snapshot("text-fonts");
  // The pixel checks read the frame that `flip` presented.
  Picture px = rasterised_frame();
  ASSERT_GT(px.w, 0);

  // White letters with dark outlines where the light texts were drawn on the scenery...
  EXPECT_GT(count(px, 40, 60, 500, 130, bright), 1500);         // the effect-font title
  EXPECT_GT(count(px, 40, 60, 500, 130, ink), 500);
  EXPECT_GT(count(px, 160, 195, 380, 235, bright), 800);        // OPTIONS
  EXPECT_GT(count(px, 80, 385, 460, 405, bright), 300);         // body line
  // Centred lines of every font and scale are centred on their anchor.
  EXPECT_NEAR(middle(px, 20, 195, 520, 235, bright), 270, 4);   // font 1
  EXPECT_NEAR(middle(px, 20, 388, 520, 408, bright), 270, 4);   // font 2
  EXPECT_NEAR(middle(px, 20, 428, 520, 446, bright), 270, 4);   // font 2 at 0.7
  // The box on the parchment is anchored at 770; its ink may centre within 6, since the lines are
  // of unequal length.
  EXPECT_NEAR(middle(px, 545, 420, 995, 520, ink), 770, 6);     // a box on parchment
  // ...dark-brown ink on the parchment...
  EXPECT_GT(count(px, 560, 420, 980, 520, ink), 800);
  // ...and nothing where no text was drawn.
  EXPECT_EQ(count(px, 40, 620, 500, 700, [](Rgb c) { return bright(c) || ink(c); }), 0);
  // The parchment's top strip lies above "Paused" at y 380, so it must hold no ink.
  EXPECT_EQ(count(px, 560, 310, 980, 340, ink), 0);
  // The backdrop was made for this test and is freed here.
  free_pictures({backdrop});
}
