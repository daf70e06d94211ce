// settings.cpp -- the user folder and the settings file: seven lines of numbers, then the
// language.
#include <cstdlib>

#include "shell.h"

#include "audio/audio.h"
#include "players/players.h"
#include "text/text.h"

std::string userpath;
int first_run = 0;
int userpath_ok = 0;
int music_volume = 280, sfx_volume = 280, bg_layered = 1, cursor_mode = -1;
int gentle_flashes = 0;
int display_override = -1;
int language_override = 0;
static int stored_fullscreen = 1;  // the file's full-screen line while overridden
static int stored_language = 1;    // the file's language while overridden

// ---------------------------------------------------------------- [SECTION] User folder

// Finds or creates the folder for saved games: the desktop's shared data folder, else
// data/saves in the game's own folder, else none (everything then lives in memory only).
void makepath() {
  first_run = 0;
  std::string shared = app_data_folder();
  if (shared.empty())
    print_line("No HOME or XDG_DATA_HOME is set: saved games are kept in the game's own folder.");
  userpath = shared + "Fennwright/Tolvanor-v-0-0-14/";
  if (file_type(userpath) == FILE_MISSING) {
    create_dir(userpath, true);
    first_run = 1;
  }
  if (file_type(userpath) != FILE_FOLDER) {
    first_run = 0;
    userpath = "data/saves/";
    if (file_type(userpath) == FILE_MISSING) {
      create_dir(userpath, true);
      first_run = 1;
    }
  }
  userpath_ok = file_type(userpath) == FILE_FOLDER ? 1 : 0;
  // The lock in the folder itself, whatever runtime folder each copy has (another login, a
  // sandbox): two copies on one folder would write over each other's saves.
  if (userpath_ok && !lock_folder(userpath)) leave_as_second_copy();
  if (userpath_ok) remove_stale_temps(userpath);
  if (!userpath_ok)
    print_line("No folder for saved games can be made: progress is kept only while the game runs.");
  print_line(userpath);
}

// Settings, players and best times; a first run (or a run without a folder) starts them
// all from their defaults and writes them.
void loadall() {
  bool fresh = first_run || !userpath_ok;
  // The first files are all defaults, made again from nothing should a power cut take
  // them, so they need not wait for the disk.
  saves_synced = !fresh;
  if (fresh) savesettings(1);
  loadsettings();
  if (display_override >= 0) {
    stored_fullscreen = fullscreen;
    fullscreen = display_override;
  }
  loadplayers(fresh ? FRESH_FILES : 0);
  loadbesttimes(fresh ? FRESH_FILES : 0);
  saves_synced = true;
  checkcurrentplayer();
}

// ---------------------------------------------------------------- [SECTION] Settings file

enum { MAX_VOLUME = 350 };

// The seven lines of the file, in order.
static int* const settings_lines[7] = {&fullscreen, &selected_mode, &music_volume, &sfx_volume,
                                       &current_player, &bg_layered, &cursor_mode};

static void set_defaults() {
  fullscreen = 1;
  selected_mode = 1;
  music_volume = 280;
  sfx_volume = 280;
  current_player = -1;
  bg_layered = 1;
  cursor_mode = -1;
  gentle_flashes = 0;
  language = stored_language = language_of_locale();
}

// Leading blanks, a sign and digits; anything else reads as 0.
static int parse_int(const std::string& s) {
  long v = strtol(s.c_str(), nullptr, 10);
  return v > 1000000000 ? 1000000000 : v < -1000000000 ? -1000000000 : (int)v;
}

// Only what would go wrong is changed, and never into something that means otherwise: a
// mode or a player outside the tables, a full-screen flag the display switch would not
// recognise (any value but 0 is full screen), a volume beyond full or below silence (the
// music would take minutes to come down from 9999). Every other value stays as stored: a
// layer setting of 2 is a still picture and a cursor setting of 0 a drawn cursor, and they
// are written back as they were read.
static void bring_into_range() {
  fullscreen = fullscreen == 0 ? 0 : 1;
  if (selected_mode < 1 || selected_mode > MODE_COUNT) selected_mode = 1;
  music_volume = music_volume < 0 ? 0 : music_volume > MAX_VOLUME ? MAX_VOLUME : music_volume;
  sfx_volume = sfx_volume < 0 ? 0 : sfx_volume > MAX_VOLUME ? MAX_VOLUME : sfx_volume;
  if (current_player < 1 || current_player > PLAYER_SLOTS) current_player = -1;
}

// The command line's language speaks in this run; the file's is kept to be written back.
static void apply_language_override() {
  stored_language = language;
  if (language_override) language = language_override;
}

void loadsettings() {
  Stream* s = open_read(userpath + "settings.txt");
  if (!s) {
    set_defaults();
    apply_language_override();
    music_level = music_volume;
    return;
  }
  // A missing line reads as an empty one, which gives 0.
  for (int* v : settings_lines) *v = parse_int(read_line(s));
  // The language follows the seven numbers, where a reader of only those never looks; a
  // file from before it was kept (or naming none the game knows) follows the locale.
  int lang = language_of_code(read_line(s));
  language = lang ? lang : language_of_locale();
  gentle_flashes = parse_int(read_line(s)) == 1 ? 1 : 0;
  close_stream(s);
  bring_into_range();
  apply_language_override();
  music_level = music_volume;
}

void choose_language(int lang) {
  language_override = 0;
  set_language(lang);
}

void savesettings(int mode) {
  if (mode == 1) set_defaults();
  Stream* s = open_write(userpath + "settings.txt");
  if (!s) return;
  for (int* v : settings_lines) {
    bool overridden = v == &fullscreen && display_override >= 0;
    write_line(s, std::to_string(overridden ? stored_fullscreen : *v));
  }
  write_line(s, LANGUAGE_CODE[language_override ? stored_language : language]);
  write_line(s, std::to_string(gentle_flashes));
  close_stream(s);
}
