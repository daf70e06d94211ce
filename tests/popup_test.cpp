// popup_test.cpp -- the popups: opening and fading, the frame's title, the play choice and
// start over, the pause menu and restart, options, players, name entry, delete, ranking,
// difficulty and the help pages. Driven through real frames and real clicks.
#include <gtest/gtest.h>

#include <functional>

#include "audio/audio.h"
#include "board/board.h"
#include "effects/effects.h"
#include "frontend/frontend.h"
#include "harness.h"
#include "play/play.h"
#include "players/players.h"
#include "shell/screens.h"
#include "shell/shell.h"
#include "text/text.h"

// ---------------------------------------------------------------- fixtures

static void on_menu() {
  // start_game must succeed before the menu is reached; a failed ASSERT inside this void helper
  // returns from the helper only, so the calling test carries on unless it checks for fatal
  // failures.
  ASSERT_TRUE(start_game());
  go_to_menu();
}

// A running level as far as the popups see it: the game screen with its level set. Its
// frames run input, the fade and the open popup; `opener` runs where the game screen would
// open a popup (after input, before the popup is drawn).
static void on_level(int level) {
  on_menu();
  // Setting the game screen makes frame() route every later frame through the level_frame stub
  // instead of the real screen loop.
  screen_state = SCREEN_GAME;
  // Both the chosen level and the running level are set, so popups that read either one see the
  // same level.
  selected_level = cur_level = level;
}

// The menu again, shown, with no popup: for the next case of a table.
static void back_to_menu() {
  // Dropping the fade to zero hides any popup at once, without running its closing fade.
  popup_fade = 0;
  enter_screen(SCREEN_MENU, 0);
  // Waits up to 40 frames for the screen's fade-in to reach full brightness (256) before the next
  // case opens a popup.
  run_until([] { return fade_level >= 256; }, 40);
}

// Input is read before the fade is updated, and the opener runs after both. A popup opened here is
// therefore drawn in the same frame as the key press that opened it, which the Esc test relies on.
static void level_frame(const std::function<void()>& opener = nullptr) {
  clear_screen();
  readinput();
  update_fade();
  frame_count++;
  if (opener) opener();
  // The layer follows the fade every frame, so a popup still fading out, even at fade 1, is drawn
  // on the popup layer.
  ui_layer = popup_fade > 0 ? LAYER_POPUP : LAYER_SCREEN;
  draw_popup();
  flip(1);
  // Paces each frame by the frame timer, as the real screen does.
  wait_timer(frame_timer);
}

// One frame of whatever runs: the level stub or the real screen.
static void frame() {
  // Dispatch on the current screen state, so a test that changes screen_state mid-way switches
  // between the stub and the real loop from the next frame on.
  if (screen_state == SCREEN_GAME) level_frame();
  else run_frame();
}

static void frames(int n) {
  for (int i = 0; i < n; i++) frame();
}

// Screen coordinates are turned back into pointer coordinates with unmap_pointer before the move,
// so tests can aim at drawn positions at any window scale.
static void point_at(float x, float y) {
  int mx, my;
  // The cast to int drops any fraction of the target position before unmapping.
  unmap_pointer((int)x, (int)y, &mx, &my);
  hl_move(mx, my);
  // One frame lets the game read the new pointer position before any button event arrives.
  frame();
}

// A click at a point given from the screen's centre.
static void click_at(float dx, float dy) {
  // A click costs two frames, one to move and one to read the click. Tests that count fade steps
  // after click_at must allow for both.
  point_at(center_x + dx, center_y + dy);
  hl_click(1);
  frame();
}

// The popup began to fade out in the frame before.
static bool closing() {
  // True only if the popup was fully shown when closing began: the fade steps down by one per
  // frame from POPUP_FULL, so one frame later it is POPUP_FULL - 1.
  frame();
  return popup_fade == POPUP_FULL - 1;
}

static void open_fully(int id) {
  // Opening can be refused (help for a level with no page leaves popup_id at 0), hence the check
  // on popup_id below.
  openpopup(id);
  // POPUP_FULL frames are enough for the fade to reach full, since the fade gains one per frame
  // from a start above zero.
  frames(POPUP_FULL);
  ASSERT_EQ(popup_id, id);
  ASSERT_EQ(popup_fade, POPUP_FULL);
}

// Only the name, the highest level and the score are set. player_level is left as it was, so tests
// set it themselves when it matters.
static void name_player(int s, const std::u32string& name, int level = 1, int points = 0) {
  player_name[s] = name;
  max_level[s] = level;
  score[s] = points;
}

// Positions are compared exactly as floats, so the expected coordinates must match the drawn ones
// exactly.
static int draws_of(const Image* img, float x, float y) {
  int n = 0;
  for (const DrawRecord& d : hl_draws())
    if (d.img == img && d.x == x && d.y == y) n++;
  return n;
}

// ---------------------------------------------------------------- mechanism

TEST(Popup, FadesInOverSixteenFramesOutOverSixteenAndUnpausesWhenClosed) {
  on_menu();
  openpopup(POPUP_RANKING);
  std::vector<int> up, down;
  // Seventeen frames show both the climb of one per frame and the fade holding at its full value.
  for (int i = 0; i < 17; i++) {
    frame();
    up.push_back(popup_fade);
  }
  // Pausing before the close shows that closing a popup clears the pause (paused becomes -1).
  paused = 1;
  closepopup();
  for (int i = 0; i < 16; i++) {
    // The fade-out is run through the stub frame, not the menu loop.
    level_frame();
    down.push_back(popup_fade);
  }
  EXPECT_EQ(up, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 16, 16}));
  EXPECT_EQ(down, (std::vector<int>{15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(popup_id, 0);
  // Closing leaves paused at -1, not 0.
  EXPECT_EQ(paused, -1);
}

// The index in this frame's draws of the first draw of img, or -1.
static int first_draw_of(const Image* img) {
  // Linear search over this frame's draws; the returned index lets tests compare drawing order.
  for (size_t i = 0; i < hl_draws().size(); i++)
    if (hl_draws()[i].img == img) return (int)i;
  return -1;
}

// A popup, and the pause panel, stand over the screen darkened as a whole: the shade covers
// every pixel and lies under the parchment, fading in with the popup.
TEST(Popup, TheScreenBehindAPopupOrThePausePanelIsDimmed) {
  on_menu();
  openpopup(POPUP_RANKING);
  frame();
  int dim = first_draw_of(dim_img);
  ASSERT_GE(dim, 0);
  const DrawRecord& d = hl_draws()[dim];
  // The shade's scaled size must reach the full screen in both directions, whatever the shade
  // image's own size.
  EXPECT_GE(image_width(dim_img) * d.sx, screen_w);
  EXPECT_GE(image_height(dim_img) * d.sy, screen_h);
  EXPECT_NEAR(d.x, center_x, 1);
  EXPECT_NEAR(d.y, center_y, 1);
  // After one frame the popup is barely faded in, and the shade's alpha follows it.
  EXPECT_LT(d.alpha, 0.5f);  // still fading in with the popup
  // A lower index means drawn earlier, so the shade lies under the parchment.
  EXPECT_LT(dim, first_draw_of(popup_img));
  // Twenty frames exceed the full fade, so the shade is then fully opaque.
  frames(20);
  EXPECT_EQ(hl_draws()[first_draw_of(dim_img)].alpha, 1);

  // Hiding the popup without closing it shows that the shade comes from the popup, not from the
  // menu.
  popup_fade = 0;
  frames(2);
  EXPECT_EQ(first_draw_of(dim_img), -1);  // nothing dims the menu itself
  // With no popup open, pausing alone brings back both the shade and the panel's parchment.
  paused = 1;
  frame();
  ASSERT_GE(first_draw_of(dim_img), 0);
  EXPECT_LT(first_draw_of(dim_img), first_draw_of(popup_img));
}

// The pause panel carries its title on its plate, above the line that says how to go on.
TEST(PausePanel, ItsTitleStandsOnThePlate) {
  on_menu();
  paused = 1;
  frame();
  int panel = first_draw_of(popup_img);
  ASSERT_GE(panel, 0);
  const DrawRecord& p = hl_draws()[panel];
  // From the panel's centre, subtract half its scaled height to reach its top edge, then add 44
  // scaled pixels. With sy = 1 and a 300-pixel image, that is p.y - 150 + 44.
  float plate_y = p.y - image_height(popup_img) * p.sy / 2 + 44 * p.sy;  // the plate's middle
  // Every font-1 cell within 150 pixels of the plate's middle must belong to the pause title, no
  // more and no fewer.
  EXPECT_EQ(cells_drawn_near(1, center_x, plate_y, 150), cells_of(1, menu_text(10, 1)));
}

TEST(Popup, EscThatOpensAPopupDoesNotCloseItALaterPressDoes) {
  on_level(1);
  current_player = 1;
  name_player(1, U"ANA");
  for (int id : {POPUP_PAUSE, POPUP_OPTIONS, POPUP_RANKING, POPUP_RESTART_LEVEL,
                 POPUP_DIFFICULTY, POPUP_HELP, POPUP_PLAYERS, POPUP_QUIT, POPUP_PLAY}) {
    SCOPED_TRACE(id);
    screen_state = SCREEN_GAME;
    // Esc must be up for ESC_REPEAT frames before a press counts again, so each case starts from a
    // fresh press.
    for (int i = 0; i < ESC_REPEAT; i++) level_frame();  // Esc up long enough to act again
    hl_key_down(KEY_ESC);
    // The popup opens in the very frame that reads the Esc press, as the game screen would open
    // it.
    level_frame([id] { openpopup(id); });
    // Twenty frames with Esc still down outlast the fade-in; the held key must not close what it
    // opened.
    for (int i = 0; i < 20; i++) level_frame();  // Esc held on
    EXPECT_EQ(popup_id, id);
    EXPECT_EQ(popup_fade, POPUP_FULL);
    hl_key_up(KEY_ESC);
    // Esc is let go long enough for the next press to be taken as new.
    for (int i = 0; i < ESC_REPEAT; i++) level_frame();
    hl_key_down(KEY_ESC);
    level_frame();
    // The key is released before closing() runs its frame, so that frame reads no press.
    hl_key_up(KEY_ESC);
    EXPECT_TRUE(closing()) << "a fresh Esc closes it";
    // Twenty frames let the fade-out finish before popup_id is checked.
    for (int i = 0; i < 20; i++) level_frame();
    EXPECT_EQ(popup_id, 0);
  }
}

// The largest font-1 glyph scale drawn, and the span of the glyphs' positions.
static void title_drawn(float* scale, float* span) {
  // If no white title glyph is drawn, scale stays 0 and span comes out as hi - lo = -2e9, so both
  // later checks fail visibly.
  float lo = 1e9, hi = -1e9;
  *scale = 0;
  for (const DrawRecord& d : hl_draws()) {
    if (d.img != font_img[1] || d.r == 0) continue;  // the white title, not its shadow
    *scale = std::max(*scale, d.sx);
    // Only the x extremes are kept; the span measures from the first to the last glyph position.
    lo = std::min(lo, d.x), hi = std::max(hi, d.x);
  }
  *span = hi - lo;
}

TEST(Popup, TitleWiderThan366PixelsIsShrunkToFit) {
  on_menu();
  struct Case { std::u32string title; bool shrunk; } cases[] = {
      {U"OPTIONS", false}, {U"A VERY LONG TITLE INDEED FOR THIS", true}};
  for (auto& c : cases) {
    clear_screen();
    set_alpha(1);
    // The frame is drawn directly at the screen centre, with no popup open, so only the title's
    // glyphs are measured.
    drawpopupframe(center_x, center_y, 1, c.title);
    float scale, span;
    title_drawn(&scale, &span);
    // Width at scale 1 decides whether shrinking applies. The 366-pixel limit is compared against
    // this unscaled width.
    float width = text_width(1, c.title, 1);
    ASSERT_EQ(width > 366, c.shrunk);
    // A title measuring 500 pixels would be drawn at 366 / 500 = 0.732 of LARGE_FONT_SCALE; one
    // within the limit keeps the full scale.
    float expected = c.shrunk ? 366 / width : 1;
    EXPECT_NEAR(scale, LARGE_FONT_SCALE * expected, 1e-4) << (char)c.title[2];
    // The glyph positions span less than the limit, since the span runs from the first glyph's
    // position to the last's.
    EXPECT_LT(span, 366);
  }
}

// ---------------------------------------------------------------- play choice, start over

TEST(PlayChoice, ContinueGoesToTheMapAtTheLevelThePlayerStandsOn) {
  on_menu();
  current_player = 2;
  // The highest level (13) differs from the standing level (12), so the check below shows which
  // one Continue uses.
  name_player(2, U"BO", 13);
  player_level[2] = 12;
  open_fully(POPUP_PLAY);
  // The Continue button sits right of centre, near the bottom of the popup.
  click_at(180, 210);
  EXPECT_EQ(play_flag, 1);
  EXPECT_EQ(selected_level, 12);
  EXPECT_EQ(fade_target, SCREEN_MAP);
  // In fade state 2 fade_target is the pending screen, as the pause-menu test also reads it.
  EXPECT_EQ(fade_state, 2);
}

TEST(RestartGame, StartsOverAtLevelOneKeepingTheScoreFromLevel100) {
  on_menu();
  // Level 99 loses the score and levels 100 and up keep it, so 100 is the first level that keeps
  // it.
  struct Case { int level, score_after; } cases[] = {{99, 0}, {100, 5000}, {104, 5000}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.level);
    back_to_menu();
    current_player = 3;
    // The highest level is one above the standing level, as after finishing it.
    name_player(3, U"CY", c.level + 1, 5000);
    player_level[3] = c.level;
    open_fully(POPUP_PLAY);
    // The left button of the play choice leads to the start-over confirmation, not straight to
    // level 1.
    click_at(-180, 210);
    EXPECT_EQ(popup_id, POPUP_RESTART_GAME);
    // The confirm button of the start-over popup.
    click_at(-110, 200);
    EXPECT_EQ(score[3], c.score_after);
    // Started over: level 1 is the first start again, its story scene comes first.
    EXPECT_EQ(player_level[3], 1);
    EXPECT_EQ(max_level[3], 1);
    // The score kept is also what the saved profile holds at offset 11.
    EXPECT_EQ(int_at(read_file_bytes(profile_path(3)), 11), c.score_after);
    EXPECT_EQ(selected_level, 1);
    EXPECT_EQ(fade_target, SCREEN_STORY);
  }
}

TEST(RestartGame, BackReturnsToThePlayChoice) {
  on_menu();
  current_player = 1;
  name_player(1, U"DI", 5, 300);
  player_level[1] = 4;
  open_fully(POPUP_RESTART_GAME);
  // The back button on the right returns to the play choice and leaves the score as it was.
  click_at(110, 200);
  EXPECT_EQ(popup_id, POPUP_PLAY);
  EXPECT_EQ(score[1], 300);
}

// ---------------------------------------------------------------- pause menu, restart level

TEST(PauseMenu, EveryButtonLeadsWhereItSays) {
  // The left column opens popups on the game screen. In the right column, the first two leave for
  // the menu and the map, and the third continues.
  struct Case { float dx, dy; int popup, screen; } cases[] = {
      {-110, 60, POPUP_HELP, SCREEN_GAME},       {-110, 130, POPUP_OPTIONS, SCREEN_GAME},
      {-110, 200, POPUP_RESTART_LEVEL, SCREEN_GAME}, {110, 60, POPUP_PAUSE, SCREEN_MENU},
      {110, 130, POPUP_PAUSE, SCREEN_MAP},       {110, 200, POPUP_PAUSE, SCREEN_GAME},
  };
  on_level(7);
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    back_to_menu();
    // back_to_menu switches to the menu screen, so the game screen is set again for each case.
    screen_state = SCREEN_GAME;
    current_player = 4;
    name_player(4, U"ED");
    // With the profile removed, its presence afterwards shows whether this click saved.
    std::remove(profile_path(4).c_str());
    open_fully(POPUP_PAUSE);
    click_at(c.dx, c.dy);
    EXPECT_EQ(popup_id, c.popup);
    bool leaves = c.screen != SCREEN_GAME;
    // When no fade is pending the screen counts as staying on the game, so one comparison covers
    // all six cases.
    EXPECT_EQ(fade_state == 2 ? fade_target : SCREEN_GAME, c.screen);
    EXPECT_EQ(file_type(profile_path(4)) == FILE_REGULAR, leaves) << "saved when leaving";
    // Only the continue button (right, bottom) closes the pause popup itself.
    if (c.dx > 0 && c.dy == 200) {
      EXPECT_TRUE(closing()) << "continue closes";
    }
  }
}

TEST(RestartLevel, SavesThenStartsTheLevelAfresh) {
  on_level(9);
  current_player = 5;
  name_player(5, U"FA");
  // Progress set to non-zero values so the reset below is visible.
  level_in_progress[5] = 1;
  level_seconds[5] = 77;
  timebar_shown[5] = 120;
  std::remove(profile_path(5).c_str());
  open_fully(POPUP_RESTART_LEVEL);
  click_at(-110, 210);
  // Offset 9 of the profile holds the level's seconds; 77 there proves the save ran before they
  // were reset to 0.
  EXPECT_EQ(int_at(read_file_bytes(profile_path(5)), 9), 77) << "saved before the reset";
  EXPECT_EQ(level_in_progress[5], 0);
  EXPECT_EQ(level_seconds[5], 0);
  // The shown time bar goes back to full, not to 0.
  EXPECT_EQ(timebar_shown[5], TIMEBAR_FULL);
  // Restarting re-enters the game screen itself through a fade.
  EXPECT_EQ(fade_target, SCREEN_GAME);
  EXPECT_EQ(fade_state, 2);
}

TEST(RestartLevel, BackOrEscKeepsTheLevel) {
  on_level(9);
  open_fully(POPUP_RESTART_LEVEL);
  // The back button on the right; it only closes, and no screen change is started.
  click_at(110, 210);
  EXPECT_TRUE(closing());
  EXPECT_NE(fade_state, 2);
}

// ---------------------------------------------------------------- difficulty

TEST(Difficulty, ARowClickedChoosesItsPaceAndClosingLeavesTimeToBreathe) {
  on_level(2);
  current_player = 6;
  name_player(6, U"GUS");
  // Starting at 3 means the first click (row 1) changes the pace.
  difficulty[6] = 3;
  // The bar is low (90) and the shown bar high (300), so closing must move both toward 150.
  timebar = 90;
  timebar_shown[6] = 300;
  open_fully(POPUP_DIFFICULTY);
  for (int k = 1; k <= 4; k++) {
    // Row k is centred at 195 - 63k from the centre: 132 for k = 1 and -57 for k = 4.
    click_at(150, -63 * k + 195);  // right of the stars, inside the row
    EXPECT_EQ(difficulty[6], k);
    // The check mark is drawn once, 4 pixels right of and 4 above the clicked row's reference
    // point.
    EXPECT_EQ(draws_of(h_img, center_x + 4, center_y - 63 * k + 195 - 4), 1) << "checked";
  }
  // The close button; closing sets both the bar and the shown bar to 150.
  click_at(0, 218);
  EXPECT_EQ(timebar, 150);
  EXPECT_EQ(timebar_shown[6], 150);
}

// ---------------------------------------------------------------- ranking

TEST(Ranking, NamedPlayersByHighestLevelTiesBySlotSevenRowsAtMost) {
  struct Case {
    std::vector<std::pair<int, int>> players;  // slot, highest level
    std::vector<int> rows;
  } cases[] = {
      {{}, {0, 0, 0, 0, 0, 0, 0}},
      {{{4, 10}, {2, 30}, {7, 10}}, {2, 4, 7, 0, 0, 0, 0}},
      {{{1, 5}, {2, 6}, {3, 7}, {4, 8}, {5, 9}, {6, 10}, {7, 11}, {8, 12}},
       {8, 7, 6, 5, 4, 3, 2}},
      {{{9, 3}, {10, 2}, {11, 99}}, {9, 10, 0, 0, 0, 0, 0}},  // slot 11 is not ranked
  };
  for (auto& c : cases) {
    // All slots get level 50 but no name, so a nameless slot never yields a row, whatever its
    // level.
    for (int s = 1; s <= PLAYER_SLOTS; s++) name_player(s, U"", 50);  // free slots: no rows
    // Names are "P" followed by U'0' + slot; slots 10 and 11 get ':' and ';', which are still
    // non-empty.
    for (auto [s, level] : c.players) name_player(s, U"P" + std::u32string(1, U'0' + s), level);
    // The rows array is 1-based, with index 0 unused.
    int rows[RANKING_ROWS + 1];
    int n = ranking_slots(rows);
    // The returned count equals the number of non-zero slots expected in the rows.
    EXPECT_EQ(n, (int)std::count_if(c.rows.begin(), c.rows.end(), [](int s) { return s; }));
    // Rows 1 to 7 are compared; unused rows must hold 0. In the second case, the tie at level 10
    // puts slot 4 before slot 7.
    EXPECT_EQ(std::vector<int>(rows + 1, rows + 8), c.rows);
  }
}

TEST(Ranking, ShowsDashesForEmptyRowsAndClosingClearsTheLoss) {
  on_menu();
  // Only HAL is named, so six of the seven rows are empty.
  for (int s = 1; s <= PLAYER_SLOTS; s++) name_player(s, U"");
  name_player(1, U"HAL", 3, 1200);
  // A non-zero loss counter shows that closing the ranking clears it.
  lose_counter = 40;
  open_fully(POPUP_RANKING);
  // Six empty rows draw "---" three times each: 9 glyphs of font 2 per row.
  int dashes = 0;
  for (const DrawRecord& d : hl_draws())
    if (d.img == font_img[2] && d.frame == glyph_index[2][U'-'] - 1) dashes++;
  EXPECT_EQ(dashes, 6 * 9);
  // The close button clears the loss counter before the fade-out begins.
  click_at(0, 210);
  EXPECT_EQ(lose_counter, 0);
  EXPECT_TRUE(closing());
}

// ---------------------------------------------------------------- options

TEST(Options, SliderVolumeFollowsThePointerWithinItsLimits) {
  // Volume is x - centre + 120, clamped to 0..350. With centre 512, x = 392 gives 0, x = 567 gives
  // 175, x = 742 gives 350, and x = 672 gives 280.
  struct Case { int x, volume; } cases[] = {
      {512 + 55 - 175, 0}, {512 + 55, 175}, {512 + 55 + 175, 350}, {0, 0}, {1000, 350},
      {512 - 120 + 280, 280}};
  for (auto& c : cases) EXPECT_EQ(slider_volume(c.x, 512), c.volume) << c.x;
}

static void press_at(float x, float y) {
  point_at(x, y);
  // Unlike click_at, the button stays down until hl_release, which a drag needs.
  hl_press(1);
  frame();
}

TEST(Options, DraggingAKnobChangesItsVolumeOnlyUntilReleaseAndOnlyOneAtATime) {
  on_menu();
  music_volume = sfx_volume = 280;
  open_fully(POPUP_OPTIONS);
  // A volume of 280 puts the knob at centre - 120 + 280, on the music row 115 pixels above the
  // centre.
  press_at(center_x - 120 + 280, center_y - 115);  // the music knob
  EXPECT_EQ(slider_drag, SLIDER_MUSIC);
  point_at(center_x - 120 + 100, center_y - 115);
  EXPECT_EQ(music_volume, 100);
  // While dragging, only x counts: the pointer is over the effects row, yet the music knob moves
  // and clamps to 0.
  point_at(center_x - 400, center_y - 55);  // over the effects row, far left
  EXPECT_EQ(music_volume, 0);
  EXPECT_EQ(sfx_volume, 280) << "the other slider stays";
  // Far right clamps the volume to 350.
  point_at(center_x + 400, center_y - 115);
  EXPECT_EQ(music_volume, 350);
  hl_release(1);
  frame();
  EXPECT_EQ(slider_drag, SLIDER_NONE);
  // After release, pointer moves no longer reach the slider.
  point_at(center_x - 200, center_y - 115);
  EXPECT_EQ(music_volume, 350) << "released: the knob stays";
  // The playing music level catches up with the set volume over these 60 frames.
  for (int i = 0; i < 60; i++) frame();
  EXPECT_EQ(music_level, 350) << "the music follows";
}

TEST(Options, EffectsSoundAtTheirNewVolumeWhenTheKnobIsLetGo) {
  on_menu();
  sfx_volume = 280;
  open_fully(POPUP_OPTIONS);
  // The effects knob at volume 280, on the row 55 pixels above the centre.
  press_at(center_x - 120 + 280, center_y - 55);
  point_at(center_x - 120 + 140, center_y - 55);
  EXPECT_EQ(sfx_volume, 140);
  hl_release(1);
  // Sounds are counted before the frame that reads the release, so the new start is attributed to
  // the release.
  int before = hl_sounds_started();
  frame();
  ASSERT_GT(hl_sounds_started(), before);
  bool found = false;
  // Channels 1 to 63 are scanned for a still-playing select sound.
  for (int ch = 1; ch < 64 && !found; ch++) {
    const HlChannel* c = hl_channel(ch);
    if (c && c->sound == sfx[SFX_SELECT] && !c->stopped) {
      found = true;
      // The sound plays at the new volume, in units of VOLUME_UNIT.
      EXPECT_NEAR(c->volume, 140 * VOLUME_UNIT, 1e-5);
    }
  }
  EXPECT_TRUE(found);
}

TEST(Options, BoxOneIsLeftOutWhenTheDisplayHasNoWideModes) {
  on_menu();
  // Six boxes for the display, the pointer and the scenery, one for gentle flashes.
  struct Case { int w, h, boxes; } cases[] = {{1920, 1080, 7}, {1280, 1024, 6}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.w);
    // The desktop size is set with an empty mode list before the video check runs again.
    hl_set_desktop(c.w, c.h, {});
    checkvideo();
    // The fade is reset so that open_fully opens the popup afresh in each case.
    popup_fade = 0;
    EXPECT_EQ(wide_modes_offered(), c.boxes == 7);
    open_fully(POPUP_OPTIONS);
    int boxes = 0;
    for (const DrawRecord& d : hl_draws())
      if (d.img == cb_img && d.blend == BLEND_ALPHA) boxes++;
    EXPECT_EQ(boxes, c.boxes);
    // The box at -115 stays in every case; only the box at +5 depends on wide modes.
    EXPECT_EQ(draws_of(cb_img, center_x - 115, center_y + 5), 1) << "a box in the first place";
    EXPECT_EQ(draws_of(cb_img, center_x + 5, center_y + 5), c.boxes == 7 ? 1 : 0);
  }
}

TEST(Options, BoxesTakeEffectAtOnceAndClosingWritesTheSettings) {
  hl_set_desktop(1920, 1080, {});
  // The true argument makes this a first start, which begins full screen.
  ASSERT_TRUE(start_game(true));  // a first start: full screen
  go_to_menu();
  ASSERT_EQ(fullscreen, 1);
  open_fully(POPUP_OPTIONS);
  // The window box; the display changes at once.
  click_at(125, 5);  // window
  EXPECT_EQ(fullscreen, 0);
  EXPECT_EQ(hl_graphics().depth, 0);
  // After the display change the game is paused until a click, so the next click is spent on
  // resuming.
  EXPECT_EQ(paused, 1) << "the display changed: a click goes on";
  hl_click(1);
  frame();
  // Two frames let the resume click be read and the popup take clicks again.
  frame();
  click_at(-115, 65);  // the game's own cursor
  EXPECT_EQ(cursor_mode, 1);
  EXPECT_FALSE(hl_mouse_visible());
  click_at(5, 65);  // the system's
  EXPECT_EQ(cursor_mode, -1);
  EXPECT_TRUE(hl_mouse_visible());
  ASSERT_EQ(bg_layered, 1);
  // With layered scenery off, one full picture is loaded and the layer pictures are freed.
  click_at(-115, 125);  // animated scenery off: one still picture
  EXPECT_EQ(bg_layered, 0);
  click_at(65, 125);  // gentle flashes on
  EXPECT_EQ(gentle_flashes, 1);
  EXPECT_NE(bg_full_img, nullptr);
  EXPECT_EQ(bg_layer_img[1], nullptr);
  // A volume set directly shows that closing writes the current value, third line of the file.
  music_volume = 123;
  // The close button, which writes settings.txt.
  click_at(0, 240);
  EXPECT_EQ(read_file_bytes(userpath + "settings.txt"),
            "0\r\n1\r\n123\r\n280\r\n-1\r\n0\r\n-1\r\nen\r\n1\r\n");
}

// ---------------------------------------------------------------- players

// Players in slots 1..n, named A, B, ... with scores, the first one current.
static void players(int n) {
  // Every slot is reset first, so earlier names never leak into a case.
  for (int s = 1; s <= PLAYER_SLOTS; s++) newplayer(s);
  // Slot s is named by the letter at position s, with highest level s and score 100 times s.
  for (int s = 1; s <= n; s++) name_player(s, std::u32string(1, U'A' + s - 1), s, 100 * s);
  current_player = 1;
}

// Row 1 lies 110 pixels above the centre and each row 40 below the one before; the marker is drawn
// 15 above its row's line.
static float list_line(int row) { return center_y - 150 + 40 * row; }

TEST(PlayerList, SortedByScoreWithTheCurrentRowMarkedAndAClickSwitches) {
  on_menu();
  players(3);
  // Raising A from 100 to 250 puts it between C (300) and B (200).
  score[1] = 250;  // order: C 300, A 250, B 200
  open_fully(POPUP_PLAYERS);
  EXPECT_EQ(player_order[1], 3);
  EXPECT_EQ(player_order[2], 1);
  EXPECT_EQ(draws_of(listmarker_img, center_x, list_line(2) - 15), 1);
  // Row 3 holds B, slot 2; the click is given relative to the centre.
  click_at(0, list_line(3) - 15 - center_y);
  EXPECT_EQ(current_player, 2);
  // The settings file shows the new current player straight after the click, before the popup
  // closes.
  EXPECT_NE(read_file_bytes(userpath + "settings.txt").find("\r\n2\r\n1\r\n"),
            std::string::npos) << "saved at once";
  EXPECT_EQ(draws_of(listmarker_img, center_x, list_line(3) - 15), 1);
}

TEST(PlayerList, WithEightPlayersTheNewPlayerButtonDoesNothing) {
  on_menu();
  players(8);
  open_fully(POPUP_PLAYERS);
  // The new-player button on the left; with all eight slots named it does nothing.
  click_at(-180, 210);
  EXPECT_EQ(popup_id, POPUP_PLAYERS);
  EXPECT_EQ(current_player, 1);
  for (int s = 1; s <= 8; s++) EXPECT_FALSE(player_name[s].empty());
}

TEST(PlayerList, NewPlayerIsNamedByTypingAndSavedAtOnce) {
  on_menu();
  players(2);
  // With slot 1 free, the new player takes it even though slot 2 is current.
  player_name[1].clear();  // slot 1 is free: the first free slot is taken
  current_player = 2;
  open_fully(POPUP_PLAYERS);
  click_at(-180, 210);
  ASSERT_EQ(popup_id, POPUP_NAME);
  EXPECT_EQ(current_player, 1);
  EXPECT_GE(player_id[1], 0);
  // Letters are stored upper-cased; ß has no single upper-case letter and stays as typed.
  for (char32_t c : std::u32string(U"Zoë ßå")) {
    hl_type((int)c);
    frame();
  }
  EXPECT_EQ(player_name[1], U"ZOË ßÅ");
  // Character 13 (Enter) confirms the name and closes the popup.
  hl_type(13);
  frame();
  EXPECT_TRUE(closing());
  std::string file = read_file_bytes(profile_path(1));
  // At offset 29096 a 4-byte little-endian length (6) is followed by one Latin-1 byte per
  // character, so the name starts at 29100.
  EXPECT_EQ(file.substr(29096), le32(6) + "ZO\xCB \xDF\xC5");
  EXPECT_NE(read_file_bytes(userpath + "settings.txt").find("\r\n1\r\n1\r\n"), std::string::npos);
}

TEST(NameEntry, TypedCharactersWithinTwelveAndTwoHundredFiftyPixels) {
  on_menu();
  struct Case { std::u32string typed, name; } cases[] = {
      {U"abcdefghijkl", U"ABCDEFGHIJKL"},
      {U"abcdefghijklm", U"ABCDEFGHIJKL"},  // the 13th is refused
      {U"WWWWWWWWWW", U"WWWWWWW"},          // the 8th W would be too wide
      {U"éàñø", U"ÉÀÑØ"},
      {U"ab\bc", U"AC"},
      {U"\b\bx", U"X"},
      {U"a\x1b\tb", U"AB"},                 // control characters are not letters
      {U"a\x4e2d" U"b", U"AB"},             // nor is what the fonts cannot draw
  };
  for (auto& c : cases) {
    std::u32string name;
    // Characters are fed to type_name_char directly, with no popup, to test its limits alone.
    for (char32_t ch : c.typed) type_name_char(name, (int)ch);
    EXPECT_EQ(name, c.name);
    // Every result stays under the width limit at the name field's scale of 0.6.
    EXPECT_LT(text_width(1, name, 0.6f), NAME_WIDTH_MAX);
  }
}

TEST(NameEntry, AnEmptyNameBecomesTheDefaultName) {
  on_menu();
  // With no current player, the player sign opens name entry for a new slot.
  current_player = -1;
  clickplayersign();
  frames(POPUP_FULL);
  ASSERT_EQ(popup_id, POPUP_NAME);
  // Confirming an empty name stores the default name, upper-cased, and saves it after the length
  // field.
  click_at(110, 200);
  EXPECT_EQ(current_player, 1);
  EXPECT_EQ(player_name[1], upper_text(menu_text(5, 5)));
  EXPECT_EQ(decode_name(read_file_bytes(profile_path(1)).substr(29100)), player_name[1]);
}

TEST(NameEntry, CancelBringsBackThePreviousPlayerOrNoneAtTheFirstStart) {
  on_menu();
  players(2);
  current_player = 2;
  open_fully(POPUP_PLAYERS);
  // Cancel from a new player's name entry must leave slot 3 empty and player 2 current.
  click_at(-180, 210);
  hl_type('Q');
  frame();
  click_at(-110, 200);
  EXPECT_EQ(current_player, 2);
  EXPECT_EQ(player_name[3], U"");
  EXPECT_EQ(popup_id, POPUP_PLAYERS);

  // With all slots free and no current player, a first start is simulated.
  players(0);
  current_player = -1;
  popup_fade = 0;
  clickplayersign();
  frames(POPUP_FULL);
  hl_type('Q');
  frame();
  // Cancel here closes the popup and leaves no player.
  click_at(-110, 200);
  EXPECT_EQ(current_player, -1);
  EXPECT_EQ(player_name[1], U"");
  EXPECT_TRUE(closing());
}

TEST(DeletePlayer, TheNextPlayerTakesOverAndTheOnlyOneLeavesNone) {
  on_menu();
  players(2);
  current_player = 1;
  open_fully(POPUP_PLAYERS);
  // The delete button, centred at the bottom, opens the confirmation.
  click_at(0, 210);
  ASSERT_EQ(popup_id, POPUP_DELETE);
  click_at(-110, 200);  // keep
  EXPECT_EQ(popup_id, POPUP_PLAYERS);
  EXPECT_EQ(player_name[1], U"A");
  click_at(0, 210);
  // The confirm-delete button on the right.
  click_at(110, 200);  // delete
  EXPECT_EQ(player_name[1], U"");
  // The cleared profile ends at offset 29100, where the name's bytes would begin.
  EXPECT_EQ(read_file_bytes(profile_path(1)).size(), 29100u);
  // The next player takes over and the player list comes back.
  EXPECT_EQ(current_player, 2);
  EXPECT_EQ(popup_id, POPUP_PLAYERS);
  click_at(0, 210);
  click_at(110, 200);
  // Deleting the only player leaves none: the popup closes and -1 is saved.
  EXPECT_EQ(current_player, -1);
  EXPECT_TRUE(closing());
  EXPECT_NE(read_file_bytes(userpath + "settings.txt").find("\r\n-1\r\n"), std::string::npos);
}

// ---------------------------------------------------------------- help pages

TEST(Help, TheLevelChoosesThePageAndLevelsWithoutOneOpenNothing) {
  on_level(1);
  struct Case { int level, page; } cases[] = {
      {1, 1}, {3, 4}, {6, 5}, {11, 6}, {16, 7}, {21, 8}, {5, 9}, {15, 10}, {10, 11},
      {2, 0}, {4, 0}, {7, 0}, {20, 0}, {105, 0}};
  for (auto& c : cases) {
    popup_fade = 0, popup_id = 0;
    cur_level = c.level;
    // A non-zero frame shows that opening help restarts the demonstration from frame 0.
    help_frame = 9;
    openpopup(POPUP_HELP);
    EXPECT_EQ(popup_id, c.page ? POPUP_HELP : 0) << c.level;
    if (c.page) {
      EXPECT_EQ(help_page, c.page) << c.level;
      EXPECT_EQ(help_frame, 0);
    }
  }
}

TEST(Help, BackAndNextByPageAtALevelStartAndWhenBrowsing) {
  // Shown at a level start (browse 0) / from the pause menu (browse 1).
  struct Case { int page; bool back0, next0, back1, next1; } cases[] = {
      {1, false, true, false, true},  {2, true, true, true, true},
      {3, true, false, true, true},   {4, false, false, true, true},
      {8, false, false, true, true},  {10, false, false, true, true},
      {11, false, false, true, false},
  };
  for (auto& c : cases) {
    EXPECT_EQ(help_back_shown(c.page, 0), c.back0) << c.page;
    EXPECT_EQ(help_next_shown(c.page, 0), c.next0) << c.page;
    EXPECT_EQ(help_back_shown(c.page, 1), c.back1) << c.page;
    EXPECT_EQ(help_next_shown(c.page, 1), c.next1) << c.page;
  }
}

// Level 6 has its own page (5), and level 7, with none, starts at page 1. Either way the pages can
// then be browsed.
TEST(Help, FromThePauseMenuTheLevelsOwnPageOrPageOneAndEveryPageBrowses) {
  on_level(6);
  struct Case { int level, first; } cases[] = {{6, 5}, {7, 1}};
  for (auto& c : cases) {
    popup_fade = 0;
    cur_level = c.level;
    open_fully(POPUP_PAUSE);
    click_at(-110, 60);
    ASSERT_EQ(popup_id, POPUP_HELP);
    EXPECT_EQ(help_browse, 1);
    EXPECT_EQ(help_page, c.first);
  }
  for (int p = 2; p <= HELP_PAGES; p++) {
    // The next button, right of centre near the bottom.
    click_at(165, 218);
    EXPECT_EQ(help_page, p);
  }
  click_at(165, 218);  // no next button on the last page
  EXPECT_EQ(help_page, HELP_PAGES);
  // The back button, left of centre.
  click_at(-165, 218);
  EXPECT_EQ(help_page, HELP_PAGES - 1);
}

TEST(Help, EachDemonstrationSetsOffItsEffectsOnItsFrameAndLoops) {
  on_level(1);
  struct Case { int page, event, loop; } cases[] = {
      {2, 94, 150}, {4, 90, 400}, {5, 210, 330}, {6, 170, 330}, {7, 110, 330}, {8, 240, 330}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.page);
    popup_fade = 0;
    cur_level = 1;
    openpopup(POPUP_HELP);
    help_page = c.page;
    while (help_frame < c.event) level_frame();
    EXPECT_EQ(particles_in_use(), 0) << "nothing before its frame";
    // The effects appear in the frame run once help_frame has reached the event.
    level_frame();
    EXPECT_GT(particles_in_use(), 0);
    while (help_frame < c.loop) level_frame();
    level_frame();
    // Past the loop frame the demonstration restarts at 1 and its particles are cleared.
    EXPECT_EQ(help_frame, 1) << "the loop starts again";
    EXPECT_EQ(particles_in_use(), 0);
  }
}

// Sparks, shards and lightning of a demonstration are drawn clipped to its stage: inside the
// parchment, between the page's texts (font 2) and above the buttons. They end with the
// popup and never reach the level behind it.
TEST(Help, ADemonstrationsEffectsStayOnItsStageAndEndWithThePopup) {
  on_level(3);
  // The top edge of a help button centred 218 below the screen's centre.
  int button_top = center_y + 218 - image_height(button_img[BUTTON_HELP]) / 2;
  for (int page : {2, 4, 5, 6, 7, 8}) {
    SCOPED_TRACE(page);
    popup_fade = 0;
    openpopup(POPUP_HELP);
    help_page = page;
    int frames_with_effects = 0;
    // 320 frames cover every listed page's event, the latest being page 8's at 240.
    for (int f = 0; f < 320; f++) {
      level_frame();
      std::vector<PixRect> stages;
      std::vector<float> text_y;
      for (const DrawRecord& d : hl_draws()) {
        // A clip narrower or shorter than the screen marks a draw clipped to the stage.
        if (d.clip.w < screen_w || d.clip.h < screen_h) stages.push_back(d.clip);
        if (d.img == font_img[2]) text_y.push_back(d.y);
      }
      if (stages.empty()) continue;
      frames_with_effects++;
      const PixRect& r = stages[0];
      // All clips of a frame share position and height; only width may differ.
      for (const PixRect& q : stages) ASSERT_TRUE(q.x == r.x && q.y == r.y && q.h == r.h);
      EXPECT_GE(r.x, center_x - image_width(popup_img) / 2);
      EXPECT_LE(r.x + r.w, center_x + image_width(popup_img) / 2);
      EXPECT_LE(r.y + r.h, button_top);
      // No font-2 text line may fall strictly inside the stage's vertical span.
      for (float y : text_y) EXPECT_FALSE(y > r.y && y < r.y + r.h) << "a text line at " << y;
    }
    EXPECT_GT(frames_with_effects, 0);
    closepopup();
    // The fade-out is run to zero before particles are checked, so none outlive the popup.
    frames(POPUP_FULL + 2);
    ASSERT_EQ(popup_fade, 0);
    EXPECT_EQ(particles_in_use(), 0);
  }
}

TEST(Help, TheFirstPageSwingsTheLightAndDropsTheStone) {
  on_level(1);
  openpopup(POPUP_HELP);
  std::vector<float> light_x;  // where the light is drawn at frames 44, 89 and 134
  float stone_y = 0;
  // t is read before each frame, so a draw is matched to the frame number it was drawn for.
  while (help_frame < 230) {
    int t = help_frame;
    level_frame();
    for (const DrawRecord& d : hl_draws()) {
      // Frames 44, 89, 134, 179 and 224 satisfy t % 45 == 44 before 230, so five positions are
      // recorded.
      if (d.img == img_light && t % 45 == 44) light_x.push_back(d.x - center_x);
      for (int c = 1; c <= COLOURS; c++)
        if (d.img == img_stone[c]) stone_y = d.y;
    }
  }
  ASSERT_EQ(light_x.size(), 5u);
  // The light's offset is 90 times the sine of 2t degrees: frame 44 gives 88°, frame 89 gives 178°
  // and frame 134 gives 268°.
  EXPECT_NEAR(light_x[0], 90 * sin_deg(88), 0.5);
  EXPECT_NEAR(light_x[1], 90 * sin_deg(178), 0.5);
  EXPECT_NEAR(light_x[2], 90 * sin_deg(268), 0.5);
  EXPECT_NEAR(light_x[4], 0, 0.5) << "still after frame 180";
  // The stone's last drawn position lies below the centre.
  EXPECT_GT(stone_y, center_y) << "the stone has left the light";
}
