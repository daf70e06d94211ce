// match3.cpp -- the match-three game on a 9 x 9 board of tiles.
#include "minigames.h"

void loadmatch3stuff() {}
void instmatch3() {}
void playmatch3() {}
void drawpreviewmatch3(int, int, int) {}
