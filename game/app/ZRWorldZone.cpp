// A zone's start and end: the world file loaded, the avatar placed at "World Start" with the
// profile's rewards, energy and difficulty, the start room started; and everything taken down
// again when the zone is left.
#include <cstring>
#include <string>

#include "app/ZRGameResources.h"
#include "app/ZRWorld.h"
#include "framework/TavrelError.h"
#include "framework/TavrelGlobals.h"
#include "framework/TextCopy.h"
#include "input/TavrelInput.h"
#include "mesh/TavrelMesh.h"
#include "room/ZRAvatar.h"
#include "room/ZRLevel.h"
#include "room/ZRObjectTemplate.h"
#include "room/ZRRoom.h"
#include "room/ZRRoomElements.h"
#include "sound/TavrelSoundController.h"

namespace {

constexpr int32_t kBladeAvatar = 96;
constexpr int32_t kDeadlyArmorAvatar = 89;
constexpr int32_t kArmorAvatar = 87;

// The avatar wears template `type`'s mesh with its animations; without that mesh it keeps the
// one it has.
void WearTemplateMesh(ZRAvatar* avatar, int32_t type) {
  avatar->AvatarType = type;
  const ZRObjectTemplate* t = FindObjectTemplate(type);
  TavrelMesh* mesh = t ? FindMesh(t->Mesh) : nullptr;
  if (!mesh) return;
  avatar->Mesh = mesh;
  avatar->Animation.Bind(&mesh->Model);
}

void DeleteLevels(ZRLevel*& head) {
  while (head) {
    ZRLevel* next = head->Next;
    head->ReleaseDev();
    delete head;
    head = next;
  }
}

}  // namespace

void ZRWorld::StartZone() {
  ZRGameResources* res = GetZRGameResources();
  if (!res) return;
  res->AdventureStarted = 1;
  if (TavrelInput* input = GetInput()) input->ClearState();

  // A missing world file loads nothing and the start menu comes back (below); a damaged one
  // throws its error on, to the frame, which logs it and ends the game in order (the options
  // and profiles saved), as every error a frame meets does.
  LoadWorld(ZoneFile);
  StopMusicAndInitLevels();

  ZRStartPoint* start = FindWorldStart();
  if (!start) {
    LeaveMode();
    res->GameMode = kModeFrontEnd;
    GoToMode();
    return;
  }

  if (IsDeveloperMode(*res)) {
    res->ZoneTestInfo.Reset();
    CopyText(res->ZoneTestInfo.ZoneName, WorldName);
  }

  auto* avatar = new ZRAvatar;
  res->Avatar = avatar;
  avatar->Start(0, PlayerObjectDef, start->Position.x, start->Position.y, start->Position.z, 0.0f, 0.0f, 0.0f,
                nullptr);

  ZRProfile* profile = CurrentProfileOf(*res);
  if (profile) {
    if (profile->BladeReward) {
      WearTemplateMesh(avatar, kBladeAvatar);
    } else if (profile->DeadlyArmorReward) {
      WearTemplateMesh(avatar, kDeadlyArmorAvatar);
    } else if (profile->ArmorReward) {
      avatar->SetAvatarType(kArmorAvatar);
    }
  }

  CurrentLevel->PlayClock = 0.0f;
  res->Difficulty = profile ? profile->Difficulty : 0;
  avatar->Energy = profile ? profile->Energy : 0.0f;
  switch (res->Difficulty) {
    case 1:  // Easy
      if (avatar->DamageFactor > 0.5f) avatar->DamageFactor = 0.5f;
      if (avatar->Energy < 2.0f) avatar->Energy = 4.0f;
      break;
    case 3:  // Hard
      if (avatar->DamageFactor < 0.5f) avatar->DamageFactor = 1.0f;
      break;
    case 4:  // Insane
      if (avatar->DamageFactor < 0.5f) avatar->DamageFactor = 1.0f;
      avatar->Energy = 0.0f;
      break;
    default:  // Normal
      break;
  }

  ZRRoom* room = CurrentLevel->CurrentRoom;
  room->Start();
  room->GravityFactor = Gravity;
  room->AvatarDrag = AvatarDrag;
  room->Brake = Brake;

  avatar->Health = avatar->MaxHealth;
  avatar->PulseCharges = 3;
}

void ZRWorld::EndZone() {
  ZRGameResources* res = GetZRGameResources();
  if (CurrentLevel && CurrentLevel->CurrentRoom) CurrentLevel->CurrentRoom->Stop();
  DeleteLevels(Levels);
  CurrentLevel = nullptr;
  if (res) {
    delete res->Avatar;
    res->Avatar = nullptr;
  }
  if (TavrelSoundController* sound = GetSoundController()) sound->StopSound(MusicSound, MusicChannel);
  MusicSound = -1;
  MusicChannel = -1;
  if (res) res->MusicLevel = 255;
}

void ZRWorld::UnloadLevels() {
  DeleteLevels(Levels);
  CurrentLevel = nullptr;
}

void ZRWorld::StopMusicAndInitLevels() {
  if (TavrelSoundController* sound = GetSoundController()) sound->StopSound(MusicSound, MusicChannel);
  MusicSound = -1;
  MusicChannel = -1;
  for (ZRLevel* level = Levels; level; level = level->Next) level->InitDev(Device);
}

ZRStartPoint* ZRWorld::FindWorldStart() {
  for (ZRLevel* level = Levels; level; level = level->Next) {
    for (ZRRoom* room = level->Rooms; room; room = room->Next) {
      for (ZRStartPoint& point : room->StartPoints) {
        if (std::strcmp(point.Name, kWorldStartName) != 0) continue;
        CurrentLevel = level;
        level->CurrentRoom = room;
        return &point;
      }
    }
  }
  return nullptr;
}
