// score.h -- music from note data: melodies written as text, chords by name, accompaniment
// patterns built from the chords, and the rendering of a score through FluidSynth with the
// General MIDI soundfont of Debian's fluid-soundfont-gm.
#pragma once

#include <string>
#include <vector>

#include "synth.h"

struct Note {
  double beat, beats;  // start and length in beats
  int channel, key, velocity;
};

// How one of the sixteen channels sounds: a General MIDI program and its mixer settings.
struct Voice {
  bool used = false;
  int program = 0, volume = 100, pan = 64, reverb = 40, chorus = 0;
};

enum { DRUM_CHANNEL = 9 };  // the General MIDI percussion channel

// A piece in 4/4: melodies and patterns lean on the first and third beat of each bar.
struct Score {
  double bpm = 100;
  double loop_beats = 0;  // one pass; what rings on past it is folded onto the start
  double reverb_room = 0.6, reverb_level = 0.5;
  Voice voices[16];
  std::vector<Note> notes;
  uint64_t seed = 1;      // the small variations of timing and touch a player gives
};

// A chord of the harmony: its time, root and tones (semitones above the root), its bass.
struct Chord {
  double beat, beats;
  int root, bass;  // pitch classes 0..11
  std::vector<int> tones;
};

void instrument(Score& s, int channel, int program, int volume, int pan, int reverb,
                int chorus = 0);
// Melody text: tokens "pitch:beats" separated by spaces, e.g. "d5:1 e5:.5 f#5 a5:2 r:1";
// a pitch is a letter, an optional # or b and an octave (c4 is middle C), or r for a rest;
// the length carries on from the token before; ^ before a pitch accents it, _ softens it, and
// "~" alone ties the next length onto the note before. Returns the beat after the last token.
double melody(Score& s, int channel, double at, const std::string& text, int velocity,
              int transpose = 0);
// Chord text: tokens "name:beats", e.g. "D:4 Bm7:2 G/B:2 A7sus4:4"; the length carries on.
std::vector<Chord> chords(double at, const std::string& text);
// Sustained chords, voiced close around a centre note, each moving as little as it can.
void pad(Score& s, int channel, const std::vector<Chord>& harmony, int centre, int voices,
         int velocity);
// Chord tones in a rhythm, one pattern character per step: 1..9 count the chord's tones up
// from the root at or above `low` (1 root, 2 next tone up, ...), '.' rests, '-' holds.
void arpeggio(Score& s, int channel, const std::vector<Chord>& harmony, const std::string& pattern,
              double step, int low, int velocity);
// A bass line, one character per step: R the chord's bass, 5 its fifth, 8 its octave, 3 its
// third, L the fifth below, '.' rests, '-' holds; roots sit from `low` up an octave.
void bassline(Score& s, int channel, const std::vector<Chord>& harmony, const std::string& pattern,
              double step, int low, int velocity);
// Chords struck in a rhythm and voiced like pad(), one character per step: x strikes, X
// strikes accented, '-' holds, '.' rests.
void chord_hits(Score& s, int channel, const std::vector<Chord>& harmony,
                const std::string& pattern, double step, int centre, int voices, int velocity);
// One drum over `beats` beats, one character per step: X accent, x hit, o ghost, '.' rest.
void drums(Score& s, double at, double beats, double step, int key, const std::string& pattern,
           int velocity);

// One pass of the score as interleaved stereo, what rings past its end folded onto its start;
// a score without a loop length is rendered whole, with its tail.
Wave render_score(const Score& s);
