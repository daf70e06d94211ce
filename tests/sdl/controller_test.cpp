// controller_test.cpp -- the real SDL input with a game controller: a virtual pad plugged in
// while the window is open is opened, its buttons arrive as the pad's keys, its stick as the
// stick's axis (nothing within the dead zone), and once it is unplugged nothing more comes.
#include <stdlib.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/backend.h"

// A frame's worth of waiting, in which the backend takes SDL's events.
static void next_frame(int timer) { wait_timer(timer); }

TEST(Controller, AVirtualPadIsPluggedUsedAndUnplugged) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  // The dummy driver's window never has the focus, without which SDL holds a pad's events back.
  setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
  ASSERT_TRUE(open_graphics(800, 600, 0, 60, 0));
  int timer = create_frame_timer(50);
  next_frame(timer);

  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Test pad";
  int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  next_frame(timer);
  SDL_Joystick* stick = SDL_JoystickOpen(index);  // the test's own hold, to move its parts
  ASSERT_NE(stick, nullptr);

  const struct { int button, key; } presses[] = {
      {SDL_CONTROLLER_BUTTON_A, KEY_PAD_A},          {SDL_CONTROLLER_BUTTON_B, KEY_PAD_B},
      {SDL_CONTROLLER_BUTTON_X, KEY_PAD_X},          {SDL_CONTROLLER_BUTTON_START, KEY_PAD_START},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KEY_PAD_LEFT},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KEY_PAD_RB},
  };
  for (const auto& p : presses) {
    SDL_JoystickSetVirtualButton(stick, p.button, SDL_PRESSED);
    next_frame(timer);
    EXPECT_TRUE(key_down(p.key)) << p.key;
    EXPECT_EQ(key_hit(p.key), 1) << p.key;
    SDL_JoystickSetVirtualButton(stick, p.button, SDL_RELEASED);
    next_frame(timer);
    EXPECT_FALSE(key_down(p.key)) << p.key;
  }

  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  next_frame(timer);
  EXPECT_FLOAT_EQ(pad_axis(PAD_STICK_X), 1.0f);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 3000);  // inside the dead zone
  next_frame(timer);
  EXPECT_EQ(pad_axis(PAD_STICK_X), 0.0f);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32767);
  next_frame(timer);
  EXPECT_NEAR(pad_axis(PAD_STICK_Y), -1.0f, 0.001f);

  SDL_JoystickClose(stick);
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
  next_frame(timer);
  EXPECT_EQ(key_hit(KEY_PAD_A), 0);
  // A second pad plugged after the first went is taken as well.
  index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0);
  next_frame(timer);
  stick = SDL_JoystickOpen(index);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  next_frame(timer);
  EXPECT_EQ(key_hit(KEY_PAD_A), 1);
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
  next_frame(timer);
}
