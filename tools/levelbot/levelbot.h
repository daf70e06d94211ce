// levelbot.h -- a player for the board levels: plays a level headless through the game's own
// level play (the game screen's frames, the cannon, the time bar and the level clock, the
// win and loss sequences), choosing each shot by trying every column with both stones on a
// saved copy of the board, and reports how it went.
//
// [SECTION] Report  [SECTION] Playing  [SECTION] Pictures  [SECTION] Ball game
#pragma once

#include <string>

// ---------------------------------------------------------------- [SECTION] Report

constexpr int BOT_THINK = 30;          // frames the bot looks at a settled board before it shoots
constexpr int BOT_GIVE_UP = 50 * 900;  // level frames after which the bot stops trying
constexpr int BOT_DIFFICULTY = 3;      // the middle difficulty, which new players start with
constexpr int BOT_ATTEMPTS = 3;        // tries at a level, after a loss or a slow win

struct LevelReport {
  int file = 0, map_level = 0;
  int rows = 0, stones = 0, colours = 0;  // of the level file: design rows, stones, colours
  std::string mechanics;  // special stones of the file: chains, gems, granite, colorers, walls
  bool cleared = false;   // the win sequence began
  bool lost = false;      // the last attempt was lost: the time bar stayed empty
  int attempts = 0;       // tries in all; the figures are those of the fastest win
  int shots = 0, swaps = 0, superstones = 0;  // superstones: built by the bot's groups
  int frames = 0;         // level frames until the last stone went
  int seconds = 0;        // the level clock: the time the win counted
  int three_star = 0, two_star = 0;
  int lowest_timebar = 0; // the lowest the time bar came while the clock ran
  int stars = 0;          // the stars the win kept in the profile
};

// ---------------------------------------------------------------- [SECTION] Playing

extern bool bot_trace;  // print every shot: frame, column, colour, swap, stones left, time bar

// The real start-up on the headless backend (user data in a temporary folder; frames
// rasterised when `pictures`), then player 1 at `difficulty`. The working folder must hold
// the game's data.
bool bot_setup(int difficulty = BOT_DIFFICULTY, bool pictures = false);
// Player 1 at `difficulty` as the bot plays, in a game started already.
void bot_player(int difficulty = BOT_DIFFICULTY);
// Plays board file n (1..84) from its start with rand seeded by `seed` and clicks the win panel
// away; after a loss (the loss panel's button) or a win slower than two stars (the level
// started afresh) it tries again, up to BOT_ATTEMPTS tries in all.
LevelReport play_level(int file, int seed);
// Plays the board level the game runs (entered as a player enters it) the same way, without
// starting it again after a slow win: until it is won and the panel clicked away, or lost
// `tries` times.
LevelReport play_running_level(int tries = BOT_ATTEMPTS);
// The map level whose board file is n.
int map_level_of_file(int file);

// The bot's hand on a level the game runs, called before each frame: it closes the popups
// the level opens with Esc and, whenever the cannon is ready over a settled board, chooses a
// shot, points at its column (right-clicking first to swap), waits its thinking time and
// clicks. With the keys it swaps with Up, steps the cannon with Left and Right and drops with
// Space; with a pad it closes popups with B, swaps with X, steps with the D-pad and drops
// with A.
enum BotDevice { BOT_MOUSE, BOT_KEYS, BOT_PAD };
struct BotHand {
  int step = 0, column = 0, since = 0;
  bool swap = false;
  int shots = 0, swaps = 0;
  BotDevice device = BOT_MOUSE;
};
void bot_hand(BotHand* hand);
// A popup the level opens (its help, the difficulty choice, an artifact found) is closed as a
// player who has read it would: one press of Esc once it is fully open. Called before each
// frame.
void close_popups(BotDevice device = BOT_MOUSE);

// The picture puzzle (puzzlebot.cpp): plays the puzzle level on the screen through the real
// clicks (a left click turns a tile a quarter turn back, a right click on) until every tile
// stands upright, closes the artifact's popup and clicks the win panel away. True once the
// level is won and the game screen has been left; false when max_frames pass before that.
bool play_puzzle_by_bot(int max_frames);
// The puzzle level of variant v (1..14) from its start, entered like a board level.
int start_puzzle_level(int variant);

// How a level went, as the bots' tables say it: lost, not cleared, or its stars by time.
const char* result_word(bool lost, bool cleared, int seconds, int three_star, int two_star);
// One line of the bot's table, and its heading.
std::string report_heading();
std::string report_line(const LevelReport& r);

// ---------------------------------------------------------------- [SECTION] Match-three
// match3bot.cpp. The bot's hand on a match-three board: when the board rests it weighs
// every swap on a copy (tiles cleared first, then the cascades it can foresee) and every
// joker, waits its thinking time, and drags the treasure onto its neighbour (or presses the
// joker) with the pointer. With no move left it waits for the joker the game gives.

struct Match3Report {
  int variant = 0, level = 0;  // the variant and the map level that plays it
  int tiles = 0;               // tiles at the start
  bool cleared = false;        // the level's win sequence began
  bool lost = false;           // the time bar ran out
  int moves = 0, jokers = 0;   // swaps made and jokers set off
  int frames = 0;              // level frames until the last tile went
  int seconds = 0;             // the level clock then
  int three_star = 0, two_star = 0;
  int lowest_timebar = 0;      // the lowest the time bar came while the clock ran
};

// Plays the match-three level on the screen through the real input (closing the level's
// popups) until the last tile is gone, lets the door open and the artifact show, closes its
// popup and clicks the win panel away. True once the level is won and the game screen has
// been left; false on a loss or when max_frames pass before that.
bool play_match3_by_bot(int max_frames);
// The map level that plays match-three variant v (1..13), 0 for none.
int map_level_of_match3(int variant);
// Variant v from its start as the current player (bot_setup first), rand seeded by `seed`.
Match3Report play_match3_variant(int variant, int seed);
std::string match3_heading();
std::string match3_line(const Match3Report& r);

// ---------------------------------------------------------------- [SECTION] Pictures

// Plays board file n with rand seeded by 1 until `shots` shots have landed (0: just past the
// intro), and a few frames more for the last shot's sparks.
void play_level_to(int file, int shots);
// From there the level is won at once (the time on the clock, the player's difficulty) and
// runs until the win panel's stars have landed.
void win_level_now();
// Each of them, then the rasterised screen saved as PNG (bot_setup with pictures first).
bool save_level_snapshot(int file, int shots, const std::string& png);
bool save_win_snapshot(const std::string& png);

// ---------------------------------------------------------------- [SECTION] Ball game
// ballbot.cpp. The ball levels, played with the pointer: rows dragged so that each ball
// falls onto the lowest row, is carried along it towards the head, and drops into the mouth.

struct BallHand {
  enum Step { IDLE, DRAGGING } step = IDLE;
  int row = 0, at_x = 0, to_x = 0;  // the row held and the pointer's way along it
  int drags = 0;
};
// The hand before one frame of a ball level: a drag under way goes on, or the next begins.
void ball_hand(BallHand* hand);

// Plays the running ball level (the game screen already on it) through the real input, the
// level's popups closed on the way, and clicks its win panel away; true once the level is won
// and left, false when it is lost or not won and left within max_frames.
bool play_ball_by_bot(int max_frames);

struct BallReport {
  int variant = 0, map_level = 0;
  int required = 0, caught = 0, burnt = 0, drags = 0;
  int seconds = 0;         // the level clock when the win began
  int lowest_timebar = 0;  // the lowest the time bar came while the clock ran
  bool won = false, lost = false;
};
// Plays the ball level of `variant` (1..13) from its start with rand seeded by `seed`, until
// its win sequence begins or the level is lost (bot_setup first).
BallReport play_ball_level(int variant, int seed);
std::string ball_report_heading();
std::string ball_report_line(const BallReport& r);
