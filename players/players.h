// players.h -- player profiles and the best-times file.
#pragma once

enum { PLAYER_SLOTS = 15 };

extern int current_player;  // slot of the current player, -1 none

void loadplayers(int mode);   // 9999: create fresh files first
void saveplayer(int slot);
void loadbesttimes(int mode); // 9999: create a fresh file first
