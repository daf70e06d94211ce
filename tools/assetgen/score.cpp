// score.cpp -- note data to sound: the melody and chord notations, accompaniment patterns and
// rendering through FluidSynth.
//
// [SECTION] Notation  [SECTION] Accompaniment  [SECTION] Rendering
#include "score.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

static const char* const SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
static const double TAIL_SECONDS = 4;  // releases and reverb after the last note

// ---------------------------------------------------------------- [SECTION] Notation

static std::vector<std::string> tokens(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

// Splits "name:beats"; the length carries on from the previous token when none is given.
static std::string split_length(const std::string& token, double& beats) {
  size_t colon = token.find(':');
  if (colon == std::string::npos) return token;
  beats = std::atof(token.c_str() + colon + 1);
  return token.substr(0, colon);
}

static int pitch_class(char letter) {
  static const int classes[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  char c = (char)std::tolower(letter);
  if (c < 'a' || c > 'g') fail(std::string("not a note name: ") + letter);
  return classes[c - 'a'];
}

// "c4", "f#5", "bb3": the MIDI key (c4 = 60).
static int parse_pitch(const std::string& p) {
  int pc = pitch_class(p[0]);
  size_t i = 1;
  for (; i < p.size() && (p[i] == '#' || p[i] == 'b'); i++) pc += p[i] == '#' ? 1 : -1;
  if (i >= p.size()) fail("no octave in " + p);
  return 12 * (std::atoi(p.c_str() + i) + 1) + pc;
}

// How a player leans on the beats of a 4/4 bar: the downbeat most, then the third beat;
// notes between the beats a little lighter.
static int metric_accent(double beat) {
  double in_bar = std::fmod(beat, 4.0);
  if (std::fabs(in_bar) < 1e-6) return 6;
  if (std::fabs(in_bar - 2) < 1e-6) return 3;
  if (std::fabs(in_bar - std::round(in_bar)) > 1e-6) return -4;
  return 0;
}

void instrument(Score& s, int channel, int program, int volume, int pan, int reverb, int chorus) {
  s.voices[channel] = {true, program, volume, pan, reverb, chorus};
}

double melody(Score& s, int channel, double at, const std::string& text, int velocity,
              int transpose) {
  double beats = 1;
  for (const std::string& token : tokens(text)) {
    std::string p = split_length(token, beats);
    if (p == "-") {
      if (!s.notes.empty()) s.notes.back().beats += beats;
    } else if (p != "r") {
      int v = velocity;
      if (p[0] == '^') v += 14, p = p.substr(1);
      if (p[0] == '_') v -= 16, p = p.substr(1);
      v += metric_accent(at);
      s.notes.push_back({at, beats, channel, parse_pitch(p) + transpose, std::clamp(v, 1, 127)});
    }
    at += beats;
  }
  return at;
}

static const std::map<std::string, std::vector<int>> CHORD_KINDS = {
    {"", {0, 4, 7}},           {"m", {0, 3, 7}},           {"7", {0, 4, 7, 10}},
    {"maj7", {0, 4, 7, 11}},   {"m7", {0, 3, 7, 10}},      {"6", {0, 4, 7, 9}},
    {"m6", {0, 3, 7, 9}},      {"9", {0, 4, 7, 10, 14}},   {"m9", {0, 3, 7, 10, 14}},
    {"maj9", {0, 4, 7, 11, 14}}, {"add9", {0, 4, 7, 14}},  {"madd9", {0, 3, 7, 14}},
    {"sus2", {0, 2, 7}},       {"sus4", {0, 5, 7}},        {"7sus4", {0, 5, 7, 10}},
    {"dim", {0, 3, 6}},        {"m7b5", {0, 3, 6, 10}},
};

static int parse_root(const std::string& name, size_t& i) {
  int pc = pitch_class(name[i++]);
  for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); i++) pc += name[i] == '#' ? 1 : -1;
  return (pc + 12) % 12;
}

static Chord parse_chord(const std::string& name, double beat, double beats) {
  size_t i = 0;
  Chord c{beat, beats, parse_root(name, i), 0, {}};
  size_t slash = name.find('/', i);
  auto kind = CHORD_KINDS.find(name.substr(i, slash == std::string::npos ? slash : slash - i));
  if (kind == CHORD_KINDS.end()) fail("unknown chord " + name);
  c.tones = kind->second;
  c.bass = c.root;
  if (slash != std::string::npos) {
    size_t j = slash + 1;
    c.bass = parse_root(name, j);
  }
  return c;
}

std::vector<Chord> chords(double at, const std::string& text) {
  std::vector<Chord> out;
  double beats = 4;
  for (const std::string& token : tokens(text)) {
    std::string name = split_length(token, beats);
    out.push_back(parse_chord(name, at, beats));
    at += beats;
  }
  return out;
}

// ---------------------------------------------------------------- [SECTION] Accompaniment

// The chord's pitch classes for n voices: doubling the root when there are too few, leaving
// out the fifth, then the root, when there are too many.
static std::vector<int> voice_classes(const Chord& c, int n) {
  std::vector<int> pcs;
  for (int t : c.tones) pcs.push_back((c.root + t) % 12);
  for (int drop : {7, 0})
    if ((int)pcs.size() > n) pcs.erase(std::find(pcs.begin(), pcs.end(), (c.root + drop) % 12));
  for (size_t k = 0; (int)pcs.size() < n; k++) pcs.push_back(pcs[k]);
  std::sort(pcs.begin(), pcs.end());
  return pcs;
}

static int nearest_key(int pc, int near) {
  int d = ((pc - near) % 12 + 12) % 12;
  return d > 6 ? near + d - 12 : near + d;
}

// Starting keys of `voices` voices, four semitones apart and centred on `centre`.
static std::vector<int> spread_keys(int centre, int voices) {
  std::vector<int> keys;
  for (int v = 0; v < voices; v++) keys.push_back(centre + (v * 2 - (voices - 1)) * 2);
  return keys;
}

// Of every way to give the voices the chord's notes, the one that moves least and stays
// near the centre, with no two voices on one key.
static std::vector<int> lead_voices(const Chord& c, const std::vector<int>& prev, int centre) {
  std::vector<int> pcs = voice_classes(c, (int)prev.size()), best;
  double best_cost = 1e9;
  do {
    std::vector<int> keys;
    double cost = 0, mean = 0;
    for (size_t v = 0; v < prev.size(); v++) {
      keys.push_back(nearest_key(pcs[v], prev[v]));
      cost += std::abs(keys.back() - prev[v]);
      mean += keys.back() / (double)prev.size();
    }
    std::vector<int> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) continue;
    cost += std::fabs(mean - centre) * 0.8;
    for (size_t k = 1; k < sorted.size(); k++) cost += sorted[k] - sorted[k - 1] < 2 ? 3 : 0;
    if (cost < best_cost) best_cost = cost, best = keys;
  } while (std::next_permutation(pcs.begin(), pcs.end()));
  return best;
}

void pad(Score& s, int channel, const std::vector<Chord>& harmony, int centre, int voices,
         int velocity) {
  std::vector<int> keys = spread_keys(centre, voices);
  std::vector<int> held(voices, -1);  // the note each voice holds, to tie repeated keys
  for (const Chord& c : harmony) {
    std::vector<int> next = lead_voices(c, keys, centre);
    for (int v = 0; v < voices; v++) {
      if (held[v] >= 0 && next[v] == keys[v]) {
        s.notes[held[v]].beats += c.beats;
        continue;
      }
      held[v] = (int)s.notes.size();
      s.notes.push_back({c.beat, c.beats, channel, next[v], velocity});
    }
    keys = next;
  }
}

// The chord's notes upwards from its root at or above `low`.
static std::vector<int> chord_ladder(const Chord& c, int low) {
  int root = low + ((c.root - low) % 12 + 12) % 12;
  std::vector<int> ladder;
  for (int octave = 0; octave < 4; octave++)
    for (int t : c.tones) ladder.push_back(root + t + 12 * octave);
  std::sort(ladder.begin(), ladder.end());
  ladder.erase(std::unique(ladder.begin(), ladder.end()), ladder.end());
  return ladder;
}

// Walks a pattern over the harmony, one character per step; `key` turns a character into a
// key (or -1 for a rest), and '-' lengthens the note before.
template <typename KeyOf>
static void walk_pattern(Score& s, int channel, const std::vector<Chord>& harmony,
                         const std::string& pattern, double step, int velocity, KeyOf key) {
  if (harmony.empty()) return;
  double origin = harmony[0].beat;
  for (const Chord& c : harmony) {
    int last = -1;
    for (double t = c.beat; t < c.beat + c.beats - 1e-6; t += step) {
      char ch = pattern[(size_t)std::lround((t - origin) / step) % pattern.size()];
      if (ch == '-' && last >= 0) {
        s.notes[last].beats += step;
        continue;
      }
      int k = key(c, ch);
      last = -1;
      if (k < 0) continue;
      last = (int)s.notes.size();
      s.notes.push_back({t, step, channel, k, std::clamp(velocity + metric_accent(t), 1, 127)});
    }
  }
}

void arpeggio(Score& s, int channel, const std::vector<Chord>& harmony, const std::string& pattern,
              double step, int low, int velocity) {
  walk_pattern(s, channel, harmony, pattern, step, velocity, [&](const Chord& c, char ch) {
    if (ch < '1' || ch > '9') return -1;
    return chord_ladder(c, low)[ch - '1'];
  });
}

void bassline(Score& s, int channel, const std::vector<Chord>& harmony, const std::string& pattern,
              double step, int low, int velocity) {
  walk_pattern(s, channel, harmony, pattern, step, velocity, [&](const Chord& c, char ch) {
    int root = low + ((c.bass - low) % 12 + 12) % 12;
    int third = std::find(c.tones.begin(), c.tones.end(), 3) != c.tones.end() ? 3 : 4;
    switch (ch) {
      case 'R': return root;
      case '5': return root + 7;
      case '8': return root + 12;
      case '3': return root + third;
      case 'L': return root - 5;
      default: return -1;
    }
  });
}

void chord_hits(Score& s, int channel, const std::vector<Chord>& harmony,
                const std::string& pattern, double step, int centre, int voices, int velocity) {
  if (harmony.empty()) return;
  std::vector<int> keys = spread_keys(centre, voices);
  double origin = harmony[0].beat;
  for (const Chord& c : harmony) {
    keys = lead_voices(c, keys, centre);
    size_t struck = s.notes.size();  // the notes of the last strike
    for (double t = c.beat; t < c.beat + c.beats - 1e-6; t += step) {
      char ch = pattern[(size_t)std::lround((t - origin) / step) % pattern.size()];
      if (ch == '-') {
        for (size_t i = struck; i < s.notes.size(); i++) s.notes[i].beats += step;
        continue;
      }
      struck = s.notes.size();
      if (ch != 'x' && ch != 'X') continue;
      int v = ch == 'X' ? velocity + 15 : velocity;
      for (int k : keys) s.notes.push_back({t, step, channel, k, std::min(v, 127)});
    }
  }
}

void drums(Score& s, double at, double beats, double step, int key, const std::string& pattern,
           int velocity) {
  int steps = (int)std::lround(beats / step);
  for (int i = 0; i < steps; i++) {
    char ch = pattern[i % pattern.size()];
    int v = ch == 'X' ? velocity + 18 : ch == 'x' ? velocity : ch == 'o' ? velocity / 2 : 0;
    if (v > 0) s.notes.push_back({at + i * step, step, DRUM_CHANNEL, key, std::min(v, 127)});
  }
}

// ---------------------------------------------------------------- [SECTION] Rendering

struct Event {
  size_t frame;
  int on;  // 0 off, 1 on; offs come first at the same frame, so a repeated key restarts
  int channel, key, velocity;
  bool operator<(const Event& o) const {
    return frame != o.frame ? frame < o.frame : on < o.on;
  }
};

// A note of a key ends where the next note of that key on that channel begins.
static std::vector<Note> untangled(std::vector<Note> notes) {
  std::stable_sort(notes.begin(), notes.end(), [](const Note& a, const Note& b) {
    if (a.channel != b.channel) return a.channel < b.channel;
    if (a.key != b.key) return a.key < b.key;
    return a.beat < b.beat;
  });
  for (size_t i = 0; i + 1 < notes.size(); i++) {
    Note &a = notes[i], &b = notes[i + 1];
    if (a.channel == b.channel && a.key == b.key && a.beat + a.beats > b.beat)
      a.beats = b.beat - a.beat;
  }
  return notes;
}

// Small, fixed variations of timing and touch, so the parts breathe like players.
static std::vector<Event> note_events(const Score& s) {
  Rng rng(s.seed);
  std::vector<Event> events;
  double seconds_per_beat = 60.0 / s.bpm;
  for (const Note& n : untangled(s.notes)) {
    if (n.beats <= 0) continue;
    bool drum = n.channel == DRUM_CHANNEL;
    double jitter = rng.range(-1, 1) * (drum ? 0.003 : 0.007);
    double on = std::max(0.0, n.beat * seconds_per_beat + jitter);
    double off = std::max(on + 0.02, (n.beat + n.beats) * seconds_per_beat - 0.01);
    int v = std::clamp(n.velocity + rng.irange(-5, 5), 1, 127);
    events.push_back({frames_of(on), 1, n.channel, n.key, v});
    events.push_back({frames_of(off), 0, n.channel, n.key, 0});
  }
  std::sort(events.begin(), events.end());
  return events;
}

// The soundfont stays loaded in one synthesiser for the whole run, so every further
// synthesiser takes its samples from FluidSynth's cache instead of reading the file again.
// Made once, safely, whichever thread asks first.
static fluid_settings_t* shared_settings() {
  static fluid_settings_t* settings = [] {
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_settings_t* made = new_fluid_settings();
    fluid_settings_setnum(made, "synth.sample-rate", SAMPLE_RATE);
    fluid_settings_setnum(made, "synth.gain", 0.3);
    fluid_synth_t* keeper = new_fluid_synth(made);
    if (fluid_synth_sfload(keeper, SOUNDFONT, 1) == FLUID_FAILED)
      fail(std::string("cannot load the soundfont ") + SOUNDFONT +
           " (install fluid-soundfont-gm)");
    return made;
  }();
  return settings;
}

static fluid_synth_t* new_synth() {
  fluid_synth_t* synth = new_fluid_synth(shared_settings());
  fluid_synth_sfload(synth, SOUNDFONT, 1);
  return synth;
}

static void set_up_channels(fluid_synth_t* synth, const Score& s) {
  fluid_synth_set_reverb_group_roomsize(synth, -1, s.reverb_room);
  fluid_synth_set_reverb_group_damp(synth, -1, 0.35);
  fluid_synth_set_reverb_group_width(synth, -1, 0.9);
  fluid_synth_set_reverb_group_level(synth, -1, s.reverb_level);
  for (int ch = 0; ch < 16; ch++) {
    const Voice& v = s.voices[ch];
    if (!v.used) continue;
    if (ch != DRUM_CHANNEL) fluid_synth_program_change(synth, ch, v.program);
    fluid_synth_cc(synth, ch, 7, v.volume);
    fluid_synth_cc(synth, ch, 10, v.pan);
    fluid_synth_cc(synth, ch, 91, v.reverb);
    fluid_synth_cc(synth, ch, 93, v.chorus);
  }
}

Wave render_score(const Score& s) {
  size_t loop = frames_of(s.loop_beats * 60.0 / s.bpm);
  std::vector<Event> events = note_events(s);
  size_t total = std::max(loop, events.empty() ? 0 : events.back().frame) + frames_of(TAIL_SECONDS);
  fluid_synth_t* synth = new_synth();
  set_up_channels(synth, s);
  Wave out(total * 2);
  std::vector<float> left(total), right(total);
  size_t done = 0, next = 0;
  while (done < total) {
    for (; next < events.size() && events[next].frame <= done; next++) {
      const Event& e = events[next];
      if (e.on) fluid_synth_noteon(synth, e.channel, e.key, e.velocity);
      else fluid_synth_noteoff(synth, e.channel, e.key);
    }
    size_t until = next < events.size() ? std::min(total, events[next].frame) : total;
    size_t n = std::min<size_t>(until - done, 4096);
    fluid_synth_write_float(synth, (int)n, left.data() + done, 0, 1, right.data() + done, 0, 1);
    done += n;
  }
  delete_fluid_synth(synth);
  for (size_t i = 0; i < total; i++) out[2 * i] = left[i], out[2 * i + 1] = right[i];
  if (loop > 0) fold_loop(out, 2, loop);
  return out;
}
