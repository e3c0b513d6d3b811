// The level commands: the player's passage between rooms and levels, gates, switching walls,
// objects, lights and triggers across the level, and the cheat menus' commands.
#include <cstdio>
#include <cstring>
#include <limits>

#include "app/ZRDisplayLookup.h"
#include "app/ZRGameResources.h"
#include "app/ZRWorld.h"
#include "framework/TavrelCommandLine.h"
#include "framework/TavrelGlobals.h"
#include "framework/TextCopy.h"
#include "room/ZRAvatar.h"
#include "room/ZRLevel.h"
#include "room/ZRLight.h"
#include "room/ZRObjectTemplate.h"
#include "room/ZRRoom.h"
#include "room/ZRRoomSounds.h"
#include "room/ZRTrigger.h"
#include "room/ZRWall.h"
#include "room/ZRWallDef.h"
#include "room/ZRWallJoin.h"
#include "sound/TavrelSoundController.h"
#include "ui/TavrelDisplayItemListBox.h"

namespace {

constexpr const char* kRingAnimation = "Outer Ring Cycle";
constexpr int32_t kThroughWallSound = 16;  // SOUND16: the avatar thrown through a wall
constexpr int32_t kGateOpeningSound = 18;  // SOUND18: a barred gate's bar lifting
constexpr float kGateOpeningSeconds = 1.33f;
constexpr float kFadeSeconds = 1.0f;
constexpr float kEndGameThrowSpeed = 15.0f;
constexpr float kWallClearance = 1.0f;       // "Go To Wall": beyond the definition's offset
constexpr float kLevelWallClearance = 2.0f;  // "ChangeLevel_Wall"
constexpr float kFlameRoomEntryX = 30.0f;    // beyond the room's width
constexpr float kPlaceAlongWallRate = 0.3f;

bool Is(const TavrelCommand& c, const char* name) { return std::strcmp(c.Name, name) == 0; }

ZRAvatar* PlayerAvatar() {
  ZRGameResources* res = GetZRGameResources();
  return res ? res->Avatar : nullptr;
}

// A start point name that names one: "" and "NULL" are what unused points are called.
bool NamesStart(const char* name) { return name[0] != '\0' && std::strcmp(name, "NULL") != 0; }
// A wall name that names one (unnamed walls have the empty name).
bool NamesWall(const char* name) { return name[0] != '\0'; }

ZRStartPoint* FindStartIn(ZRRoom& room, const char* name) {
  for (ZRStartPoint& p : room.StartPoints)
    if (std::strcmp(p.Name, name) == 0) return &p;
  return nullptr;
}

template <typename Fn>
void ForEachRoom(ZRLevel* level, Fn fn) {
  if (!level) return;
  for (ZRRoom* r = level->Rooms; r; r = r->Next) fn(*r);
}

ZRObject* NextOf(ZRObject* o) { return o->Next; }
ZRWall* NextOf(ZRWall* w) { return w->Next; }
ZRLight* NextOf(ZRLight* l) { return l->NextLight(); }
ZRTrigger* NextOf(ZRTrigger* t) { return t->NextTrigger(); }

// Calls `fn` on every element of a list whose Name equals `name`.
template <typename T, typename Fn>
void ForEachNamed(T* head, const char* name, Fn fn) {
  for (T* e = head; e; e = NextOf(e))
    if (std::strcmp(e->Name, name) == 0) fn(*e);
}

// A one-second fade in of an element that is hidden or fading out; answers whether it started.
template <typename T>
bool FadeIn(T& e) {
  if (e.FadeState != kFadeHidden && e.FadeState != kFadeOut) return false;
  e.Timer = kFadeSeconds;
  e.FadeState = kFadeIn;
  return true;
}

// A one-second fade out of an element that is shown or fading in.
template <typename T>
bool FadeOut(T& e) {
  if (e.FadeState != kFadeShown && e.FadeState != kFadeIn) return false;
  e.Timer = kFadeSeconds;
  e.FadeState = kFadeOut;
  return true;
}

// The player enters `room`: the room it leaves stopped, the avatar (when there is one) placed
// and, with `settle`, its previous position stored and its update run for no time, the room
// started with the world's physics settings.
template <typename Place>
void EnterRoom(ZRWorld& world, ZRRoom* old_room, ZRRoom& room, bool settle, Place place) {
  if (old_room) old_room->Stop();
  if (ZRAvatar* avatar = PlayerAvatar()) {
    place(*avatar);
    if (settle) {
      avatar->StorePreviousPosition();
      avatar->Update(0.0f);
    }
  }
  room.Start();
  room.GravityFactor = world.Gravity;
  room.AvatarDrag = world.AvatarDrag;
  room.Brake = world.Brake;
}

Vec3 CenterOf(const ZRWall& w) {
  Vec3 c;
  w.GetCenter(&c);
  return c;
}

Vec3 NormalOf(const ZRWall& w) { return Vec3{w.Normal[0], w.Normal[1], w.Normal[2]}; }

// The start point `name` of the current level, with its room become the level's current room.
enum class StartEntry { WithShockwave, Silent, RoomChange };

void GoToRoomStart(ZRWorld& world, const char* name, StartEntry how) {
  ZRLevel* level = world.CurrentLevel;
  if (!level || !NamesStart(name)) return;
  ZRRoom* old_room = level->CurrentRoom;
  ZRStartPoint* start = level->FindStart(name);
  if (!start) return;
  ZRRoom& room = *level->CurrentRoom;
  ZRGameResources* res = GetZRGameResources();
  const bool flame_room = how == StartEntry::Silent && res && res->FlameRoomMode;
  EnterRoom(world, old_room, room, true, [&](ZRAvatar& a) {
    if (flame_room) {
      a.Body.Position = Vec3{room.CameraWidth + kFlameRoomEntryX, 0.0f, 0.0f};
      a.Body.Velocity = Vec3{};
      return;
    }
    if (how == StartEntry::WithShockwave) a.Body.Velocity = Vec3{};
    a.Body.Position = start->Position;
  });
  if (how == StartEntry::WithShockwave)
    if (ZRAvatar* avatar = PlayerAvatar()) room.SpawnShockwave(avatar, 1);
}

// During the end game the second song plays (when music is on).
void PlayEndGameSong(ZRWorld& world, ZRGameResources& res) {
  if (!res.Music) return;
  TavrelSoundController* sound = GetSoundController();
  if (sound) sound->StopSound(world.MusicSound, world.MusicChannel);
  world.MusicSound = world.MusicChannel = -1;
  if (!res.Songs || res.SongCount < 2 || !res.Songs[1].Active) return;
  const ZRSoundEntry& song = res.Songs[1];
  std::snprintf(res.CurrentSongName, sizeof res.CurrentSongName, "%s", song.Name);
  world.MusicChannel = sound ? sound->PlaySoundAtVolume(song.Sound, song.MaxVolume) : -1;
  world.MusicSound = song.Sound;
}

void GoToWall(ZRWorld& world, const char* name) {
  ZRLevel* level = world.CurrentLevel;
  ZRGameResources* res = GetZRGameResources();
  if (!level || !res || !NamesWall(name)) return;
  ZRRoom* old_room = level->CurrentRoom;
  ZRWall* wall = level->FindWall(name);
  if (!wall) return;
  const Vec3 c = CenterOf(*wall);
  const Vec3 n = NormalOf(*wall);
  EnterRoom(world, old_room, *level->CurrentRoom, true, [&](ZRAvatar& a) {
    const float d = (wall->Def ? wall->Def->Offset : 0.0f) + a.Body.Radius + kWallClearance;
    if (res->EndGame) {
      a.Body.Position = c;
      a.Body.Velocity = n * kEndGameThrowSpeed;
      PlayEndGameSong(world, *res);
    } else {
      // Along the wall by where the avatar last touched one, a third of the way to its middle
      // (a wall of no length puts it at its first point).
      a.Body.PlaceBetween(Vec3{wall->X0, wall->Y0, 0.0f}, Vec3{wall->X1, wall->Y1, 0.0f}, a.WallHitDistance,
                          kPlaceAlongWallRate);
    }
    a.Body.Position = a.Body.Position + n * d;
  });
  if (ZRAvatar* avatar = PlayerAvatar())
    PlayListedSound(kThroughWallSound, res->GetVolumeAt(c.x, c.y, c.z), &avatar->LoopSound);
}

// "ChangeLevel_Start" and "ChangeLevel_Wall": the last room of the world (levels in list order,
// rooms in order) that holds the name is entered, once, and its level becomes the current one.
void ChangeLevel(ZRWorld& world, const char* name, bool to_wall) {
  if (to_wall ? !NamesWall(name) : !NamesStart(name)) return;
  ZRLevel* found_level = nullptr;
  ZRRoom* found_room = nullptr;
  ZRStartPoint* start = nullptr;
  ZRWall* wall = nullptr;
  for (ZRLevel* level = world.Levels; level; level = level->Next) {
    ForEachRoom(level, [&](ZRRoom& room) {
      ZRStartPoint* s = to_wall ? nullptr : FindStartIn(room, name);
      ZRWall* w = to_wall ? room.FindWall(name) : nullptr;
      if (!s && !w) return;
      found_level = level;
      found_room = &room;
      start = s;
      wall = w;
    });
  }
  if (!found_room) return;
  ZRRoom* old_room = world.CurrentLevel ? world.CurrentLevel->CurrentRoom : nullptr;
  EnterRoom(world, old_room, *found_room, to_wall, [&](ZRAvatar& a) {
    if (start) {
      a.Body.Position = start->Position;
    } else {
      a.Body.Position = CenterOf(*wall) + NormalOf(*wall) * (a.Body.Radius + kLevelWallClearance);
    }
  });
  world.CurrentLevel = found_level;
  found_level->CurrentRoom = found_room;
}

void OpenGateInLevel(ZRWall& w) {
  if (w.Type != kWallBarredGate) {
    w.Type = kWallOpenGate;
    w.Setup();
    w.Animation.Play(kRingAnimation);
    return;
  }
  w.GateState = kGateOpening;
  w.BarAnimation.Play("Open");
  w.BarAlpha = 1.0f;
  w.Timer = kGateOpeningSeconds;
  if (ZRGameResources* res = GetZRGameResources()) {
    const Vec3 c = CenterOf(w);
    PlayListedSound(kGateOpeningSound, res->GetVolumeAt(c.x, c.y, c.z), &w.LoopSound);
  }
}

void BarGateInLevel(ZRWall& w) {
  if (w.Type == kWallBarredGate) return;
  w.Type = kWallBarredGate;
  w.Setup();  // starts the bar closing
  // The gate light's fade, whatever it is doing, ends at the light's next update; the walls'
  // step keeps a barred gate's light hidden from then on.
  if (w.GateLight) w.GateLight->Timer = std::numeric_limits<float>::denorm_min();
  w.Animation.Stop(kRingAnimation);
  w.Setup();
}

void ResetObject(ZRObject& o) {
  const ZRObjectTemplate* t = FindObjectTemplate(o.TemplateIndex);
  if (!t) t = OutOfTableTemplate();
  o.Health = static_cast<float>(t->MaxHP);
  o.Reset();
  o.Health = static_cast<float>(t->MaxHP);
}

// "OkCheat", "OkCheat_Wall", "CancelCheat": play resumes and the cheat menu goes; the OK
// buttons then jump to the chosen place later in the same pass.
void LeaveCheatMenu(ZRWorld& world, TavrelCommandLine* queue, const char* menu, const char* list_name,
                    const char* jump) {
  ZRGameResources* res = GetZRGameResources();
  if (!res) return;
  if (res->GameMode == ZRWorld::kModePaused) res->GameMode = ZRWorld::kModePlay;
  world.DisableMenuSet(&res->FrontEndDisplay);
  if (!menu) return;
  auto* list = FindMenuItem<TavrelDisplayItemListBox>(res->FrontEndDisplay, menu, list_name);
  const TavrelListBoxEntry* entry = list ? list->GetSelectedItem() : nullptr;
  if (entry && queue) queue->AppendCommand(jump, entry->Text);
}

using LevelHandler = void (*)(ZRWorld& world, const TavrelCommand& c, TavrelCommandLine* queue);
struct LevelCommand {
  const char* Name;
  LevelHandler Run;
};

// Runs `fn` on every element of that name in every room of the current level.
template <typename Fn>
void InLevelWalls(ZRWorld& w, const char* name, Fn fn) {
  ForEachRoom(w.CurrentLevel, [&](ZRRoom& r) { ForEachNamed(r.Walls, name, [&](ZRWall& e) { fn(r, e); }); });
}
template <typename Fn>
void InLevelObjects(ZRWorld& w, const char* name, Fn fn) {
  ForEachRoom(w.CurrentLevel, [&](ZRRoom& r) { ForEachNamed(r.Objects, name, fn); });
}
template <typename Fn>
void InLevelLights(ZRWorld& w, const char* name, Fn fn) {
  ForEachRoom(w.CurrentLevel, [&](ZRRoom& r) { ForEachNamed(r.Lights, name, fn); });
}
template <typename Fn>
void InLevelTriggers(ZRWorld& w, const char* name, Fn fn) {
  ForEachRoom(w.CurrentLevel, [&](ZRRoom& r) { ForEachNamed(r.Triggers, name, fn); });
}
// The first wall of that name in each room of the current level.
template <typename Fn>
void InLevelGates(ZRWorld& w, const char* name, Fn fn) {
  ForEachRoom(w.CurrentLevel, [&](ZRRoom& r) {
    if (ZRWall* wall = r.FindWall(name)) fn(*wall);
  });
}

void SetAllFrozen(ZRWorld& w, int32_t frozen) {
  ForEachRoom(w.CurrentLevel, [&](ZRRoom& r) {
    for (ZRObject* o = r.Objects; o; o = o->Next) o->Frozen = frozen;
  });
}

// The walls of a room join again around a wall that starts to fade.
void Rejoin(ZRRoom& r, ZRWall& w) {
  JoinWallEdges(r.Walls, w);
  JoinWallCorners(r.Walls, w);
}

const LevelCommand kLevelCommands[] = {
    {"Room Change",
     [](ZRWorld& w, const TavrelCommand& c, TavrelCommandLine*) {
       // "<start name> <number>": the number is not used.
       char start[sizeof c.Argument] = {};
       if (std::sscanf(c.Argument, "%99s", start) == 1) GoToRoomStart(w, start, StartEntry::RoomChange);
     }},
    {"Go To Room Start",
     [](ZRWorld& w, const TavrelCommand& c, TavrelCommandLine*) { GoToRoomStart(w, c.Argument, StartEntry::WithShockwave); }},
    {"Go To Room Start Silent",
     [](ZRWorld& w, const TavrelCommand& c, TavrelCommandLine*) { GoToRoomStart(w, c.Argument, StartEntry::Silent); }},
    {"Go To Wall", [](ZRWorld& w, const TavrelCommand& c, TavrelCommandLine*) { GoToWall(w, c.Argument); }},
    {"ChangeLevel_Start", [](ZRWorld& w, const TavrelCommand& c, TavrelCommandLine*) { ChangeLevel(w, c.Argument, false); }},
    {"ChangeLevel_Wall", [](ZRWorld& w, const TavrelCommand& c, TavrelCommandLine*) { ChangeLevel(w, c.Argument, true); }},
    {"Open Gate", [](ZRWorld&, const TavrelCommand&, TavrelCommandLine*) {}},  // a menu button's; does nothing
    {"Open Gate In Level",
     [](ZRWorld& w, const TavrelCommand& c, TavrelCommandLine*) { InLevelGates(w, c.Argument, OpenGateInLevel); }},
    {"Break Gate In Level",
     [](ZRWorld& w, const TavrelCommand& c, TavrelCommandLine*) {
       InLevelGates(w, c.Argument, [](ZRWall& e) {
         e.Type = kWallBroken;
         e.Setup();
         e.Age = 1000.0f;
         e.AgeRunning = 0;
       });
     }},
    {"Bar Gate In Level",
     [](ZRWorld& w, const TavrelCommand& c, TavrelCommandLine*) { InLevelGates(w, c.Argument, BarGateInLevel); }},
    {"Activate Wall In Level",
     [](ZRWorld& w, const TavrelCommand& c, TavrelCommandLine*) {
       InLevelWalls(w, c.Argument, [](ZRRoom& r, ZRWall& e) {
         if (FadeIn(e)) Rejoin(r, e);
       });
     }},
    {"Deactivate Wall In Level",
     [](ZRWorld& w, const TavrelCommand& c, TavrelCommandLine*) {
       InLevelWalls(w, c.Argument, [](ZRRoom& r, ZRWall& e) {
         if (FadeOut(e)) Rejoin(r, e);
       });
     }},
    {"Activate Object In Level",
     [](ZRWorld& w, const TavrelCommand& c, TavrelCommandLine*) { InLevelObjects(w, c.Argument, FadeIn<ZRObject>); }},
    {"Deactivate Object In Level",
     [](ZRWorld& w, const TavrelCommand& c, TavrelCommandLine*) { InLevelObjects(w, c.Argument, FadeOut<ZRObject>); }},
    {"Activate Light In Level",
     [](ZRWorld& w, const TavrelCommand& c, TavrelCommandLine*) { InLevelLights(w, c.Argument, FadeIn<ZRLight>); }},
    {"Deactivate Light In Level",
     [](ZRWorld& w, const TavrelCommand& c, TavrelCommandLine*) { InLevelLights(w, c.Argument, FadeOut<ZRLight>); }},
    {"Activate Trigger In Level",
     [](ZRWorld& w, const TavrelCommand& c, TavrelCommandLine*) {
       InLevelTriggers(w, c.Argument, [](ZRTrigger& t) {
         t.Active = 1;
         t.Finished = 0;
       });
     }},
    {"Deactivate Trigger In Level",
     [](ZRWorld& w, const TavrelCommand& c, TavrelCommandLine*) {
       InLevelTriggers(w, c.Argument, [](ZRTrigger& t) {
         t.Active = 0;
         t.Finished = 1;
       });
     }},
    {"Reset Trigger Count In Level",
     [](ZRWorld& w, const TavrelCommand& c, TavrelCommandLine*) {
       InLevelTriggers(w, c.Argument, [](ZRTrigger& t) { t.FireCount = 0; });
     }},
    {"OkCheat",
     [](ZRWorld& w, const TavrelCommand&, TavrelCommandLine* q) {
       LeaveCheatMenu(w, q, "CheatMenu", "CheatStartsLB", "ChangeLevel_Start");
     }},
    {"OkCheat_Wall",
     [](ZRWorld& w, const TavrelCommand&, TavrelCommandLine* q) {
       LeaveCheatMenu(w, q, "CheatMenu_Wall", "CheatWallsLB", "ChangeLevel_Wall");
     }},
    {"CancelCheat",
     [](ZRWorld& w, const TavrelCommand&, TavrelCommandLine* q) { LeaveCheatMenu(w, q, nullptr, nullptr, nullptr); }},
    {"Start Blinking Object In Level",
     [](ZRWorld& w, const TavrelCommand& c, TavrelCommandLine*) {
       InLevelObjects(w, c.Argument, [](ZRObject& o) { o.Pulse = 1; });
     }},
    {"Stop Blinking Object In Level",
     [](ZRWorld& w, const TavrelCommand& c, TavrelCommandLine*) {
       InLevelObjects(w, c.Argument, [](ZRObject& o) { o.Pulse = 0; });
     }},
    {"Freeze All Objects", [](ZRWorld& w, const TavrelCommand&, TavrelCommandLine*) { SetAllFrozen(w, 1); }},
    {"Reset Object In Level",
     [](ZRWorld& w, const TavrelCommand& c, TavrelCommandLine*) { InLevelObjects(w, c.Argument, ResetObject); }},
    {"Unfreeze All Objects", [](ZRWorld& w, const TavrelCommand&, TavrelCommandLine*) { SetAllFrozen(w, 0); }},
    {"SetActionState_Object",
     [](ZRWorld& w, const TavrelCommand& c, TavrelCommandLine*) {
       for (ZRLevel* level = w.Levels; level; level = level->Next)
         ForEachRoom(level, [&](ZRRoom& r) { ForEachNamed(r.Objects, c.Argument, [&](ZRObject& o) { o.DoAction(c.Argument2); }); });
     }},
};

}  // namespace

bool ZRWorld::HandleLevelCommand(TavrelCommand* command, TavrelCommandLine* queue) {
  for (const LevelCommand& entry : kLevelCommands) {
    if (!Is(*command, entry.Name)) continue;
    entry.Run(*this, *command, queue);
    return true;
  }
  return false;
}
