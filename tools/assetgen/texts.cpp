// texts.cpp -- the three text catalogues, copied byte for byte from content/texts.
#include <string>

#include "assetgen.h"

static const char* const CATALOGUES[] = {"menutexts.txt", "gametexts.txt", "storytexts.txt"};

ASSET_GROUP(texts) {
  for (const char* name : CATALOGUES)
    copy_source(std::string("content/texts/") + name, std::string("data/texts/") + name);
}
