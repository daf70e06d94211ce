// main.cpp -- asset generator entry: `assetgen <build folder> <group>...`.
#include <cstdio>
#include <cstring>

#include "assetgen.h"

static const struct {
  const char* name;
  void (*run)();
} groups[] = {
    {"ui", gen_ui},
    {"stones", gen_stones},
    {"effects", gen_effects},
    {"fonts", gen_fonts},
    {"texts", gen_texts},
    {"sounds", gen_sounds},
    {"music", gen_music},
    {"interface", gen_interface},
    {"logo", gen_logo},
    {"branding", gen_branding},
    {"characters", gen_characters},
    {"backgrounds", gen_backgrounds},
    {"levels", gen_levels},
};

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: assetgen <build folder> <group>...\n");
    return 2;
  }
  out_root = argv[1];
  for (int i = 2; i < argc; i++) {
    bool found = false;
    for (const auto& g : groups) {
      if (strcmp(g.name, argv[i]) != 0) continue;
      g.run();
      found = true;
    }
    if (!found) {
      fprintf(stderr, "assetgen: no group named %s\n", argv[i]);
      return 2;
    }
  }
  return 0;
}
