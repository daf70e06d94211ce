// focus_test.cpp -- the game with the keyboard alone and with a game controller alone: the
// focus walks a screen's and a popup's controls and a press clicks the one it stands on; a
// slider's knob moves with left and right; a board level is aimed, swapped and won; the
// stick aims without steps; the pointer hides while keys or a pad lead and comes back with
// the mouse.
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "tools/levelbot/levelbot.h"

namespace {

// One device's keys for the moves the tests make.
struct Device {
  const char* name;
  int up, down, left, right, press, back;
};
const Device KEYS = {"keys", KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_ENTER, KEY_ESC};
const Device PAD = {"pad", KEY_PAD_UP, KEY_PAD_DOWN, KEY_PAD_LEFT, KEY_PAD_RIGHT, KEY_PAD_A,
                    KEY_PAD_B};

void wait_popup_open(int id) {
  ASSERT_GE(run_until([id] { return popup_id == id && popup_fade == POPUP_OPEN; }, 200), 0)
      << "popup " << id << " (now " << popup_id << ")";
}

void wait_popup_gone() {
  ASSERT_GE(run_until([] { return popup_id == 0 && popup_fade == 0; }, 200), 0);
}

class EachDevice : public testing::TestWithParam<Device> {};

std::string device_name(const testing::TestParamInfo<Device>& info) { return info.param.name; }

}  // namespace

// Down walks the menu from the welcome sign's button to the quit button; a press opens the
// quit popup, whose focus starts on Stay; right and left move between its two buttons, and a
// press on Stay closes it. Back opens the quit popup again and closes it.
TEST_P(EachDevice, TheMenuAndTheQuitPopupWorkedThroughWithoutTheMouse) {
  const Device& d = GetParam();
  ASSERT_TRUE(start_game());
  go_to_menu();
  for (int i = 0; i < 5; i++) tap_key(d.down);
  EXPECT_EQ(focus_key, button_id(SCREEN_MENU, 4)) << "the quit button, last of the column";
  EXPECT_EQ(input_cue, CUE_FOCUS);
  EXPECT_FALSE(hl_mouse_visible());
  tap_key(d.press);
  wait_popup_open(POPUP_QUIT);
  run_frames(2);
  EXPECT_EQ(focus_key, button_id(POPUP_QUIT, 11)) << "Stay, first in reading order";
  tap_key(d.right);
  EXPECT_EQ(focus_key, button_id(POPUP_QUIT, 12));
  tap_key(d.left);
  EXPECT_EQ(focus_key, button_id(POPUP_QUIT, 11));
  tap_key(d.press);
  wait_popup_gone();
  EXPECT_EQ(quit_flag, 0);
  EXPECT_EQ(screen_state, SCREEN_MENU);
}

// In the options the focus starts on the music's knob: left moves it down a tenth, down goes
// to the effects' knob, and back closes the popup and keeps the volume.
TEST_P(EachDevice, TheOptionsSlidersMoveWithLeftAndRight) {
  const Device& d = GetParam();
  ASSERT_TRUE(start_game());
  go_to_menu();
  openpopup(POPUP_OPTIONS);
  wait_popup_open(POPUP_OPTIONS);
  int music = music_volume, sfx = sfx_volume;
  tap_key(d.down);  // the focus appears on the first control
  EXPECT_EQ(focus_key, button_id(POPUP_OPTIONS, 12));
  tap_key(d.left);
  EXPECT_EQ(music_volume, music - 35);
  tap_key(d.down);
  EXPECT_EQ(focus_key, button_id(POPUP_OPTIONS, 13));
  tap_key(d.right);
  tap_key(d.right);
  EXPECT_EQ(sfx_volume, std::min(350, sfx + 70));
  EXPECT_EQ(music_volume, music - 35);
  tap_key(d.back);
  wait_popup_gone();
  std::string kept = read_file_bytes(userpath + "settings.txt");
  EXPECT_NE(kept.find("\n" + std::to_string(music - 35) + "\r\n"), std::string::npos) << kept;
}

// Level 1 from its start to the win panel and on to the map, with no pointer at all: the bot
// closes the popups with back, swaps, steps the cannon and drops with its device's keys.
TEST_P(EachDevice, ABoardLevelIsWonWithoutTheMouse) {
  const Device& d = GetParam();
  start_as_player(2);
  enter_level(1);
  BotHand hand;
  hand.device = d.press == KEY_PAD_A ? BOT_PAD : BOT_KEYS;
  int took = run_until(
      [&] {
        if (level_end_go == WIN_CLICK_FROM + 1) hl_key_down(d.press);
        else hl_key_up(d.press);
        if (level_end_go == 0 && lose_counter == 0) bot_hand(&hand);
        return screen_state != SCREEN_GAME;
      },
      30000);
  ASSERT_GE(took, 0) << "still in the level at frame " << level_frames;
  EXPECT_GT(hand.shots, 5);
  EXPECT_GE(level_stars[1][1], 1);
  EXPECT_GE(max_level[1], 2);
  EXPECT_EQ(hl_mouse_visible(), false);
}

INSTANTIATE_TEST_SUITE_P(Devices, EachDevice, testing::Values(KEYS, PAD), device_name);

// The stick aims without steps, at full tilt AIM_GLIDE pixels a frame, and stops at the
// field's last column; a small tilt inside the dead zone does nothing.
TEST(Focus, TheStickAimsAlongTheFieldWithoutSteps) {
  start_as_player(2);
  enter_level(1);
  run_level_to(LEVEL_INTRO + 20);
  hl_axis(PAD_STICK_X, 1);
  run_frame();
  int x0 = cursor_x;
  run_frames(5);
  EXPECT_EQ(cursor_x - x0, (int)(5 * AIM_GLIDE));
  run_frames(200);
  hl_axis(PAD_STICK_X, 0);
  run_frames(30);
  EXPECT_EQ(cannon_target, field_dx + FIELD_WIDTH - PITCH / 2) << "the last column";
}

// The mouse takes over again as soon as it moves: the system's pointer comes back and the
// controls react to it, not to the focus.
TEST(Focus, TheMouseTakesOverWhenItMoves) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  tap_key(KEY_DOWN);
  ASSERT_EQ(input_cue, CUE_FOCUS);
  ASSERT_FALSE(hl_mouse_visible());
  point_at_logical(center_x, center_y + 240);  // the options button
  run_frames(2);
  EXPECT_EQ(input_cue, CUE_POINTER);
  EXPECT_TRUE(hl_mouse_visible());
  EXPECT_EQ(cursor_y, center_y + 240);
}

// A pad has no keys to type on: the name entry shows a grid of letters, whose focused letter
// A types; the last cell takes a letter back; down leads to the buttons and OK keeps the name.
TEST(Focus, ThePadNamesAPlayerOnTheLetterGrid) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  tap_key(KEY_PAD_DOWN);  // the welcome sign's button, first in reading order
  tap_key(KEY_PAD_A);
  wait_popup_open(POPUP_NAME);
  run_frames(2);
  const int keys[] = {KEY_PAD_A, KEY_PAD_RIGHT, KEY_PAD_RIGHT, KEY_PAD_RIGHT, KEY_PAD_A,
                      KEY_PAD_A, KEY_PAD_LEFT, KEY_PAD_LEFT, KEY_PAD_LEFT, KEY_PAD_A};
  for (int k : keys) tap_key(k);
  ASSERT_TRUE(current_player >= 1);
  EXPECT_EQ(player_name[current_player], U"ADDA");
  // The last cell of the grid (three rows down, at the far right) takes the last letter back.
  for (int i = 0; i < 2; i++) tap_key(KEY_PAD_DOWN);
  for (int i = 0; i < 9; i++) tap_key(KEY_PAD_RIGHT);
  tap_key(KEY_PAD_A);
  EXPECT_EQ(player_name[current_player], U"ADD");
  tap_key(KEY_PAD_DOWN);   // the buttons under the grid: OK, nearer than Cancel
  EXPECT_EQ(focus_key, button_id(POPUP_NAME, 12));
  tap_key(KEY_PAD_LEFT);   // Cancel, on the same row
  EXPECT_EQ(focus_key, button_id(POPUP_NAME, 11));
  tap_key(KEY_PAD_RIGHT);  // OK again; right of it there is nothing on its row
  tap_key(KEY_PAD_RIGHT);
  EXPECT_EQ(focus_key, button_id(POPUP_NAME, 12));
  tap_key(KEY_PAD_A);
  wait_popup_gone();
  EXPECT_EQ(player_name[current_player], U"ADD");
  EXPECT_NE(read_file_bytes(userpath + "players" + std::to_string(current_player) + ".ppp")
                .find("ADD"),
            std::string::npos);
}

// The keys type the name as ever: no grid, and Enter keeps the name rather than pressing
// the focused button.
TEST(Focus, TheKeysTypeANameAndEnterKeepsIt) {
  ASSERT_TRUE(start_game());
  go_to_menu();
  tap_key(KEY_DOWN);
  tap_key(KEY_ENTER);
  wait_popup_open(POPUP_NAME);
  tap_key(KEY_DOWN);  // the focus on the name entry's first control: Cancel
  ASSERT_EQ(focus_key, button_id(POPUP_NAME, 11));
  for (char32_t c : std::u32string(U"Zoë")) hl_type((int)c);
  hl_type(13);
  hl_key_down(KEY_ENTER);
  run_frame();
  hl_key_up(KEY_ENTER);
  wait_popup_gone();
  ASSERT_TRUE(current_player >= 1);
  EXPECT_EQ(player_name[current_player], U"ZOË");
}
