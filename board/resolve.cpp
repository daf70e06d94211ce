// resolve.cpp -- one frame of the board's rules: stones fall and land, groups of one colour
// break, and chains, superstones, colorers, granite and supergems do their part.
//
// [SECTION] Frame  [SECTION] Falling and landing  [SECTION] Groups  [SECTION] Special stones
#include <algorithm>
#include <cmath>

#include "audio/audio.h"
#include "board.h"
#include "effects/effects.h"
#include "play/play.h"
#include "shell/shell.h"

int group_size[GROUP_IDS + 1];
int board_settled = 1, special_fired = 0;

// A break shakes the stones nearer than SHAKE_REACH, by up to SHAKE_MAX; a special stone
// going off shakes every stone by SHAKE_SPECIAL, a group of more than BIG_GROUP by
// SHAKE_BIG_GROUP.
constexpr int SHAKE_REACH = 200;
constexpr int SHAKE_MAX = 20;
constexpr int SHAKE_SPECIAL = 40;
constexpr int SHAKE_BIG_GROUP = 30;
constexpr int BIG_GROUP = 6;
constexpr int CHAIN_DRAWS = 400;
constexpr int CHAIN_SIDE = 25;  // chains 1 and 3 hang this far left and right
constexpr int SCORE_SPECIAL = 1000;
constexpr int SCORE_FLASH = 2000;
constexpr int SCORE_CODE_GRANITE = 9;  // pale grey as the rock
constexpr int SCORE_CODE_FLASH = 4;    // the supergem's gold

static int distance(int a, int b) {
  float dx = (float)(stone_x[a] - stone_x[b]), dy = (float)(stone_y[a] - stone_y[b]);
  return (int)std::sqrt(dx * dx + dy * dy);
}

static bool neighbours(int a, int b) {
  int dx = std::abs(stone_x[a] - stone_x[b]), dy = std::abs(stone_y[a] - stone_y[b]);
  return (dy == 0 && dx == PITCH) || (dx == 0 && dy == PITCH);
}

// ---------------------------------------------------------------- [SECTION] Frame

static void reset_frame() {
  std::fill(group_size, group_size + GROUP_IDS + 1, 0);
  stones_left = 0;
  board_settled = 1;
  special_fired = 0;
  last_slot = 0;
  for (int s = 1; s <= STONE_SLOTS; s++) {
    if (stone_kind[s] == 0) continue;
    last_slot = s;
    stone_group[s] = 0;
  }
}

// A stone is held up by any stone exactly one row below it, falling or not.
static bool supported(int j) {
  for (int k = 1; k <= last_slot; k++) {
    if (k == j || stone_kind[k] == 0 || is_hollow(stone_kind[k])) continue;
    if (stone_x[k] == stone_x[j] && stone_y[k] == stone_y[j] - PITCH) return true;
  }
  return false;
}

// The held stone sits under the cannon; every other stone without support starts falling,
// so a column over a gap comes down one stone per frame, bottom first.
static void support_pass() {
  for (int j = 1; j <= last_slot; j++) {
    int kind = stone_kind[j];
    if (kind == 0) continue;
    if (j == cannon_slot) {
      stone_x[j] = cannon_x - field_dx;
      stone_y[j] = CANNON_HOLD;
      continue;
    }
    if (kind != KIND_WALL) stones_left++;
    if (stone_falling[j] || kind == KIND_WALL || is_hollow(kind)) continue;
    if (!supported(j)) stone_falling[j] = 1;
  }
}

// The walls of rows above the floor take the held stone's colour, or colour 1.
static void colour_raised_walls() {
  int held = cannon_slot > 0 ? stone_kind[cannon_slot] : 0;
  int kind = is_plain(held) ? held : 1;
  for (int s = 1; s <= last_slot; s++)
    if (stone_kind[s] == KIND_WALL && stone_y[s] > floor_height) stone_kind[s] = kind;
}

static void fall_pass();
static void group_pass();

void resolveboard() {
  reset_frame();
  support_pass();
  fall_pass();
  group_pass();
  scrolling_casual();
  aim_x = cannon_target - field_dx;
  colour_raised_walls();
}

// ---------------------------------------------------------------- [SECTION] Falling and landing

static int free_group_id() {
  for (int id = 1; id <= GROUP_IDS; id++)
    if (group_size[id] == 0) return id;
  return 0;
}

// A real landing (on a resting stone, faster than it) makes the contact, the dust and the
// reactions of supergems and granite.
static void land(int j, int k) {
  stone_falling[j] = 0;
  if (stone_momentum[k] < stone_momentum[j] && stone_falling[k] == 0) {
    play_sfx(SFX_CONTACT, screen_x_of(j));
    fx_smokepair(screen_x_of(j), screen_y_of(j));
    flashrow(j, k);
    hitgranite(j, k);
  }
  if (stone_kind[j] == 0) return;  // a supergem that flashed its row is gone
  stone_glow[j] = GLOW_LANDED;
  int id = free_group_id();
  if (id > 0) findgroup(j, id);
  if (j == last_shot_slot) last_shot_slot = 0;
}

// Tests the falling stone j against every other stone: landing on the one below, or being
// pushed up out of one it came down inside. Kind 12 keeps the height it reached.
static void test_contacts(int j) {
  bool exempt = stone_kind[j] == KIND_SUPERSTONE + 2;
  for (int k = 1; k <= last_slot; k++) {
    if (k == j || k == cannon_slot || stone_kind[k] == 0) continue;
    bool lands = !is_hollow(stone_kind[k]) && stone_x[j] == stone_x[k] &&
                 stone_y[j] >= stone_y[k] + LAND_LOW && stone_y[j] < stone_y[k] + LAND_HIGH;
    if (lands && !exempt) stone_y[j] = stone_y[k] + PITCH;
    bool overlaps = std::abs(stone_x[j] - stone_x[k]) < PITCH &&
                    std::abs(stone_y[j] - stone_y[k]) < PITCH;
    if (overlaps && !exempt) stone_y[j] += PITCH;
    if (lands) land(j, k);
    if (stone_kind[j] == 0) return;
  }
}

static void fall_one(int j) {
  if (stone_falling[j]) {
    board_settled = 0;
    if (stone_kind[j] != KIND_WALL) test_contacts(j);
    if (stone_falling[j] && (stone_y[j] < BOARD_BOTTOM || stone_y[j] > BOARD_TOP)) removestone(j);
    if (stone_falling[j]) stone_y[j] -= FALL_SPEED;
  }
  int& m = stone_momentum[j];
  m = stone_falling[j] ? std::min(std::max(m, MOMENTUM_START) + 1, MOMENTUM_MAX) : 0;
}

static void fall_pass() {
  for (int j = 1; j <= last_slot; j++)
    if (stone_kind[j] != 0 && j != cannon_slot) fall_one(j);
}

// ---------------------------------------------------------------- [SECTION] Groups

void findgroup(int slot, int id) {
  if (stone_group[slot] != 0) return;
  stone_group[slot] = id;
  group_size[id]++;
  // Walls and stones without colour never join: same_colour needs a colour on both sides.
  for (int i = 1; i <= last_slot; i++) {
    if (stone_kind[i] == 0 || i == cannon_slot || stone_group[i] != 0) continue;
    if (neighbours(i, slot) && same_colour(stone_kind[i], stone_kind[slot])) findgroup(i, id);
  }
}

struct BrokenGroup {
  int size, mean_x, mean_y;  // board coordinates
};

// A member breaks unless a chain comes off instead; the first plain member in the shot's
// column of a group of five or more becomes a superstone.
static void break_member(int k, int n, bool* built) {
  if (breakchain(k) != 1) return;
  int kind = stone_kind[k];
  if (is_plain(kind)) fx_breakstone(screen_x_of(k), screen_y_of(k), kind);
  explodesuperstone(k, 0);
  explodecolorer(k, 0);
  if (!is_plain(stone_kind[k])) return;
  if (n >= GROUP_SUPER && !*built && stone_x[k] == shot_x) {
    *built = true;
    stone_kind[k] += KIND_SUPERSTONE;
    play_sfx(SFX_BUILDSUPERSTONE, screen_x_of(k));
    int p = spawnparticle(screen_x_of(k), screen_y_of(k), FX_FLAME + stone_kind[k], 0, 0);
    fx_stone[p] = k;
  } else {
    removestone(k);
  }
}

static BrokenGroup break_group(int id) {
  int n = group_size[id];
  timebar += TIMEBAR_PER_STONE * n;
  int sum_x = 0, sum_y = 0, last_kind = 0;
  for (int k = 1; k <= last_slot; k++) {
    if (stone_kind[k] == 0 || stone_group[k] != id) continue;
    sum_x += stone_x[k];
    sum_y += stone_y[k];
    last_kind = stone_kind[k];
  }
  BrokenGroup g = {n, sum_x / n, sum_y / n};
  bool built = false;
  for (int k = 1; k <= last_slot; k++)
    if (stone_kind[k] != 0 && stone_group[k] == id) break_member(k, n, &built);
  addscore(100 * n, g.mean_x + field_dx, screen_h - g.mean_y, last_kind, 1);
  group_size[id] = 0;
  return g;
}

// Stones near the break shake; a blast or a big group shakes the whole board.
static void shake_board(const BrokenGroup& g) {
  play_sfx(SFX_MATCH, g.mean_x + field_dx);
  for (int s = 1; s <= last_slot; s++) {
    if (stone_kind[s] == 0) continue;
    float dx = (float)(stone_x[s] - g.mean_x), dy = (float)(stone_y[s] - g.mean_y);
    int d = (int)std::sqrt(dx * dx + dy * dy);
    stone_shake[s] = std::clamp((int)((SHAKE_REACH - d) * 0.2f), 0, SHAKE_MAX);
    if (special_fired == 1) stone_shake[s] = SHAKE_SPECIAL;
    if (g.size > BIG_GROUP) stone_shake[s] = SHAKE_BIG_GROUP;
    if (gentle_flashes) stone_shake[s] /= 2;
  }
}

static void group_pass() {
  bool broke = false;
  BrokenGroup last = {};
  for (int id = 1; id <= GROUP_IDS; id++) {
    if (group_size[id] < GROUP_MIN) continue;
    last = break_group(id);
    broke = true;
  }
  if (broke) shake_board(last);
}

// ---------------------------------------------------------------- [SECTION] Special stones

int breakchain(int slot) {
  int* chain = stone_chain[slot];
  if (!chain[1] && !chain[2] && !chain[3]) return 1;
  int c = rand_int(1, CHAINS);
  for (int draws = 1; !chain[c] && draws < CHAIN_DRAWS; draws++) c = rand_int(1, CHAINS);
  if (!chain[c]) c = chain[1] ? 1 : chain[2] ? 2 : 3;
  chain[c] = 0;
  int x = screen_x_of(slot) + (c == 1 ? -CHAIN_SIDE : c == 3 ? CHAIN_SIDE : 0);
  play_sfx(SFX_LIANE, x);
  fx_lianebreak(x, screen_y_of(slot));
  return 0;
}

// Supergems (and the inert kinds 20 and 30 beside them) stand any blast.
static bool survives_blast(int kind) { return kind >= KIND_SUPERGEM && kind <= KIND_SUPERGEM + 10; }

// Whether stone i is caught by the blast of `centre` set off from `source`.
static bool in_blast(int i, int centre, int source, int reach) {
  int k = stone_kind[i];
  return k != 0 && i != centre && i != source && i != cannon_slot && k != KIND_WALL &&
         stone_group[i] == 0 && distance(i, centre) < reach;
}

void explodesuperstone(int slot, int source) {
  int kind = stone_kind[slot];
  if (!is_superstone(kind) || slot == source) return;
  int c = kind - KIND_SUPERSTONE, x = screen_x_of(slot), y = screen_y_of(slot);
  stone_group[slot] = GROUP_HANDLED;
  addscore(SCORE_SPECIAL, x, y, c, 0);
  fx_superstone(x, y, c);
  play_sfx(SFX_SUPERSTONEEXPLOSION, x);
  for (int i = 1; i <= last_slot; i++) {
    if (!in_blast(i, slot, source, SUPER_BLAST)) continue;
    if (is_plain(stone_kind[i])) fx_breakstone(screen_x_of(i), screen_y_of(i), stone_kind[i]);
    explodesuperstone(i, slot);  // superstones nearby go off in turn
    explodecolorer(i, slot);
    if (!survives_blast(stone_kind[i])) removestone(i);
  }
  special_fired = 1;
  removestone(slot);
}

void explodecolorer(int slot, int source) {
  int kind = stone_kind[slot];
  if (!is_colorer(kind) || slot == source) return;
  int c = kind - KIND_COLORER, x = screen_x_of(slot), y = screen_y_of(slot);
  stone_group[slot] = GROUP_HANDLED;
  addscore(SCORE_SPECIAL, x, y, kind - 10, 0);  // codes 51..59 score double
  fx_superstone(x, y, c);
  play_sfx(SFX_SUPERSTONEEXPLOSION, x);
  play_sfx(SFX_COLORER, x);
  for (int i = 1; i <= last_slot; i++) {
    if (!in_blast(i, slot, source, COLORER_BLAST)) continue;
    int k = stone_kind[i];
    if (!is_plain(k) && !is_superstone(k)) continue;
    stone_kind[i] = is_plain(k) ? c : KIND_SUPERSTONE + c;
    fx_colorer(screen_x_of(i), screen_y_of(i), c);
  }
  special_fired = 1;
  removestone(slot);
}

void hitgranite(int falling, int below) {
  if (!is_granite(stone_kind[below])) return;
  int x = screen_x_of(below), y = screen_y_of(below);
  play_sfx(SFX_GRANITE1, x);
  fx_granitehit(x, y);
  if (++stone_kind[below] <= KIND_GRANITE_LAST) return;
  removestone(below);
  play_sfx(SFX_GRANITE2, x);
  addscore(SCORE_SPECIAL, x, y, SCORE_CODE_GRANITE, 0);
  fx_granitebreak(x, y);
}

// The stone of column `col` at height y (not a wall, not the cannon's, not `except`), or 0.
static int stone_at(int col_x, int y, int except) {
  for (int s = 1; s <= last_slot; s++) {
    int k = stone_kind[s];
    if (k != 0 && k != KIND_WALL && s != cannon_slot && s != except && stone_x[s] == col_x &&
        stone_y[s] == y)
      return s;
  }
  return 0;
}

void flashrow(int falling, int below) {
  if (!is_supergem(stone_kind[falling]) || stone_kind[below] != KIND_WALL) return;
  int x = screen_x_of(falling), y = screen_y_of(falling);
  addscore(SCORE_FLASH, x, y, SCORE_CODE_FLASH, 0);
  fx_superstone(x, y, SCORE_CODE_FLASH);
  play_sfx(SFX_FLASH, x);
  for (int i = 0; i < FIELD_COLUMNS; i++) {
    int col_x = PITCH * i + PITCH / 2;
    int delay = (int)(-0.04f * std::abs(stone_x[falling] - PITCH * i));
    int s = spawnflashstrike(col_x + field_dx, y, delay);
    if (s == 0) continue;
    strike_target[s] = stone_at(col_x, stone_y[falling], falling);
    strike_serial[s] = stone_serial[strike_target[s]];
  }
  if (player_difficulty() != 1) timebar = TIMEBAR_MAX;
  special_fired = 1;
  removestone(falling);
}

void strikestone(int slot, int serial) {
  if (slot < 1 || slot > STONE_SLOTS || stone_kind[slot] == 0 || stone_serial[slot] != serial)
    return;
  int kind = stone_kind[slot];
  if (is_plain(kind)) fx_breakstone(screen_x_of(slot), screen_y_of(slot), kind);
  explodesuperstone(slot, 0);
  removestone(slot);
}
