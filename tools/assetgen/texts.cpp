// texts.cpp -- the three text catalogues, copied byte for byte from content/texts.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "assetgen.h"

static const char* const CATALOGUES[] = {"menutexts.txt", "gametexts.txt", "storytexts.txt"};

void gen_texts() {
  for (const char* name : CATALOGUES) {
    std::string from = std::string(TOLVANOR_SOURCE_DIR) + "/content/texts/" + name;
    std::ifstream in(from, std::ios::binary);
    if (!in) {
      fprintf(stderr, "assetgen: cannot read %s\n", from.c_str());
      exit(1);
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    write_file(std::string("data/texts/") + name, bytes);
  }
}
