// profiles.cpp -- player profiles.
#include "players.h"

int current_player = -1;

void loadplayers(int) {}
void saveplayer(int) {}
void loadbesttimes(int) {}
