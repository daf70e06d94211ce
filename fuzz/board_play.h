// board_play.h -- a board that came from a file, played for a while: the cannon aims across
// the field and drops stones, so every stone the file laid out meets the board's rules.
#pragma once

#include <cstddef>
#include <cstdint>

// Level 1 for the current player (none, or slot 1) with the board as the loaders left it;
// the bytes steer the pointer and the clicks, one byte a frame.
void play_loaded_board(const uint8_t* steer, size_t size, int frames);
// The level's tables and the screen's size, once before the first board.
void prepare_board_play();
