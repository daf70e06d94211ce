// map_layout.h -- the adventure map's geometry: where each level's button stands, the
// pictures of the pages under the buttons, the expedition's trail through the buttons in
// level order, and the windows of the level preview. Plain numbers and functions, shared by
// the game and by the generator that paints the pages and the preview frames.
//
// [SECTION] Pages and buttons  [SECTION] Trail  [SECTION] Preview
#pragma once

// ---------------------------------------------------------------- [SECTION] Pages and buttons
// Seven pages of three rows of five buttons. The pages lie side by side in one strip; each
// has a picture of its stretch of the country as wide as the page, and the picture moves
// with its buttons.

constexpr int MAP_PAGES = 7, MAP_PAGE_LEVELS = 15;
constexpr int MAP_ROWS = 3, MAP_COLUMNS = 5;
constexpr int MAP_CELL = 180;          // the level buttons stand this far apart
constexpr int MAP_PAGE_WIDTH = 1366;   // and the pages this far; a page's picture is as wide
constexpr int MAP_PAGE_HEIGHT = 768;
// A button's x on its page's picture is its x in the strip plus this: on the widest screen
// the pictures fill it and the five columns stand centred (their middle at 686).
constexpr int MAP_PICTURE_DX = 146;

// Level n (1..105) stands on page map_page_of(n) (1..7), in row and column order.
inline int map_page_of(int n) { return (n - 1) / MAP_PAGE_LEVELS + 1; }
inline int map_column_of(int n) { return (n - 1) % MAP_COLUMNS + 1; }
inline int map_row_of(int n) { return (n - 1) % MAP_PAGE_LEVELS / MAP_COLUMNS + 1; }

// Level n's place in the strip: x = 180 column + 1366 (page - 1), y = 180 row.
inline int map_strip_x(int n) {
  return MAP_CELL * map_column_of(n) + MAP_PAGE_WIDTH * (map_page_of(n) - 1);
}
inline int map_strip_y(int n) { return MAP_CELL * map_row_of(n); }

// ---------------------------------------------------------------- [SECTION] Trail
// The expedition's trail on the pictures laid side by side (page 1 from x 0): from the
// landing on the coast through every button in level order, along each row, back to the
// start of the next row in a hairpin through the gap between the rows, over the fold to the
// next page, and on from the last level to the temple. It is a smooth curve through knots
// (Catmull-Rom), so it passes through every button's centre.

struct TrailKnot {
  float x, y;
  int level;  // the level whose button's centre this is, 0 for a bend between
};
constexpr int MAP_TRAIL_KNOTS = 400;   // capacity of a knot table
constexpr int MAP_TRAIL_STEPS = 12;    // points per span where the curve is drawn
constexpr int MAP_LANDING_X = 70, MAP_LANDING_Y = 236;  // where the trail begins on page 1
constexpr int MAP_TEMPLE_X = 1254, MAP_TEMPLE_Y = 404;  // and where it ends on page 7

// The centre of level n's button on the pictures laid side by side.
inline float map_picture_x(int n) { return (float)(map_strip_x(n) + MAP_PICTURE_DX); }
inline float map_picture_y(int n) { return (float)map_strip_y(n); }

// Appends a knot to knot[1..count].
inline void add_trail_knot(TrailKnot* knot, int& count, float x, float y, int level = 0) {
  if (count < MAP_TRAIL_KNOTS) knot[++count] = {x, y, level};
}

// Along a row from the button of level n: a gentle swing half way to the next button, up
// after odd columns and down after even ones, as a hand inks a path.
inline void add_row_swing(TrailKnot* knot, int& count, int n) {
  float swing = map_column_of(n) % 2 ? -9.0f : 9.0f;
  add_trail_knot(knot, count, map_picture_x(n) + MAP_CELL / 2.0f, map_picture_y(n) + swing);
}

// From the last button of a row (level n) back to the first of the next: out to the right,
// round and back along the gap between the rows, round again on the left.
inline void add_hairpin(TrailKnot* knot, int& count, int n) {
  float right = map_picture_x(n), left = map_picture_x(n - MAP_COLUMNS + 1);
  float gap = map_picture_y(n) + MAP_CELL / 2.0f;  // midway between the rows
  const float wide = 128, near = 80, bend = 45;
  add_trail_knot(knot, count, right + near, map_picture_y(n) + 4);
  add_trail_knot(knot, count, right + wide, gap - bend);
  add_trail_knot(knot, count, right + near, gap - 2);
  for (int k = 1; k <= 3; k++)  // three waves across, between the columns
    add_trail_knot(knot, count, right - MAP_CELL * (k + 0.5f) + 10, gap + (k % 2 ? 4 : -4));
  add_trail_knot(knot, count, left - near, gap + 2);
  add_trail_knot(knot, count, left - wide, gap + bend);
  add_trail_knot(knot, count, left - near, map_picture_y(n + 1) - 4);
}

// From the last button of a page (level n) down to the right, over the fold and up to the
// first button of the next page.
inline void add_page_crossing(TrailKnot* knot, int& count, int n) {
  float x = map_picture_x(n), y = map_picture_y(n);
  float fold = (float)(MAP_PAGE_WIDTH * map_page_of(n));
  add_trail_knot(knot, count, x + 96, y - 18);
  add_trail_knot(knot, count, x + 196, y - 90);
  add_trail_knot(knot, count, fold, y - 195);
  add_trail_knot(knot, count, fold + 100, map_picture_y(n + 1) + 82);
  add_trail_knot(knot, count, fold + 200, map_picture_y(n + 1) + 16);
}

// Fills knot[1..] with the whole trail and returns how many knots it has.
inline int map_trail_knots(TrailKnot knot[MAP_TRAIL_KNOTS + 1]) {
  int count = 0;
  const int last = MAP_PAGES * MAP_PAGE_LEVELS;
  add_trail_knot(knot, count, MAP_LANDING_X, MAP_LANDING_Y);
  add_trail_knot(knot, count, 190, 198);
  for (int n = 1; n <= last; n++) {
    add_trail_knot(knot, count, map_picture_x(n), map_picture_y(n), n);
    if (n == last) break;
    if (n % MAP_PAGE_LEVELS == 0) add_page_crossing(knot, count, n);
    else if (n % MAP_COLUMNS == 0) add_hairpin(knot, count, n);
    else add_row_swing(knot, count, n);
  }
  float x = map_picture_x(last), y = map_picture_y(last);
  add_trail_knot(knot, count, x + 96, y - 18);
  add_trail_knot(knot, count, x + 166, y - 70);
  add_trail_knot(knot, count, (float)(MAP_PAGE_WIDTH * (MAP_PAGES - 1) + MAP_TEMPLE_X),
                 MAP_TEMPLE_Y);
  return count;
}

// The point t (0..1) of the way along span i, from knot i to knot i + 1, of the smooth curve
// through knot[1..count]; the first and last knots stand in for their missing neighbours.
inline void map_trail_at(const TrailKnot* knot, int count, int i, float t, float* x, float* y) {
  const TrailKnot& p0 = knot[i > 1 ? i - 1 : i];
  const TrailKnot& p1 = knot[i];
  const TrailKnot& p2 = knot[i + 1];
  const TrailKnot& p3 = knot[i + 2 <= count ? i + 2 : i + 1];
  float t2 = t * t, t3 = t2 * t;
  auto blend = [&](float a, float b, float c, float d) {
    return 0.5f * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                   (3 * b - a - 3 * c + d) * t3);
  };
  *x = blend(p0.x, p1.x, p2.x, p3.x);
  *y = blend(p0.y, p1.y, p2.y, p3.y);
}

// ---------------------------------------------------------------- [SECTION] Preview
// The preview of the hovered level, about its centre (cx, cy): the popup frame with the
// title, the level's stars below it, and under them the board's field or the temple door.
//
// data/map/downbackmap.png frames the field's window in PREVIEW_FRAME pixels of stone, with
// the carved floor below the window; its centre lies PREVIEW_FIELD_DY below cy. The stones
// stand on the window's bottom edge.
constexpr int PREVIEW_FIELD_W = 236, PREVIEW_FIELD_H = 266;
constexpr int PREVIEW_FRAME = 10, PREVIEW_FLOOR = 18;
constexpr int PREVIEW_FIELD_PICTURE_W = PREVIEW_FIELD_W + 2 * PREVIEW_FRAME;
constexpr int PREVIEW_FIELD_PICTURE_H = PREVIEW_FIELD_H + PREVIEW_FLOOR + 2 * PREVIEW_FRAME;
constexpr int PREVIEW_FIELD_DY = 36;
constexpr int PREVIEW_FIELD_TOP = PREVIEW_FIELD_DY - PREVIEW_FIELD_PICTURE_H / 2 + PREVIEW_FRAME;  // -106
constexpr int PREVIEW_FIELD_FLOOR = PREVIEW_FIELD_TOP + PREVIEW_FIELD_H;                          // 160
// data/map/previewtempledoor.png: a doorway PREVIEW_DOOR_W x PREVIEW_DOOR_H whose opening,
// PREVIEW_OPENING_W x PREVIEW_OPENING_H under a lintel of PREVIEW_FRAME, is where the
// minigame's own preview is drawn, about its middle PREVIEW_OPENING_DY below cy; steps lead
// up to it.
constexpr int PREVIEW_DOOR_W = 400, PREVIEW_DOOR_H = 318;
constexpr int PREVIEW_OPENING_W = 328, PREVIEW_OPENING_H = 260;
constexpr int PREVIEW_DOOR_DY = 41;
constexpr int PREVIEW_OPENING_DY =
    PREVIEW_DOOR_DY - PREVIEW_DOOR_H / 2 + PREVIEW_FRAME + PREVIEW_OPENING_H / 2;  // 22
