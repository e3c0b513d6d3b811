// Drawing by game mode, once per frame: the front end over the world map's scene with the
// hovered profile's summary, the world map with its texts, and the room in play with the pause
// or zone-complete menu over it.
#include <cstdio>
#include <cstring>

#include "app/ZRGameResources.h"
#include "app/ZRWorld.h"
#include "app/ZRWorldMap.h"
#include "framework/TextCopy.h"
#include "math/Convert.h"
#include "mesh/TavrelMeshRenderPass.h"
#include "mesh/TavrelMeshRenderStates.h"
#include "room/ZRLevel.h"
#include "room/ZRRoom.h"
#include "ui/Tavrel3DMenuSet.h"
#include "ui/TavrelDisplayMenuEx.h"

namespace {

// The world map's text box.
constexpr float kBoxWidth = 350.0f;
constexpr float kBoxMargin = 20.0f;
constexpr uint32_t kBoxBorderColor = 0xF0F03246u;
constexpr uint32_t kBoxBackColor = 0x64B41E32u;
constexpr uint32_t kBoxCornerColor = 0xF0F03246u;
constexpr uint32_t kBoxTextColor = 0xB4C8C8C8u;
// Its usual place: 400 pixels from the right edge, ending 50 above the bottom edge.
constexpr float kBoxFromRight = 400.0f;
constexpr float kBoxAboveBottom = 50.0f;
constexpr float kPlaytimeY = 50.0f;
constexpr float kOneSwitchX = 50.0f;
// The profile summary of the profile menus.
constexpr float kSummaryX = 380.0f;
constexpr float kSummaryDifficultyY = 159.0f;
constexpr float kSummaryZonesY = 208.0f;
constexpr float kSummaryPlaytimeY = 257.0f;
constexpr uint32_t kSummaryColor = 0xFFFFFFFFu;

constexpr size_t kTextSize = 1024;

// Splits whole seconds into three parts: 3725 gives 1 hours, 2 minutes, 5 seconds, since 3725 %
// 3600 leaves 125 and 125 / 60 is 2. Hours are not wrapped into days.
void FormatPlaytime(float seconds, char* out, size_t size) {
  const int32_t t = FloatToInt(seconds);
  std::snprintf(out, size, "Total Playtime: %d hours, %d minutes, %d seconds", static_cast<int>(t / 3600),
                static_cast<int>(t % 3600 / 60), static_cast<int>(t % 60));
}

// The text of a zone of the selected place: its own text, with its record time, and with its
// last time when it has one.
void FormatZoneText(const Tavrel3DMenuSubItem& zone, const ZRProfile* profile, char* out, size_t size) {
  const int32_t number = FindMapZone(zone.Name);
  int32_t record = 0, last = 0;
  // Without a profile, or for a name that is no map zone, both times stay 0 and the zone's plain
  // text is shown.
  if (profile && number >= 0) {
    record = FloatToInt(profile->RecordTime[number]);
    last = FloatToInt(profile->LastTime[number]);
  }
  // Zero means no time. The record is tested first, so without a record a last time is not shown
  // either. A last time of 130 and a record of 75 read as 2 minutes, 10 seconds and 1 minutes, 15
  // seconds.
  if (record == 0) {
    CopyText(out, size, zone.Text);
  } else if (last == 0) {
    std::snprintf(out, size, "%s - Record Time: %d minutes, %d seconds", zone.Text, static_cast<int>(record / 60),
                  static_cast<int>(record % 60));
  } else {
    std::snprintf(out, size, "%s - Last Time: %d minutes, %d seconds --- Record Time: %d minutes, %d seconds",
                  zone.Text, static_cast<int>(last / 60), static_cast<int>(last % 60), static_cast<int>(record / 60),
                  static_cast<int>(record % 60));
  }
}

const char* DifficultyWord(int32_t difficulty) {
  switch (difficulty) {
    case 2:
      return "Normal";
    case 3:
      return "Hard";
    case 4:
      return "Insane";
    // Difficulty 1 is named here, together with any value outside 2 to 4, so the caller gets a
    // printable word in every case.
    default:
      return "Easy";
  }
}

bool IsMenu(const TavrelDisplayMenu* menu, const char* name) { return menu && std::strcmp(menu->Name, name) == 0; }

}  // namespace

// Picks the drawing by game mode. Pause and play share DrawPlay, which tells them apart itself,
// and the front end draws the world map underneath its own menus. Any mode not named here draws
// nothing.
void ZRWorld::Draw() {
  ZRGameResources* res = GetZRGameResources();
  if (!res) return;
  switch (res->GameMode) {
    case kModeFrontEnd:
      DrawFrontEnd();
      break;
    case kModePaused:
    case kModePlay:
      DrawPlay();
      break;
    case kModeWorldMap:
      DrawWorldMenu();
      break;
    case 1:
    case 2:
    case 3:
      DrawEditor();
      break;
    default:
      break;
  }
}

void ZRWorld::DrawFrontEnd() {
  ZRGameResources* res = GetZRGameResources();
  if (!res) return;
  DrawWorldMenu();
  // DrawWorldMenu has drawn this display once already, but put its text boxes on top. Drawing it
  // again brings the menus in front of those boxes.
  res->FrontEndDisplay.Draw();

  // The profile menus show the summary of the hovered slot.
  const TavrelDisplayMenu* focus = res->FrontEndDisplay.FocusMenu;
  // The part of the name matches both NewProfilesEx and ResumeProfilesEx. While the overwrite
  // question is the focus menu, no summary appears.
  if (!focus || !std::strstr(focus->Name, "ProfilesEx")) return;
  int32_t slot = -1;
  // The search ends at the first hovered slot, and a menu that lacks one of the items is
  // tolerated.
  for (int32_t i = 0; i < 4 && slot < 0; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Profile%d", static_cast<int>(i + 1));
    const TavrelDisplayItem* item = focus->FindItem(name);
    if (item && item->Hovered) slot = i;
  }
  if (slot < 0) return;
  const ZRProfile& profile = res->Profiles[slot];
  // The heights in the constants are counted from one line height down: with a line height of 16,
  // the difficulty is drawn at 16 + 159 = 175.
  const float y0 = res->ArialFont.GetLineHeight();
  auto line = [&](const char* text, float y) {
    res->ArialFont.DrawScreenText(text, kSummaryX, y, kSummaryColor, 0);
    // When a trace list is set, each text is recorded with the place it was drawn at, so the list
    // matches the screen.
    if (TextTrace) TextTrace->push_back({text, kSummaryX, y});
  };
  char text[kTextSize];
  if (!profile.InUse) {
    line("Empty", y0 + kSummaryDifficultyY);
    return;
  }
  std::snprintf(text, sizeof text, "Difficulty: %s", DifficultyWord(profile.Difficulty));
  line(text, y0 + kSummaryDifficultyY);
  std::snprintf(text, sizeof text, "Zones Complete: %d / %d", static_cast<int>(profile.CountCompletedZones()),
                static_cast<int>(ZRProfile::kZoneCount));
  line(text, y0 + kSummaryZonesY);
  FormatPlaytime(profile.Playtime, text, sizeof text);
  line(text, y0 + kSummaryPlaytimeY);
}

// Draws the map's scene, then the menus, then the text boxes over both. It also serves as the
// front end's background, so the parts meant for the map itself are tied to the focus menu further
// down.
void ZRWorld::DrawWorldMenu() {
  ZRGameResources* res = GetZRGameResources();
  if (!res) return;
  Tavrel3DMenuSet& set = res->AdventureMenuSet;
  Tavrel3DMenu* map = set.FindMenu("AdventureMenu");

  // The scene: the star field and the sky box around the map's camera, then the map; with the
  // glow, the map a second time for its glowing parts.
  if (platform::GraphicsDevice* device = set.Device; device && map) {
    auto backdrop = [&]() {
      map->Camera.ApplyView(device);
      // Sky and stars are moved to the camera each frame, so the camera cannot come closer to them
      // and they seem endlessly far away.
      res->Starfield.Position = map->Camera.Position;
      res->Starfield.Draw();
      res->SkyBox.Position = map->Camera.Position;
      res->SkyBox.Draw();
    };
    auto scene = [&]() {
      // The mesh states are set and reset around the map alone, so that the backdrop and the menus
      // are not drawn with them.
      SetMeshRenderStates(device);
      set.Draw();
      ResetMeshRenderStates(device);
    };
    // The glow needs both the option and the shader support. The first pass draws backdrop and
    // map, the second only the map, and Apply comes after both have been drawn.
    if (res->Glow && res->Shader20) {
      SetMeshRenderPass(1);
      res->HDR.BeginPass1();
      backdrop();
      scene();
      SetMeshRenderPass(2);
      res->HDR.BeginPass2();
      scene();
      res->HDR.Apply();
      // Pass 0 is the ordinary state; left at 2, meshes drawn later would still be treated as part
      // of the glow pass.
      SetMeshRenderPass(0);
    } else {
      backdrop();
      scene();
    }
  }

  res->FrontEndDisplay.Draw();

  // The texts, in the world-map text box.
  float vw = 0.0f, vh = 0.0f;
  const TavrelDisplayMenu* world_menu = res->FrontEndDisplay.FindMenu("WorldMenuEx");
  // The kind is tested before the cast, because only the extended menu type has the viewport size.
  // For a width of 1024 the usual box starts at 1024 - 400 = 624.
  if (world_menu && world_menu->MenuKind == 1) {
    const auto* ex = static_cast<const TavrelDisplayMenuEx*>(world_menu);
    vw = static_cast<float>(ex->ViewportWidth);
    vh = static_cast<float>(ex->ViewportHeight);
  }
  auto box = [&](const char* text, float x, const float* y) {
    TavrelTextBoxEntry entry;
    CopyText(entry.Text, text);
    entry.Font = 0;
    entry.W = kBoxWidth;
    entry.IX = kBoxMargin;
    entry.IY = kBoxMargin;
    entry.BorderColor = kBoxBorderColor;
    entry.BackColor = kBoxBackColor;
    entry.CornerColor = kBoxCornerColor;
    entry.TextColor = kBoxTextColor;
    entry.X = x;
    // A null y asks for the usual place, where a longer text grows upwards from a fixed lower
    // edge: with a viewport height of 768 and a wrapped height of 100, the box starts at 768 - 100
    // - 50 = 618. The text must already be in the entry, as it is measured there.
    entry.Y = y ? *y : vh - res->ArialFont.GetWrappedTextHeight(kBoxMargin, kBoxMargin, kBoxWidth, entry.Text) -
                           kBoxAboveBottom;
    res->TextBox.Draw(entry, &res->ArialFont, 1);
    if (TextTrace) TextTrace->push_back({entry.Text, entry.X, entry.Y});
  };
  const ZRProfile* profile = CurrentProfileOf(*res);
  char text[kTextSize];

  bool hover_text = false;
  // Before the zoom the hovered place gives the text; otherwise the zones of the selected place
  // are searched and the first hovered one is used.
  if (map && map->HoveredItem && !map->Zoomed) {
    box(map->HoveredItem->Text, vw - kBoxFromRight, nullptr);
    hover_text = true;
  } else if (map && map->SelectedItem) {
    const Tavrel3DMenuItem& place = *map->SelectedItem;
    for (int32_t s = 0; place.SubItems && s < place.SubItemCount; ++s) {
      if (!place.SubItems[s].Hovered) continue;
      FormatZoneText(place.SubItems[s], profile, text, sizeof text);
      box(text, vw - kBoxFromRight, nullptr);
      hover_text = true;
      break;
    }
  }

  const bool on_world_menu = IsMenu(res->FrontEndDisplay.FocusMenu, "WorldMenuEx");
  if (on_world_menu && profile) {
    FormatPlaytime(profile->Playtime, text, sizeof text);
    box(text, vw - kBoxFromRight, &kPlaytimeY);
  }
  // The hint takes the same place on screen as the hover text, so it is drawn only when there is
  // none.
  if (on_world_menu && !hover_text) {
    box(map && map->SelectedItem
            ? "Click a numbered region to play.  Press 'Escape' to choose a different World."
            : "Click a glowing Portal to choose an available World.  Press 'Escape' to return to the Main Menu.",
        vw - kBoxFromRight, nullptr);
  }
  if (res->OneSwitch) box("One Switch Mode Enabled", kOneSwitchX, nullptr);
}

// Draws nothing until level, room and avatar are all there. The pause is tested before the zone
// end, so pausing during the slow motion shows the pause menus.
void ZRWorld::DrawPlay() {
  ZRGameResources* res = GetZRGameResources();
  if (!res || !CurrentLevel || !CurrentLevel->CurrentRoom || !res->Avatar) return;
  CurrentLevel->CurrentRoom->Render(&Transform);
  if (res->GameMode == kModePaused) {
    EnableMenuSet(&res->FrontEndDisplay, res->OneSwitch == 0);
    res->FrontEndDisplay.Draw();
  } else if (res->ZoneEndSlowMotion) {
    // EndAdventureZone enabled the menu set when the end began, so here only the visible menu is
    // chosen, anew each frame.
    res->FrontEndDisplay.ShowOnlyMenu("ZoneCompleteMenu");
    res->FrontEndDisplay.Draw();
  } else {
    // Repeated in each frame of play, so commands that return to play need only change the mode
    // and not clear the menus themselves.
    DisableMenuSet(&res->FrontEndDisplay);
  }
}
