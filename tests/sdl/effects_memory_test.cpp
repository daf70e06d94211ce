// effects_memory_test.cpp -- the real SDL audio keeps an effect's samples only while it is
// in use: nothing is decoded when effects are loaded, an effect is decoded when it is first
// played, let go once it has been idle, kept while it sounds, and decoded again when played
// once more.
#include <stdlib.h>

#include <gtest/gtest.h>

#include "platform/backend.h"

static std::string sound(const char* name) {
  return std::string(TOLVANOR_BUILD_DIR) + "/data/sound/" + name;
}

TEST(EffectsMemory, DecodedWhenPlayedAndLetGoWhenIdle) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Sound* alarm = load_sound(sound("alarm.ogg"), 0);
  Sound* scratch = load_sound(sound("scratch.ogg"), 0);
  ASSERT_TRUE(alarm && scratch);
  EXPECT_EQ(plat_sound_bytes(), 0u);

  int ch = play_sound(alarm, 0);
  ASSERT_NE(ch, 0);
  size_t alarm_bytes = plat_sound_bytes();
  EXPECT_GT(alarm_bytes, 1000u);

  plat_release_idle_sounds(0);  // the alarm still sounds (or waits paused): it stays
  EXPECT_EQ(plat_sound_bytes(), alarm_bytes);
  pause_channel(ch);
  plat_release_idle_sounds(0);
  EXPECT_EQ(plat_sound_bytes(), alarm_bytes);

  stop_channel(ch);
  plat_release_idle_sounds(60 * 1000);  // played a moment ago: not idle yet
  EXPECT_EQ(plat_sound_bytes(), alarm_bytes);
  plat_release_idle_sounds(0);
  EXPECT_EQ(plat_sound_bytes(), 0u);

  ch = play_sound(alarm, 0);  // decoded again, the same sound
  EXPECT_NE(ch, 0);
  EXPECT_EQ(plat_sound_bytes(), alarm_bytes);
  stop_channel(ch);
  free_sound(alarm);
  free_sound(scratch);
  EXPECT_EQ(plat_sound_bytes(), 0u);
}
