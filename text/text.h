// text.h -- the text catalogues and the bitmap fonts.
#pragma once

#include <string>

// Catalogue entries: menu text 12.5 is menu_text(12, 5).
std::u32string menu_text(int section, int entry);
void loadmenutexts();
void loadstorytexts();
void loadgametexts();
void reloadtexts();        // the three catalogues again (F7)

void loadfonts();
void reset_glyph_queue();
// One line in font 1 (large), 2 (small) or 3 (effect); align 1 left, 2 right, 3 centred;
// colour factors 0..1 of fade_level.
void draw_text(int font, const std::u32string& text, float x, float y, int align, float scale,
               float r, float g, float b);
void draw_text_box(int font, const std::u32string& text, float x, float y, int box_width,
                   int line_height, int align, float scale, float r, float g, float b);
