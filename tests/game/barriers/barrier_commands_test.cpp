// The barrier commands: toggles, raises and lowerings of the coloured barriers across every
// room of the current level, the lamps of the switches by the table of their colours, barriers
// in neither state, repeated commands, and names that are not quite a barrier command.
#include <gtest/gtest.h>

#include "BarrierFixtures.h"
#include "framework/TavrelCommandLine.h"

namespace barriertest {
namespace {

// Switches 123 to 128 with their lamps' colours: blue, green, orange, purple.
struct SwitchLamps {
  int32_t template_index;
  char left, right;
};
constexpr SwitchLamps kSwitches[] = {{123, 'b', 'g'}, {124, 'b', 'o'}, {125, 'b', 'p'},
                                     {126, 'g', 'p'}, {127, 'o', 'g'}, {128, 'o', 'p'}};

class BarrierCommands : public BarrierTest {
 protected:
  BarrierCommands() {
    // Room one: one barrier of each colour, the blue and the orange up; room two: another
    // blue one, down, and every switch; an object of another template with the same
    // animations in both.
    blue = Add(first, 119, "Blue");
    green = Add(first, 120, "Green");
    orange = Add(first, 121, "Orange");
    purple = Add(first, 122, "Purple");
    blue->ActionState = orange->ActionState = ZRBarrier::kUp;
    far_blue = Add(second, 119, "FarBlue");
    for (const SwitchLamps& s : kSwitches) {
      char name[16];
      std::snprintf(name, sizeof name, "Switch%d", s.template_index);
      switches.push_back(Add(second, s.template_index, name));
    }
    Add(first, 60, "Other")->ActionState = ZRBarrier::kUp;
    Add(second, 118, "Plain")->ActionState = 2;
  }
  ZRObject* blue = nullptr;
  ZRObject* green = nullptr;
  ZRObject* orange = nullptr;
  ZRObject* purple = nullptr;
  ZRObject* far_blue = nullptr;
  std::vector<ZRObject*> switches;
};

TEST_F(BarrierCommands, AToggleFlipsTheBarriersAndLampsOfItsTwoColours) {
  switches[0]->Animation.Play("L_On");  // switch 123's blue lamp is lit, its green one dark
  switches[0]->Animation.Play("R_Off");
  world.HandleBarrierCommand("BarrierToggleBlueGreen");

  EXPECT_EQ(blue->ActionState, ZRBarrier::kDown);
  EXPECT_TRUE(Shows(blue, "Down"));
  EXPECT_EQ(green->ActionState, ZRBarrier::kUp);
  EXPECT_TRUE(Shows(green, "Up"));
  EXPECT_EQ(far_blue->ActionState, ZRBarrier::kUp);  // in the other room too
  EXPECT_TRUE(Shows(far_blue, "Up"));
  EXPECT_EQ(orange->ActionState, ZRBarrier::kUp);  // other colours: untouched
  EXPECT_EQ(purple->ActionState, ZRBarrier::kDown);
  EXPECT_FALSE(orange->Animation.IsPlaying("Up") || purple->Animation.IsPlaying("Down"));

  EXPECT_EQ(Lamp(switches[0], 'L'), 0);  // lit went dark
  EXPECT_EQ(Lamp(switches[0], 'R'), 1);  // dark was lit
  for (size_t i = 1; i < switches.size(); ++i) {
    const SwitchLamps& s = kSwitches[i];
    auto flipped = [](char colour) { return colour == 'b' || colour == 'g'; };
    // A lamp never switched is lit by a toggle.
    EXPECT_EQ(Lamp(switches[i], 'L'), flipped(s.left) ? 1 : -1) << s.template_index;
    EXPECT_EQ(Lamp(switches[i], 'R'), flipped(s.right) ? 1 : -1) << s.template_index;
  }

  // Back again: every lamp and barrier as it was switched before, the others still untouched.
  world.HandleBarrierCommand("BarrierToggleBlueGreen");
  EXPECT_EQ(blue->ActionState, ZRBarrier::kUp);
  EXPECT_EQ(green->ActionState, ZRBarrier::kDown);
  EXPECT_EQ(Lamp(switches[0], 'L'), 1);
  EXPECT_EQ(Lamp(switches[0], 'R'), 0);
  EXPECT_EQ(Lamp(switches[4], 'L'), -1);  // 127's orange lamp
  EXPECT_EQ(Lamp(switches[4], 'R'), 0);
  EXPECT_EQ(first->FindObject("Other")->ActionState, ZRBarrier::kUp);
  EXPECT_FALSE(first->FindObject("Other")->Animation.IsPlaying("Down"));
  EXPECT_EQ(second->FindObject("Plain")->ActionState, 2);
}

// Each toggle flips exactly its two colours: barriers by the colour of their template and
// lamps by the switch table.
TEST_F(BarrierCommands, EveryToggleTakesItsOwnTwoColours) {
  struct Toggle {
    const char* name;
    const char* colours;
  };
  const Toggle toggles[] = {{"BarrierToggleBlueGreen", "bg"},   {"BarrierToggleGreenPurple", "gp"},
                            {"BarrierToggleBluePurple", "bp"},  {"BarrierToggleOrangeGreen", "og"},
                            {"BarrierToggleOrangePurple", "op"}, {"BarrierToggleBlueOrange", "bo"}};
  const char colours[] = "bgop";
  ZRObject* barriers[] = {blue, green, orange, purple};
  for (const Toggle& t : toggles) {
    for (ZRObject* b : barriers) b->ActionState = ZRBarrier::kDown;
    for (ZRObject* s : switches) s->Animation.StopAll();
    world.HandleBarrierCommand(t.name);
    const std::string in(t.colours);
    for (int c = 0; c < 4; ++c) {
      const bool mine = in.find(colours[c]) != std::string::npos;
      EXPECT_EQ(barriers[c]->ActionState, mine ? ZRBarrier::kUp : ZRBarrier::kDown) << t.name << " " << colours[c];
    }
    for (size_t i = 0; i < switches.size(); ++i) {
      EXPECT_EQ(Lamp(switches[i], 'L'), in.find(kSwitches[i].left) != std::string::npos ? 1 : -1) << t.name;
      EXPECT_EQ(Lamp(switches[i], 'R'), in.find(kSwitches[i].right) != std::string::npos ? 1 : -1) << t.name;
    }
  }
}

TEST_F(BarrierCommands, ABarrierInNeitherStateIgnoresTogglesButFollowsUpAndDown) {
  blue->ActionState = 0;
  world.HandleBarrierCommand("BarrierToggleBlueOrange");
  EXPECT_EQ(blue->ActionState, 0);
  EXPECT_FALSE(blue->Animation.IsPlaying("Up") || blue->Animation.IsPlaying("Down"));
  EXPECT_EQ(orange->ActionState, ZRBarrier::kDown);  // its neighbour of the other colour did flip

  world.HandleBarrierCommand("BarrierBlueUp");
  EXPECT_EQ(blue->ActionState, ZRBarrier::kUp);
  EXPECT_TRUE(Shows(blue, "Up"));
  blue->ActionState = 5;
  world.HandleBarrierCommand("BarrierBlueDown");
  EXPECT_EQ(blue->ActionState, ZRBarrier::kDown);
  EXPECT_TRUE(Shows(blue, "Down"));
}

// A second raise replays the barriers' "Up" but leaves the lit lamps running; the same for a
// second lowering and the dark lamps.
TEST_F(BarrierCommands, RaisingOrLoweringTwiceRestartsTheBarriersButNotTheLamps) {
  ZRObject* lamp = switches[3];  // 126: green and purple
  world.HandleBarrierCommand("BarrierGreenUp");
  EXPECT_EQ(Lamp(lamp, 'L'), 1);
  EXPECT_EQ(Lamp(switches[0], 'R'), 1);  // 123's green lamp
  EXPECT_EQ(Lamp(lamp, 'R'), -1);
  lamp->Animation.Advance(0.3f);
  green->Animation.Advance(0.3f);
  world.HandleBarrierCommand("BarrierGreenUp");
  EXPECT_EQ(green->ActionState, ZRBarrier::kUp);
  EXPECT_EQ(green->Animation.Time[0], 0.0f);           // "Up" played again
  EXPECT_FLOAT_EQ(lamp->Animation.Time[0], 0.3f);      // "L_On" not restarted
  EXPECT_EQ(Lamp(lamp, 'L'), 1);

  world.HandleBarrierCommand("BarrierGreenDown");
  EXPECT_EQ(Lamp(lamp, 'L'), 0);
  EXPECT_EQ(green->ActionState, ZRBarrier::kDown);
  lamp->Animation.Advance(0.2f);
  green->Animation.Advance(0.2f);
  world.HandleBarrierCommand("BarrierGreenDown");
  EXPECT_FLOAT_EQ(lamp->Animation.Time[1], 0.2f);  // "L_Off" not restarted
  EXPECT_EQ(green->Animation.Time[1], 0.0f);       // "Down" played again
  EXPECT_TRUE(Shows(green, "Down"));
}

// Names are compared whole and exactly; without a current level nothing changes.
TEST_F(BarrierCommands, OnlyTheExactNamesWithACurrentLevelDoAnything) {
  const std::string before = State();
  for (const char* name : {"barrierblueup", "Barrier Blue Up", "BarrierBlueUp ", "BarrierBlue", "XBarrierBlueUp",
                           "BarrierToggleGreenBlue", "Barrier", ""})
    world.HandleBarrierCommand(name);
  world.HandleBarrierCommand(nullptr);
  EXPECT_EQ(State(), before);

  world.CurrentLevel = nullptr;
  world.HandleBarrierCommand("BarrierBlueDown");
  EXPECT_EQ(State(), before);
  world.CurrentLevel = level;

  // The dispatcher hands them over whole.
  TavrelCommandLine queue;
  TavrelCommand* command = queue.AddCommand("BarrierBlueDown", "NULL");
  world.HandleCommand(command, &queue);
  EXPECT_EQ(blue->ActionState, ZRBarrier::kDown);
  EXPECT_EQ(far_blue->ActionState, ZRBarrier::kDown);
  EXPECT_EQ(Lamp(switches[0], 'L'), 0);
}

}  // namespace
}  // namespace barriertest
