// frontend.h -- buttons and the main menu, the adventure map, the popups.
#pragma once

#include "platform/platform.h"

extern int popup_id;       // the open popup, 0 none
extern int popup_fade;     // 0 closed, 1..16 while open
extern int menu_timer;     // frames since the menu was entered
extern Image* popup_img;   // the parchment panel of every popup

void loadmenustuff();
void instmenu();
void showmenu();
void instadventuremap();
void showadventuremap();
void openpopup(int id);
