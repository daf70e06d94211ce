// files.cpp -- paths, byte streams with atomic writes, folders, screenshots and the locks
// that keep a second copy of the game out.
#include <SDL_image.h>
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "backend.h"

#ifdef __EMSCRIPTEN__
// The browser's C library has no renameat2: a move there always takes the way of a file
// system that cannot refuse to replace a file (move_aside).
#define RENAME_NOREPLACE 1
static int renameat2(int, const char*, int, const char*, unsigned) {
  errno = ENOSYS;
  return -1;
}
#endif

// ---------------------------------------------------------------- [SECTION] Paths

// Finds the entry of folder `dir` whose name matches `name` without regard to case.
static bool find_in_folder(const std::string& dir, const std::string& name, std::string* found) {
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return false;
  bool ok = false;
  while (dirent* e = readdir(d)) {
    if (strcasecmp(e->d_name, name.c_str()) == 0) {
      *found = e->d_name;
      ok = true;
      break;
    }
  }
  closedir(d);
  return ok;
}

static bool exists(const std::string& p) {
  struct stat st;
  return lstat(p.c_str(), &st) == 0;
}

enum { MAX_NUMBERED_NAMES = 1000 };

// The n-th name tried for a new file that must not replace one: stem + ext, then
// stem + "-2" + ext, stem + "-3" + ext, ...
static std::string numbered_name(const std::string& stem, int n, const std::string& ext) {
  return stem + (n == 1 ? "" : "-" + std::to_string(n)) + ext;
}

std::string resolve_path(const std::string& path) {
  // Split on either separator; empty parts come from repeated separators and fold away.
  bool absolute = !path.empty() && (path[0] == '/' || path[0] == '\\');
  std::string out = absolute ? "/" : "";
  std::string part;
  bool missing = false;  // once a folder is missing, the rest is taken as written
  auto take = [&]() {
    if (part.empty()) return;
    std::string base = out.empty() ? "" : out;
    std::string candidate = base + part;
    std::string real;
    if (!missing && !exists(candidate)) {
      if (find_in_folder(base.empty() ? "." : base, part, &real))
        candidate = base + real;
      else
        missing = true;
    }
    out = candidate;
    part.clear();
  };
  for (char c : path) {
    if (c == '/' || c == '\\') {
      take();
      if (!out.empty() && out.back() != '/') out += '/';
    } else {
      part += c;
    }
  }
  take();
  return out;
}

int file_type(const std::string& path) {
  struct stat st;
  if (stat(resolve_path(path).c_str(), &st) != 0)
    return errno == ENOENT || errno == ENOTDIR ? FILE_MISSING : FILE_OTHER;
  if (S_ISDIR(st.st_mode)) return FILE_FOLDER;
  return S_ISREG(st.st_mode) ? FILE_REGULAR : FILE_OTHER;
}

bool create_dir(const std::string& path, bool recurse) {
  std::string real = resolve_path(path);
  while (real.size() > 1 && real.back() == '/') real.pop_back();
  if (recurse) {
    for (size_t i = 1; i < real.size(); i++) {
      if (real[i] != '/') continue;
      std::string prefix = real.substr(0, i);
      if (file_type(prefix) == FILE_MISSING && mkdir(prefix.c_str(), 0755) != 0) return false;
    }
  }
  return mkdir(real.c_str(), 0755) == 0 || file_type(real) == FILE_FOLDER;
}

std::string program_folder() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  std::string p(buf, (size_t)n);
  size_t slash = p.rfind('/');
  return slash == std::string::npos ? "." : p.substr(0, slash);
}

static std::string home_folder() {
  const char* home = getenv("HOME");
  return home && home[0] == '/' ? home : "";
}

std::string app_data_folder() {
  const char* xdg = getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/";
  std::string home = home_folder();
  return home.empty() ? "" : home + "/.local/share/";
}

// XDG_PICTURES_DIR as user-dirs.dirs sets it: "$HOME/..." or an absolute path in quotes.
// The file is read, never run as a script.
static std::string configured_pictures_folder() {
  const char* config = getenv("XDG_CONFIG_HOME");
  std::string dirs = config && config[0] == '/' ? std::string(config) : home_folder() + "/.config";
  FILE* f = fopen((dirs + "/user-dirs.dirs").c_str(), "r");
  if (!f) return "";
  std::string found;
  const std::string key = "XDG_PICTURES_DIR=\"";
  char line[4096];
  while (fgets(line, sizeof line, f)) {
    std::string l = line;
    size_t end = l.rfind('"');
    if (l.compare(0, key.size(), key) != 0 || end < key.size()) continue;
    std::string value = l.substr(key.size(), end - key.size());
    if (value.compare(0, 5, "$HOME") == 0) value = home_folder() + value.substr(5);
    if (!value.empty() && value[0] == '/') found = value;
  }
  fclose(f);
  return found;
}

std::string pictures_folder() {
  std::string home = home_folder();
  for (std::string dir : {configured_pictures_folder(), home.empty() ? "" : home + "/Pictures"}) {
    if (!dir.empty() && file_type(dir) == FILE_FOLDER)
      return dir.back() == '/' ? dir : dir + "/";
  }
  return "";
}

bool stats_requested() {
  const char* v = getenv("TOLVANOR_STATS");
  return v && *v;
}

// ---------------------------------------------------------------- [SECTION] Streams

struct Stream {
  FILE* f;
  bool writing;
  bool failed;
  std::string target, temp;  // writes go to temp, renamed to target on close
  int write_errno = 0;       // why the first failed write failed
};

// Only regular files are opened: a pipe or a device under a save file's name would block
// the open (or the first read) forever. Opening without waiting and then checking what was
// opened leaves no moment in which the name can be swapped for one.
Stream* open_read(const std::string& path) {
  std::string real = resolve_path(path);
  int fd = open(real.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  FILE* f = nullptr;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && fcntl(fd, F_SETFL, 0) == 0)
    f = fdopen(fd, "rb");
  if (!f) {
    close(fd);
    return nullptr;
  }
  return new Stream{f, false, false, real, ""};
}

bool stream_eof(Stream* s) {
  if (!s) return true;
  int c = fgetc(s->f);
  if (c == EOF) return true;
  ungetc(c, s->f);
  return false;
}

std::string read_line(Stream* s) {
  std::string line;
  if (!s) return line;
  for (int c; (c = fgetc(s->f)) != EOF;) {
    if (c == '\n' || c == 0) break;
    if (c != '\r') line += (char)c;
  }
  return line;
}

static void put(Stream* s, const void* data, size_t n) {
  if (!s || !s->writing || s->failed || fwrite(data, 1, n, s->f) == n) return;
  s->failed = true;
  s->write_errno = errno;
}

void write_line(Stream* s, const std::string& text) {
  put(s, text.data(), text.size());
  put(s, "\r\n", 2);
}

int32_t read_int(Stream* s) {
  unsigned char b[4] = {0, 0, 0, 0};
  if (s && fread(b, 1, 4, s->f) != 4) return 0;
  return (int32_t)((uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 |
                   (uint32_t)b[3] << 24);
}

void write_int(Stream* s, int32_t v) {
  uint32_t u = (uint32_t)v;
  unsigned char b[4] = {(unsigned char)u, (unsigned char)(u >> 8), (unsigned char)(u >> 16),
                        (unsigned char)(u >> 24)};
  put(s, b, 4);
}

std::string read_string(Stream* s, int n) {
  if (!s || n <= 0) return "";
  std::string out((size_t)n, '\0');
  out.resize(fread(out.data(), 1, (size_t)n, s->f));
  return out;
}

void write_string(Stream* s, const std::string& text) { put(s, text.data(), text.size()); }

// ---------------------------------------------------------------- [SECTION] Screenshots

// The name is claimed with O_EXCL, so a file that is there, or one another program makes
// meanwhile, is never written over.
std::string plat_save_canvas_png(const std::string& stem, const Canvas& c) {
  if (!c.px || c.w <= 0 || c.h <= 0) return "";
  for (int n = 1; n <= MAX_NUMBERED_NAMES; n++) {
    std::string path = numbered_name(stem, n, ".png");
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return "";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(c.px, c.w, c.h, 32, c.pitch * 4,
                                                        SDL_PIXELFORMAT_RGB888);
    FILE* f = fdopen(fd, "wb");
    SDL_RWops* rw = f ? SDL_RWFromFP(f, SDL_TRUE) : nullptr;
    bool ok = s && rw && IMG_SavePNG_RW(s, rw, 0) == 0;
    if (rw) ok = SDL_RWclose(rw) == 0 && ok;
    else if (f) fclose(f);
    else close(fd);
    SDL_FreeSurface(s);
    if (!ok) unlink(path.c_str());
    return ok ? path : "";
  }
  return "";
}

// ---------------------------------------------------------------- [SECTION] Saves

static const char TEMP_SUFFIX[] = ".tmp";
static int save_failures = 0;

// A save that did not happen is told once in the log; the game tells the player on screen.
void note_failed_save(const std::string& path, const std::string& why) {
  if (save_failures++ > 0) return;
  print_line("error Save " + path + ": " + why +
             " (progress is not kept until saving works again)");
}

static void note_failed_save(const std::string& path, int err) {
  note_failed_save(path, strerror(err));
}

int failed_saves() { return save_failures; }

// The folder's entry for the renamed file reaches the disk only when the folder itself is
// synced; a file system that cannot sync a folder says so with EINVAL and needs nothing.
static bool sync_folder_of(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = fsync(fd) == 0 || errno == EINVAL;
  close(fd);
  return ok;
}

enum { MAX_LINKS = 40 };  // as many as the kernel follows in one path

// Where a chain of symbolic links from `path` ends: the file a save under that name must
// replace (a link to nowhere ends at the file it names, which the save then makes). "" with
// errno ELOOP when the chain goes round.
static std::string end_of_links(const std::string& path) {
  std::string p = path;
  for (int links = 0; links <= MAX_LINKS; links++) {
    char to[PATH_MAX];
    ssize_t n = readlink(p.c_str(), to, sizeof to);
    if (n < 0 || n == (ssize_t)sizeof to) return p;  // no link: the file itself
    size_t slash = p.rfind('/');
    bool relative = to[0] != '/' && slash != std::string::npos;
    p = (relative ? p.substr(0, slash + 1) : "") + std::string(to, (size_t)n);
  }
  errno = ELOOP;
  return "";
}

// A save file may be a symbolic link (a player who keeps the saves elsewhere): the save then
// replaces the link's target, in the target's folder, and the link stays; a target that is
// there but no file (a device, a pipe) is never replaced. The temporary file is always made
// new, so whatever a crash or anything else left under its name is never written through;
// it takes the permissions of the file it replaces.
Stream* open_write(const std::string& path) {
  std::string named = resolve_path(path);
  std::string real = end_of_links(named);
  if (real.empty()) {
    note_failed_save(named, errno);
    return nullptr;
  }
  struct stat st;
  bool there = stat(real.c_str(), &st) == 0;
  if (there && real != named && !S_ISREG(st.st_mode)) {
    note_failed_save(named, "it links to " + real + ", which is not a file");
    return nullptr;
  }
  std::string temp = real + TEMP_SUFFIX;
  unlink(temp.c_str());
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd >= 0 && there && S_ISREG(st.st_mode)) fchmod(fd, st.st_mode & 07777);
  FILE* f = fd < 0 ? nullptr : fdopen(fd, "wb");
  if (!f) {
    note_failed_save(real, errno);
    if (fd >= 0) close(fd);
    return nullptr;
  }
  return new Stream{f, true, false, real, temp};
}

// Every file the game writes is a save a player would miss (profiles, settings, best times),
// so each waits until its bytes and its name are on the disk: a power cut after the save
// then finds the new version, and one during it the old.
bool saves_synced = true;

static bool finish_write(Stream* s) {
  int err = 0;
  bool ok = !s->failed && fflush(s->f) == 0 && (!saves_synced || fsync(fileno(s->f)) == 0);
  if (!ok) err = s->failed ? s->write_errno : errno;
  if (fclose(s->f) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && rename(s->temp.c_str(), s->target.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (ok && saves_synced && !sync_folder_of(s->target)) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    unlink(s->temp.c_str());
    note_failed_save(s->target, err);
  }
  return ok;
}

bool close_stream(Stream* s) {
  if (!s) return false;
  bool ok;
  if (s->writing) {
    ok = finish_write(s);
  } else {
    ok = !s->failed && !ferror(s->f);
    fclose(s->f);
  }
  delete s;
  return ok;
}

std::string move_aside(const std::string& path, const std::string& tag) {
  std::string real = resolve_path(path);
  for (int n = 1; n <= MAX_NUMBERED_NAMES; n++) {
    std::string aside = numbered_name(real + "." + tag, n, "");
    if (renameat2(AT_FDCWD, real.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
      return aside;
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) return "";
    // A file system that cannot refuse to replace a file by itself: the name is looked at
    // first. Only this copy of the game works in the folder (it holds the folder's lock).
    if (exists(aside)) continue;
    return rename(real.c_str(), aside.c_str()) == 0 ? aside : "";
  }
  errno = EEXIST;
  return "";
}

// Only this copy of the game writes the folder (it holds the folder's lock), so a temporary
// file found at start belongs to a save that was killed half-way.
int remove_stale_temps(const std::string& folder) {
  std::string dir = resolve_path(folder);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  DIR* d = opendir(dir.c_str());
  if (!d) return 0;
  int removed = 0;
  const size_t suffix = sizeof TEMP_SUFFIX - 1;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name.size() <= suffix || name.compare(name.size() - suffix, suffix, TEMP_SUFFIX) != 0)
      continue;
    std::string path = dir + "/" + name;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (unlink(path.c_str()) == 0) {
      print_line("Removed " + name + ", left by a save that did not finish");
      removed++;
    }
  }
  closedir(d);
  return removed;
}

// ---------------------------------------------------------------- [SECTION] Single instance

// The locks this process holds. A lock is held by an open descriptor, and a second one
// opened on the same file would be refused by the lock of the first.
static std::vector<std::string> held_locks;

// Locks the file at `path` for the life of the process; the kernel drops the lock when the
// process ends, however it ends. False only when another process holds it: where no lock
// can be had at all (a folder that cannot be written, a file system without locks), it is
// better to run than to refuse.
static bool take_lock(const std::string& path) {
  if (std::find(held_locks.begin(), held_locks.end(), path) != held_locks.end()) return true;
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0600);
  // In a folder made read-only the lock file left by an earlier start still locks.
  if (fd < 0) fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return true;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    bool held_elsewhere = errno == EWOULDBLOCK;
    close(fd);
    return !held_elsewhere;
  }
  held_locks.push_back(path);
  return true;  // the descriptor stays open for the life of the process
}

bool single_instance_check(const std::string& name) {
  const char* run = getenv("XDG_RUNTIME_DIR");
  std::string dir = run && *run ? run : "/tmp";
  return take_lock(dir + "/" + name + "-" + std::to_string(getuid()) + ".lock");
}

// The lock file is hidden, so that a player looking into the folder sees only the saves.
bool lock_folder(const std::string& folder) {
  char real[PATH_MAX];
  if (!realpath(resolve_path(folder).c_str(), real)) return true;
  return take_lock(std::string(real) + "/.lock");
}
