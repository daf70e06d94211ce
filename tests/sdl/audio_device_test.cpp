// audio_device_test.cpp -- the real SDL audio of the game (SDL's dummy driver, since no
// device can be unplugged here): a device that goes away while sounds play leaves every
// call harmless, and one that comes back has effects and the music play again.
#include <SDL.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include "platform/platform.h"

static const std::string BUILD = TOLVANOR_BUILD_DIR;

// The event as SDL posts it, seen by the game at its next frame's wait.
static void device_event(Uint32 type) {
  SDL_Event e = {};
  e.adevice.type = type;
  e.adevice.which = 2;
  e.adevice.iscapture = 0;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  wait_timer(0);
}

TEST(AudioDevice, LostWhilePlayingThenBackPlaysAgain) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
  Sound* music = load_sound(BUILD + "/data/music/game1.ogg", SOUND_LOOP);
  Sound* click = load_sound(BUILD + "/data/sound/alarm.ogg", 0);
  ASSERT_NE(music, nullptr);
  ASSERT_NE(click, nullptr);
  int tune = play_sound(music, 0);
  int effect = play_sound(click, 0);
  ASSERT_TRUE(channel_playing(tune));
  ASSERT_TRUE(channel_playing(effect));

  testing::internal::CaptureStdout();
  device_event(SDL_AUDIODEVICEREMOVED);
  // Gone: every call stays harmless.
  int during = play_sound(click, 0);
  set_channel_volume(during, 0.5f);
  set_channel_pan(during, -1);
  pause_channel(tune);
  resume_channel(tune);
  stop_channel(effect);

  device_event(SDL_AUDIODEVICEADDED);
  std::string log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("The audio device is gone"), std::string::npos) << log;
  EXPECT_NE(log.find("An audio device is back"), std::string::npos) << log;
  EXPECT_FALSE(channel_playing(during));  // the mixer was opened anew
  EXPECT_TRUE(channel_playing(tune));     // and the music goes on
  int after = play_sound(click, 0);
  EXPECT_TRUE(channel_playing(after));
  free_sound(click);
  free_sound(music);
}
