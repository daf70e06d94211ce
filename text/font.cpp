// font.cpp -- bitmap fonts and text drawing.
#include "text.h"

void loadfonts() {}
void reset_glyph_queue() {}
void draw_text(int, const std::u32string&, float, float, int, float, float, float, float) {}
void draw_text_box(int, const std::u32string&, float, float, int, int, int, float, float, float,
                   float) {}
