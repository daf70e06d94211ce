// fuzz.h -- what the fuzz targets share: a folder of their own to work in, and the fuzzer's
// bytes written as the file a loader reads, so every loader is driven the way the game
// drives it, through its own path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Makes a fresh folder (on /dev/shm when there is one, so that the game's synced saves cost
// no disk) and enters it: the game's relative paths ("data/...", "saves/") start there.
void enter_fuzz_folder();
// The same, with "saves/" in it as the game's user folder, for the targets of saved files.
void enter_fuzz_saves_folder();
// Writes the bytes as the file at path (relative to that folder), making its folders.
void write_input(const std::string& path, const uint8_t* data, size_t size);
// The size of the file at path, 0 when there is none.
size_t file_size(const std::string& path);
// The game gives up on a picture or sound whose decoding takes longer than two seconds and
// keeps its memory, as a decoder may still be in it; on a busy machine a slow but sound
// decode would then look like a leak. The fuzz targets wait for every decode instead, so
// that only a decoder that really hangs ends a run, as the fuzzer's timeout.
void wait_for_decoders();
// Ends the run as a finding when a loader left a value it promises to keep in range.
void require(bool holds, const char* what);
