// sounds.cpp -- the sound effects in data/sound/: stone knocks and cracks, crystal chimes,
// soft booms, leafy rustles, bells and short musical stingers, all in the key of D.
//
// [SECTION] Pitches and helpers  [SECTION] Stone and wood  [SECTION] Chimes and bells
// [SECTION] Magic  [SECTION] Booms and weather  [SECTION] Vines and leaves
// [SECTION] Balls  [SECTION] Stingers  [SECTION] Catalogue
#include <cmath>

#include "assetgen.h"
#include "score.h"
#include "synth.h"

// ---------------------------------------------------------------- [SECTION] Pitches and helpers
// MIDI keys of the D major scale the chimes are tuned to.
enum {
  // The enum sets the MIDI keys that note_hz converts to frequencies. A key plus 12 is the same
  // pitch class one octave up, so E6 + 12 and FS6 + 12 reach above D7 without new names.
  CS5 = 73, D5 = 74, E5 = 76, FS5 = 78, A5 = 81, B5 = 83,
  D6 = 86, E6 = 88, FS6 = 90, A6 = 93, B6 = 95, D7 = 98
};
// These are the D major pentatonic tones, D E F# A B, from D6 up to D7. They are stored as doubles
// so that they can go straight to sparkle(), which several magic and impact effects pass them to.
static const std::vector<double> PENTATONIC_HIGH = {D6, E6, FS6, A6, B6, D7};

// Each catalogue entry picks one of these levels, and finish_effect receives it. FULL_PEAK is the
// loudest of the three and QUIET_PEAK the softest.
static const double SOFT_PEAK = -6, QUIET_PEAK = -9, FULL_PEAK = -3;  // dBFS

// The key is a double, so chime can take any key built by adding to these keys, such as root + 7
// in match_chime.
static Wave chime(double key, double seconds = 1.6, double shimmer = 0.6) {
  return strike(note_hz(key), seconds, GLASS, 0.001, shimmer);
}

static Wave bell(double key, double seconds = 2.5) {
  Wave w = strike(note_hz(key), seconds, BELL, 0.002, 0.9);
  // The glint is the same pitch class two octaves up, short and mixed in at 0.12. For a bell on A5
  // (81), the glint is a chime on key 105.
  mix_into(w, chime(key + 24, 0.8), 0, 0.12);  // a glint of the clapper
  return w;
}

// A short tick of bright noise: the contact of a hard edge.
static Wave tick(double lo, double hi, double decay, uint64_t seed) {
  // The first argument is 1.5 times the decay. For example, knock's tick with decay 0.008 passes
  // 0.012, so the burst outlasts its decay figure by half.
  return noise_burst(decay * 1.5, lo, hi, decay, seed);
}

// The wave is taken by value, so a temporary can be reverbed in place and returned. This lets
// one-line effects wrap a whole expression.
static Wave with_reverb(Wave w, double room, double wet) {
  reverb(w, room, wet);
  return w;
}

// ---------------------------------------------------------------- [SECTION] Stone and wood

static Wave knock(double hz, double seconds, double thud_hz, uint64_t seed) {
  // A knock layers a stone strike, a bright noise tick at 0.35 and an optional thud. A thud_hz of
  // zero or less skips the thud, as click and butt do.
  Wave w = strike(hz, seconds, STONE, 0.0005);
  mix_into(w, tick(1500, 7000, 0.008, seed), 0, 0.35);
  // The thud glides down from 1.4 times thud_hz to thud_hz. For contact, with thud_hz 150, that is
  // 210 down to 150.
  if (thud_hz > 0) mix_into(w, glide(thud_hz * 1.4, thud_hz, 0.15, 0.002, 0.12, PURE), 0, 0.8);
  return w;
}

// Every effect passes its own fixed seed, so each regeneration produces the same samples.
static Wave click() { return knock(2100, 0.08, 0, 13); }
static Wave butt() {
  Wave w = strike(900, 0.12, WOOD, 0.0005);
  mix_into(w, knock(2600, 0.05, 0, 36), 0, 0.6);
  return w;
}
static Wave gamebutt1() {
  Wave w = knock(1200, 0.12, 240, 11);
  mix_into(w, strike(note_hz(A5), 0.25, WOOD, 0.001), 0.005, 0.35);
  return w;
}
static Wave mo() { return strike(note_hz(E6 + 12), 0.12, GLASS, 0.001); }
static Wave mark(double key) {
  Wave w = strike(note_hz(key), 0.3, WOOD, 0.001);
  // The tick's seed comes from the key, so mark(A5) uses seed 81 and mark(D6) uses seed 86. The
  // two marks therefore differ in their noise as well as their pitch.
  mix_into(w, tick(3000, 9000, 0.004, (uint64_t)key), 0, 0.2);
  return w;
}
static Wave contact() { return with_reverb(knock(760, 0.12, 150, 23), 0.2, 0.12); }
static Wave stone2() { return with_reverb(knock(560, 0.14, 120, 35), 0.2, 0.12); }

static Wave crack(double body_hz, double seconds, int grains, uint64_t seed) {
  // The first crackle lasts half of `seconds` and carries the full grain count.
  Wave w = crackle(seconds * 0.5, grains, 1200, 7000, 0.012, seed);
  mix_into(w, strike(body_hz, 0.2, STONE, 0.0005), 0, 0.9);
  // The debris crackle lasts the whole `seconds` and uses half the grains, through integer
  // division (18 becomes 9). Its seed is seed + 1, so its grains do not repeat the first
  // crackle's.
  mix_into(w, crackle(seconds, grains / 2, 600, 3000, 0.02, seed + 1), 0.03, 0.5);  // debris
  return with_reverb(w, 0.25, 0.15);
}

static Wave stonecrack() { return crack(950, 0.35, 18, 2); }
static Wave karocrash() {
  Wave w = crack(620, 0.6, 30, 37);
  // The crack is given extra low weight by a boom from 140 down to 70.
  mix_into(w, boom(140, 70, 0.35, 0.4, 370), 0, 0.5);
  return w;
}
static Wave granite1() {
  Wave w = knock(420, 0.2, 110, 69);
  mix_into(w, crackle(0.15, 8, 800, 4000, 0.01, 690), 0, 0.5);
  return with_reverb(w, 0.25, 0.15);
}
static Wave granite2() {
  Wave w = crack(480, 0.9, 40, 70);
  mix_into(w, boom(120, 55, 0.6, 0.6, 700), 0, 0.7);
  return w;
}

static Wave scratch() {
  Wave w = crackle(0.3, 90, 700, 3500, 0.01, 42);
  Wave grind = swish(900, 1600, 0.3, 2.5, 420);
  // The grind is mixed at 1.4, above the crackle, so the scrape dominates the grains.
  mix_into(w, grind, 0, 1.4);
  return with_reverb(w, 0.2, 0.1);
}

static Wave lettercontact() {
  Wave w = boom(130, 65, 0.45, 0.5, 38);
  mix_into(w, knock(700, 0.1, 0, 380), 0, 0.5);
  // The rustle starts 0.01 after the boom and knock, so the paper-like noise trails the impact.
  mix_into(w, rustle(0.35, 800, 2000, 6500, 381), 0.01, 0.5);
  return with_reverb(w, 0.3, 0.15);
}

// ---------------------------------------------------------------- [SECTION] Chimes and bells

static Wave match_chime(int size) {  // groups of 3 to 8 stones rise through the scale
  // The size must be 3 to 8, because size - 3 indexes these six roots. For example, match_chime(5)
  // takes D6 (86).
  static const double roots[] = {A5, B5, D6, E6, FS6, A6};
  double root = roots[size - 3];
  Wave w = chime(root, 1.6);
  // Three chimes share the root: the root itself, its fifth (+7) and its octave (+12), each
  // entering a little later. Their gains are 1, 0.45 and 0.25 + 0.04 * size.
  mix_into(w, chime(root + 7, 1.3), 0.012, 0.45);
  mix_into(w, chime(root + 12, 1.0), 0.024, 0.25 + 0.04 * size);
  // Only groups of five or more get a sparkle, and its first two arguments grow with the size. For
  // size 5 they are 0.5 and 5, and for size 8 they are 0.65 and 8.
  if (size >= 5)
    mix_into(w, sparkle(0.25 + 0.05 * size, size, PENTATONIC_HIGH, 0.15, 0.05, size), 0.03);
  return with_reverb(w, 0.45, 0.25);
}

static Wave match() {
  Wave w = chime(D6, 1.4);
  mix_into(w, chime(A6, 1.1), 0.015, 0.5);
  mix_into(w, tick(4000, 12000, 0.01, 19), 0, 0.15);
  return with_reverb(w, 0.4, 0.22);
}

static Wave winstar(int n) {  // one bell per star, rising
  // The value of n must be 1 to 5, because keys[n - 1] is read. The octave chime grows from 0.25
  // for one star to 0.45 for five.
  static const double keys[] = {D5, FS5, A5, B5, D6};
  Wave w = bell(keys[n - 1]);
  mix_into(w, chime(keys[n - 1] + 12, 1.2), 0.005, 0.2 + 0.05 * n);
  return with_reverb(w, 0.6, 0.25);
}

static Wave bell1() { return with_reverb(bell(A5, 2.8), 0.6, 0.25); }
static Wave mapstar() {
  Wave w = bell(D6, 2.0);
  mix_into(w, sparkle(0.4, 5, PENTATONIC_HIGH, 0.12, 0.04, 21), 0.02);
  return with_reverb(w, 0.5, 0.25);
}
static Wave select() {
  Wave w = chime(A5, 1.0);
  // The second chime starts 0.09 later, a rising fourth from A5 to D6 at the default gain.
  mix_into(w, chime(D6, 1.3), 0.09);
  return with_reverb(w, 0.4, 0.2);
}
static Wave selectpu() {
  Wave w = chime(D6, 0.6);
  mix_into(w, chime(FS6, 0.7), 0.05, 0.8);
  mix_into(w, swish(2000, 6000, 0.12, 2, 1), 0, 0.3);
  return with_reverb(w, 0.35, 0.18);
}
static Wave puready() {
  Wave w;
  double keys[] = {D6, FS6, A6, D7};
  // The four chimes form a rising arpeggio. They start at 0, 0.07, 0.14 and 0.21, with gains
  // falling 1, 0.88, 0.76 and 0.64, so the top note is the softest.
  for (int i = 0; i < 4; i++) mix_into(w, chime(keys[i], 1.1), 0.07 * i, 1 - 0.12 * i);
  return with_reverb(w, 0.45, 0.25);
}
static Wave hint() {
  Wave w = chime(E6, 1.0, 1.2);
  // Both chimes use shimmer 1.2, twice the default 0.6, and the second comes in 0.14 later.
  mix_into(w, chime(A6, 1.2, 1.2), 0.14, 0.8);
  return with_reverb(w, 0.55, 0.3);
}
static Wave startimeout() {
  Wave w = chime(A6, 0.7);
  mix_into(w, chime(E6, 0.9), 0.1, 0.8);
  return with_reverb(w, 0.4, 0.2);
}
static Wave alarm() {  // a soft two-tone call, twice: time is running out
  Wave w;
  // The call plays A5 then F#5, 0.18 apart. The pair repeats 0.36 later, so the strikes begin at
  // 0, 0.18, 0.36 and 0.54.
  for (int i = 0; i < 2; i++) {
    mix_into(w, strike(note_hz(A5), 0.35, BELL, 0.004), 0.36 * i, 0.9);
    mix_into(w, strike(note_hz(FS5), 0.35, BELL, 0.004), 0.36 * i + 0.18, 0.9);
  }
  return with_reverb(w, 0.3, 0.15);
}
static Wave failure() {
  Wave w = strike(note_hz(E5), 0.5, WOOD, 0.002);
  // The second strike falls from E5 to C#5, a minor third down, and rings 0.7 against the first
  // strike's 0.5.
  mix_into(w, strike(note_hz(CS5), 0.7, WOOD, 0.002), 0.14);
  return with_reverb(w, 0.3, 0.15);
}

// ---------------------------------------------------------------- [SECTION] Magic

static Wave shimmer_chord(const std::vector<double>& keys, double seconds, double attack) {
  Wave w;
  // Each tone enters 0.01 after the one before it, and its gain falls as 1 / (1 + 0.3 i). For four
  // keys the gains are 1, 0.77, 0.63 and 0.53, so the first key listed leads.
  for (size_t i = 0; i < keys.size(); i++)
    mix_into(w, strike(note_hz(keys[i]), seconds, GLASS, attack, 1.5), 0.01 * i,
             1.0 / (1 + 0.3 * i));
  return w;
}

static Wave pucollect() {
  // The list written out here holds the same six keys as PENTATONIC_HIGH.
  Wave w = sparkle(0.45, 7, {D6, E6, FS6, A6, B6, D7}, 0.5, 0.9, 16);
  mix_into(w, swish(700, 5000, 0.4, 1.5, 160), 0, 0.35);
  // The closing D7 chime comes in at 0.4, where the 0.45 sparkle is ending.
  mix_into(w, chime(D7, 1.0), 0.4, 0.6);
  return with_reverb(w, 0.5, 0.25);
}
static Wave pucollect2() {
  Wave w = glide(note_hz(A5), note_hz(A6), 0.18, 0.005, 0.3, PURE);
  mix_into(w, sparkle(0.3, 5, {A6, B6, D7}, 0.6, 0.4, 22), 0.08);
  return with_reverb(w, 0.45, 0.22);
}
static Wave pustart() {
  Wave w = swish(500, 4000, 0.45, 1.8, 34);
  mix_into(w, shimmer_chord({D6, FS6, A6}, 1.2, 0.01), 0.3, 0.7);
  return with_reverb(w, 0.5, 0.25);
}
static Wave puhit() {
  Wave w = boom(180, 80, 0.35, 0.3, 29);
  mix_into(w, sparkle(0.3, 6, PENTATONIC_HIGH, 0.4, 0.15, 290), 0.01);
  mix_into(w, tick(2000, 9000, 0.02, 291), 0, 0.3);
  return with_reverb(w, 0.4, 0.2);
}
static Wave colorer() {  // every colour swirls: three voices gliding up around each other
  Wave w;
  // The pairs D5 to A6, A5 to F#6 and F#5 to D7 start and end in different orders, so the three
  // glides cross as they rise.
  double from[] = {D5, A5, FS5}, to[] = {A6, FS6, D7};
  for (int i = 0; i < 3; i++)
    mix_into(w, glide(note_hz(from[i]), note_hz(to[i]), 0.6, 0.05, 0.9, PURE), 0.04 * i, 0.35);
  mix_into(w, sparkle(0.7, 10, PENTATONIC_HIGH, 0.3, 0.5, 17), 0.05);
  return with_reverb(w, 0.55, 0.3);
}
static Wave flash() {
  Wave w = swish(1500, 9000, 0.35, 1.2, 18);
  // FS6 + 12 is key 102, an F# above D7, which tops the chord.
  mix_into(w, shimmer_chord({D6, A6, D7, FS6 + 12}, 1.6, 0.004), 0.05, 0.8);
  mix_into(w, boom(110, 55, 0.5, 0.2, 180), 0.02, 0.4);
  return with_reverb(w, 0.6, 0.3);
}
static Wave buildcrystal() {
  Wave w;
  double keys[] = {D6, E6, FS6, A6, B6, D7};
  // The six chimes climb the pentatonic scale every 0.045, and their gains grow from 0.55 to 0.85,
  // so the build ends on its loudest note.
  for (int i = 0; i < 6; i++) mix_into(w, chime(keys[i], 0.9), 0.045 * i, 0.55 + 0.06 * i);
  return with_reverb(w, 0.5, 0.25);
}
static Wave buildsuperstone() {
  Wave w = glide(note_hz(D5), note_hz(D6), 0.5, 0.15, 1.2, PURE);
  // The glide is scaled to 0.4 before anything else is mixed in, which leaves room for the chord
  // that arrives at 0.5.
  scale(w, 0.4);
  mix_into(w, sparkle(0.5, 8, PENTATONIC_HIGH, 0.2, 0.5, 33), 0.02);
  mix_into(w, shimmer_chord({D6, FS6, A6, D7}, 1.4, 0.003), 0.5, 0.7);
  return with_reverb(w, 0.55, 0.3);
}
static Wave artifactunlock() {  // a treasure revealed: a rising shimmer that opens into a chord
  Wave w = sparkle(1.0, 14, {A5, B5, D6, E6, FS6, A6, B6, D7}, 0.25, 0.6, 47);
  // The swell's attack of 0.5 is far slower than the few milliseconds used by the other shimmer
  // chords, so it fades in under the sparkle.
  Wave swell = shimmer_chord({D5, A5, D6, FS6}, 2.6, 0.5);
  mix_into(w, swell, 0.2, 0.6);
  mix_into(w, bell(D6, 2.4), 0.9, 0.5);
  return with_reverb(w, 0.7, 0.35);
}
static Wave logoappear() {
  Wave w = shimmer_chord({D5, A5, D6, E6, A6}, 2.2, 0.45);
  mix_into(w, swish(300, 2500, 1.0, 1.2, 26), 0, 0.25);
  mix_into(w, sparkle(1.0, 9, PENTATONIC_HIGH, 0.1, 0.3, 260), 0.35);
  return with_reverb(w, 0.7, 0.35);
}
static Wave logogem() {
  Wave w = shimmer_chord({A6, D7, FS6 + 12}, 1.2, 0.002);
  mix_into(w, sparkle(0.4, 6, {B6, D7, E6 + 12}, 0.3, 0.1, 43), 0.05);
  return with_reverb(w, 0.5, 0.3);
}
static Wave levelselection() {
  Wave w = swish(600, 3500, 0.3, 1.6, 32);
  scale(w, 0.5);
  mix_into(w, chime(D6, 1.2), 0.12);
  mix_into(w, chime(A6, 1.2), 0.2, 0.8);
  return with_reverb(w, 0.45, 0.25);
}
static Wave turnup() {
  // turnup and turndown mirror each other: the swish band runs 450 to 2800 or back, and the glide
  // runs A5 to D6 or back. Their seeds differ.
  Wave w = swish(450, 2800, 0.28, 1.4, 5);
  mix_into(w, glide(note_hz(A5), note_hz(D6), 0.2, 0.05, 0.25, PURE), 0.05, 0.08);
  return with_reverb(w, 0.3, 0.15);
}
static Wave turndown() {
  Wave w = swish(2800, 450, 0.28, 1.4, 6);
  mix_into(w, glide(note_hz(D6), note_hz(A5), 0.2, 0.05, 0.25, PURE), 0.05, 0.08);
  return with_reverb(w, 0.3, 0.15);
}
static Wave shootkaro() {
  Wave w = swish(3000, 700, 0.16, 1.5, 8);
  mix_into(w, knock(1400, 0.06, 0, 80), 0, 0.5);
  return w;
}

// ---------------------------------------------------------------- [SECTION] Booms and weather

static Wave explosion() {
  Wave w = boom(95, 38, 1.6, 0.9, 25);
  mix_into(w, crackle(0.9, 40, 500, 4000, 0.015, 250), 0.02, 0.25);
  return with_reverb(w, 0.5, 0.2);
}
static Wave bomb() {
  Wave w = boom(130, 45, 1.0, 0.7, 14);
  mix_into(w, tick(300, 3000, 0.03, 140), 0, 0.5);
  mix_into(w, crackle(0.5, 20, 800, 4000, 0.012, 141), 0.02, 0.2);
  return with_reverb(w, 0.45, 0.2);
}
static Wave superstoneexplosion() {
  Wave w = boom(110, 40, 1.4, 0.8, 57);
  mix_into(w, crackle(0.8, 35, 700, 5000, 0.015, 570), 0.01, 0.25);
  mix_into(w, shimmer_chord({D6, FS6, A6, D7}, 1.8, 0.003), 0.02, 0.35);
  mix_into(w, sparkle(0.8, 10, PENTATONIC_HIGH, 0.2, 0.05, 571), 0.05);
  return with_reverb(w, 0.55, 0.25);
}
static Wave lightning() {  // a near strike: the crack, then the roll of thunder
  Wave w = noise_burst(0.6, 200, 5000, 0.35, 58);
  mix_into(w, crackle(0.3, 30, 1500, 6000, 0.008, 580), 0, 0.5);
  // The thunder roll starts 0.05 after the crack and is mixed above unity, at 1.1.
  mix_into(w, rumble(2.8, 240, 5, 581), 0.05, 1.1);
  return with_reverb(w, 0.6, 0.2);
}
static Wave lightning2() { return with_reverb(rumble(2.4, 160, 4, 39), 0.6, 0.2); }
static Wave templedoor() {  // a heavy stone slab grinds open and settles
  Wave w = rumble(3.0, 170, 3, 46);
  mix_into(w, crackle(2.6, 160, 400, 2400, 0.015, 460), 0.05, 0.35);
  // The settling boom comes at 2.6, as the 2.6-long grinding crackle ends.
  mix_into(w, boom(90, 45, 0.8, 0.5, 461), 2.6, 0.8);
  return with_reverb(w, 0.6, 0.2);
}

// ---------------------------------------------------------------- [SECTION] Vines and leaves

static Wave snap(double body_hz, uint64_t seed) {
  Wave w = tick(1200, 6000, 0.012, seed);
  mix_into(w, strike(body_hz, 0.08, WOOD, 0.0005), 0, 0.5);
  return w;
}
static Wave liane() {
  // The snap's body is a short wood strike under a bright tick, and the rustle trails it by 0.01.
  Wave w = snap(1300, 15);
  mix_into(w, rustle(0.4, 900, 1500, 6500, 150), 0.01, 0.9);
  return with_reverb(w, 0.3, 0.15);
}
static Wave mapliane() {
  Wave w = snap(1000, 68);
  // A second, higher snap comes 0.06 later, so the map vine breaks twice.
  mix_into(w, snap(1500, 680), 0.06, 0.6);
  mix_into(w, rustle(0.9, 900, 1200, 6500, 681), 0.02, 1.0);
  return with_reverb(w, 0.4, 0.2);
}
static Wave moss2() {
  Wave w = rustle(0.45, 700, 300, 2000, 40);
  return with_reverb(w, 0.3, 0.15);
}

// ---------------------------------------------------------------- [SECTION] Balls

static Wave ball1() {
  Wave w = strike(720, 0.12, WOOD, 0.0005);
  mix_into(w, tick(2000, 8000, 0.005, 48), 0, 0.3);
  return w;
}
static Wave ball2() {
  // The ball's knock glides down from 560 to 470 on a wood tone, while a pure thud drops from 160
  // to 90 beneath it.
  Wave w = glide(560, 470, 0.2, 0.0005, 0.2, WOOD);
  mix_into(w, glide(160, 90, 0.1, 0.002, 0.1, PURE), 0, 0.6);
  return w;
}
static Wave ballappear() {
  Wave w = glide(300, 1100, 0.07, 0.002, 0.12, PURE);
  mix_into(w, sparkle(0.3, 4, {A6, D7, E6 + 12}, 0.35, 0.2, 67), 0.05);
  return with_reverb(w, 0.4, 0.2);
}
static Wave balleat() {
  Wave w = glide(220, 520, 0.12, 0.004, 0.15, PURE);
  mix_into(w, chime(A5, 1.0), 0.1, 0.6);
  mix_into(w, chime(D6, 1.2), 0.17, 0.6);
  return with_reverb(w, 0.4, 0.2);
}
static Wave ballburn() {  // the ball fizzles out in a puff of sparks
  Wave w = noise_burst(0.7, 1200, 5000, 0.45, 45);
  // The noise is halved first, so the crackle at 0.8 and the falling glide stand out over it.
  scale(w, 0.5);
  mix_into(w, crackle(0.6, 50, 1500, 6000, 0.005, 450), 0, 0.8);
  mix_into(w, glide(620, 180, 0.5, 0.01, 0.5, PURE), 0, 0.4);
  return with_reverb(w, 0.35, 0.15);
}

// ---------------------------------------------------------------- [SECTION] Stingers
// Short musical phrases played by General MIDI instruments.

// The score in mono, cut to `seconds` with its last second fading away.
static Wave stinger(const Score& s, double seconds) {
  // render_score gives interleaved stereo, so it holds size / 2 frames. Taking the minimum with
  // frames_of(seconds) both cuts a long render and keeps a shorter one from being read past its
  // end.
  Wave stereo = render_score(s), w(std::min(stereo.size() / 2, frames_of(seconds)));
  // Each mono sample is the mean of the left and right samples of its frame.
  for (size_t i = 0; i < w.size(); i++) w[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
  fade_out(w, 1.0);
  return w;
}

static Wave lose() {  // a gentle sigh downwards in D minor
  Score s;
  s.bpm = 92;
  instrument(s, 0, 68, 110, 64, 50);  // oboe
  instrument(s, 1, 48, 80, 64, 60);   // strings
  instrument(s, 2, 46, 80, 64, 50);   // harp
  // The lengths carry on from one token to the next, so the first four notes last half a beat each
  // and D4 ends at beat 4. At 92 bpm that is about 2.6 seconds, leaving the rest of the 4.6
  // seconds for the tail.
  melody(s, 0, 0, "a4:.5 g4 f4 e4 d4:2", 82);
  // The chords last 1 + 1 + 0.5 + 0.5 + 2 = 5 beats, voiced in three parts around key 62.
  pad(s, 1, chords(0, "Dm:1 Bb:1 A7sus4:.5 A7:.5 Dm:2"), 62, 3, 60);
  // The harp bass also spans 5 beats, so it changes with each chord except the split A7sus4 to A7.
  melody(s, 2, 0, "d3:1 bb2:1 a2:1 d2:2", 70);
  return stinger(s, 4.6);
}

static Wave winstrike() {  // a full, bright chord of brass and strings with a cymbal swell
  Score s;
  s.bpm = 120;
  instrument(s, 0, 61, 120, 64, 50);  // brass section
  instrument(s, 1, 48, 100, 64, 60);  // strings
  instrument(s, 2, 47, 110, 64, 40);  // timpani
  instrument(s, 3, 9, 90, 64, 70);    // glockenspiel
  instrument(s, DRUM_CHANNEL, 0, 90, 64, 60);
  // The three melody calls on channel 0 all start at beat 0, so they stack into one brass chord. A
  // quarter-beat pickup on A4, F#4 and D4 lifts to D5, A4 and F#4, with the top voice at 110.
  melody(s, 0, 0, "a4:.25 d5:2.75", 110);
  melody(s, 0, 0, "f#4:.25 a4:2.75", 100);
  melody(s, 0, 0, "d4:.25 f#4:2.75", 100);
  pad(s, 1, chords(0, "D:3"), 66, 4, 90);
  melody(s, 2, 0, "d2:.25 a2:.25 d2:2.5", 110);
  // The glockenspiel rises through D, F# and A for a quarter beat each and lands on D7 at 0.75.
  melody(s, 3, 0, "d6:.25 f#6 a6 d7:2", 80);
  // This strikes a single hit on key 49 at beat 0.25, where the brass chord lands. At 120 bpm the
  // 3.0 seconds cut the score at 6 beats.
  drums(s, 0.25, 1, 1, 49, "x", 80);  // crash cymbal
  return stinger(s, 3.0);
}

static Wave templedoorfinished() {  // the seal is broken: a harp sweep into a bell
  Score s;
  s.bpm = 100;
  instrument(s, 0, 46, 110, 64, 60);  // harp
  instrument(s, 1, 14, 100, 64, 70);  // tubular bells
  instrument(s, 2, 48, 80, 64, 70);   // strings
  // Ten harp notes of an eighth beat take 1.25 beats before D6, which is why the bell and the pad
  // below start at beat 1.25.
  melody(s, 0, 0, "d4:.125 e4 f#4 a4 b4 d5 e5 f#5 a5 b5 d6:2", 85);
  melody(s, 1, 1.25, "d5:2", 90);
  // The pad holds D for 2.5 beats. At 100 bpm it ends at beat 3.75, 2.25 seconds, inside the
  // 3.6-second cut.
  pad(s, 2, chords(1.25, "D:2.5"), 66, 4, 70);
  return stinger(s, 3.6);
}

// ---------------------------------------------------------------- [SECTION] Catalogue

static const struct {
  // Each entry ties an output file name to the function that builds its wave and to the peak level
  // it is finished to.
  const char* file;
  // Captureless lambdas convert to this plain function pointer, which lets parameterised effects
  // such as match_chime(3) take a slot.
  Wave (*make)();
  double peak_db;
} effects[] = {
    {"selectPU.ogg", selectpu, FULL_PEAK},
    {"stonecrack.ogg", stonecrack, FULL_PEAK},
    {"mark1.ogg", [] { return mark(A5); }, SOFT_PEAK},
    {"mark2.ogg", [] { return mark(D6); }, SOFT_PEAK},
    {"turnup.ogg", turnup, SOFT_PEAK},
    {"turndown.ogg", turndown, SOFT_PEAK},
    {"bell1.ogg", bell1, FULL_PEAK},
    {"shootkaro.ogg", shootkaro, SOFT_PEAK},
    {"hint.ogg", hint, FULL_PEAK},
    {"failure.ogg", failure, FULL_PEAK},
    {"gamebutt1.ogg", gamebutt1, FULL_PEAK},
    {"mo.ogg", mo, QUIET_PEAK},
    {"click.ogg", click, FULL_PEAK},
    {"bomb.ogg", bomb, FULL_PEAK},
    {"liane.ogg", liane, FULL_PEAK},
    {"pucollect.ogg", pucollect, FULL_PEAK},
    {"colorer.ogg", colorer, FULL_PEAK},
    {"flash.ogg", flash, FULL_PEAK},
    {"match.ogg", match, FULL_PEAK},
    {"puready.ogg", puready, FULL_PEAK},
    {"mapstar.ogg", mapstar, FULL_PEAK},
    {"pucollect2.ogg", pucollect2, FULL_PEAK},
    {"contact.ogg", contact, SOFT_PEAK},
    {"alarm.ogg", alarm, FULL_PEAK},
    {"explosion.ogg", explosion, FULL_PEAK},
    {"logoappear.ogg", logoappear, FULL_PEAK},
    {"lose.ogg", lose, FULL_PEAK},
    {"puhit.ogg", puhit, FULL_PEAK},
    {"buildcrystal.ogg", buildcrystal, FULL_PEAK},
    {"levelselection.ogg", levelselection, FULL_PEAK},
    {"buildsuperstone.ogg", buildsuperstone, FULL_PEAK},
    {"pustart.ogg", pustart, FULL_PEAK},
    {"stone2.ogg", stone2, SOFT_PEAK},
    {"butt.ogg", butt, FULL_PEAK},
    {"karocrash.ogg", karocrash, FULL_PEAK},
    {"lettercontact.ogg", lettercontact, FULL_PEAK},
    {"lightning2.ogg", lightning2, SOFT_PEAK},
    {"moss2.ogg", moss2, SOFT_PEAK},
    {"scratch.ogg", scratch, SOFT_PEAK},
    {"logogem.ogg", logogem, FULL_PEAK},
    {"startimeout.ogg", startimeout, SOFT_PEAK},
    {"ballburn.ogg", ballburn, FULL_PEAK},
    {"templedoor.ogg", templedoor, FULL_PEAK},
    {"artifactunlock.ogg", artifactunlock, FULL_PEAK},
    {"ball1.ogg", ball1, SOFT_PEAK},
    {"ball2.ogg", ball2, SOFT_PEAK},
    {"select.ogg", select, FULL_PEAK},
    {"match3.ogg", [] { return match_chime(3); }, FULL_PEAK},
    {"match4.ogg", [] { return match_chime(4); }, FULL_PEAK},
    {"match5.ogg", [] { return match_chime(5); }, FULL_PEAK},
    {"match6.ogg", [] { return match_chime(6); }, FULL_PEAK},
    {"match7.ogg", [] { return match_chime(7); }, FULL_PEAK},
    {"match8.ogg", [] { return match_chime(8); }, FULL_PEAK},
    {"superstoneexplosion.ogg", superstoneexplosion, FULL_PEAK},
    {"lightning.ogg", lightning, FULL_PEAK},
    {"winstar1.ogg", [] { return winstar(1); }, FULL_PEAK},
    {"winstar2.ogg", [] { return winstar(2); }, FULL_PEAK},
    {"winstar3.ogg", [] { return winstar(3); }, FULL_PEAK},
    {"winstar4.ogg", [] { return winstar(4); }, FULL_PEAK},
    {"winstar5.ogg", [] { return winstar(5); }, FULL_PEAK},
    {"winstrike.ogg", winstrike, FULL_PEAK},
    {"templedoorfinished.ogg", templedoorfinished, FULL_PEAK},
    {"balleat.ogg", balleat, FULL_PEAK},
    {"ballappear.ogg", ballappear, FULL_PEAK},
    {"mapliane.ogg", mapliane, FULL_PEAK},
    {"granite1.ogg", granite1, FULL_PEAK},
    {"granite2.ogg", granite2, FULL_PEAK},
};

ASSET_GROUP(sounds) {
  // The effects are built and written one at a time in table order. Each wave is finished to its
  // entry's peak and then saved as mono, with 1 channel at SAMPLE_RATE, under data/sound/.
  for (const auto& e : effects) {
    Wave w = e.make();
    finish_effect(w, e.peak_db);
    save_ogg(std::string("data/sound/") + e.file, w, 1, SAMPLE_RATE, 0.6f);
  }
}
