// Fuzzing the readers of images, sounds, meshes and their companions, and the settings files
// the game loads at start-up (object templates, wall definitions, the damage table, the
// options). The first byte of an input picks the reader (MediaFileFuzz.h); the rest is the
// file. Every reader may refuse a file, with its error, but must never crash, hang or take
// memory the file cannot justify.
//
// The files are written into a folder of their own under the system's temporary folder, which
// becomes the game's working folder.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MediaFileFuzz.h"
#include "app/ZRGameResources.h"
#include "framework/TavrelError.h"
#include "framework/TavrelGlobals.h"
#include "mesh/TavrelMayaMesh.h"
#include "mesh/TavrelMeshFile.h"
#include "platform/images.h"
#include "platform/sound.h"
#include "room/ZRDamageTable.h"

namespace {

void WriteBytes(const char* name, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(name, "wb");
  if (!f) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

void DecodeVorbis(const uint8_t* data, size_t size) {
  if (size == 0) return;
  FILE* stream = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (!stream) std::abort();
  {
    std::unique_ptr<platform::VorbisFile> file = platform::VorbisFile::Open(stream);
    if (file) {
      std::vector<char> out(8192);
      // A packet gives at most a few thousand frames: far fewer reads than bytes in a good
      // file, so a decoder that keeps answering past that is stuck.
      for (size_t reads = 0; reads < size + 64; ++reads) {
        long got = file->Read(out.data(), static_cast<int>(out.size()));
        if (got <= 0) break;
      }
    }
  }
  std::fclose(stream);
}

void LoadMesh(const char* path) {
  TavrelMayaMesh mesh;
  try {
    mesh.Load(path, 0, 0);
  } catch (const TavrelError&) {
    return;
  }
  mesh.InitDev(nullptr);
  mesh.ShiftMeshHue(90.0f);
}

// A small good mesh for the companion reader: one node, one part of one triangle.
void WriteCompanionMesh() {
  TavrelMayaNode root;
  root.Shape = std::make_unique<TavrelMayaShape>();
  root.Shape->Parts.resize(1);
  TavrelMayaPart& part = root.Shape->Parts[0];
  part.TriangleCount = 1;
  part.Vertices.resize(3);
  part.Vertices[1].Position[0] = 1.0f;
  part.Vertices[2].Position[1] = 1.0f;
  WriteMeshFile("companion.tvm", kMeshVersion1002, root);
}

// Hands the file to the reader the first byte picked.
void Read(uint8_t reader, const uint8_t* data, size_t size) {
  switch (reader) {
    case zr_fuzz::kImage: {
      platform::Image image;
      std::string error;
      platform::DecodeImage(data, size, &image, &error);
      break;
    }
    case zr_fuzz::kVorbis:
      DecodeVorbis(data, size);
      break;
    case zr_fuzz::kMesh:
      WriteBytes("fuzz.tvm", data, size);
      LoadMesh("fuzz.tvm");
      break;
    case zr_fuzz::kMeshCompanion:
      WriteBytes("companion.ini", data, size);
      LoadMesh("companion.tvm");
      break;
    case zr_fuzz::kObjectDefs: {
      WriteBytes("Objects.tvi", data, size);
      ZRGameResources resources;
      resources.LoadObjectTemplates();
      break;
    }
    case zr_fuzz::kWallDefs: {
      WriteBytes("Walls.tvi", data, size);
      ZRGameResources resources;
      resources.LoadWallDefs();
      break;
    }
    case zr_fuzz::kDamageTable: {
      WriteBytes("Damage.tvi", data, size);
      ZRGameResources resources;
      ZRDamageTable table;
      resources.LoadDamageTable(&table);
      break;
    }
    case zr_fuzz::kOptions: {
      WriteBytes("Options.tvi", data, size);
      ZRGameResources resources;
      resources.LoadOptions();
      break;
    }
  }
}

// The working folder, removed with what is in it when the fuzzer ends.
char g_folder[] = "/tmp/zr_fuzz_media_XXXXXX";

void RemoveFolder() { std::filesystem::remove_all(g_folder); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!mkdtemp(g_folder) || chdir(g_folder) != 0) std::abort();
  std::atexit(RemoveFolder);
  SaveWorkingDirectory();
  WriteCompanionMesh();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t reader = data[0] % zr_fuzz::kMediaReaderCount;
  ++data;
  --size;
  try {
    Read(reader, data, size);
  } catch (const TavrelError&) {
    // Refused, with its error: as it should be.
  }
  return 0;
}
