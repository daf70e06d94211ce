// glyphs.h -- the two glyph tables (the game's alphabet) and the layout of the three font
// sheets. Plain data, shared by the game and by the generator that renders the sheets.
#pragma once

// ---------------------------------------------------------------- [SECTION] Glyph tables
// Each table lists its cells in sheet order: the character a cell shows and its width in
// pixels. Cell i of a table is character i - 1 of its string and width i - 1 of its widths;
// a zero character marks a cell that shows nothing.

enum { SMALL_CELLS = 259, LARGE_CELLS = 110 };

inline constexpr char32_t small_chars[] =
    U"ABCDEFGHIJKLMNOPQRSTUVWXYZ"                     // 1-26
    U"ÄÖÜ"                                            // 27-29
    U"abcdefghijklmnopqrstuvwxyz"                     // 30-55
    U"äöü"                                            // 56-58
    U"0123456789"                                     // 59-68
    U"ß"                                              // 69
    U"!\"§%&/()=?,.-#+;:_'*~<>|"                      // 70-93
    U"\0"                                             // 94
    U"€{[]}\\$"                                       // 95-101
    U"ªº´"                                            // 102-104
    U"ÁáÉéÍíÓóÚúÝý"                                   // 105-116
    U"Šš¸Çç¨"                                         // 117-122
    U"ËëÏïŸÿ"                                         // 123-128
    U"ÀàÈèÌìÒòÙù"                                     // 129-138
    U"ÆæŒœ¯"                                          // 139-143
    U"\0\0"                                           // 144-145
    U"ıÅåØøÃãÑñÕõ"                                    // 146-156
    U"ÂâÊêÎîÔôÛû"                                     // 157-166
    U"¶¡¿\0«»"                                        // 167-172
    U"‘’‚“”„‟•‹›"                                     // 173-182
    U"¤¢€£¥$"                                         // 183-188
    U"ÞþÐðſ"                                          // 189-193
    U"АаБбВвГгДдЕеЖжЗзИиЙйКкЛлМмНнОоПп"               // 194-225
    U"РрСсТтУуФфХхЦцЧчШшЩщЪъЫыЬьЭэЮюЯя"               // 226-257
    U"@ ";                                            // 258-259

inline constexpr unsigned char small_widths[] = {
    12, 13, 12, 13, 10, 10, 12, 13, 7, 9, 12, 10, 15, 13, 12, 11, 13, 12, 11, 10, 12, 12, 15,
    14, 13, 11,                                                          // A-Z
    12, 12, 12,                                                          // Ä Ö Ü
    11, 11, 9, 12, 10, 10, 11, 12, 8, 7, 12, 7, 16, 11, 11, 11, 12, 10, 9, 9, 11, 11, 15, 11,
    12, 11,                                                              // a-z
    12, 11, 12,                                                          // ä ö ü
    13, 13, 13, 13, 13, 13, 13, 13, 13, 13,                              // 0-9
    13,                                                                  // ß
    7, 11, 11, 16, 14, 12, 10, 10, 19, 11, 6, 6, 10, 22, 22, 8, 8, 7, 7, 12, 22, 21, 21, 10,
    0,                                                                   // 94
    11, 14, 14, 14, 14, 12, 12,                                          // € { [ ] } \ $
    10, 10, 13,                                                          // ª º ´
    12, 11, 11, 11, 10, 7, 12, 12, 14, 14, 14, 12,                       // Á á .. Ý ý
    12, 9, 14, 12, 10, 12,                                               // Š š ¸ Ç ç ¨
    11, 11, 7, 7, 14, 12,                                                // Ë ë Ï ï Ÿ ÿ
    12, 11, 11, 11, 7, 7, 12, 12, 12, 12,                                // À à .. Ù ù
    15, 14, 16, 14, 12,                                                  // Æ æ Œ œ ¯
    0, 0,                                                                // 144-145
    7, 12, 11, 12, 12, 12, 11, 13, 12, 12, 12,                           // ı Å å Ø ø Ã .. õ
    12, 11, 11, 11, 8, 8, 12, 12, 12, 18,                                // Â â .. Û û
    16, 7, 12, 0, 12, 12,                                                // ¶ ¡ ¿ none « »
    8, 8, 8, 12, 12, 12, 13, 14, 8, 8,                                   // quotes, bullet, ‹ ›
    18, 12, 12, 12, 13, 14,                                              // ¤ ¢ € £ ¥ $
    11, 11, 12, 11, 13,                                                  // Þ þ Ð ð ſ
    12, 11, 12, 11, 12, 12, 10, 10, 14, 12, 10, 11, 16, 15, 11, 10,      // А а .. З з
    12, 11, 12, 11, 12, 11, 12, 11, 15, 15, 12, 12, 12, 11, 12, 11,      // И и .. П п
    11, 11, 11, 9, 10, 15, 13, 12, 16, 16, 13, 11, 13, 12, 12, 11,       // Р р .. Ч ч
    17, 16, 18, 17, 14, 13, 16, 15, 12, 12, 11, 9, 17, 16, 12, 12,       // Ш ш .. Я я
    30, 7,                                                               // @ blank
};

inline constexpr char32_t large_chars[] =
    U"ABCDEFGHIJKLMNOPQRSTUVWXYZ"                     // 1-26
    U"ÄÖÜ"                                            // 27-29
    U"0123456789"                                     // 30-39
    U"ß"                                              // 40
    U"!\"%&/()=?,.-+:* "                              // 41-56
    U"ªº´"                                            // 57-59
    U"ÁÉÍÓÚÝ"                                         // 60-65
    U"ŠÇ¨ËÏŸ"                                         // 66-71
    U"ÀÈÌÒÙ"                                          // 72-76
    U"ÆŒ¯ıÅØÃÑÕ"                                      // 77-85
    U"ÂÊÎÔÛ"                                          // 86-90
    U"¡¿\0«»"                                         // 91-95
    U"‘’‚“”„•‹›"                                      // 96-104
    U"¤¢€ÞÐſ";                                        // 105-110

inline constexpr unsigned char large_widths[] = {
    58, 65, 56, 65, 56, 56, 61, 62, 35, 39, 62, 52, 82, 65, 65, 61, 72, 65, 54, 63, 69, 69, 86,
    77, 72, 56,                                                          // A-Z
    58, 65, 69,                                                          // Ä Ö Ü
    65, 41, 62, 62, 62, 62, 62, 62, 62, 62,                              // 0-9
    65,                                                                  // ß
    35, 55, 90, 70, 55, 45, 45, 87, 57, 32, 32, 47, 88, 32, 55, 55,      // ! .. blank
    55, 55, 60,                                                          // ª º ´
    60, 53, 35, 65, 69, 72,                                              // Á É Í Ó Ú Ý
    54, 56, 64, 53, 35, 72,                                              // Š Ç ¨ Ë Ï Ÿ
    60, 53, 35, 65, 69,                                                  // À È Ì Ò Ù
    82, 82, 64, 35, 60, 65, 60, 65, 65,                                  // Æ Œ ¯ ı Å Ø Ã Ñ Õ
    60, 53, 35, 65, 69,                                                  // Â Ê Î Ô Û
    33, 58, 0, 68, 68,                                                   // ¡ ¿ none « »
    34, 34, 35, 47, 57, 59, 76, 43, 43,                                  // quotes, bullet, ‹ ›
    92, 62, 62, 62, 65, 67,                                              // ¤ ¢ € Þ Ð ſ
};

static_assert(sizeof(small_chars) / sizeof(char32_t) == SMALL_CELLS + 1);
static_assert(sizeof(large_chars) / sizeof(char32_t) == LARGE_CELLS + 1);
static_assert(sizeof(small_widths) == SMALL_CELLS);
static_assert(sizeof(large_widths) == LARGE_CELLS);

// Frames of font 1 that the slanted number displays draw directly: digit d is frame
// LARGE_DIGIT_FRAME + d.
enum { LARGE_DIGIT_FRAME = 29, LARGE_DOT_FRAME = 50, LARGE_COLON_FRAME = 53 };
static_assert(large_chars[LARGE_DIGIT_FRAME] == U'0' && large_chars[LARGE_DIGIT_FRAME + 9] == U'9');
static_assert(large_chars[LARGE_DOT_FRAME] == U'.' && large_chars[LARGE_COLON_FRAME] == U':');

// ---------------------------------------------------------------- [SECTION] Font sheets
// Fonts are numbered as the game numbers them: 1 large, 2 small, 3 effect (the large
// layout on a sheet of its own). A glyph drawn at (x, y) puts its cell's handle there.

enum { FONT_LARGE = 1, FONT_SMALL = 2, FONT_EFFECT = 3, FONT_COUNT = 3 };

// Centred text is drawn this many pixels (times the scale) left of its anchor, so every
// glyph's advance box starts this far into its cell: centred text is then truly centred.
inline constexpr float CENTRE_SHIFT = 10.0f;

struct FontSheet {
  const char* path;
  int cell_w, cell_h, cells, per_row;
  float handle_x, handle_y;
  const char32_t* chars;         // the glyph table
  const unsigned char* widths;
  int table_cells;
  int advance_cut;               // advance = table width - advance_cut
};

inline constexpr FontSheet font_sheets[FONT_COUNT + 1] = {
    {},
    {"data\\texts/font2.png", 92, 166, 110, 14, 0, 145, large_chars, large_widths, LARGE_CELLS, 7},
    {"data\\texts/font_ME_28_white.png", 28, 36, 260, 10, 0, 20, small_chars, small_widths,
     SMALL_CELLS, 2},
    {"data\\texts/efffont2.png", 92, 166, 110, 14, 40, 100, large_chars, large_widths,
     LARGE_CELLS, 7},
};
