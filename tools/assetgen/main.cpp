// main.cpp -- asset generator entry.
//
// `assetgen <build folder> <group>...` makes those groups. For each it writes, beside the
// data, stamps/<group>.files (the files it wrote, relative to the build folder) and
// stamps/<group>.d (the source files it read, so the build runs it again when they change).
// `assetgen <build folder> --manifest` joins every group's list into data/manifest.txt, the
// one list of the files the game ships.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>

#include "assetgen.h"

static const char* const MANIFEST = "data/manifest.txt";

AssetGroup asset_groups[MAX_ASSET_GROUPS + 1];
int asset_group_count;

bool register_asset_group(const char* name, void (*run)()) {
  if (asset_group_count == MAX_ASSET_GROUPS) fail("more asset groups than MAX_ASSET_GROUPS");
  asset_groups[++asset_group_count] = {name, run};
  return true;
}

static const AssetGroup* find_group(const char* name) {
  for (int i = 1; i <= asset_group_count; i++)
    if (strcmp(asset_groups[i].name, name) == 0) return &asset_groups[i];
  return nullptr;
}

static std::string stamp_path(const std::string& group, const char* ending) {
  mkdir((out_root + "/stamps").c_str(), 0755);
  return out_root + "/stamps/" + group + ending;
}

static void write_text(const std::string& path, const std::string& text) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f || fwrite(text.data(), 1, text.size(), f) != text.size()) fail("cannot write " + path);
  fclose(f);
}

// A path as make reads it in a dependency file: spaces escaped.
static std::string make_escaped(const std::string& path) {
  std::string out;
  for (char c : path) out += c == ' ' ? std::string("\\ ") : std::string(1, c);
  return out;
}

static void make_group(const AssetGroup& g) {
  group_outputs.clear();
  group_inputs.clear();
  g.run();
  std::string list, deps = make_escaped(stamp_path(g.name, ".files")) + ":";
  for (const std::string& rel : group_outputs) list += rel + "\n";
  for (const std::string& path : group_inputs) deps += " \\\n  " + make_escaped(path);
  write_text(stamp_path(g.name, ".d"), deps + "\n");
  write_text(stamp_path(g.name, ".files"), list);
}

// Every group's list, checked (each file there, written by one group only), joined and sorted.
static void write_manifest() {
  std::map<std::string, const char*> maker;  // file -> the group that wrote it
  for (int i = 1; i <= asset_group_count; i++) {
    const char* name = asset_groups[i].name;
    std::ifstream in(stamp_path(name, ".files"));
    if (!in) fail(std::string("group ") + name + " has not run: configure the build again");
    for (std::string rel; std::getline(in, rel);) {
      struct stat st;
      if (stat((out_root + "/" + rel).c_str(), &st) != 0) fail(rel + " is listed but missing");
      auto [it, fresh] = maker.emplace(rel, name);
      if (!fresh) fail(rel + " is written by both " + it->second + " and " + name);
    }
  }
  std::string text;
  for (const auto& [rel, name] : maker) text += rel + "\n";
  write_text(out_root + "/" + MANIFEST, text);
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: assetgen <build folder> <group>... | --manifest\n");
    return 2;
  }
  out_root = argv[1];
  for (int i = 2; i < argc; i++) {
    if (strcmp(argv[i], "--manifest") == 0) {
      write_manifest();
      continue;
    }
    const AssetGroup* g = find_group(argv[i]);
    if (!g) fail(std::string("no group named ") + argv[i]);
    make_group(*g);
  }
  return 0;
}
