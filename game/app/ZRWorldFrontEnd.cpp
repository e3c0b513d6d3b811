// The front end (mode 0) and the world map (mode 300) per step: key capture for the key
// mapping menu, the front end's song, the 3D scene, the start menus; on the world map the way
// back to the start menu, the map state from the current profile and the developer shortcuts.
#include <cstring>

#include "app/ZRGameResources.h"
#include "app/ZRWorld.h"
#include "app/ZRWorldMap.h"
#include "framework/TavrelCommandLine.h"
#include "framework/TavrelGlobals.h"
#include "framework/TextCopy.h"
#include "input/TavrelInput.h"
#include "sound/TavrelSoundController.h"
#include "ui/Tavrel3DMenuSet.h"
#include "ui/TavrelDisplayMenu.h"

namespace {

constexpr int32_t kKeyEscape = 0x01;
constexpr int32_t kRightButton = 1;
constexpr int32_t kKeyL = 0x26;
constexpr int32_t kKeyU = 0x16;
// The digit keys 0 to 7, by level.
constexpr int32_t kDigitKeys[8] = {0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
constexpr int32_t kFullVolume = 255;
// A key name as the key fields hold it: at most 49 characters.
constexpr size_t kKeyFieldSize = 50;

// The key-name field the mapping menu fills, when MappedKey designates one of the four.
char* MappedKeyField(ZRGameResources& res) {
  char* fields[] = {res.GravityKey, res.AntiGravityKey, res.ExitKey, res.SelectKey};
  for (char* field : fields)
    if (res.MappedKey == field) return field;
  return nullptr;
}

}  // namespace

void ZRWorld::UpdateFrontEnd(TavrelInput* input, TavrelCommandLine* queue, float time, float step) {
  ZRGameResources* res = GetZRGameResources();
  if (!res) return;

  // Key capture: while the key-mapping menu is up, the next key or button pressed is the new
  // key of the field being mapped, and the options come back.
  const TavrelDisplayMenu* active = res->FrontEndDisplay.ActiveMenu;
  if (input && active && std::strcmp(active->Name, "GetKeyMenuEx") == 0) {
    char name[kKeyFieldSize] = {};
    input->GetPressedKeyName(name);
    if (name[0]) {
      for (char* c = name; *c; ++c)
        if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
      if (char* field = MappedKeyField(*res)) CopyText(field, kKeyFieldSize, name);
      res->MappedKey = nullptr;
      if (queue) queue->AddCommand("GoToOptions", "NULL");
    }
  }

  // The front end's song, the first, started again whenever it has ended.
  TavrelSoundController* sound = GetSoundController();
  if (res->Sound && sound) {
    if (MusicSound == -1 && MusicChannel == -1 && res->Music && res->Songs && res->SongCount > 0 &&
        res->Songs[0].Active) {
      MusicChannel = sound->PlaySoundAtVolume(res->Songs[0].Sound, kFullVolume);
      MusicSound = res->Songs[0].Sound;
    }
    if (!sound->IsSoundPlaying(MusicSound, MusicChannel)) {
      MusicSound = -1;
      MusicChannel = -1;
    }
  }

  res->AdventureMenuSet.Update(input, queue, time, step);
  res->FrontEndDisplay.Update(input, queue, time, step);
}

void ZRWorld::UpdateWorldMenu(TavrelInput* input, TavrelCommandLine* queue, float time, float step) {
  ZRGameResources* res = GetZRGameResources();
  if (!res) return;
  Tavrel3DMenu* map = res->AdventureMenuSet.FindMenu("AdventureMenu");

  // Leaving: back to the start menu, or, with a place selected, back to the whole map.
  if (input && (input->IsNamedKeyPressed(res->ExitKey) || input->IsKeyPressed(kKeyEscape) ||
                input->IsMouseButtonPressed(kRightButton))) {
    if (!map || !map->Zoomed) {
      LeaveMode();
      res->GameMode = kModeFrontEnd;
      GoToMode();
      return;
    }
    map->Reset();
  }

  res->AdventureMenuSet.Update(input, queue, time, step);

  ZRProfile* profile = CurrentProfileOf(*res);
  if (input && profile && IsDeveloperMode(*res)) {
    if (input->IsKeyPressed(kKeyL)) profile->ClearAllZones();
    if (input->IsKeyPressed(kKeyU)) profile->CompleteAllZones();
    for (int32_t level = 0; level < 8; ++level)
      if (input->IsKeyPressed(kDigitKeys[level])) profile->CompleteLevelZones(level);
  }

  if (map && profile) ApplyMapState(*map, *profile);
}
