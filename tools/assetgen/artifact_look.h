// artifact_look.h -- the 21 artifacts' pictures: their size in the temple (a1..a21.png) and
// in the tent (sh1..sh21.png), and how each rests there. The artifacts group draws them to
// these sizes; the tent group builds the shelves, stands and pegs they rest on, at the places
// where the game puts them (tent_place of story/story.h).
//
// A standing artifact's foot lies SHADOW_ROOM pixels above the bottom edge of its tent
// picture, its shadow below it; a hanging one's loop touches the top edge, at the middle.
#pragma once

#include "story/story.h"

enum Rest { STANDS, HANGS };
inline constexpr int SHADOW_ROOM = 6;

struct ArtifactLook {
  int w, h;    // drawn size in the temple
  double k;    // the tent's picture is this much smaller
  Rest rest;
  int tent_w() const { return (int)(w * k + 0.5); }
  int tent_h() const { return (int)(h * k + 0.5); }  // the artifact itself
  int tent_room() const { return rest == STANDS ? SHADOW_ROOM : 0; }
  int tent_picture_h() const { return tent_h() + tent_room(); }
};

inline constexpr ArtifactLook artifact_look[ARTIFACTS + 1] = {
    {0, 0, 0, STANDS},
    {270, 300, 0.356, STANDS}, // 1 sun mask: on a chest in front
    {300, 260, 0.220, STANDS}, // 2 jade frog: on a little box on the shelf
    {300, 220, 0.240, STANDS}, // 3 serpent bracelet: on the small shelf
    {250, 320, 0.380, STANDS}, // 4 jaguar jar: on the floor by the door
    {230, 300, 0.243, STANDS}, // 5 obsidian mirror: on the upper shelf
    {270, 290, 0.266, STANDS}, // 6 calendar stone: on the camp table
    {260, 300, 0.370, STANDS}, // 7 thunder drum: on the floor
    {210, 300, 0.333, STANDS}, // 8 jaguar idol: on the rug
    {260, 300, 0.300, HANGS}, // 9 turquoise necklace: from a peg
    {330, 140, 0.357, STANDS}, // 10 bronze key: on a cushion
    {290, 320, 0.413, STANDS}, // 11 feather fan: on the camp table
    {340, 110, 0.410, STANDS}, // 12 reed flute: on a crate
    {200, 300, 0.250, STANDS}, // 13 moon crystal: on the wall shelf
    {290, 320, 0.338, HANGS}, // 14 storm shield: from a peg on the wall
    {300, 280, 0.280, HANGS}, // 15 star chart: from a peg on the wall
    {300, 260, 0.207, STANDS}, // 16 golden hummingbird: on a perch on the pole
    {250, 300, 0.264, STANDS}, // 17 mountain censer: on the upper shelf
    {80, 420, 0.786, STANDS}, // 18 emerald staff: leaning on the pole
    {230, 300, 0.234, HANGS}, // 19 healing pouch: from the line
    {250, 280, 0.225, STANDS}, // 20 cacao cup: on the lower shelf
    {340, 340, 0.330, STANDS}, // 21 heart of Tolvanor: on its pedestal
};

// Where artifact n rests in the tent picture: the foot of one that stands, the loop of one
// that hangs.
inline double tent_foot(int n) {
  const ArtifactLook& a = artifact_look[n];
  return tent_place[n].y + a.tent_picture_h() / 2.0 - a.tent_room();
}
inline double tent_loop(int n) {
  return tent_place[n].y - artifact_look[n].tent_picture_h() / 2.0;
}
