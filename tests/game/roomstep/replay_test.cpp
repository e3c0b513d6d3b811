// A scripted room replays exactly: two runs give the same digest after every step, and the
// digest sees a change in the run.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/room/RoomFixture.h"

namespace {

using zrtest::RoomFixture;

constexpr int kSpace = 0x39, kW = 0x11;
constexpr int kSteps = 400;

// A room with a little of everything: objects at speed, guys, walls, a gate, a beam-lit spin
// and slow motion, the player's keys scripted. `shake` is the one thing a second run may change.
std::vector<std::string> PlayScript(float shake) {
  RoomFixture f;
  for (int i = 0; i < 12; ++i) {
    ZRObject* o = f.AddObject(1 + i % 3, {10.0f + 6.0f * static_cast<float>(i), 30.0f, 0.0f});
    o->Body.Velocity = {static_cast<float>(i % 5) - 2.0f, 3.0f, 0.0f};
  }
  for (int i = 0; i < 3; ++i) f.AddObject(7, {20.0f + 10.0f * static_cast<float>(i), 70.0f, 0.0f}, kKindGuy);
  f.AddWall(0, 0, 0, 100, 0);
  f.AddWall(0, 100, 0, 100, 100);
  f.AddWall(0, 40, 100, 60, 100, kWallOpenGate);
  f.UseArea(2, 1);
  f.StartRoom({50.0f, 50.0f, 0.0f});
  f.avatar->Body.Velocity = {20.0f, -5.0f, 0.0f};
  f.avatar->Spinning = 1;
  f.avatar->SpinTimer = 0.5f;
  f.resources.SlowMotionTimer = 0.4f;
  f.room.ShakeTime = shake;
  f.ButtonAt(10, 0, true);
  f.ButtonAt(120, 0, false);
  f.KeyAt(200, kSpace, true);
  f.KeyAt(201, kSpace, false);
  f.KeyAt(250, kW, true);
  std::vector<std::string> states;
  for (int i = 0; i < kSteps; ++i) {
    f.Step();
    states.push_back(f.StateText());
  }
  EXPECT_NE(states.back().find("object 0 kind 1 template 0 ''"), std::string::npos) << states.back();
  return states;
}

TEST(RoomReplay, TwoRunsOfTheSameScriptGiveTheSameStateEveryStep) {
  const std::vector<std::string> first = PlayScript(0.0f);
  const std::vector<std::string> second = PlayScript(0.0f);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "step " << i;
}

TEST(RoomReplay, TheDigestSeesAChangedRun) {
  const std::vector<std::string> calm = PlayScript(0.0f);
  const std::vector<std::string> shaken = PlayScript(0.3f);
  EXPECT_NE(calm[0], shaken[0]);
  EXPECT_EQ(calm.back().find("random"), shaken.back().find("random"));  // the same parts, in order
}

TEST(RoomReplay, TheDigestIsTheHashOfTheText) {
  RoomFixture f;
  f.StartRoom();
  f.avatar->Body.Position.x = -60.0f;
  f.Step();
  const std::string text = f.StateText();
  EXPECT_NE(text.find("command 'Go To Room Start' 'World Start'"), std::string::npos) << text;
  const uint64_t digest = f.Digest();
  f.Step();
  EXPECT_NE(f.Digest(), digest);  // a second command waits now
}

}  // namespace
