// platform_test.cpp -- paths, streams, atomic writes, damaged pictures, pointer scaling and
// upper-casing.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "harness.h"

// ---------------------------------------------------------------- paths

TEST(Paths, ResolveSeparatorsAndCase) {
  std::string root = hl_temp_folder("paths");
  create_dir(root + "/data/UI", true);
  create_dir(root + "/data/levelz", true);
  write_file_bytes(root + "/data/UI/Cursor.png", "x");
  write_file_bytes(root + "/data/levelz/lvla12.lvl", "y");
  ASSERT_EQ(chdir(root.c_str()), 0);

  struct Case { const char* asked; const char* found; } cases[] = {
      {"data\\ui\\cursor.png", "data/UI/Cursor.png"},
      {"data\\/levelz/lvla12.lvl", "data/levelz/lvla12.lvl"},
      {"DATA//LEVELZ\\\\LVLA12.LVL", "data/levelz/lvla12.lvl"},
      {"data\\UI\\", "data/UI/"},
      {"data\\missing\\file.txt", "data/missing/file.txt"},  // kept as written
  };
  for (auto& c : cases) EXPECT_EQ(resolve_path(c.asked), c.found) << c.asked;
  EXPECT_EQ(resolve_path(root + "\\data\\ui\\CURSOR.PNG"), root + "/data/UI/Cursor.png");
  EXPECT_EQ(file_type("DATA\\ui"), FILE_FOLDER);
  EXPECT_EQ(file_type("data\\ui\\cursor.PNG"), FILE_REGULAR);
  EXPECT_EQ(file_type("data\\ui\\nothing.png"), FILE_MISSING);
}

// ---------------------------------------------------------------- streams

TEST(Streams, LinesIntsAndStringsReadAsWritten) {
  std::string path = hl_temp_folder("streams") + "/f.bin";
  Stream* w = open_write(path);
  ASSERT_NE(w, nullptr);
  write_line(w, "first");
  write_int(w, -2);
  write_int(w, 0x01020304);
  write_string(w, "abc");
  ASSERT_TRUE(close_stream(w));
  EXPECT_EQ(read_file_bytes(path).substr(0, 7), "first\r\n");
  EXPECT_EQ(read_file_bytes(path).substr(7, 4), std::string("\xfe\xff\xff\xff", 4));

  Stream* r = open_read(path);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(read_line(r), "first");
  EXPECT_EQ(read_int(r), -2);
  EXPECT_EQ(read_int(r), 0x01020304);
  EXPECT_EQ(read_string(r, 10), "abc");  // only what is there
  EXPECT_TRUE(stream_eof(r));
  EXPECT_EQ(read_int(r), 0);             // past the end
  close_stream(r);
}

TEST(Streams, ReadLineStopsAtLineFeedZeroOrEnd) {
  std::string path = hl_temp_folder("lines") + "/f.txt";
  write_file_bytes(path, std::string("a\r\nb\0c\nlast", 12));
  Stream* r = open_read(path);
  EXPECT_EQ(read_line(r), "a");
  EXPECT_EQ(read_line(r), "b");
  EXPECT_EQ(read_line(r), "c");
  EXPECT_EQ(read_line(r), "last");
  EXPECT_TRUE(stream_eof(r));
  close_stream(r);
  EXPECT_EQ(open_read(path + ".missing"), nullptr);
}

TEST(Streams, ReadLineDropsEveryCarriageReturn) {
  std::string path = hl_temp_folder("lines") + "/f.txt";
  write_file_bytes(path, "mid\rdle\r\r\n\rfront\nend\r");
  Stream* r = open_read(path);
  EXPECT_EQ(read_line(r), "middle");
  EXPECT_EQ(read_line(r), "front");
  EXPECT_EQ(read_line(r), "end");
  close_stream(r);
}

// A pipe or a device under a file's name is never opened: opening a pipe waits for a
// writer that never comes. The alarm ends a test that would hang.
TEST(Streams, OnlyRegularFilesAreOpened) {
  alarm(60);
  std::string dir = hl_temp_folder("fifo");
  ASSERT_EQ(mkfifo((dir + "/settings.txt").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((dir + "/players1.ppp.tmp").c_str(), 0600), 0);
  create_dir(dir + "/folder.txt", false);
  EXPECT_EQ(file_type(dir + "/settings.txt"), FILE_OTHER);
  EXPECT_EQ(file_type("/dev/null"), FILE_OTHER);
  EXPECT_EQ(open_read(dir + "/settings.txt"), nullptr);
  EXPECT_EQ(open_read("/dev/zero"), nullptr);
  EXPECT_EQ(open_read(dir + "/folder.txt"), nullptr);

  // A pipe left under the temporary name of a save does not stop the save.
  Stream* w = open_write(dir + "/players1.ppp");
  ASSERT_NE(w, nullptr);
  write_string(w, "profile");
  EXPECT_TRUE(close_stream(w));
  EXPECT_EQ(read_file_bytes(dir + "/players1.ppp"), "profile");
  EXPECT_EQ(file_type(dir + "/players1.ppp.tmp"), FILE_MISSING);
  alarm(0);
}

// A file whose bytes cannot be read (here a read error of the kernel's own) is reported by
// close_stream, so a caller never takes it for a short or empty file.
TEST(Streams, AReadErrorIsReportedWhenTheStreamCloses) {
  Stream* r = open_read("/proc/self/mem");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(read_string(r, 16), "");
  EXPECT_FALSE(close_stream(r));

  std::string path = hl_temp_folder("readable") + "/f.txt";
  write_file_bytes(path, "fine");
  r = open_read(path);
  EXPECT_EQ(read_string(r, 16), "fine");
  EXPECT_TRUE(close_stream(r));
}

TEST(Streams, InterruptedWriteLeavesThePreviousFileWhole) {
  std::string path = hl_temp_folder("atomic") + "/players1.ppp";
  write_file_bytes(path, "previous profile");
  pid_t child = fork();
  if (child == 0) {
    // Half a save, then the process dies before closing the stream.
    Stream* s = open_write(path);
    write_string(s, std::string(20000, 'x'));
    _exit(3);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(read_file_bytes(path), "previous profile");

  // A complete save replaces it.
  Stream* s = open_write(path);
  write_string(s, "new profile");
  EXPECT_TRUE(close_stream(s));
  EXPECT_EQ(read_file_bytes(path), "new profile");
}

TEST(Streams, WriteIntoMissingFolderFailsCleanly) {
  EXPECT_EQ(open_write(hl_temp_folder("nofolder") + "/not/here/settings.txt"), nullptr);
  EXPECT_FALSE(close_stream(nullptr));
}

// ---------------------------------------------------------------- pictures

// A damaged picture never brings the game down: one whose header is whole keeps its size
// and simply has no pixels; one without a readable header does not load at all.
TEST(Pictures, DamagedFilesLoadSafelyOrNotAtAll) {
  std::string dir = hl_temp_folder("pictures");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 120, 40, 255));
  ASSERT_EQ(IMG_SavePNG(s, (dir + "/whole.png").c_str()), 0);
  ASSERT_EQ(IMG_SaveJPG(s, (dir + "/whole.jpg").c_str(), 90), 0);
  SDL_FreeSurface(s);
  std::string png = read_file_bytes(dir + "/whole.png"), jpg = read_file_bytes(dir + "/whole.jpg");
  write_file_bytes(dir + "/cut.png", png.substr(0, 40));
  write_file_bytes(dir + "/cut.jpg", jpg.substr(0, 400));
  write_file_bytes(dir + "/junk.png", "not a picture at all, only words");
  write_file_bytes(dir + "/empty.jpg", "");
  const struct {
    const char* file;
    int width;         // 0: no image
    bool has_pixels;
  } cases[] = {
      {"whole.png", 64, true}, {"whole.jpg", 64, true}, {"cut.png", 64, false},
      {"cut.jpg", 64, false},  {"junk.png", 0, false},  {"empty.jpg", 0, false},
  };
  for (const auto& c : cases) {
    Image* img = load_image(dir + "/" + c.file, -1);
    EXPECT_EQ(image_width(img), c.width) << c.file;
    draw_image(img, 10, 10, 0);
    EXPECT_EQ(images_collide(img, 0, 0, 0, img, 0, 0, 0), c.has_pixels) << c.file;
    free_image(img);
  }
}

// Pictures let go at once, before the background decoder has reached them.
TEST(Pictures, FreedBeforeDecodingIsSafe) {
  std::string dir = hl_temp_folder("pictures");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 20, 120, 200, 255));
  ASSERT_EQ(IMG_SavePNG(s, (dir + "/p.png").c_str()), 0);
  SDL_FreeSurface(s);
  for (int i = 0; i < 200; i++) free_image(load_image(dir + "/p.png", -1));
  Image* last = load_image(dir + "/p.png", -1);
  EXPECT_TRUE(images_collide(last, 0, 0, 0, last, 0, 0, 0));
  free_image(last);
}

// 49 bytes: a PNG signature, the header of a 32 x 32 RGBA picture, then a text chunk that
// claims 0x00800006 bytes where the file ends. libpng reads on for ever on such a file.
static const std::string endless_png(
    "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x20\x00\x00\x00\x20\x08\x06\x00\x00\x00"
    "\x73\x7a\x7a\xf4\x00\x80\x00\x06tEXt\x00\x00\x00\x00\x00\x00\x00\x00",
    49);

// Such a file is refused before libpng sees it, and the picture is missing, with the
// loaders' log line, once.
TEST(Pictures, ChunkRunningPastTheEndIsRefusedAndLogged) {
  std::string path = hl_temp_folder("pictures") + "/endless.png";
  write_file_bytes(path, endless_png);
  static struct Probe : DecodeJob {
    std::string path;
    SDL_Surface* pixels = nullptr;
  } probe;
  probe.path = path;
  probe.run = [](DecodeJob* j) {
    static_cast<Probe*>(j)->pixels = plat_load_surface(static_cast<Probe*>(j)->path);
  };
  decode_start(&probe);
  ASSERT_TRUE(decode_wait(&probe)) << "the decoder is still reading";
  EXPECT_EQ(probe.pixels, nullptr);

  StdoutCapture out;
  out.start();
  Image* img = load_image(path, -1);
  for (int frame = 0; frame < 3; frame++) draw_image(img, 10, 10, 0);
  EXPECT_FALSE(images_collide(img, 0, 0, 0, img, 0, 0, 0));
  std::string log = out.stop();
  EXPECT_EQ(log, "error LoadIm " + path + "\n");
  free_image(img);
}

// A header claiming a giant sheet is refused at once: cutting it into cells would overflow,
// and decoding it would take gigabytes.
TEST(Pictures, GiantHeaderIsRefused) {
  std::string dir = hl_temp_folder("pictures");
  const struct { uint32_t w, h; bool refused; } cases[] = {
      {0x1000, 0x1000, false}, {0x4000, 0x100, false},   // 16 Mpx, a long strip
      {0x1000, 0x1001, true}, {0x4000, 0x4000, true},    // more pixels
      {0x4001, 1, true}, {0x40000000, 1, true}, {0xFFFFFFFF, 0xFFFFFFFF, true}};
  for (const auto& c : cases) {
    std::string png = endless_png;
    for (int i = 0; i < 4; i++) {
      png[16 + i] = (char)(c.w >> (24 - 8 * i));
      png[20 + i] = (char)(c.h >> (24 - 8 * i));
    }
    write_file_bytes(dir + "/giant.png", png);
    Image* sheet = load_anim_image(dir + "/giant.png", 1, 1, 0, 4, -1);
    Image* whole = load_image(dir + "/giant.png", -1);
    EXPECT_EQ(sheet == nullptr, c.refused) << c.w << "x" << c.h;
    EXPECT_EQ(whole == nullptr, c.refused) << c.w << "x" << c.h;
    free_image(sheet);
    free_image(whole);
  }
}

// A file the decoder is stuck in is given up on after the patience runs out, and the files
// after it still decode.
TEST(Pictures, StuckDecoderIsGivenUpAndOthersStillDecode) {
  struct Job : DecodeJob {
    std::atomic<bool> release{false}, ran{false};
  };
  static Job stuck, next, later;
  stuck.run = [](DecodeJob* j) {
    while (!static_cast<Job*>(j)->release) usleep(1000);
  };
  next.run = later.run = [](DecodeJob* j) { static_cast<Job*>(j)->ran = true; };
  int patience = decode_patience_ms;
  decode_patience_ms = 100;
  decode_start(&stuck);
  while (stuck.state != JOB_RUNNING) usleep(1000);  // a decoder is in it
  decode_start(&next);
  EXPECT_TRUE(decode_wait(&next));   // decoded apart from the stuck one
  EXPECT_TRUE(next.ran);
  EXPECT_FALSE(decode_wait(&stuck));  // given up on
  EXPECT_FALSE(decode_wait(&stuck));  // and for good
  EXPECT_FALSE(decode_forget(&stuck));
  decode_start(&later);               // nobody waits: it decodes all the same
  for (int i = 0; i < 2000 && later.state != JOB_DONE; i++) usleep(1000);
  EXPECT_TRUE(later.ran);
  stuck.release = true;
  decode_patience_ms = patience;
}

// ---------------------------------------------------------------- pointer scaling

// The real window may have any size; the game always hears the requested mode's pixels.
TEST(Pointer, RealWindowPixelsMapToRequestedModePixels) {
  struct Case {
    int win_w, win_h, mode_w, mode_h, virt_w, virt_h;
    float wx, wy;
    int mx, my;
  } cases[] = {
      {800, 600, 800, 600, 1024, 768, 400, 300, 400, 300},      // unscaled window
      {800, 600, 800, 600, 1024, 768, 799, 599, 799, 599},
      {800, 600, 800, 600, 1024, 768, 0, 0, 0, 0},
      {1600, 1200, 800, 600, 1024, 768, 800, 600, 400, 300},    // doubled window
      {1000, 600, 800, 600, 1024, 768, 500, 300, 400, 300},     // bars left and right
      {1000, 600, 800, 600, 1024, 768, 20, 300, 0, 300},        // on the bar: held at the edge
      {1920, 1080, 1366, 768, 1366, 768, 960, 540, 683, 384},   // full screen on a big desktop
      {1280, 1024, 1024, 768, 1024, 768, 640, 512, 512, 384},   // 4:3 picture on 5:4 desktop
      {1280, 1024, 1024, 768, 1024, 768, 640, 1023, 512, 767},
      {1024, 600, 1024, 600, 1366, 768, 512, 300, 512, 300},    // small wide full screen
  };
  for (auto& c : cases) {
    int mx, my;
    window_to_mode(c.wx, c.wy, c.win_w, c.win_h, c.mode_w, c.mode_h, c.virt_w, c.virt_h, &mx, &my);
    EXPECT_EQ(mx, c.mx) << c.win_w << "x" << c.win_h << " at " << c.wx;
    EXPECT_EQ(my, c.my) << c.win_w << "x" << c.win_h << " at " << c.wy;
    // And back: move_mouse lands on the same mode pixel.
    float wx, wy;
    mode_to_window(mx, my, c.win_w, c.win_h, c.mode_w, c.mode_h, c.virt_w, c.virt_h, &wx, &wy);
    int bx, by;
    window_to_mode(wx, wy, c.win_w, c.win_h, c.mode_w, c.mode_h, c.virt_w, c.virt_h, &bx, &by);
    EXPECT_EQ(bx, mx);
    EXPECT_EQ(by, my);
  }
}

// ---------------------------------------------------------------- text and chance

TEST(Platform, UpperCaseReachesLatinGreekAndCyrillic) {
  struct Case { char32_t in, out; } cases[] = {
      {U'a', U'A'}, {U'z', U'Z'}, {U'ä', U'Ä'}, {U'é', U'É'}, {U'ÿ', U'Ÿ'}, {U'÷', U'÷'},
      {U'ß', U'ß'}, {U'α', U'Α'}, {U'ω', U'Ω'}, {U'ς', U'Σ'}, {U'ά', U'Ά'}, {U'ώ', U'Ώ'},
      {U'я', U'Я'}, {U'ё', U'Ё'}, {U'1', U'1'}, {U'A', U'A'}, {U'€', U'€'},
  };
  for (auto& c : cases) EXPECT_EQ(upper_char(c.in), c.out) << (int)c.in;
}

TEST(Platform, RandIntIsInclusiveAndRepeatsWithItsSeed) {
  seed_random(7);
  int seen_lo = 0, seen_hi = 0, first[20];
  for (int i = 0; i < 2000; i++) {
    int v = rand_int(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LE(v, 3);
    seen_lo += v == -2, seen_hi += v == 3;
    if (i < 20) first[i] = v;
  }
  EXPECT_GT(seen_lo, 0);
  EXPECT_GT(seen_hi, 0);
  seed_random(7);
  for (int v : first) EXPECT_EQ(rand_int(-2, 3), v);
  EXPECT_EQ(rand_int(5, 5), 5);
}
