// catalogue.cpp -- the three text catalogues.
#include "text.h"

std::u32string menu_text(int, int) { return U""; }
void loadmenutexts() {}
void loadstorytexts() {}
void loadgametexts() {}
void reloadtexts() {}
