// Zone play per step (mode 201): pause, the zone-end bookkeeping on the profile and the
// zone-end slow motion back to the world map, the zone's songs, the developer's cheat menus
// and keys, and the room's step.
#include <cstring>

#include "app/ZRDisplayLookup.h"
#include "app/ZRGameResources.h"
#include "app/ZRWorld.h"
#include "app/ZRZoneNames.h"
#include "framework/TavrelGlobals.h"
#include "framework/TextCopy.h"
#include "input/TavrelInput.h"
#include "mesh/TavrelHue.h"
#include "mesh/TavrelMesh.h"
#include "platform/input.h"
#include "platform/random.h"
#include "room/ZRAvatar.h"
#include "room/ZRLevel.h"
#include "room/ZRRoom.h"
#include "room/ZRWall.h"
#include "sound/TavrelSoundController.h"
#include "ui/Tavrel3DMenuSet.h"
#include "ui/TavrelDisplayItemListBox.h"

namespace {

// Key codes of the keys play reads.
constexpr int32_t kKeyEscape = 0x01;
constexpr int32_t kKeyF7 = 0x41;
constexpr int32_t kKeyF8 = 0x42;
constexpr int32_t kKeyH = 0x23;
constexpr int32_t kKeyG = 0x22;
constexpr int32_t kKeyMinus = 0x0C;
constexpr int32_t kKeyEquals = 0x0D;
constexpr int32_t kKeyRight = 0xCD;
constexpr int32_t kKeyLeft = 0xCB;
constexpr int32_t kKeyUp = 0xC8;
constexpr int32_t kKeyDown = 0xD0;
constexpr int32_t kKeyY = 0x15;
constexpr int32_t kKeyU = 0x16;
constexpr int32_t kKeyF11 = 0x57;

constexpr float kZoneEndGameSpeed = 0.1f;
constexpr float kCheatNudge = 0.6f;
constexpr float kGravityStep = 2.0f;
constexpr float kExposureStep = 0.1f;
constexpr int32_t kFirstZoneSong = 2;  // songs 0 and 1 are never picked during play

// Turns every shared mesh and the shared colours by `degrees` as the hue keys do: entries 0 to
// 4 keep their alpha, the rest take alpha 1, the doom ball's light colour stays, and `twice`
// entries 12 and 13 turn a second time.
void ShiftSharedHue(ZRGameResources& res, float degrees, bool twice) {
  // Meshes and shared colours turn by the same angle, which keeps the two in step.
  for (TavrelMesh* m = res.Meshes; m; m = m->Next) m->Model.ShiftMeshHue(degrees);
  for (int32_t i = 0; i < ZRGameResources::kGraphicsColorCount; ++i) {
    float* color = res.GraphicsColors[i];
    if (i == 14) continue;  // DoomBallLightColor
    if (i <= 4) {
      // The result goes through a temporary because only the three colour channels may be copied
      // back; shifting in place would overwrite the alpha as well.
      float shifted[4];
      ShiftHue(color, degrees, shifted);
      for (int c = 0; c < 3; ++c) color[c] = shifted[c];
      continue;
    }
    ShiftHue(color, degrees, color);
    if (twice && (i == 12 || i == 13)) ShiftHue(color, degrees, color);
  }
  // The running sum is not wrapped at 360.
  res.GlobalHue += degrees;
}

}  // namespace

// The order matters: a finished zone is recorded before the slow motion can end it, and the room
// ticks last, after every branch that may pause or leave play. Without an input object the whole
// step is skipped.
void ZRWorld::UpdatePlay(TavrelInput* input, TavrelCommandLine* queue, float step) {
  ZRGameResources* res = GetZRGameResources();
  if (!res || !input) return;

  if (input->IsNamedKeyPressed(res->ExitKey) || input->IsKeyPressed(kKeyEscape)) {
    PauseGame();
    return;
  }
  // RecordZoneEnd clears ZoneComplete itself, so a zone end is recorded once, while the level and
  // its clock are still there to be read.
  if (res->ZoneComplete) RecordZoneEnd();
  // True means the zone has been ended and the world map entered, so nothing below may touch the
  // level in this step.
  if (res->ZoneEndSlowMotion && RunZoneEndSlowMotion(step)) return;
  if (res->Music) PlayZoneSongs(step);
  if (input->XInputLoaded && input->PadPresent[0] && (input->Pads[0].Current.buttons & platform::kPadStart)) {
    PauseGame();
    return;
  }
  if (IsDeveloperMode(*res)) HandlePlayDeveloperKeys(input);
  if (CurrentLevel && CurrentLevel->CurrentRoom)
    CurrentLevel->CurrentRoom->Tick(input, queue, step, &CurrentLevel->PlayClock);
}

// Writes GameMode directly instead of calling SetMode, whose LeaveMode would end the zone. The
// resources must exist; UpdatePlay has checked them.
void ZRWorld::PauseGame() {
  ZRGameResources* res = GetZRGameResources();
  res->GameMode = kModePaused;
  res->FrontEndDisplay.ShowOnlyMenu("PauseMenuEx");
  EnableMenuSet(&res->FrontEndDisplay, res->OneSwitch == 0);
}

void ZRWorld::RecordZoneEnd() {
  ZRGameResources* res = GetZRGameResources();
  if (IsDeveloperMode(*res)) res->ZoneTestInfo.WriteLog();
  ZRProfile* p = CurrentProfileOf(*res);
  // Without a profile nothing is recorded, but the profiles are still saved and the flag is still
  // cleared below.
  if (p) {
    // Both marks are only ever set here: one zone finished this way keeps them, even if later
    // zones are played otherwise.
    if (!res->Damage) p->NoDamageUsed = 1;
    if (res->OneSwitch) p->OneSwitchUsed = 1;
    if (const ZRAvatar* avatar = res->Avatar) {
      const int32_t type = avatar->AvatarType;
      // Type 88 earns both rewards, 87 the armor only and 96 the blade only; any other type clears
      // both. With no avatar the earlier values stay.
      p->ArmorReward = type == 87 || type == 88 ? 1 : 0;
      p->BladeReward = type == 88 || type == 96 ? 1 : 0;
      p->Energy = avatar->Energy;
    }
    const float t = CurrentLevel ? CurrentLevel->PlayClock : 0.0f;
    p->Playtime += t;

    const ZRZoneGroup* group = nullptr;
    // A negative result means the world is not a known zone; its time still counts towards
    // Playtime, but no zone entry is touched.
    const int32_t z = FindPlayedZone(WorldName, &group);
    if (z >= 0) {
      // Must be read before the next line sets the entry. The group count further down comes after
      // it and so includes this zone.
      const bool newly = p->ZoneComplete[z] == 0;
      p->ZoneComplete[z] = 1;
      p->LastTime[z] = t;
      // A record of 0 stands for none yet. With a record of 40, a time of 50 changes nothing and
      // 35 replaces it; with a record of 0, 50 is taken.
      if (t < p->RecordTime[z] || p->RecordTime[z] == 0.0f) p->RecordTime[z] = t;
      if (group->MapResets(newly, CountGroupComplete(*group, *p))) {
        if (Tavrel3DMenu* map = res->AdventureMenuSet.FindMenu("AdventureMenu")) map->Reset();
      }
    }
  }
  res->SaveProfiles();
  res->ZoneComplete = 0;
}

// Returns false while the timer runs, so the caller goes on ticking the room at the slowed speed,
// and true once play has been left. With a timer of 2 and steps of 0.5, three calls return false
// and the fourth returns true.
bool ZRWorld::RunZoneEndSlowMotion(float step) {
  ZRGameResources* res = GetZRGameResources();
  res->ZoneEndTimer -= step;
  res->GameSpeed = kZoneEndGameSpeed;
  if (res->ZoneEndTimer > 0.0f) return false;
  res->ZoneEndSlowMotion = 0;
  res->GameSpeed = 1.0f;
  // The room is stopped before LeaveMode ends the zone it belongs to.
  if (CurrentLevel && CurrentLevel->CurrentRoom) CurrentLevel->CurrentRoom->Stop();
  DisableMenuSet(&res->FrontEndDisplay);
  // LeaveMode must still see the play mode here to end the zone, hence the new mode is set only
  // afterwards, as in SetMode.
  LeaveMode();
  res->GameMode = kModeWorldMap;
  GoToMode();
  return true;
}

void ZRWorld::PlayZoneSongs(float step) {
  ZRGameResources* res = GetZRGameResources();
  TavrelSoundController* sound = GetSoundController();
  MusicDelay -= step;
  // A new song needs both ids at -1 and the pause used up. At least three songs are required, so
  // the remainder below never divides by zero.
  if (MusicSound == -1 && MusicChannel == -1 && MusicDelay <= 0.0f && res->Songs && res->SongCount >= 3) {
    const int32_t candidates = res->SongCount - kFirstZoneSong;
    // With 6 songs this draws from 2 to 5. The redraw against a repeat is skipped at exactly 3
    // songs, where 2 is the only candidate and the loop would never end.
    int32_t r = kFirstZoneSong + platform::Rand() % candidates;
    while (r == LastSong && res->SongCount > 3) r = kFirstZoneSong + platform::Rand() % candidates;
    // Remembered even when the song turns out inactive; then nothing starts and the next step
    // draws again.
    LastSong = r;
    const ZRSoundEntry& song = res->Songs[r];
    if (song.Active) {
      CopyText(res->CurrentSongName, song.Name);
      MusicChannel = sound ? sound->PlaySoundAtVolume(song.Sound, song.MaxVolume) : -1;
      MusicSound = song.Sound;
    }
  }
  if (!sound || MusicChannel == -1) return;
  if (!sound->IsSoundPlaying(MusicSound, MusicChannel)) {
    MusicSound = MusicChannel = -1;
    // The gap before the next song is a whole number from 0 to 9, in the unit of step.
    MusicDelay = static_cast<float>(platform::Rand() % 10);
    return;
  }
  // Repeated in each step, so a change of MusicLevel reaches a song that is already playing.
  sound->SetSoundVolume(MusicSound, MusicChannel, res->MusicLevel);
  TavrelSound* song = sound->GetSound(MusicSound);
  // A stream that cannot go on ends the song too; it still counts as playing at this point, so it
  // is stopped explicitly before the ids are released.
  if (song && !song->UpdateStream()) {
    song->Stop();
    MusicSound = MusicChannel = -1;
    MusicDelay = static_cast<float>(platform::Rand() % 10);
  }
}

void ZRWorld::HandlePlayDeveloperKeys(TavrelInput* input) {
  ZRGameResources* res = GetZRGameResources();
  TavrelDisplay& front = res->FrontEndDisplay;
  ZRRoom* room = CurrentLevel ? CurrentLevel->CurrentRoom : nullptr;

  // The cheat menus: every start point, or every named wall, of the world to jump to.
  auto open_cheat_menu = [&](const char* menu, const char* list_name, bool walls) {
    // Paused directly, as in PauseGame, so the zone stays loaded behind the menu.
    res->GameMode = kModePaused;
    front.ShowOnlyMenu(menu);
    EnableMenuSet(&front, 1);
    auto* list = FindMenuItem<TavrelDisplayItemListBox>(front, menu, list_name);
    if (!list) return;
    // The list is filled anew at each opening; without the clearing, its names would pile up.
    list->Clear();
    for (ZRLevel* level = Levels; level; level = level->Next) {
      for (ZRRoom* r = level->Rooms; r; r = r->Next) {
        if (walls) {
          for (ZRWall* w = r->Walls; w; w = w->Next)
            if (w->Name[0] != '\0') list->AddItem(w->Name, nullptr);
        } else {
          for (const ZRStartPoint& point : r->StartPoints)
            if (std::strcmp(point.Name, "NULL") != 0) list->AddItem(point.Name, nullptr);
        }
      }
    }
  };
  if (input->IsKeyPressed(kKeyF7)) open_cheat_menu("CheatMenu", "CheatStartsLB", false);
  if (input->IsKeyDown(kKeyF8)) open_cheat_menu("CheatMenu_Wall", "CheatWallsLB", true);

  if (input->IsKeyDown(kKeyH)) ShiftSharedHue(*res, 1.0f, true);
  if (input->IsKeyDown(kKeyG)) ShiftSharedHue(*res, -1.0f, false);

  if (input->IsKeyPressed(kKeyMinus)) {
    // The world keeps the value even when there is no current room to pass it to.
    Gravity -= kGravityStep;
    if (room) room->GravityFactor = Gravity;
  }
  if (input->IsKeyPressed(kKeyEquals)) {
    Gravity += kGravityStep;
    if (room) room->GravityFactor = Gravity;
  }
  if (ZRAvatar* avatar = res->Avatar) {
    // A reference, so the nudges change the avatar's own velocity. They are added per step and not
    // scaled by its length: ten steps with the right key held add 6 to x.
    Vec3& v = avatar->Body.Velocity;
    if (input->IsKeyDown(kKeyRight)) v.x += kCheatNudge;
    if (input->IsKeyDown(kKeyLeft)) v.x -= kCheatNudge;
    if (input->IsKeyDown(kKeyUp)) v.y += kCheatNudge;
    if (input->IsKeyDown(kKeyDown)) v.y -= kCheatNudge;
  }
  if (input->IsKeyPressed(kKeyY)) res->HDR.Exposure -= kExposureStep;
  if (input->IsKeyPressed(kKeyU)) res->HDR.Exposure += kExposureStep;
  // Lasts only until the start menu or the world map is shown, since both switch the trail off.
  if (input->IsKeyPressed(kKeyF11)) res->HDR.TrailOn = res->HDR.TrailOn ? 0 : 1;
}
