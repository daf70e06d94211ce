// puzzle.cpp -- the picture puzzle: tiles turned by quarter turns until the picture is whole.
#include "minigames.h"

void loadpuzzlestuff() {}
void instpuzzle() {}
void playpuzzle() {}
void deletepuzzlestuff() {}
void drawpreviewpuzzle(int, int, int) {}
