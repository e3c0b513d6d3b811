// Drawing by game mode: the world map's texts with their words and places (a place, a zone with
// its times, the total playtime, the help lines, the one-switch notice), the summary of the
// hovered profile on the front end, and the modes that draw nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontEndFixture.h"

namespace {

using zrtest::FrontEndTest;
using Z = ZRProfile;

const char* const kPortalHelp =
    "Click a glowing Portal to choose an available World.  Press 'Escape' to return to the Main Menu.";
const char* const kZoneHelp = "Click a numbered region to play.  Press 'Escape' to choose a different World.";

class DrawTest : public FrontEndTest {
 protected:
  DrawTest() { world.TextTrace = &trace; }

  // The texts of one frame.
  std::vector<std::string> Frame() {
    trace.clear();
    world.Draw();
    std::vector<std::string> texts;
    for (const ZRWorld::DrawnText& t : trace) texts.push_back(t.Text);
    return texts;
  }
  // Where the world map's text box puts a text usually: 400 pixels from the right edge, its
  // bottom 50 above the bottom edge of the 800 x 600 view.
  float UsualY(const std::string& text) {
    return 600.0f - res.ArialFont.GetWrappedTextHeight(20.0f, 20.0f, 350.0f, text.c_str()) - 50.0f;
  }
  // The zone sub-item hovered in its selected place.
  void HoverZone(const char* place, const char* zone) {
    map->Select(map->FindItem(place));
    map->FindSubItem(zone)->Hovered = 1;
  }

  std::vector<ZRWorld::DrawnText> trace;
};

TEST_F(DrawTest, AHoveredPlaceShowsItsTextAndThePlaytimeIsShownNearTheTop) {
  EnterWorldMap();
  Profile().Playtime = 3725.9f;
  map->SetHovered(map->FindItem("LST"));
  EXPECT_EQ(Frame(), (std::vector<std::string>{"The Proving Grounds", "Total Playtime: 1 hours, 2 minutes, 5 seconds"}));
  ASSERT_EQ(trace.size(), 2u);
  EXPECT_FLOAT_EQ(trace[0].X, 400.0f);
  EXPECT_FLOAT_EQ(trace[0].Y, UsualY("The Proving Grounds"));
  EXPECT_GT(UsualY("The Proving Grounds"), UsualY(kPortalHelp));  // a longer text takes more lines
  EXPECT_FLOAT_EQ(trace[1].X, 400.0f);
  EXPECT_FLOAT_EQ(trace[1].Y, 50.0f);
}

TEST_F(DrawTest, AHoveredZoneShowsItsTimesFromItsOwnProfileEntry) {
  struct Case {
    const char* place;
    const char* zone;
    int32_t number;
    float record, last;
    const char* text;
  } cases[] = {
      {"LS4", "L4Z1", Z::kL4Z1, 0.0f, 50.0f, "Zone 1"},
      {"LS4", "L4Z1", Z::kL4Z1, 125.9f, 0.0f, "Zone 1 - Record Time: 2 minutes, 5 seconds"},
      {"LS4", "L4Z1", Z::kL4Z1, 125.0f, 70.5f,
       "Zone 1 - Last Time: 1 minutes, 10 seconds --- Record Time: 2 minutes, 5 seconds"},
      {"LSC1", "LC1", Z::kLC1, 61.0f, 3599.0f,
       "The Crossing - Last Time: 59 minutes, 59 seconds --- Record Time: 1 minutes, 1 seconds"},
      {"LSF", "LF", Z::kLF, 0.5f, 9.0f, "The Singularity"},  // under a second: no record
  };
  EnterWorldMap();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    map->Reset();
    for (int32_t z = 0; z < ZRProfile::kZoneCount; ++z) Profile().RecordTime[z] = Profile().LastTime[z] = 999.0f;
    Profile().RecordTime[c.number] = c.record;
    Profile().LastTime[c.number] = c.last;
    HoverZone(c.place, c.zone);
    const std::vector<std::string> texts = Frame();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], c.text);
    EXPECT_FLOAT_EQ(trace[0].Y, UsualY(c.text));
    EXPECT_EQ(texts.size(), 2u);  // the playtime; no help line under a zone's text
    map->FindSubItem(c.zone)->Hovered = 0;
  }
}

TEST_F(DrawTest, TheHelpLineSaysWhatAClickDoesHere) {
  EnterWorldMap();
  Profile().Playtime = 0.0f;
  const std::string playtime = "Total Playtime: 0 hours, 0 minutes, 0 seconds";
  EXPECT_EQ(Frame(), (std::vector<std::string>{playtime, kPortalHelp}));
  EXPECT_FLOAT_EQ(trace[1].X, 400.0f);
  EXPECT_FLOAT_EQ(trace[1].Y, UsualY(kPortalHelp));
  map->Select(map->FindItem("LST"));
  EXPECT_EQ(Frame(), (std::vector<std::string>{playtime, kZoneHelp}));

  // Without the world map's menu in front, neither the playtime nor the help.
  res.FrontEndDisplay.ShowOnlyMenu("StartMenu_ReleaseEx");
  EXPECT_TRUE(Frame().empty());
  res.OneSwitch = 1;
  EXPECT_EQ(Frame(), (std::vector<std::string>{"One Switch Mode Enabled"}));
  EXPECT_FLOAT_EQ(trace[0].X, 50.0f);
  EXPECT_FLOAT_EQ(trace[0].Y, UsualY("One Switch Mode Enabled"));
}

TEST_F(DrawTest, TheFrontEndShowsTheHoveredProfilesSummary) {
  struct Case {
    int32_t slot, in_use, difficulty;
    std::vector<std::string> texts;
  } cases[] = {
      {1, 1, 7, {"Difficulty: Easy", "Zones Complete: 3 / 26", "Total Playtime: 1 hours, 2 minutes, 5 seconds"}},
      {0, 1, 2, {"Difficulty: Normal", "Zones Complete: 3 / 26", "Total Playtime: 1 hours, 2 minutes, 5 seconds"}},
      {3, 1, 3, {"Difficulty: Hard", "Zones Complete: 3 / 26", "Total Playtime: 1 hours, 2 minutes, 5 seconds"}},
      {2, 1, 4, {"Difficulty: Insane", "Zones Complete: 3 / 26", "Total Playtime: 1 hours, 2 minutes, 5 seconds"}},
      {2, 0, 4, {"Empty"}},
  };
  res.GameMode = ZRWorld::kModeFrontEnd;
  res.FrontEndDisplay.ShowOnlyMenu("NewProfilesEx");
  TavrelDisplayMenu* menu = res.FrontEndDisplay.FindMenu("NewProfilesEx");
  const float y0 = res.ArialFont.GetLineHeight();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texts[0]);
    ZRProfile& p = res.Profiles[c.slot];
    p.InUse = c.in_use;
    p.Difficulty = c.difficulty;
    p.Playtime = 3725.0f;
    p.ClearAllZones();
    p.ZoneComplete[Z::kL0Z1] = p.ZoneComplete[Z::kLC1] = p.ZoneComplete[Z::kLF] = 1;
    for (int32_t i = 0; i < menu->ItemCount; ++i) menu->Items[i]->Hovered = 0;
    menu->FindItem(("Profile" + std::to_string(c.slot + 1)).c_str())->Hovered = 1;
    EXPECT_EQ(Frame(), c.texts);
    for (size_t i = 0; i < trace.size(); ++i) {
      EXPECT_FLOAT_EQ(trace[i].X, 380.0f);
      EXPECT_FLOAT_EQ(trace[i].Y, y0 + 159.0f + 49.0f * static_cast<float>(i));
    }
  }

  for (int32_t i = 0; i < menu->ItemCount; ++i) menu->Items[i]->Hovered = 0;
  EXPECT_TRUE(Frame().empty());  // no slot hovered
  menu->FindItem("Profile1")->Hovered = 1;
  res.FrontEndDisplay.ShowMenu("OverwriteMenu");
  res.FrontEndDisplay.SetActiveMenu("OverwriteMenu");
  EXPECT_TRUE(Frame().empty());  // the overwrite question has the focus
  res.OneSwitch = 1;
  EXPECT_EQ(Frame(), (std::vector<std::string>{"One Switch Mode Enabled"}));
}

TEST_F(DrawTest, TheEditorModesAndPlayWithoutARoomDrawNothing) {
  EnterWorldMap();
  Frame();
  EXPECT_FALSE(device->draws.empty() && trace.empty());
  for (int32_t mode : {1, 2, 3, 7, ZRWorld::kModePaused, ZRWorld::kModePlay}) {
    SCOPED_TRACE(mode);
    res.GameMode = mode;
    res.ZoneEndSlowMotion = mode == ZRWorld::kModePlay;
    res.FrontEndDisplay.Shown = 1;
    device->draws.clear();
    EXPECT_TRUE(Frame().empty());
    EXPECT_TRUE(device->draws.empty());
    EXPECT_EQ(res.FrontEndDisplay.Shown, 1);  // untouched
  }
}

}  // namespace
