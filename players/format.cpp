// format.cpp -- names and numbers as the player files store them.
#include "players.h"

#include "platform/platform.h"

static const std::string UTF8_MARK = "\xEF\xBB\xBF";

// ---------------------------------------------------------------- [SECTION] Names

// Characters a name may hold: no control codes, no lone surrogate halves, nothing beyond
// the last Unicode code point.
static bool name_char(char32_t c) {
  // Rejects C0 and C1 control codes (below 32, and 127..159) and the surrogate range
  // U+D800..U+DFFF.
  return c >= 32 && !(c >= 127 && c < 160) && !(c >= 0xD800 && c < 0xE000) && c <= 0x10FFFF;
}

static void trim_spaces(std::u32string& t) {
  size_t first = t.find_first_not_of(U' ');
  if (first == std::u32string::npos) {
    t.clear();
    return;
  }
  // Keeps the span from the first to the last non-space; "  ab " becomes "ab".
  t = t.substr(first, t.find_last_not_of(U' ') - first + 1);
}

std::u32string safe_name(const std::u32string& name) {
  std::u32string out;
  for (char32_t c : name)
    if (name_char(c)) out += c;
  trim_spaces(out);
  if (out.size() > PLAYER_NAME_MAX) {
    out.resize(PLAYER_NAME_MAX);
    // Cutting can leave a trailing space: "abcdefghijk mn" cut to 12 ends in a space and trims to
    // 11 characters.
    trim_spaces(out);
  }
  return out;
}

static void put_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += (char)c;
  } else if (c < 0x800) {
    out += (char)(0xC0 | c >> 6);
    out += (char)(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += (char)(0xE0 | c >> 12);
    out += (char)(0x80 | (c >> 6 & 0x3F));
    out += (char)(0x80 | (c & 0x3F));
  } else {
    out += (char)(0xF0 | c >> 18);
    out += (char)(0x80 | (c >> 12 & 0x3F));
    out += (char)(0x80 | (c >> 6 & 0x3F));
    out += (char)(0x80 | (c & 0x3F));
  }
}

// Strict UTF-8: shortest forms only, no surrogate halves, nothing above U+10FFFF.
static bool get_utf8(const std::string& in, size_t at, std::u32string* out) {
  static const char32_t shortest[5] = {0, 0, 0x80, 0x800, 0x10000};
  while (at < in.size()) {
    unsigned char b = (unsigned char)in[at];
    // The lead byte gives the length: 0xC3 >> 5 is 6, so two bytes. A continuation byte as lead,
    // or 0xF8 and above, gives 0 and fails.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || at + len > in.size()) return false;
    // The mask keeps the lead byte's payload bits: for 0xC3 with len 2, 0x7F >> 2 is 0x1F, giving
    // 3; with 0xA9 after it, 3 << 6 | 0x29 is U+00E9.
    char32_t c = len == 1 ? b : b & (0x7F >> len);
    for (int i = 1; i < len; i++) {
      unsigned char cont = (unsigned char)in[at + i];
      if ((cont & 0xC0) != 0x80) return false;
      c = c << 6 | (cont & 0x3F);
    }
    // shortest[len] rejects overlong forms: C0 80 decodes to 0, below 0x80, so the whole read
    // fails.
    if (c < shortest[len] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return false;
    *out += c;
    at += len;
  }
  return true;
}

std::u32string decode_name(const std::string& bytes) {
  std::u32string wide;
  if (bytes.compare(0, UTF8_MARK.size(), UTF8_MARK) == 0 &&
      get_utf8(bytes, UTF8_MARK.size(), &wide))
    return wide;
  std::u32string latin1;
  // Every byte maps to U+0000..U+00FF, so this fallback never fails.
  for (char b : bytes) latin1 += (char32_t)(unsigned char)b;
  return latin1;
}

std::string encode_name(const std::u32string& name) {
  std::string latin1;
  bool fits = true;
  for (char32_t c : name) {
    fits = fits && c <= 255;
    latin1 += (char)c;
  }
  // A Latin-1 name that happens to look like the marked form is marked as well.
  if (fits && decode_name(latin1) == name) return latin1;
  std::string utf8 = UTF8_MARK;
  for (char32_t c : name) put_utf8(utf8, c);
  return utf8;
}

std::string name_field(const std::u32string& name, int width) {
  // Shortens the name one character at a time until its encoding fits. Twelve U+20AC characters
  // need 3 mark bytes plus 3 bytes each, so 3 of them fit in 12 bytes.
  size_t n = name.size();
  while (n > 0 && encode_name(name.substr(0, n)).size() > (size_t)width) n--;
  std::string field = encode_name(name.substr(0, n));
  // Pads with ASCII spaces, which safe_name trims off again when the best times are read.
  field.resize((size_t)width, ' ');
  return field;
}

// ---------------------------------------------------------------- [SECTION] Numbers and files

void put_int(std::string& out, int32_t v) {
  uint32_t u = (uint32_t)v;
  // Least significant byte first: -1 is written as four 0xFF bytes.
  for (int i = 0; i < 4; i++) out += (char)(u >> (8 * i));
}

int32_t get_int(const std::string& in, size_t at) {
  if (at + 4 > in.size()) return 0;
  uint32_t u = 0;
  // The cast to unsigned char keeps bytes of 0x80 and up from sign-extending into the higher bits.
  for (int i = 0; i < 4; i++) u |= (uint32_t)(unsigned char)in[at + i] << (8 * i);
  return (int32_t)u;
}

int read_file_start(const std::string& path, int max_bytes, std::string* bytes) {
  bytes->clear();
  if (file_type(path) == FILE_MISSING) return READ_ABSENT;
  Stream* s = open_read(path);
  if (!s) return READ_FAILED;
  *bytes = read_string(s, max_bytes);
  // A failed close discards what was read, so callers see empty bytes with READ_FAILED.
  if (close_stream(s)) return READ_OK;
  bytes->clear();
  return READ_FAILED;
}

bool write_file(const std::string& path, const std::string& bytes) {
  Stream* s = open_write(path);
  if (!s) return false;
  write_string(s, bytes);
  return close_stream(s);
}
