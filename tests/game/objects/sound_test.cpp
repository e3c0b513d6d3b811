// Room objects' playing sounds: forgotten once they end, stopped by StopSounds and Reset.
#include <gtest/gtest.h>

#include "ObjectFixtures.h"
#include "framework/TavrelGlobals.h"
#include "platform/fake/fake_sound.h"
#include "sound/TavrelSoundController.h"
#include "support/TempFolder.h"
#include "support/ToneOgg.h"

namespace objtest {
namespace {

// Plays real controller sounds on a fake device and checks that a ZRObject drops its copy and
// sound numbers once they end or are stopped. The object reaches the controller through the global
// pointer, so SetUp must install it first.
class ObjectSoundTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    dir.Write("Sounds/Hum.ogg", zrtest::ToneOgg(1, 22050, 2205));
    SaveWorkingDirectory();
    sound.Init(nullptr, 10);
    SetSoundController(&sound);
    slot = sound.LoadSound("Sounds\\Hum.ogg", 1, 0, 255);
    ASSERT_GE(slot, 0);
    o.Init(12, 0, 0, 0, 0, 0, 0);
  }
  void TearDown() override {
    // The controller is a member of the fixture and dies with it, so the global pointer must be
    // cleared first.
    SetSoundController(nullptr);
    ObjectTest::TearDown();
  }
  zrtest::TempFolder dir;
  platform::ScopedFakeSound fake;
  TavrelSoundController sound;
  int32_t slot = -1;
  ZRObject o;
};

TEST_F(ObjectSoundTest, ALoopSoundIsKeptWhilePlayingAndForgottenAfter) {
  o.LoopSound = {sound.PlaySound(slot), slot};
  ASSERT_GE(o.LoopSound.Copy, 0);
  o.Update(0.01f);
  EXPECT_EQ(o.LoopSound.Sound, slot);
  // Stopped without telling the object, which notices at its next Update.
  sound.StopSound(slot, o.LoopSound.Copy);
  o.Update(0.01f);
  EXPECT_EQ(o.LoopSound.Copy, -1);
  EXPECT_EQ(o.LoopSound.Sound, -1);
}

TEST_F(ObjectSoundTest, StopSoundsStopsBothAndResetDoesToo) {
  for (int round = 0; round < 2; ++round) {
    o.LoopSound = {sound.PlaySound(slot), slot};
    o.LoopSound2 = {sound.PlaySound(slot), slot};
    // Saved because stopping overwrites both with -1.
    int32_t a = o.LoopSound.Copy, b = o.LoopSound2.Copy;
    // Equal copies would let one stop pass for two.
    ASSERT_NE(a, b);
    round == 0 ? o.StopSounds() : o.Reset();
    EXPECT_EQ(sound.IsSoundPlaying(slot, a), 0) << round;
    EXPECT_EQ(sound.IsSoundPlaying(slot, b), 0) << round;
    EXPECT_EQ(o.LoopSound.Copy, -1);
    EXPECT_EQ(o.LoopSound.Sound, -1);
    EXPECT_EQ(o.LoopSound2.Copy, -1);
    EXPECT_EQ(o.LoopSound2.Sound, -1);
  }
}

}  // namespace
}  // namespace objtest
