// language.cpp -- which language the game speaks and where its catalogues lie.
#include <cstdlib>

#include "text.h"

int language = 1;

static char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

int language_of_code(std::string_view code) {
  // Only the language counts: the region, the encoding and a modifier go. Portuguese is
  // written the Brazilian way, for every region.
  std::string lang;
  for (char c : code.substr(0, code.find_first_of("_-.@"))) lang += lower_ascii(c);
  for (int l = 1; l <= LANGUAGES; l++) {
    std::string_view ours = LANGUAGE_CODE[l];
    if (lang == ours.substr(0, ours.find('_'))) return l;
  }
  return 0;
}

int language_of_locale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv(name);
    if (value && *value) {
      int l = language_of_code(value);
      return l ? l : 1;
    }
  }
  return 1;
}

void set_language(int lang) {
  language = lang >= 1 && lang <= LANGUAGES ? lang : 1;
  reloadtexts();
}

std::string catalogue_file(const char* name) {
  std::string folder = "data\\texts/";
  if (language > 1) folder += std::string(LANGUAGE_CODE[language]) + "/";
  return folder + name;
}
