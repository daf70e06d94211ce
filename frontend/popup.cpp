// popup.cpp -- the popups.
#include "frontend.h"
#include "players/players.h"
#include "shell/shell.h"

int popup_id = 0, popup_fade = 0;

void openpopup(int id) {
  if (id == 99) {
    if (screen_state > 0 && current_player > -1) saveplayer(current_player);
    savesettings(0);
    // Until the quit popup asks for confirmation, closing the window quits at once.
    switch_screen(SCREEN_QUIT, 0);
  }
}
