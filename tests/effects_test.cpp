// effects_test.cpp -- the particle pools: overflow, lifetimes, the frame-rate purge, the
// spawners, the superstone flame, rising glows and flash strikes.
#include <gtest/gtest.h>

#include "board_fixture.h"

static void fill_pool(int kind) {
  clearparticles();
  for (int i = 0; i < FX_SLOTS; i++) spawnparticle(10, 10, kind, 0, 0);
}

// With every one of the FX_SLOTS slots busy, the test expects the next spawn to go to index
// FX_SLOTS itself and leave slot FX_SLOTS - 1 as it was. Setting slot 3's kind to 0 frees it, and
// the next spawn then takes that lowest free slot again.
TEST(Effects, TheThousandAndFirstParticleReplacesTheLast) {
  fill_pool(FX_BOMBFLARE);
  EXPECT_EQ(particles_in_use(), FX_SLOTS);
  int s = spawnparticle(77, 88, FX_STAR_BURST, 1, 2);
  EXPECT_EQ(s, FX_SLOTS);
  EXPECT_EQ(fx_kind[FX_SLOTS], FX_STAR_BURST);
  EXPECT_EQ(fx_x[FX_SLOTS], 77);
  EXPECT_EQ(fx_kind[FX_SLOTS - 1], FX_BOMBFLARE);
  fx_kind[3] = 0;
  EXPECT_EQ(spawnparticle(0, 0, FX_BOMBFLARE, 0, 0), 3);  // the first free slot
}

// The purge is strict. At fps equal to FX_SLOW_FPS a draweff pass keeps all FX_SLOTS particles,
// and one below it the same pass frees them all at once.
TEST(Effects, AllVanishWhenTheFrameRateFallsBelowTen) {
  fill_pool(FX_BOMBFLARE);
  fps = FX_SLOW_FPS;
  draweff();
  EXPECT_EQ(particles_in_use(), FX_SLOTS);
  fps = FX_SLOW_FPS - 1;
  draweff();
  EXPECT_EQ(particles_in_use(), 0);
}

// Each of the 300 spawns is freed at once by setting its kind to 0, so the pool never fills. The
// ages seen for this kind must span exactly 0 to 50, while a particle of kind FX_YOUNG_KINDS is
// expected to start at 0.
TEST(Effects, YoungKindsStartPartWayThroughTheirLife) {
  clearparticles();
  int lowest = 100, highest = 0;
  for (int i = 0; i < 300; i++) {
    int s = spawnparticle(0, 0, FX_GLOW_FALLING + 4, 0, 0);
    lowest = std::min(lowest, fx_age[s]);
    highest = std::max(highest, fx_age[s]);
    fx_kind[s] = 0;
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, 50);
  EXPECT_EQ(fx_age[spawnparticle(0, 0, FX_YOUNG_KINDS, 0, 0)], 0);
}

// fps is pinned at 50 so the low-rate purge does not end the loop early.
TEST(Effects, EachKindLivesItsLifetime) {
  fps = 50;
  const struct {
    int kind, frames;
  } cases[] = {{FX_EXPLOSION, 16},     {FX_SPIKES, 20},        {FX_SPIKES_BIG, 30},
               {FX_RING + 5, 30},      {FX_SMOKE, 40},         {FX_STAR_BURST, 60},
               {FX_COLORER_FLASH, 60}, {FX_BOMBFLARE, 100},    {FX_GLOW_BIG + 5, 100},
               {FX_GLOW_SHORT + 3, 10},
               {FX_FLARE + 50, 25}};  // a flare ages four frames at a time
  for (const auto& c : cases) {
    clearparticles();
    spawnparticle(100, 100, c.kind, 0, 0);
    int frames = 0;
    // A pass only counts while something is alive, so the count is the lifetime plus one. For
    // example, an explosion of 16 frames empties the pool on the 17th pass. The 500 cap keeps a
    // particle that never dies from hanging the test; it then fails with 500.
    while (particles_in_use() > 0 && frames < 500) {
      draweff();
      frames++;
    }
    EXPECT_EQ(frames, c.frames + 1) << "kind " << c.kind;
  }
}

TEST(Effects, KindsNothingDrawsAreFreedAtOnce) {
  fps = 50;
  clearparticles();
  // Kinds in the gaps between the named ranges.
  for (int kind : {FX_GLOW_LAST + 6, FX_FLAME + 5, FX_SPARK + FX_RANGE + 5, FX_SPIKES + 32,
                   FX_GLOWSTAR + 1000})
    spawnparticle(0, 0, kind, 0, 0);
  // All five kinds sit in gaps between named ranges, and one pass must leave the pool empty.
  draweff();
  EXPECT_EQ(particles_in_use(), 0);
}

TEST(Effects, ASuperstoneFlameGoesWithItsStone) {
  fps = 50;
  // The row "13" puts the stone at column 0, row 1. The flame is bound to it through fx_stone,
  // follows its screen position on each pass and is freed on the pass after the stone is removed.
  make_board({"13"});
  int stone = slot_at(0, 1);
  int p = spawnparticle(0, 0, FX_FLAME + stone_kind[stone], 0, 0);
  fx_stone[p] = stone;
  draweff();
  EXPECT_EQ(fx_kind[p], FX_FLAME + stone_kind[stone]);
  EXPECT_EQ(fx_x[p], screen_x_of(stone));  // it rides on the stone
  EXPECT_EQ(fx_y[p], screen_y_of(stone));
  removestone(stone);
  draweff();
  EXPECT_EQ(fx_kind[p], 0);
}

TEST(Effects, SpawnersMakeTheirBursts) {
  const struct {
    const char* what;
    void (*spawn)();
    std::vector<std::pair<int, int>> kinds;  // kind, how many
  } cases[] = {
      {"break", [] { fx_breakstone(300, 300, 4); }, {{FX_SHARD + 4, 8}, {FX_SMOKE, 2}}},
      {"smoke pair", [] { fx_smokepair(300, 300); }, {{FX_SMOKE, 2}}},
      {"liane", [] { fx_lianebreak(300, 300); },
       {{FX_CHAIN_PIECE, 10}, {FX_GLOW + 7, 3}, {FX_SMOKE, 1}}},
      {"chain line", [] { fx_chainburst_line(300, 300); },
       {{FX_CHAIN_PIECE, 5}, {FX_GLOW + 7, 3}, {FX_SMOKE, 1}}},
      {"chain cross", [] { fx_chainburst_cross(300, 300); },
       {{FX_CHAIN_CROSS, 20}, {FX_SMOKE, 1}}},
      {"colorer", [] { fx_colorer(300, 300, 5); },
       {{FX_SPIKES, 1}, {FX_RING + 5, 1}, {FX_COLORER_FLASH, 1}}},
      {"superstone", [] { fx_superstone(300, 300, 2); },
       {{FX_SHARD + 2, 2}, {FX_GLOW_FALLING + 4, 36}, {FX_EXPLOSION, 1}, {FX_SPIKES, 1},
        {FX_RING + 2, 1}}},
      {"granite break", [] { fx_granitebreak(300, 300); },
       {{FX_GRANITE_SHARD, 30}, {FX_SMOKE, 2}}},
      {"granite hit", [] { fx_granitehit(300, 300); }, {{FX_GRANITE_SHARD, 10}, {FX_SMOKE, 2}}},
      {"sparks", [] { fx_sparkfountain(300, 300, 4); },
       {{FX_SPARK + 4, 5}, {FX_GLOW_FALLING + 4, 20}}},
      {"tiles", [] { fx_tilefountain(300, 300, 6); },
       {{FX_TILE_PART + 6, 5}, {FX_GLOW_FALLING + 6, 20}}},
  };
  // Each spawner runs on an empty pool. Checking that the per-kind counts add up to
  // particles_in_use shows it made nothing else; for example, the superstone gives 2 + 36 + 1 + 1
  // + 1 = 41.
  for (const auto& c : cases) {
    clearparticles();
    c.spawn();
    int total = 0;
    for (const auto& [kind, n] : c.kinds) {
      EXPECT_EQ(count_particles(kind), n) << c.what << " kind " << kind;
      total += n;
    }
    EXPECT_EQ(particles_in_use(), total) << c.what;
  }
}

TEST(Effects, ABreakingStoneCracksUnlessAPopupIsUp) {
  ASSERT_TRUE(load_sounds());
  fx_breakstone(300, 300, 1);
  EXPECT_EQ(sfx_played[SFX_STONECRACK], 1);
  sfx_played[SFX_STONECRACK] = 0;
  // While popup_fade is non-zero the crack stays silent. It is reset to 0 afterwards so later
  // tests start with no popup fading.
  popup_fade = 5;
  fx_breakstone(300, 300, 1);
  EXPECT_EQ(sfx_played[SFX_STONECRACK], 0);
  popup_fade = 0;
}

TEST(Effects, RisingGlowsFillNinetyNineSlotsAndFade) {
  clearrisingglows();
  // Slots are handed out from 1 up to GLOW_USED in order, and 0 is the answer for "no slot".
  for (int i = 1; i <= GLOW_USED; i++) EXPECT_EQ(spawnrisingglow(100, 500, 100, 3), i);
  EXPECT_EQ(spawnrisingglow(100, 500, 100, 3), 0);  // a full pool drops the new glow
  for (int s = 1; s <= GLOW_USED; s++) {
    EXPECT_GE(glow_life[s], 20);
    EXPECT_LE(glow_life[s], 100);
    EXPECT_GE(glow_size[s], GLOW_SIZE_MIN);
    EXPECT_LE(glow_size[s], GLOW_SIZE_MAX);
  }
  float y = glow_y[1];
  drawrisingglows(1);
  EXPECT_LT(glow_y[1], y);
  // Lives are at most 100 frames, so 100 more passes must clear every slot up to GLOW_SLOTS.
  for (int f = 0; f < 100; f++) drawrisingglows(1);
  int left = 0;
  for (int s = 1; s <= GLOW_SLOTS; s++) left += glow_colour[s] != 0;
  EXPECT_EQ(left, 0);
}

TEST(Effects, AFlashStrikeBreaksItsStoneAtTwenty) {
  make_board({". 3 . 13"});
  board_frame();
  clearflashstrikes();
  const int targets[] = {slot_at(1, 1), slot_at(3, 1)};
  for (int t : targets) {
    // Strikes start at counter -5 and are tied to a stone by its slot and its serial.
    int s = spawnflashstrike(100, 100, -5);
    strike_target[s] = t;
    strike_serial[s] = stone_serial[t];
  }
  // These 24 passes bring the counter to 19, and the first target must still stand.
  for (int n = -4; n < 20; n++) drawflashstrikes(0);
  EXPECT_EQ(stone_kind[targets[0]], 3);
  drawflashstrikes(0);  // counter 20
  EXPECT_EQ(stone_kind[targets[0]], 0);
  EXPECT_EQ(stone_kind[targets[1]], 0);
  EXPECT_EQ(count_particles(FX_EXPLOSION), 1);  // the superstone went off
  // Passes 21 to 39 leave the counter at 39 with slot 1 still in use; the pass that reaches 40
  // frees it.
  for (int n = 21; n < 40; n++) drawflashstrikes(0);
  EXPECT_NE(strike_counter[1], STRIKE_FREE);
  drawflashstrikes(0);
  EXPECT_EQ(strike_counter[1], STRIKE_FREE);
}

TEST(Effects, HelpPageStrikesBreakNothing) {
  make_board({". 3"});
  clearflashstrikes();
  int s = spawnflashstrike(100, 100, 0);
  strike_target[s] = slot_at(1, 1);
  strike_serial[s] = stone_serial[strike_target[s]];
  // With the argument 1, 45 passes run past the counter that breaks a board stone, and the board
  // must stay as it was.
  for (int n = 0; n < 45; n++) drawflashstrikes(1);
  EXPECT_EQ(board_text(1), (Rows{". 3"}));
  // After these spawns the pool is full and the next spawn must return 0.
  for (int i = 1; i <= STRIKE_USED; i++) EXPECT_GT(spawnflashstrike(0, 0, 0), 0);
  EXPECT_EQ(spawnflashstrike(0, 0, 0), 0);
}
