// texts.cpp -- the text catalogues of every language, copied byte for byte from
// content/texts (English) and its folder per language.
#include <string>

#include "assetgen.h"
#include "text/languages.h"

static const char* const CATALOGUES[] = {"menutexts.txt", "gametexts.txt", "storytexts.txt"};

ASSET_GROUP(texts) {
  for (int l = 1; l <= LANGUAGES; l++) {
    std::string folder = l == 1 ? "" : std::string(LANGUAGE_CODE[l]) + "/";
    for (const char* name : CATALOGUES)
      copy_source("content/texts/" + folder + name, "data/texts/" + folder + name);
  }
}
