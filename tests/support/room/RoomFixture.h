// A room in play, built in memory for the room tests and benchmarks: a published resources
// object with a template table, wall definitions, damage values and sound tables whose every
// entry is a loaded, playable sound; the fake clock, sound device and input system; the player's
// avatar; scripted input; steps run as the game's frame runs them; and the state digest.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ZRGameResources.h"
#include "app/ZRSoundEntry.h"
#include "framework/TavrelCommandLine.h"
#include "input/TavrelInput.h"
#include "math/Vector.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_input.h"
#include "platform/fake/fake_sound.h"
#include "room/ZRAvatar.h"
#include "room/ZRDamageTable.h"
#include "room/ZRLevelArea.h"
#include "room/ZRObjectTemplate.h"
#include "room/ZRRoom.h"
#include "sound/TavrelSoundController.h"
#include "support/TempFolder.h"
#include "game/walls/WallFixtures.h"

namespace zrtest {

class RoomFixture {
 public:
  // Templates 0 to 159: the player's (0) has 100 hit points; every other one 10, and feels the
  // player's gravity. All have radius 1 and mass 1.
  static constexpr int32_t kTemplateCount = 160;
  static constexpr int32_t kListedSoundCount = 40;  // SOUND0 to SOUND39
  // The room: 100 x 100 units, its play area the same.
  static constexpr float kRoomSize = 100.0f;

  // `silent`: the sounds play on the game's silent device instead of the recording fake (for
  // benchmarks: the fake keeps a record of every call it was asked).
  explicit RoomFixture(bool silent = false);
  ~RoomFixture();
  RoomFixture(const RoomFixture&) = delete;
  RoomFixture& operator=(const RoomFixture&) = delete;

  // An object of `kind` (a class of the room files; guys also join the creatures) initialised
  // with a template at a start position and linked at the head of the objects, as the room
  // reader links them.
  ZRObject* AddObject(int32_t template_index, Vec3 position, int32_t kind = kKindObject);
  // A wall of a definition (0 to 46) between two points, set up and linked at the head.
  ZRWall* AddWall(int32_t def, float x0, float y0, float x1, float y1, int32_t type = kWallStandard);
  // Gives the room a level area that needs `required` stars, `collected` of them collected.
  void UseArea(int32_t required, int32_t collected = 0);
  // Starts the avatar with the player's template at `at` and starts the room.
  void StartRoom(Vec3 at = {50.0f, 50.0f, 0.0f});

  // Scripted input: the key (DirectInput code) or mouse button goes down or up just before the
  // poll of step `step` (steps count from 0).
  void KeyAt(int step, int code, bool down);
  void ButtonAt(int step, int button, bool down);

  // `count` steps as the frame runs them: the generator seeded with the step counter, the input
  // polled, the room ticked with 0.01 s x GameSpeed.
  void Step(int count = 1);

  std::string StateText() const;
  uint64_t Digest() const;

  // The sound slots behind the tables, to tell which sound played.
  int32_t CategorySlot(int32_t category) const { return category_slots_[category]; }
  int32_t ListedSlot(int32_t n) const { return listed_slots_[n]; }
  // A copy of the sound plays now.
  bool IsPlaying(const ZRPlayingSound& sound);
  // The device's voice of the copy, for its volume and pan; null when none.
  platform::FakeSoundDevice::Voice* VoiceOf(const ZRPlayingSound& sound);

  TempFolder folder;
  platform::ScopedFakeClock clock;
  platform::ScopedFakeSound fake_sound;
  TavrelSoundController sound;
  platform::ScopedFakeInputSystem fake_input;
  TavrelInput input;
  std::unique_ptr<ZRObjectTemplate[]> templates;
  WallDefTable wall_defs;
  ZRDamageTable damage;
  ZRGameResources resources;
  TavrelCommandLine queue;
  ZRLevelArea area;
  std::unique_ptr<ZRAvatar> avatar;
  ZRRoom room;
  float play_time = 0.0f;
  int steps = 0;  // steps run so far

 private:
  std::vector<ZRSoundEntry> categories_;  // one entry per category
  std::vector<ZRSoundEntry> listed_;
  std::vector<ZRSoundEntry> slot_entries_[2][ZRGameResources::kSoundKeyCount];  // templates, walls
  ZRSoundEntry* slot_tables_[2][ZRGameResources::kSoundKeyCount] = {};
  int32_t category_slots_[ZRGameResources::kSoundCategoryCount] = {};
  std::vector<int32_t> listed_slots_;
  // The globals another fixture (or none) had published, given back at the end.
  struct Published {
    ZRGameResources* resources;
    ZRObjectTemplate* templates;
    int32_t template_count;
    const ZRDamageTable* damage;
    int32_t damage_on;
    TavrelSoundController* sound;
  } previous_;
};

}  // namespace zrtest
