// play.h -- one level from its start to its win or loss, and the game screen.
#pragma once

extern int level_end_go;   // 0 while playing; frames of the win sequence

void instgame();
void showgame();
