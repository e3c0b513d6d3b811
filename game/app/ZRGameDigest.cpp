// The game's state digest.
#include "app/ZRGameDigest.h"

#include "app/ZRGame.h"
#include "room/ZRLevel.h"
#include "room/ZRRoom.h"
#include "room/ZRRoomDigest.h"
#include "ui/TavrelDisplay.h"
#include "ui/TavrelDisplayMenu.h"

namespace {

// Turns the game's state into lines of text and hashes them. GameStateText goes from the mode and
// the profiles through the zone, the front-end menus and the level down to the current room, and
// GameStateDigest hashes that same text. Floats are widened explicitly by D for the printf-style
// formats. The wording and order of the lines are part of the result, so changing either changes
// the digest of an unchanged state.
double D(float v) { return static_cast<double>(v); }

void ProfileLines(std::string& out, int slot, const ZRProfile& p) {
  AppendStateLine(out,
                  "profile %d number %d '%s' in use %d difficulty %d energy %.9g rewards %d %d %d used %d %d "
                  "playtime %.9g reserved %d %d %d %d %d",
                  slot, p.Number, p.Name, p.InUse, p.Difficulty, D(p.Energy), p.ArmorReward, p.BladeReward,
                  p.DeadlyArmorReward, p.NoDamageUsed, p.OneSwitchUsed, D(p.Playtime), p.Reserved1, p.Reserved2,
                  p.Reserved3, p.Reserved4, p.Reserved5);
  for (int z = 0; z < ZRProfile::kZoneCount; ++z) {
    // A zone with all three values at zero gets no line. The zone number in each line keeps the
    // remaining ones unambiguous.
    if (p.ZoneComplete[z] || p.RecordTime[z] != 0.0f || p.LastTime[z] != 0.0f)
      AppendStateLine(out, "  zone %d complete %d record %.9g last %.9g", z, p.ZoneComplete[z], D(p.RecordTime[z]),
                      D(p.LastTime[z]));
  }
}

}  // namespace

std::string GameStateText(const ZRGame& game) {
  const ZRGameResources& r = game.Resources;
  const ZRWorld& w = game.World;
  std::string out;
  AppendStateLine(out, "mode %d steps %u speed %.9g", r.GameMode, game.StepCount, D(r.GameSpeed));
  AppendStateLine(out, "profiles current %d pending %d", r.CurrentProfile, r.PendingProfile);
  for (int i = 0; i < 4; ++i) ProfileLines(out, i, r.Profiles[i]);
  AppendStateLine(out, "zone file '%s' world '%s' end %d slow %d timer %.9g music %d %d delay %.9g last %d",
                  w.ZoneFile, w.WorldName, r.ZoneComplete, r.ZoneEndSlowMotion, D(r.ZoneEndTimer), w.MusicSound,
                  w.MusicChannel, D(w.MusicDelay), w.LastSong);

  const TavrelDisplay& front = r.FrontEndDisplay;
  std::string menus;
  for (int32_t i = 0; i < front.VisibleCount; ++i) {
    if (!front.VisibleMenus || !front.VisibleMenus[i]) continue;
    menus += " '";
    menus += front.VisibleMenus[i]->Name;
    menus += "'";
  }
  // The precision cuts the joined menu names at 400 characters; names beyond that do not affect
  // the digest.
  AppendStateLine(out, "front shown %d active '%s' menus%.400s", front.Shown,
                  front.ActiveMenu ? front.ActiveMenu->Name : "", menus.c_str());

  const ZRLevel* level = w.CurrentLevel;
  const ZRRoom* room = level ? level->CurrentRoom : nullptr;
  int levels = 0;
  for (const ZRLevel* l = w.Levels; l; l = l->Next) ++levels;
  AppendStateLine(out, "levels %d current '%s' clock %.9g", levels, level ? level->Name : "",
                  D(level ? level->PlayClock : 0.0f));
  // CurrentRoom may be null even with a level loaded. Both branches get the command queue, so
  // waiting commands count with or without a room.
  out += room ? RoomStateText(*room, &game.CommandLine) : QueueAndRandomText(&game.CommandLine);
  return out;
}

uint64_t GameStateDigest(const ZRGame& game) { return StateTextDigest(GameStateText(game)); }
