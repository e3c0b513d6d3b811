// Doom balls and their launchers: the ball's four frames, its fades that never end, its
// motion and drawing; the launcher that fades in to its firing state.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KindFixtures.h"
#include "objects/ZRDoomBL.h"
#include "objects/ZRDoomBall.h"
#include "room/ZRLight.h"

namespace kindtest {
namespace {

class DoomBalls : public KindTest {
 protected:
  void SetUp() override {
    KindTest::SetUp();
    AddMesh("db0.tvm", 1);
    frame0 = AddMesh("DB0.TVM", 10);  // the last of a name is the frame
    AddMesh("DB1.tvm", 11);
    AddMesh("DB3.tvm", 13);  // frame 2 is missing
    ball.Init(10, 5, 5, 0, 10, 20, 30);
  }
  TavrelMesh* frame0 = nullptr;
  ZRDoomBall ball;
};

TEST_F(DoomBalls, InitTakesTheFramesButNoMeshAndLeavesTheFrameUnturned) {
  EXPECT_EQ(ball.Frames[0], frame0);
  EXPECT_EQ(ball.Frames[2], nullptr);
  EXPECT_EQ(ball.Mesh, nullptr);
  EXPECT_EQ(ball.ColorBits, 2);
  EXPECT_EQ(ball.StartRotation, Vec3(10, 20, 30));
  EXPECT_EQ(ball.Transform.Up, Vec3(0, 1, 0));
  EXPECT_EQ(ball.Body.Position, Vec3(5, 5, 0));
  EXPECT_EQ(ball.Health, 10.0f);
}

// With steps of 0.01 s the frames run 0, 1, 2, 3 and again, each for two to four steps; the
// step whose timer goes below 0 still shows frame 3 and the next one shows frame 0.
TEST_F(DoomBalls, FourFramesCycleEveryTenthOfASecond) {
  ball.Timer = 0.1f;
  std::vector<int32_t> frames;
  std::vector<bool> wrapped;
  for (int i = 0; i < 40; ++i) {
    const float before = ball.Timer;
    ball.Update(0.01f);
    frames.push_back(ball.FrameIndex);
    wrapped.push_back(before - 0.01f < 0.0f);
  }
  int run = 1, cycle_start = -1;
  for (size_t i = 1; i < frames.size(); ++i) {
    if (frames[i] == frames[i - 1]) {
      ++run;
      continue;
    }
    EXPECT_EQ(frames[i], (frames[i - 1] + 1) % 4) << i;
    if (i > 4) {
      EXPECT_TRUE(run >= 2 && run <= 4) << i << " ran " << run;
    }
    run = 1;
    if (frames[i] == 0) {
      EXPECT_TRUE(wrapped[i - 1]) << i;
      EXPECT_EQ(frames[i - 1], 3);
      if (cycle_start >= 0) {
        EXPECT_TRUE(i - cycle_start >= 10 && i - cycle_start <= 12) << i - cycle_start;
      }
      cycle_start = static_cast<int>(i);
    }
  }
  EXPECT_GE(cycle_start, 0);
}

// The fade runs on the frame timer, which never gets below 0: the ball flickers near its
// target and its fade never ends.
TEST_F(DoomBalls, FadesFlickerAndNeverComplete) {
  struct Case {
    int32_t fade;
    float low, high;
  };
  for (const Case& c : {Case{kFadeOut, 0.0f, 0.1f}, Case{kFadeIn, 0.9f, 1.0f}, Case{kFadeHidden, 0.0f, 0.0f}}) {
    ball.FadeState = c.fade;
    ball.Timer = 1.0f;
    ball.Alpha = 0.5f;
    for (int i = 0; i < 300; ++i) ball.Update(0.01f);
    for (int i = 0; i < 20; ++i) {
      ball.Update(0.01f);
      EXPECT_EQ(ball.FadeState, c.fade);
      EXPECT_GE(ball.Alpha, c.low);
      EXPECT_LE(ball.Alpha, c.high);
      EXPECT_FLOAT_EQ(ball.Alpha255, 255.0f * ball.Alpha);
    }
  }
}

TEST_F(DoomBalls, FliesAtMost50SpinsAndCarriesItsLight) {
  ZRLight light;
  ball.AttachedLight = &light;
  ball.Body.Velocity = Vec3(0, 80, 0);
  ball.Body.Spin = Vec3(0, 0, 90);
  ball.Update(0.1f);
  EXPECT_FLOAT_EQ(ball.Body.Velocity.y, 50.0f);
  EXPECT_FLOAT_EQ(ball.Body.Position.y, 10.0f);
  EXPECT_FLOAT_EQ(light.Position[1], 10.0f);
  for (int i = 0; i < 4; ++i) ball.Update(0.1f);  // 9 degrees a step about z: 45 in all
  EXPECT_NEAR(std::fabs(ball.Transform.Up.x), 0.7071f, 1e-3f);
  EXPECT_NEAR(ball.Transform.Up.z, 0.0f, 1e-5f);
}

// The current frame draws unlit; a missing frame is skipped; a dead or hidden ball is not
// drawn.
TEST_F(DoomBalls, DrawsItsCurrentFrameUnlit) {
  struct Case {
    int32_t frame, fade;
    float health;
    std::vector<uint32_t> draws;
  };
  const Case cases[] = {{0, kFadeShown, 10, {10}}, {1, kFadeOut, 10, {11}}, {2, kFadeShown, 10, {}},
                        {3, kFadeShown, 10, {13}}, {3, kFadeHidden, 10, {}}, {0, kFadeShown, 0, {}}};
  for (const Case& c : cases) {
    ball.FrameIndex = c.frame;
    ball.FadeState = c.fade;
    ball.Health = c.health;
    EXPECT_EQ(Draws(ball), c.draws) << c.frame;
    if (!c.draws.empty()) {
      EXPECT_EQ(device->draws[0].vertex_shader, GetMeshVertexShader(kMeshModeUnlit));
    }
  }
  ball.Frames[0] = nullptr;  // without the first frame the drawn one gives the size
  ball.FrameIndex = 1;
  ball.FadeState = kFadeShown;
  ball.Health = 10;
  EXPECT_EQ(Draws(ball), (std::vector<uint32_t>{11}));
}

TEST_F(DoomBalls, ALauncherFadesInToItsFiringStateAndOnlyThenMoves) {
  UseMesh(5, "Launcher.tvm");
  AddMesh("launcher.tvm", 2);
  ZRDoomBL launcher;
  launcher.Init(5, 20, 20, 0, 0, 0, 90);
  EXPECT_NE(launcher.Mesh, nullptr);
  EXPECT_EQ(launcher.StartRotation, Vec3(0, 0, 90));
  EXPECT_EQ(launcher.Transform.Up, Vec3(0, 1, 0));
  launcher.Body.Velocity = Vec3(70, 0, 0);
  launcher.FadeState = kFadeIn;
  launcher.ActionState = 3;
  launcher.Timer = 0.015f;

  launcher.Update(0.01f);
  EXPECT_FLOAT_EQ(launcher.Alpha, 0.995f);
  EXPECT_EQ(launcher.Body.Position, Vec3(20, 20, 0));  // nothing else while fading in
  launcher.Update(0.01f);
  EXPECT_EQ(launcher.FadeState, kFadeShown);
  EXPECT_EQ(launcher.ActionState, ZRDoomBL::kFireState);
  EXPECT_EQ(launcher.Alpha, 1.0f);
  EXPECT_EQ(launcher.Body.Position, Vec3(20, 20, 0));

  launcher.Update(0.1f);
  EXPECT_FLOAT_EQ(launcher.Body.Position.x, 25.0f);  // at most 50 units a second
  launcher.FadeState = kFadeHidden;
  launcher.Update(0.1f);
  EXPECT_EQ(launcher.Alpha, 0.0f);
  EXPECT_FLOAT_EQ(launcher.Body.Position.x, 25.0f);
}

}  // namespace
}  // namespace kindtest
