// zrdata: builds the game's data folder. Copies the hand-written files of the source folder
// (settings, display files, shaders, zone layouts) into the output folder and makes the rest
// there from code: meshes, textures, sounds and songs, the zones' world files and the editor's
// sample level, room and area files.
//
//   zrdata SOURCE_FOLDER OUTPUT_FOLDER
//
// The output is the same, byte for byte, on every run. Exits with 1 and the reason on stderr
// when something cannot be made.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "Editor.h"
#include "Models.h"
#include "Paint.h"
#include "Synth.h"
#include "Zones.h"
#include "framework/TavrelError.h"
#include "framework/TavrelGlobals.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zrdata SOURCE_FOLDER OUTPUT_FOLDER\n");
    return 2;
  }
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path source = fs::absolute(argv[1]), out = fs::absolute(argv[2]);
  fs::create_directories(out, ec);
  fs::copy(source, out, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  if (ec) {
    std::fprintf(stderr, "zrdata: cannot copy %s into %s: %s\n", source.string().c_str(), out.string().c_str(),
                 ec.message().c_str());
    return 1;
  }
  fs::current_path(out, ec);
  if (ec) {
    std::fprintf(stderr, "zrdata: cannot enter %s\n", out.string().c_str());
    return 1;
  }
  SaveWorkingDirectory();
  try {
    int models = zrdata::MakeModels();
    int textures = zrdata::MakeTextures();
    int sounds = zrdata::MakeSounds();
    if (textures < 0 || sounds < 0) return 1;
    int zones = zrdata::MakeZones("Zones");
    if (zones < 0) return 1;
    if (zrdata::MakeEditorSamples() < 0) {
      std::fprintf(stderr, "zrdata: the editor's sample files cannot be written\n");
      return 1;
    }
    std::printf("zrdata: %d meshes, %d textures, %d sounds and songs, %d world files\n", models, textures, sounds, zones);
  } catch (const TavrelError& e) {
    std::fprintf(stderr, "zrdata: %s\n", e.GetMessage());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zrdata: %s\n", e.what());
    return 1;
  }
  return 0;
}
