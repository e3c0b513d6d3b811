// The command dispatcher and the front-end commands: the game modes, the options with the
// display mode, key mapping, the four profiles, the zone choice on the world map, the end of a
// zone and the rewards.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/ZRDisplayLookup.h"
#include "app/ZRGameResources.h"
#include "app/ZRSettingsFile.h"
#include "app/ZRWorld.h"
#include "framework/TavrelCommandLine.h"
#include "framework/TavrelGlobals.h"
#include "framework/TextCopy.h"
#include "graphics/TavrelGraphics.h"
#include "platform/files.h"
#include "platform/window.h"
#include "room/ZRAvatar.h"
#include "room/ZRDamageTable.h"
#include "room/ZRLevel.h"
#include "room/ZRRoom.h"
#include "sound/TavrelSoundController.h"
#include "ui/TavrelCursorState.h"
#include "ui/TavrelDisplayItemCheckBox.h"
#include "ui/TavrelDisplayItemListBox.h"

namespace {

// Runs the commands that menus and triggers send by name. ZRWorld::HandleCommand offers a command
// to one family of handlers after another, and the front-end family looks its name up in a table
// whose small functions call the helpers above it. These helpers share the state in
// ZRGameResources: the game mode, the current and the pending profile, the option values and the
// zone-end flags. A new adventure passes through several commands in turn, with the slot chosen
// first, then the difficulty, then a zone on the world map. Work that reads the zone-end flags or
// the running level has to come before the mode change that leaves the zone.
constexpr float kZoneEndSeconds = 0.3f;
constexpr int32_t kCursorShowRequested = 20;
constexpr int32_t kProfileSlots = 4;
constexpr uint32_t kSlotInUseColor = 0xFFFFFFFFu;
constexpr uint32_t kSlotFreeColor = 0xFF4B4B4Bu;
// GoToOptions builds the current mode's text with this format, for example "1024 X 768 - 60
// Refresh", and selects the list entry by that text. SetResolution reads the same layout back with
// its own literal, so the two must change together.
constexpr const char* kModeFormat = "%d X %d - %d Refresh";
constexpr const char* kWindowedEntry = "Windowed";

// The win texts of "Reward Player".
constexpr const char* kWinPlain = "Congratulations!! You Win!";
constexpr const char* kWinEasy =
    "Congratulations!! You Win! - You've beaten the game on 'Easy'. Try 'Normal' or 'Hard' for a more "
    "challenging experience, and maybe you'll even be rewarded!";
constexpr const char* kWinNormalArmor =
    "Congratulations!! You Win! - You're becoming quite the master of Gravity. For your efforts, we present a "
    "stylish new set of armor!";
constexpr const char* kWinHardArmor =
    "Congratulations!! You Win! - You've nearly achieved complete dominance over the force of gravity. For your "
    "efforts, we present a deadly new set of armor!";
constexpr const char* kWinInsaneNoDamage =
    "Congratulations!! You Win! - You used the 'No Damage' cheat, but who can blame you, this difficulty level "
    "is impossile otherwise... right?";
constexpr const char* kWinInsaneBlade =
    "Congratulations!! You Win! - It must be nice to have the laws of physics under your complete control. You "
    "don't really need an upgrade at this point, but we think you'll have some fun with the Slash Blade!";

// These avatar types serve twice: RewardPlayer hands them to SetAvatarType, and it compares the
// blade type with the avatar in play to see whether that reward is already worn.
constexpr int32_t kArmorAvatar = 87;
constexpr int32_t kDeadlyArmorAvatar = 88;
constexpr int32_t kBladeAvatar = 91;

// The zone-open rule of the world map: a zone whose name holds one of `Codes` is open when at
// least `Needed` of the zones `After` are complete.
struct ZoneRule {
  const char* Codes[3];
  int32_t After[3];  // profile zone numbers; -1 unused
  int32_t Needed;
};

// The first row needs 0 complete zones, so a new profile has somewhere to start. The L2 row needs
// 2 of its three: with L1Z1 and L1Z3 complete, all three L2 zones open while L1Z2 is still undone.
// The L1 row asks for all three L0 zones.
constexpr ZoneRule kZoneRules[] = {
    {{"L0Z1", nullptr, nullptr}, {-1, -1, -1}, 0},
    {{"L0Z2", nullptr, nullptr}, {ZRProfile::kL0Z1, -1, -1}, 1},
    {{"L0Z3", nullptr, nullptr}, {ZRProfile::kL0Z2, -1, -1}, 1},
    {{"L1Z1", "L1Z2", "L1Z3"}, {ZRProfile::kL0Z1, ZRProfile::kL0Z2, ZRProfile::kL0Z3}, 3},
    {{"L2Z1", "L2Z2", "L2Z3"}, {ZRProfile::kL1Z1, ZRProfile::kL1Z2, ZRProfile::kL1Z3}, 2},
    {{"L3Z1", "L3Z2", "L3Z3"}, {ZRProfile::kL2Z1, ZRProfile::kL2Z2, ZRProfile::kL2Z3}, 2},
    {{"LC1", nullptr, nullptr}, {ZRProfile::kL3Z1, ZRProfile::kL3Z2, ZRProfile::kL3Z3}, 2},
    {{"L4Z1", "L4Z2", "L4Z3"}, {ZRProfile::kLC1, -1, -1}, 1},
    {{"L5Z1", "L5Z2", "L5Z3"}, {ZRProfile::kL4Z1, ZRProfile::kL4Z2, ZRProfile::kL4Z3}, 2},
    {{"L6Z1", "L6Z2", "L6Z3"}, {ZRProfile::kL5Z1, ZRProfile::kL5Z2, ZRProfile::kL5Z3}, 2},
    {{"L7Z1", "L7Z2", "L7Z3"}, {ZRProfile::kL6Z1, ZRProfile::kL6Z2, ZRProfile::kL6Z3}, 2},
    {{"LF", nullptr, nullptr}, {ZRProfile::kL7Z1, ZRProfile::kL7Z2, ZRProfile::kL7Z3}, 2},
};

bool Is(const TavrelCommand& c, const char* name) { return std::strcmp(c.Name, name) == 0; }

// A name that menus, the world map or triggers give and the game puts under "Worlds": no
// path separator, no drive and no "..", so nothing opens outside the data folder.
bool IsPlainFileName(const char* name) {
  // The two dots are refused anywhere in the name, so "a..b" fails as well as "..", and an empty
  // name fails before the searches run.
  return name[0] != '\0' && !std::strpbrk(name, "\\/:") && !std::strstr(name, "..");
}

// Whether the world map's zone of that name is open for the profile (no profile: nothing is
// complete).
bool IsZoneOpen(const char* name, const ZRProfile* profile) {
  for (const ZoneRule& rule : kZoneRules) {
    bool named = false;
    // The code may stand anywhere in the name. Unused code slots are null and must be skipped,
    // because strstr needs a real string.
    for (const char* code : rule.Codes) named = named || (code && std::strstr(name, code));
    if (!named) continue;
    int32_t done = 0;
    for (int32_t zone : rule.After)
      if (zone >= 0 && profile && profile->ZoneComplete[zone] != 0) ++done;
    // A row that falls short does not end the search, so a name that matched several rows would be
    // open as soon as one of them is met. A name that matches no row stays closed.
    if (done >= rule.Needed) return true;
  }
  return false;
}

// Whether a game path opens for reading.
bool CanOpen(const std::string& path) {
  // Opening the file is the test itself; the handle is closed at once, so the caller opens the
  // file anew when it loads it.
  FILE* f = platform::OpenFile(path, "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

// The profile slot of a command's number 1 to 4, or -1 for any other argument.
int32_t SlotOf(const TavrelCommand& c) {
  // Menus count slots from 1 and the profile array from 0: "3" gives index 2, while "0" and "5"
  // give -1. Callers must test for a negative result before they index Profiles.
  const int32_t n = SettingsTextToInt(c.Argument);
  return n >= 1 && n <= kProfileSlots ? n - 1 : -1;
}

// The zone's play time goes to the current profile once: not again once the zone end has
// booked it (its slow motion goes on ticking the level's clock).
void BookPlayTime(ZRWorld& world, ZRGameResources& res) {
  ZRProfile* profile = CurrentProfileOf(res);
  if (!world.CurrentLevel || !profile) return;
  // EndAdventureZone raises both flags, so leaving straight after it still books the time here.
  // Slow motion with ZoneComplete back at 0 means the time is already in the profile, and adding
  // PlayClock again would count the zone twice.
  if (res.ZoneEndSlowMotion && !res.ZoneComplete) return;
  profile->Playtime += world.CurrentLevel->PlayClock;
}

// A zone left for the start menu leaves no zone end behind for the next zone to run.
void DropZoneEnd(ZRGameResources& res) {
  // The flags also guard EndAdventureZone, which refuses to run while either is set; left
  // standing, they would keep the next zone from ending. The speed goes back to 1 so that the next
  // zone does not start slowed.
  res.ZoneComplete = 0;
  res.ZoneEndSlowMotion = 0;
  res.ZoneEndTimer = 0.0f;
  res.GameSpeed = 1.0f;
}

// In developer mode, the room the zone is left from and the zone test log.
void WriteZoneTestLog(ZRWorld& world, ZRGameResources& res) {
  if (!IsDeveloperMode(res) || !world.CurrentLevel || !world.CurrentLevel->CurrentRoom) return;
  // The room name has to be in ZoneTestInfo before WriteLog is called, since the log call is given
  // no room of its own.
  CopyText(res.ZoneTestInfo.ExitRoom, world.CurrentLevel->CurrentRoom->Name);
  res.ZoneTestInfo.WriteLog();
}

void SetCheck(TavrelDisplay& display, const char* menu, const char* name, int32_t value) {
  // A menu without this box is passed over. The value is reduced to 0 or 1, so an option holding
  // some other non-zero number still shows as ticked.
  if (auto* box = FindMenuItem<TavrelDisplayItemCheckBox>(display, menu, name)) box->Checked = value ? 1 : 0;
}

// The check box's state into `option`; a missing box leaves it. Answers whether the box is there.
bool TakeCheck(TavrelDisplay& display, const char* menu, const char* name, int32_t* option) {
  auto* box = FindMenuItem<TavrelDisplayItemCheckBox>(display, menu, name);
  // The option is written only when the box was found, so a menu laid out without the box keeps
  // the present setting instead of switching it off.
  if (box) *option = box->Checked ? 1 : 0;
  return box != nullptr;
}

// "Profile1" to "Profile4" of a profile menu lit for the slots in use, then that menu alone.
void ShowProfileMenu(ZRGameResources& res, const char* menu) {
  // The colours are set again at each showing, so a slot filled or overwritten since the last
  // visit appears in its present state. The item names count from 1 and the slots from 0, so
  // "Profile1" shows Profiles[0].
  for (int32_t i = 0; i < kProfileSlots; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Profile%d", static_cast<int>(i + 1));
    if (auto* item = FindMenuItem<TavrelDisplayItem>(res.FrontEndDisplay, menu, name))
      item->SetColor(res.Profiles[i].InUse ? kSlotInUseColor : kSlotFreeColor);
  }
  res.FrontEndDisplay.ShowOnlyMenu(menu);
}

// Serves two cases. In the front end it only changes the visible menu, to the developer or the
// release start menu; from a zone in play or paused it closes the zone's books and switches the
// mode. In other modes just the credit and end-game fields are reset.
void GoToMainMenu(ZRWorld& world, ZRGameResources& res) {
  res.CreditTextTimer = 0.0f;
  res.FlameRoomMode = 0;
  res.EndGame = 0;
  res.CreditIndex = 0;
  if (res.GameMode == ZRWorld::kModeFrontEnd) {
    res.FrontEndDisplay.ShowOnlyMenu(IsDeveloperMode(res) ? "StartMenuEx" : "StartMenu_ReleaseEx");
  } else if (res.GameMode == ZRWorld::kModePaused || res.GameMode == ZRWorld::kModePlay) {
    // The order matters: BookPlayTime reads the zone-end flags that DropZoneEnd clears. With the
    // flags dropped first, a zone already booked during its slow motion would be booked again. The
    // log needs the level's current room, so it too comes before the mode change.
    BookPlayTime(world, res);
    WriteZoneTestLog(world, res);
    DropZoneEnd(res);
    world.SetMode(ZRWorld::kModeFrontEnd);
  }
}

void Exit(ZRWorld& world, ZRGameResources& res) {
  if (world.CurrentLevel && CurrentProfileOf(res)) {
    BookPlayTime(world, res);
    // The room is stopped before the quit message is posted. PostQuitMessage only queues the end
    // of the message loop, so this function returns normally and the program goes on until that
    // message is read.
    if (ZRRoom* room = world.CurrentLevel->CurrentRoom) room->Stop();
  }
  WriteZoneTestLog(world, res);
  platform::GetWindowSystem().PostQuitMessage(0);
}

void GoToOptions(ZRGameResources& res) {
  TavrelDisplay& front = res.FrontEndDisplay;
  front.ShowOnlyMenu("OptionsMenuEx");
  if (auto* list = FindMenuItem<TavrelDisplayItemListBox>(front, "OptionsMenuEx", "ResolutionLB")) {
    // The list is rebuilt at each visit; without the Clear, every opening of the options would add
    // the modes once more.
    list->Clear();
    list->Sorted = 0;  // entries stay in the order of adding, the newest first
    if (TavrelGraphics* graphics = GetGraphics()) {
      char adapter[512];
      graphics->GetAdapterDescription(adapter);
      graphics->ListDisplayModes(adapter, list);
    }
    // The windowed entry does not depend on the graphics object, so the list offers at least this
    // choice even when no display modes could be listed.
    list->AddItem(kWindowedEntry, nullptr);
    if (res.Windowed) {
      list->SelectItem(kWindowedEntry);
    } else {
      char mode[64];
      std::snprintf(mode, sizeof mode, kModeFormat, static_cast<int>(res.Width), static_cast<int>(res.Height),
                    static_cast<int>(res.Refresh));
      // The selection goes by text, so it finds the current mode only if ListDisplayModes writes
      // its entries in the same layout as kModeFormat.
      list->SelectItem(mode);
    }
  }
  SetCheck(front, "OptionsMenuEx", "GlowCheck", res.Glow);
  SetCheck(front, "OptionsMenuEx", "DamageCheck", res.Damage);
  SetCheck(front, "OptionsMenuEx", "SoundCheck", res.Sound);
  SetCheck(front, "OptionsMenuEx", "MusicCheck", res.Music);
  SetCheck(front, "OptionsMenuEx", "ScreamCheck", res.Scream);
  SetCheck(front, "OptionsMenuEx", "OneSwitchCheck", res.OneSwitch);
}

// Applies the selected list entry. The choice that is already in force returns early, so closing
// the options without a new choice causes no device reset. Otherwise the new values are stored
// first, then the resources hear of the lost device, the renderer is reset, and the resources are
// told that the device is back.
void SetResolution(ZRGameResources& res) {
  auto* list = FindMenuItem<TavrelDisplayItemListBox>(res.FrontEndDisplay, "OptionsMenuEx", "ResolutionLB");
  const TavrelListBoxEntry* entry = list ? list->GetSelectedItem() : nullptr;
  if (!entry) return;
  TavrelGraphics* graphics = GetGraphics();
  if (std::strcmp(entry->Text, kWindowedEntry) == 0) {
    if (res.Windowed) return;
    // With the three values at 0, a full-screen mode picked later differs from them and gets past
    // the comparison below, even if it is the one used before going windowed.
    res.Width = res.Height = res.Refresh = 0;
    res.Windowed = 1;
    // Under Direct3D 9 rules a reset fails while resources in the default pool are still held, so
    // OnLostDevice has to come before the reset and OnResetDevice after it.
    res.OnLostDevice();
    // Leaving full screen the window gets its frame back, at 90 % of the desktop, centred.
    if (graphics) graphics->ResetRendererWindowed(1);
    res.OnResetDevice();
    return;
  }
  int width = 0, height = 0, refresh = 0;
  // All three numbers must be read; an entry in any other layout changes nothing. "1280 X 720 - 60
  // Refresh" gives 1280, 720 and 60.
  if (std::sscanf(entry->Text, "%d X %d - %d Refresh", &width, &height, &refresh) != 3) return;
  if (width == res.Width && height == res.Height && refresh == res.Refresh) return;
  res.Width = width;
  res.Height = height;
  res.Refresh = refresh;
  res.Windowed = 0;
  res.OnLostDevice();
  if (graphics) graphics->ResetRenderer(width, height, refresh);
  res.OnResetDevice();
}

// Takes the check boxes into the options one by one and passes on the ones that act at once:
// damage, sound, music and the cursor. The display mode is left to a queued command, and the
// front-end mode is entered last.
void OptionsOk(ZRWorld& world, ZRGameResources& res, TavrelCommandLine* queue) {
  TavrelDisplay& front = res.FrontEndDisplay;
  constexpr const char* menu = "OptionsMenuEx";
  TakeCheck(front, menu, "GlowCheck", &res.Glow);
  TakeCheck(front, menu, "DamageCheck", &res.Damage);
  SetDamageOn(res.Damage);
  TakeCheck(front, menu, "SoundCheck", &res.Sound);
  front.SetSoundEnabled(res.Sound);
  // The old value is kept because the music is started or stopped only on a change. With the
  // option on before and after, neither branch runs and the playing song is not restarted.
  const int32_t old_music = res.Music;
  TakeCheck(front, menu, "MusicCheck", &res.Music);
  front.SetMusicEnabled(res.Music);
  TavrelSoundController* sound = GetSoundController();
  if (old_music && !res.Music) {
    if (sound) sound->StopSound(world.MusicSound, world.MusicChannel);
    // Both numbers go to -1 together, so that no later stop is aimed at a sound or channel that
    // this one has already ended.
    world.MusicSound = world.MusicChannel = -1;
  } else if (!old_music && res.Music && res.Songs && res.SongCount > 0 && res.Songs[0].Active) {
    // Music starts with the first song, and only if that song is active. Without a sound
    // controller the channel stays at -1 while the song number is still recorded.
    world.MusicChannel = sound ? sound->PlaySoundAtVolume(res.Songs[0].Sound, 255) : -1;
    world.MusicSound = res.Songs[0].Sound;
  }
  TakeCheck(front, menu, "ScreamCheck", &res.Scream);
  // The box must exist before its value counts: with no box in the menu the cursor state is left
  // alone. When one-switch play is off, the player needs the cursor, so showing it is requested.
  if (TakeCheck(front, menu, "OneSwitchCheck", &res.OneSwitch) && !res.OneSwitch)
    SetCursorState(kCursorShowRequested);
  // The change of mode is queued instead of being made here. The SetResolution handler ignores its
  // argument and reads the list box itself, so the selection must still be there when the command
  // is run.
  if (queue) queue->AppendCommand("SetResolution", "NULL");
  world.SetMode(ZRWorld::kModeFrontEnd);
}

// Picks a text and an avatar type from the difficulty, the "No Damage" cheat and the avatar in
// play, then applies them together at the end. Example: difficulty 3 without the cheat and with
// avatar type 0 gives kWinHardArmor and type 88; the same win with another avatar type gives
// neither text nor reward.
void RewardPlayer(ZRGameResources& res) {
  ZRProfile* p = CurrentProfileOf(res);
  ZRAvatar* avatar = res.Avatar;
  // Without an avatar the rows that ask for its armour change nothing.
  const bool plain = avatar && avatar->AvatarType == 0;
  const char* text = nullptr;
  int32_t reward = -1;
  if (p) {
    switch (p->Difficulty) {
      case 1:
        // The easiest level gives a text and no reward, whatever the avatar and whether or not the
        // cheat was used.
        text = kWinEasy;
        break;
      case 2:
        if (p->NoDamageUsed) {
          text = kWinPlain;
        } else if (plain) {
          text = kWinNormalArmor;
          reward = kArmorAvatar;
        }
        break;
      case 3:
        if (p->NoDamageUsed) {
          text = kWinPlain;
        } else if (plain) {
          text = kWinHardArmor;
          reward = kDeadlyArmorAvatar;
        }
        break;
      case 4:
        if (p->NoDamageUsed) {
          if (plain) {
            // On this level the cheat still earns the armour of difficulty 3, but only for an
            // avatar of type 0; any other type keeps what it has.
            text = kWinInsaneNoDamage;
            reward = kDeadlyArmorAvatar;
          }
        } else if (avatar && avatar->AvatarType != kBladeAvatar) {
          // Here any avatar other than the blade one qualifies, so armour won earlier is replaced
          // by the blade.
          text = kWinInsaneBlade;
          reward = kBladeAvatar;
        }
        break;
      default:
        break;
    }
  }
  // Without a text the first line keeps its former content.
  if (text) CopyText(res.TextLines[0], text);
  // A reward is set only in rows that found both a profile and an avatar, so neither pointer needs
  // another test here. A new row must keep to that.
  if (reward != -1) {
    // ArmorReward is set for each of the three rewards; the deadly armour and the blade add a flag
    // of their own to it.
    p->ArmorReward = 1;
    if (reward == kDeadlyArmorAvatar) p->DeadlyArmorReward = 1;
    if (reward == kBladeAvatar) p->BladeReward = 1;
    avatar->SetAvatarType(reward);
  }
  res.SaveProfiles();
}

// Starts a zone from its name on the world map. The name must be a plain one and open for the
// current profile; then the first layout file that can be opened is taken. If none opens, the map
// simply stays on screen.
void PickZone(ZRWorld& world, ZRGameResources& res, const char* name) {
  if (!IsPlainFileName(name) || !IsZoneOpen(name, CurrentProfileOf(res))) return;
  // One-switch play takes a zone's own one-switch layout where it has one.
  const char* forms[2] = {res.OneSwitch ? "adv_%s_OS.zrw" : "adv_%s.zrw", res.OneSwitch ? "adv_%s.zrw" : nullptr};
  // The path tried below is relative, so the working directory is put back before the file test.
  RestoreWorkingDirectory();
  for (const char* form : forms) {
    if (!form) break;
    char file[sizeof world.WorldName];
    const int n = std::snprintf(file, sizeof file, form, name);
    // A name too long for the buffer is refused, because a cut-off name could match a different
    // file.
    if (n < 0 || n >= static_cast<int>(sizeof file)) return;
    // With one-switch play on, "L1Z1" tries adv_L1Z1_OS.zrw first and then adv_L1Z1.zrw. With it
    // off, the second form is null and there is one try.
    if (!CanOpen(std::string("Worlds\\") + file)) continue;
    CopyText(world.ZoneFile, file);
    CopyText(world.WorldName, file);
    // The file names must be in place before the mode is entered, since SetMode is given nothing
    // but the mode.
    world.SetMode(ZRWorld::kModePlay);
    return;
  }
}

void StartTest(ZRWorld& world, ZRGameResources& res) {
  auto* list = FindMenuItem<TavrelDisplayItemListBox>(res.FrontEndDisplay, "TestWorldsMenu", "TestWorldsListBox");
  const TavrelListBoxEntry* entry = list ? list->GetSelectedItem() : nullptr;
  // The test list asks for a plain file name but not for an open zone, so its worlds can be
  // started whatever the profile has completed. The entry is already a file name and no form is
  // applied to it.
  if (!entry || !IsPlainFileName(entry->Text)) return;
  CopyText(world.ZoneFile, entry->Text);
  world.SetMode(ZRWorld::kModePlay);
}

void MapKey(ZRGameResources& res, char* field) {
  res.FrontEndDisplay.ShowOnlyMenu("GetKeyMenuEx");
  // The address of the key field is kept beyond this call, so that the key pressed later can be
  // written there. It must therefore point to storage that outlives the command; the four mapping
  // commands pass members of the game resources.
  res.MappedKey = field;
}

void NewProfile(ZRGameResources& res, const TavrelCommand& c) {
  const int32_t slot = SlotOf(c);
  if (slot < 0) return;
  TavrelDisplay& front = res.FrontEndDisplay;
  // A slot in use is only remembered as pending, and the question is laid over the profile menu
  // with the input given to it. A free slot becomes current at once. In both cases the profile's
  // contents stay untouched until ChooseDifficulty.
  if (res.Profiles[slot].InUse) {
    res.PendingProfile = slot;
    front.HideAllMenus();
    front.ShowMenu("NewProfilesEx");
    front.ShowMenu("OverwriteMenu");
    front.SetActiveMenu("OverwriteMenu");
  } else {
    res.CurrentProfile = slot;
    front.ShowOnlyMenu("DifficultyEx");
  }
}

void OverwriteNo(ZRGameResources& res) {
  res.FrontEndDisplay.HideMenu("OverwriteMenu");
  res.FrontEndDisplay.SetActiveMenu("NewProfilesEx");
}

void ChooseDifficulty(ZRWorld& world, ZRGameResources& res, const TavrelCommand& c) {
  const int32_t difficulty = SettingsTextToInt(c.Argument);
  ZRProfile* profile = CurrentProfileOf(res);
  if (difficulty < 1 || difficulty > 4 || !profile) return;
  // This is the point where an overwritten profile loses its old contents. Init comes first,
  // because InUse and the difficulty set before it could be wiped; saving follows once both are
  // in.
  profile->Init(res.CurrentProfile);
  profile->InUse = 1;
  profile->Difficulty = difficulty;
  res.SaveProfiles();
  world.DisableMenuSet(&res.FrontEndDisplay);
  world.SetMode(ZRWorld::kModeWorldMap);
}

void EndAdventureZone(ZRWorld& world, ZRGameResources& res) {
  // A trigger that goes on firing must not end the zone again while its end runs.
  if (res.ZoneComplete || res.ZoneEndSlowMotion) return;
  // The short timer and both flags start the zone's end together. ZoneComplete marks the part
  // still to be booked, and the slow-motion flag makes DrawPlay show the zone-complete menu.
  res.ZoneEndTimer = kZoneEndSeconds;
  res.ZoneComplete = 1;
  res.ZoneEndSlowMotion = 1;
  world.EnableMenuSet(&res.FrontEndDisplay, res.OneSwitch == 0);
}

using FrontEndHandler = void (*)(ZRWorld& world, ZRGameResources& res, const TavrelCommand& c,
                                 TavrelCommandLine* queue);
struct FrontEndCommand {
  const char* Name;
  FrontEndHandler Run;
};

// Names are compared whole and with case, spaces included, so an entry here must match the text in
// the menu data exactly. The lambdas capture nothing, which is what lets them convert to the plain
// function pointers of the table.
const FrontEndCommand kFrontEndCommands[] = {
    {"SetMode",
     [](ZRWorld& w, ZRGameResources& res, const TavrelCommand& c, TavrelCommandLine*) {
       const bool start = std::strcmp(c.Argument, "Start") == 0;
       if (!start && std::strcmp(c.Argument, "Editor") != 0) return;
       // LeaveMode runs while GameMode still holds the old mode, and GoToMode once it holds the
       // new one. Changing the order would have the old mode left under the new mode's number.
       w.LeaveMode();
       res.GameMode = start ? ZRWorld::kModeFrontEnd : ZRWorld::kModeEditor;
       w.GoToMode();
     }},
    {"Reward Player", [](ZRWorld&, ZRGameResources& res, const TavrelCommand&, TavrelCommandLine*) { RewardPlayer(res); }},
    {"GoToMainMenu", [](ZRWorld& w, ZRGameResources& res, const TavrelCommand&, TavrelCommandLine*) { GoToMainMenu(w, res); }},
    {"GoToWarningMenu",
     [](ZRWorld&, ZRGameResources& res, const TavrelCommand&, TavrelCommandLine*) {
       // Only a zone in play (or its pause menu) asks whether to leave it.
       if (res.GameMode != ZRWorld::kModePlay && res.GameMode != ZRWorld::kModePaused) return;
       res.GameMode = ZRWorld::kModePaused;
       res.FrontEndDisplay.ShowOnlyMenu("WarningMenuEx");
     }},
    {"Exit", [](ZRWorld& w, ZRGameResources& res, const TavrelCommand&, TavrelCommandLine*) { Exit(w, res); }},
    {"ResumeGame",
     [](ZRWorld&, ZRGameResources& res, const TavrelCommand&, TavrelCommandLine*) {
       // Only the mode changes here; DrawPlay disables the menu set again on the next frame in
       // play. Outside a pause the command does nothing, so it cannot start a zone.
       if (res.GameMode == ZRWorld::kModePaused) res.GameMode = ZRWorld::kModePlay;
     }},
    {"Players Dead GoToMainMenu",
     [](ZRWorld& w, ZRGameResources& res, const TavrelCommand&, TavrelCommandLine*) {
       w.Transform.SetPosition(0.0f, 0.0f, 0.0f);
       DropZoneEnd(res);
       w.SetMode(ZRWorld::kModeFrontEnd);
     }},
    {"GoToOptions", [](ZRWorld&, ZRGameResources& res, const TavrelCommand&, TavrelCommandLine*) { GoToOptions(res); }},
    {"SetResolution", [](ZRWorld&, ZRGameResources& res, const TavrelCommand&, TavrelCommandLine*) { SetResolution(res); }},
    {"OptionsOk", [](ZRWorld& w, ZRGameResources& res, const TavrelCommand&, TavrelCommandLine* q) { OptionsOk(w, res, q); }},
    {"SaveOptions", [](ZRWorld&, ZRGameResources& res, const TavrelCommand&, TavrelCommandLine*) { res.SaveOptions(); }},
    {"MapGravityKey", [](ZRWorld&, ZRGameResources& res, const TavrelCommand&, TavrelCommandLine*) { MapKey(res, res.GravityKey); }},
    {"MapAntiGravityKey",
     [](ZRWorld&, ZRGameResources& res, const TavrelCommand&, TavrelCommandLine*) { MapKey(res, res.AntiGravityKey); }},
    {"MapExitKey", [](ZRWorld&, ZRGameResources& res, const TavrelCommand&, TavrelCommandLine*) { MapKey(res, res.ExitKey); }},
    {"MapSelectKey", [](ZRWorld&, ZRGameResources& res, const TavrelCommand&, TavrelCommandLine*) { MapKey(res, res.SelectKey); }},
    {"TestLevels", [](ZRWorld&, ZRGameResources&, const TavrelCommand&, TavrelCommandLine*) {}},
    {"NewProfile", [](ZRWorld&, ZRGameResources& res, const TavrelCommand& c, TavrelCommandLine*) { NewProfile(res, c); }},
    {"ResumeProfile",
     [](ZRWorld& w, ZRGameResources& res, const TavrelCommand& c, TavrelCommandLine*) {
       const int32_t slot = SlotOf(c);
       // A free slot has nothing to resume, so the command leaves the current profile and the menu
       // as they are.
       if (slot < 0 || !res.Profiles[slot].InUse) return;
       res.CurrentProfile = slot;
       w.DisableMenuSet(&res.FrontEndDisplay);
       w.SetMode(ZRWorld::kModeWorldMap);
     }},
    {"OverwriteYes",
     [](ZRWorld&, ZRGameResources& res, const TavrelCommand&, TavrelCommandLine*) {
       const int32_t slot = res.PendingProfile;
       // The slot comes from an earlier NewProfile command. If it is not a valid index, the answer
       // is treated as a "no", which closes the question.
       if (slot < 0 || slot >= kProfileSlots) return OverwriteNo(res);
       res.CurrentProfile = slot;
       res.FrontEndDisplay.ShowOnlyMenu("DifficultyEx");
     }},
    {"OverwriteNo", [](ZRWorld&, ZRGameResources& res, const TavrelCommand&, TavrelCommandLine*) { OverwriteNo(res); }},
    {"ChooseDifficulty",
     [](ZRWorld& w, ZRGameResources& res, const TavrelCommand& c, TavrelCommandLine*) { ChooseDifficulty(w, res, c); }},
    {"NewAdventure",
     [](ZRWorld&, ZRGameResources& res, const TavrelCommand&, TavrelCommandLine*) { ShowProfileMenu(res, "NewProfilesEx"); }},
    {"ResumeAdventure",
     [](ZRWorld&, ZRGameResources& res, const TavrelCommand&, TavrelCommandLine*) { ShowProfileMenu(res, "ResumeProfilesEx"); }},
    {"EndAdventureZone",
     [](ZRWorld& w, ZRGameResources& res, const TavrelCommand&, TavrelCommandLine*) { EndAdventureZone(w, res); }},
    {"StartTest", [](ZRWorld& w, ZRGameResources& res, const TavrelCommand&, TavrelCommandLine*) { StartTest(w, res); }},
    {"3D Menu LMB",
     [](ZRWorld& w, ZRGameResources& res, const TavrelCommand& c, TavrelCommandLine*) { PickZone(w, res, c.Argument); }},
};

}  // namespace

// The order of the families decides who gets a name that more than one knows: the first that
// answers true ends the search. Barrier commands are matched by a part of their name and get no
// queue. The level family comes last, so its answer is not needed.
void ZRWorld::HandleCommand(TavrelCommand* command, TavrelCommandLine* queue) {
  if (!command) return;
  // No other family's name holds "Barrier", so such a name ends there.
  if (std::strstr(command->Name, "Barrier")) {
    HandleBarrierCommand(command->Name);
    return;
  }
  if (HandleFrontEndCommand(command, queue)) return;
  if (HandleEditorCommand(command, queue)) return;
  if (HandlePropertyCommand(command, queue)) return;
  if (HandleTriggerEditorCommand(command, queue)) return;
  HandleLevelCommand(command, queue);
}


bool ZRWorld::HandleFrontEndCommand(TavrelCommand* command, TavrelCommandLine* queue) {
  for (const FrontEndCommand& entry : kFrontEndCommands) {
    if (!Is(*command, entry.Name)) continue;
    if (ZRGameResources* res = GetZRGameResources()) entry.Run(*this, *res, *command, queue);
    // A known name counts as handled even when the game resources are missing, so a front-end
    // command is not passed on to the editor or the level.
    return true;
  }
  return false;
}
