// The room's input: the player's keys by their option names, the pads with their triggers,
// shoulders and motors, the pulse, the blade and the developer keys.
#include <gtest/gtest.h>

#include <string>

#include "framework/TextCopy.h"
#include "platform/sound.h"
#include "support/room/RoomFixture.h"

namespace {

using zrtest::RoomFixture;

constexpr int kSpace = 0x39;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.StartRoom({50, 50, 0});
    CopyText(f.resources.GravityKey, "LMB");
    CopyText(f.resources.AntiGravityKey, "G");
    f.resources.Difficulty = 2;
    PullVolume = PushVolume = 0.0f;
    f.room.GravityFactor = 10;
    mass = f.AddObject(12, {60, 50, 0});
  }
  // One poll and the input phase, as the step runs them.
  void Poll() {
    f.input.Poll();
    f.room.GravityState = 0;
    f.room.HandleInput(&f.input, &f.queue, 0.01f);
  }
  void Key(int code, bool down) { f.fake_input.system.Key(code, down); }
  void Button(int button, bool down) { f.fake_input.system.Button(button, down); }
  // Pad 0 plugged in with its triggers and buttons.
  void Pad(uint8_t left, uint8_t right, uint16_t buttons = 0) {
    f.fake_input.system.pad_connected[0] = true;
    f.fake_input.system.pad_state[0].left_trigger = left;
    f.fake_input.system.pad_state[0].right_trigger = right;
    f.fake_input.system.pad_state[0].buttons = buttons;
    f.input.PadPresent[0] = 1;
  }
  int Commands() {
    int n = 0;
    for (const TavrelCommand* c = f.queue.Head; c; c = c->Next) ++n;
    return n;
  }

  RoomFixture f;
  ZRAvatar& a = *f.avatar;
  ZRObject* mass = nullptr;  // 10 units to the avatar's right
};

TEST_F(InputTest, KeysByNameKeysFirstThenMouseButtons) {
  Button(0, true);  // "LMB"
  Poll();
  EXPECT_EQ(f.room.GravityState, 1);
  Button(0, false);
  Key(34, true);  // "G"
  Poll();
  EXPECT_EQ(f.room.GravityState, 2);
  // A name that is neither a key nor a button holds nothing.
  CopyText(f.resources.AntiGravityKey, "g");
  Poll();
  EXPECT_EQ(f.room.GravityState, 0);
  // No gravity for a dead avatar or at the game's end, but the last pull is noted there.
  Button(0, true);
  a.Health = 0;
  Poll();
  EXPECT_EQ(f.room.GravityState, 0);
  a.Health = 50;
  f.resources.EndGame = 1;
  Poll();
  EXPECT_EQ(f.room.GravityState, 0);
  EXPECT_EQ(f.resources.EndGamePull, 1);
}

TEST_F(InputTest, PullVolumeRampsToFullInThirtyOneStepsAndFades) {
  Button(0, true);
  for (int step = 1; step <= 30; ++step) Poll();
  EXPECT_LT(PullVolume, 255.0f);
  Poll();
  EXPECT_EQ(PullVolume, 255.0f);
  EXPECT_EQ(f.VoiceOf(f.room.PullSound)->volume, platform::kFullVolume);
  EXPECT_EQ(PushVolume, 0.0f);
  Button(0, false);
  Poll();
  EXPECT_FLOAT_EQ(PullVolume, 229.5f);
  EXPECT_LT(f.VoiceOf(f.room.PullSound)->volume, platform::kFullVolume);
}

// On Easy and Normal the anti-gravity key pushes; on Hard and Insane, and in one-switch mode,
// it spins a bladed avatar's blade instead and never pushes.
TEST_F(InputTest, AntiGravityPushesOrSpinsTheBlade) {
  struct Case {
    int32_t difficulty, one_switch, avatar_type;
    int32_t gravity_state, blade;
  } cases[] = {
      {2, 0, 89, 2, 0}, {1, 0, 0, 2, 0},  // pushes, with a blade or without
      {3, 0, 89, 0, 1}, {4, 0, 97, 0, 1}, {2, 1, 91, 0, 1},
      {3, 0, 0, 0, 0},  // no blade to spin
  };
  for (const Case& c : cases) {
    f.resources.Difficulty = c.difficulty;
    f.resources.OneSwitch = c.one_switch;
    a.AvatarType = c.avatar_type;
    a.BladeActive = 0;
    a.BladeTimer = 0;
    Key(34, true);
    Poll();
    EXPECT_EQ(f.room.GravityState, c.gravity_state) << c.difficulty << " " << c.one_switch;
    EXPECT_EQ(a.BladeActive, c.blade);
    if (c.blade) {
      EXPECT_FLOAT_EQ(a.BladeTimer, 0.333f);
      EXPECT_EQ(a.LoopSound.Sound, f.CategorySlot(kSoundSlashblade));
    }
    // Held on, the blade spins only once per press.
    a.BladeActive = 0;
    Poll();
    EXPECT_EQ(a.BladeActive, 0);
    Key(34, false);
    Poll();
  }
}

TEST_F(InputTest, PadTriggersShouldersBrakeAndMotors) {
  a.Body.Velocity = Vec3(10, 0, 0);
  Pad(255, 0);  // the left trigger alone pushes
  Poll();
  EXPECT_EQ(f.room.GravityState, 2);
  EXPECT_EQ(a.GravityStrength, -1.0f);
  EXPECT_EQ(f.room.PadConnected[0], 1);
  // With the brake on, the left trigger slows the avatar by a tenth and does not push.
  f.room.Brake = 1;
  a.Body.Velocity = Vec3(10, 0, 0);
  Poll();
  EXPECT_FLOAT_EQ(a.Body.Velocity.x, 9.0f);
  EXPECT_EQ(f.room.GravityState, 0);
  // A shoulder pulls even on Hard; the gravity key and the shoulder pull twice in one step.
  f.resources.Difficulty = 3;
  Pad(0, 0, platform::kPadRightShoulder);
  Button(0, true);
  const Vec3 before = mass->Body.Velocity;
  Poll();
  EXPECT_EQ(f.room.GravityState, 1);
  EXPECT_FLOAT_EQ(mass->Body.Velocity.x - before.x, -2 * 0.1f);
  Button(0, false);
  Pad(0, 0, platform::kPadLeftShoulder);
  Poll();
  EXPECT_EQ(f.room.GravityState, 2);

  // The motors stop when their time is up, each on its own.
  f.input.Pads[0].Vibration = {65000, 30000};
  f.room.PadRumbleRight[0] = 0.015f;
  f.room.PadRumbleLeft[0] = 0.025f;
  Poll();
  EXPECT_EQ(f.input.Pads[0].Vibration.left_motor, 65000);
  EXPECT_EQ(f.input.Pads[0].Vibration.right_motor, 30000);
  Poll();
  EXPECT_EQ(f.input.Pads[0].Vibration.right_motor, 0);
  EXPECT_EQ(f.fake_input.system.vibration[0].right_motor, 0);
  EXPECT_EQ(f.input.Pads[0].Vibration.left_motor, 65000);
  Poll();
  EXPECT_EQ(f.fake_input.system.vibration[0].left_motor, 0);
  // An unplugged pad is left alone.
  f.fake_input.system.pad_connected[0] = false;
  const int sends = f.fake_input.system.vibration_sends[0];
  Poll();
  EXPECT_EQ(f.room.PadConnected[0], 0);
  EXPECT_EQ(f.fake_input.system.vibration_sends[0], sends);
}

TEST_F(InputTest, PulseOnSpaceInEveryMode) {
  a.HasPulse = 1;
  a.PulseCharges = 2;
  a.PulseFlash = 0;
  const auto waves = [&] {
    int n = 0;
    for (const ZRShockwave& w : f.resources.Shockwaves) n += w.Active;
    return n;
  };
  const int before = waves();
  Key(kSpace, true);
  Poll();
  EXPECT_EQ(a.PulseCharges, 1);
  EXPECT_FLOAT_EQ(a.PulseCooldown, 0.5f);
  EXPECT_FLOAT_EQ(a.PulseFlash, 1.5f);
  EXPECT_FLOAT_EQ(f.room.ShakeTime, 0.75f);  // the pulse: a shake and a wave at the avatar
  EXPECT_EQ(waves(), before + 1);
  Key(kSpace, false);
  Poll();
  Key(kSpace, true);  // still cooling down
  Poll();
  EXPECT_EQ(a.PulseCharges, 1);
  Key(kSpace, false);
  Poll();
  a.PulseCooldown = 0;
  a.HasPulse = 0;  // nothing without the pulse power
  Key(kSpace, true);
  Poll();
  EXPECT_EQ(a.PulseCharges, 1);
}

TEST_F(InputTest, DeveloperKeysOnlyWithTheBuildsCode) {
  struct Case {
    int code;
    const char* what;
  } cases[] = {{0x1E, "pilot"}, {0x40, "overlay"}, {0x19, "camera down"}, {0x13, "health"}, {0x24, "freeze"},
               {0x05, "avatar type"}};
  for (int32_t code : {0, ZR_DEVELOPER_CODE}) {
    f.resources.MenuSystem = code;
    const bool on = code == ZR_DEVELOPER_CODE;
    for (const Case& c : cases) {
      f.queue.Clear();
      const int32_t pilot = f.room.AutoPilot, overlay = f.room.ShowOverlay, down = f.room.CameraDown;
      const float health = a.Health;
      const int32_t type = a.AvatarType;
      Key(c.code, true);
      Poll();
      Key(c.code, false);
      Poll();
      const bool changed = f.room.AutoPilot != pilot || f.room.ShowOverlay != overlay ||
                           f.room.CameraDown != down || a.Health != health || Commands() != 0 ||
                           a.AvatarType != type;
      EXPECT_EQ(changed, on) << c.what;
    }
  }
  // With the code: J posts its command with an empty argument, 4 puts on armour.
  f.queue.Clear();
  Key(0x24, true);
  Poll();
  ASSERT_EQ(Commands(), 1);
  EXPECT_STREQ(f.queue.Head->Name, "Freeze All Objects");
  EXPECT_STREQ(f.queue.Head->Argument, "");
  EXPECT_EQ(a.AvatarType, 88);
  EXPECT_EQ(a.DamageFactor, 0.5f);
}

}  // namespace
