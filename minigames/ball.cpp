// ball.cpp -- the ball game: rows dragged so that falling balls reach the stone head.
#include "minigames.h"

void loadballstuff() {}
void instball() {}
void playball() {}
void drawpreviewball(int, int, int) {}
