// Fuzzing the readers of room records, prefab rooms, level files, area files, world files and
// player profiles.
// The first byte of an input picks the reader (RoomFileFuzz.h). A read may fail, but only with
// a file error; whatever reads without error must come back the same after being written and
// read twice more (every read reverses the lists, so two restore them).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "RoomFileFuzz.h"
#include "app/ZRProfile.h"
#include "framework/TavrelBinaryFile.h"
#include "framework/TavrelError.h"
#include "room/ZRLevel.h"
#include "room/ZRObjectTemplate.h"
#include "room/ZRRoom.h"
#include "room/ZRRoomListIO.h"

namespace {

using Stream = std::unique_ptr<FILE, int (*)(FILE*)>;

// A read-only stream over a copy of the bytes (null for no bytes).
struct MemoryFile {
  std::string bytes;
  Stream stream{nullptr, &std::fclose};
  explicit MemoryFile(std::string data) : bytes(std::move(data)) {
    if (!bytes.empty()) stream.reset(fmemopen(bytes.data(), bytes.size(), "rb"));
  }
};

std::string Write(const std::function<void(TavrelBinaryWriter&)>& write) {
  char* data = nullptr;
  size_t size = 0;
  FILE* stream = open_memstream(&data, &size);
  if (stream == nullptr) std::abort();
  {
    TavrelBinaryWriter file(stream, "fuzz-out");
    write(file);
    file.Close();
  }
  std::fclose(stream);
  std::string bytes(data, size);
  std::free(data);
  return bytes;
}

// Reads what the game's own writer wrote: it must read without error, and whole.
void Read(const std::string& bytes, const std::function<void(TavrelBinaryReader&)>& read) {
  MemoryFile memory(bytes);
  if (!memory.stream) std::abort();
  try {
    TavrelBinaryReader file(memory.stream.get(), "fuzz-again");
    read(file);
    if (!file.AtEnd()) std::abort();
  } catch (const TavrelError&) {
    std::abort();
  }
}

// The write-read-write-read-write cycle of something read without error: the first and third
// writes are the same bytes. Errors here are faults of the writer or the reader.
template <class T>
void CheckStable(T& first, const std::function<void(T&, TavrelBinaryWriter&)>& write,
                 const std::function<void(T&, TavrelBinaryReader&)>& read) {
  const std::string once = Write([&](TavrelBinaryWriter& f) { write(first, f); });
  T second;
  Read(once, [&](TavrelBinaryReader& f) { read(second, f); });
  const std::string twice = Write([&](TavrelBinaryWriter& f) { write(second, f); });
  T third;
  Read(twice, [&](TavrelBinaryReader& f) { read(third, f); });
  const std::string thrice = Write([&](TavrelBinaryWriter& f) { write(third, f); });
  if (thrice != once) std::abort();
}

// Holds the levels of a world file for CheckStable.
struct World {
  ZRWorldFileLevels file;
  World() = default;
  World(const World&) = delete;
  ~World() { zr_room_io::DeleteList(file.Levels); }
};

void RoomWrite(ZRRoom& r, TavrelBinaryWriter& f) { r.Write(f, ZRRoom::kVersion); }
void RoomRead(ZRRoom& r, TavrelBinaryReader& f) { r.Read(f, ZRRoom::kVersion); }
void PrefabWrite(ZRRoom& r, TavrelBinaryWriter& f) { r.WritePrefab(f); }
void PrefabRead(ZRRoom& r, TavrelBinaryReader& f) { r.ReadPrefab(f); }
void LevelWrite(ZRLevel& l, TavrelBinaryWriter& f) { l.WriteLevelFile(f); }
void LevelRead(ZRLevel& l, TavrelBinaryReader& f) { l.ReadLevelFile(f); }
void WorldWrite(World& w, TavrelBinaryWriter& f) { WriteWorldFileLevels(f, w.file.Levels); }
void WorldRead(World& w, TavrelBinaryReader& f) { ReadWorldFileLevels(f, &w.file); }
void ProfileWrite(ZRProfile& p, TavrelBinaryWriter& f) { p.Write(f); }
void ProfileRead(ZRProfile& p, TavrelBinaryReader& f) { p.Read(f); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A template table, so that objects take real radii and the electriped's segments their
  // own templates.
  static ZRObjectTemplate templates[200];
  for (int i = 0; i < 200; ++i) {
    templates[i].Index = i;
    templates[i].MaxHP = 10;
    templates[i].Radius = 0.5f + static_cast<float>(i % 7);
  }
  SetObjectTemplates(templates, 200);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t reader = data[0] % zr_fuzz::kReaderCount;
  MemoryFile input(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  if (!input.stream) return 0;
  try {
    TavrelBinaryReader file(input.stream.get(), "fuzz-input");
    switch (reader) {
      case zr_fuzz::kRoomRecord: {
        const int32_t version = file.ReadInt32();
        ZRRoom room;
        room.Read(file, version);
        CheckStable<ZRRoom>(room, RoomWrite, RoomRead);
        break;
      }
      case zr_fuzz::kPrefabRoom: {
        ZRRoom room;
        room.ReadPrefab(file);
        CheckStable<ZRRoom>(room, PrefabWrite, PrefabRead);
        break;
      }
      case zr_fuzz::kLevelFile: {
        ZRLevel level;
        level.ReadLevelFile(file);
        CheckStable<ZRLevel>(level, LevelWrite, LevelRead);
        break;
      }
      case zr_fuzz::kAreaFile: {
        ZRLevel level;
        level.ReadAreaFile(file);
        CheckStable<ZRLevel>(level, LevelWrite, LevelRead);
        break;
      }
      case zr_fuzz::kWorldFile: {
        World world;
        ReadWorldFileLevels(file, &world.file);
        CheckStable<World>(world, WorldWrite, WorldRead);
        break;
      }
      case zr_fuzz::kProfile: {
        ZRProfile profile;
        profile.Read(file);
        CheckStable<ZRProfile>(profile, ProfileWrite, ProfileRead);
        break;
      }
    }
  } catch (const TavrelError& e) {
    // A damaged file: the expected way for a read to fail.
    if (e.Code != TavrelError::kFailed) std::abort();
  }
  return 0;
}
