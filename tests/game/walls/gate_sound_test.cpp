// The sound a barred gate makes as its bar closes.
#include <gtest/gtest.h>

#include <vector>

#include "WallFixtures.h"
#include "app/ZRGameResources.h"
#include "framework/TavrelGlobals.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_sound.h"
#include "sound/TavrelSoundController.h"
#include "support/TempFolder.h"
#include "support/ToneOgg.h"

namespace {

// Steps a barred gate until its bar has closed, then checks what reached the sound controller and
// the fake device. The constructor loads one sound, lists it as entry 17 and publishes the
// controller and the resources through globals, since the wall is handed neither. ClosedGate
// supplies the wall for each test, and the destructor withdraws the globals before the members
// they point to are destroyed.
class GateSoundTest : public ::testing::Test {
 protected:
  GateSoundTest() {
    dir.Write("Sounds/Bar.ogg", zrtest::ToneOgg(1, 22050, 11025));
    SaveWorkingDirectory();
    sound.Init(nullptr, 10);
    SetSoundController(&sound);
    slot = sound.LoadSound("Sounds\\Bar.ogg", 0, 0, 255);
    // Eighteen entries make 17 the last valid index, so lowering the count by one is enough to put
    // it out of range.
    entries.resize(18);
    entries[17].Sound = slot;
    entries[17].Active = 1;
    resources.Sounds = entries.data();
    resources.SoundCount = 18;
    resources.ListenerPosition[0] = 5.0f;
    resources.ListenerPosition[1] = 100.0f;  // 100 units from the gate's centre: volume 127
    SetZRGameResources(&resources);
  }
  ~GateSoundTest() override {
    resources.Sounds = nullptr;
    SetZRGameResources(nullptr);
    SetSoundController(nullptr);
  }

  // A barred gate stepped until its bar has closed.
  std::unique_ptr<ZRWall> ClosedGate() {
    auto w = zrtest::MakeWall(0, 0, 0, 10, 0, kWallBarredGate);
    // Setup gives a closing gate a timer of 1 second, and four steps of 0.25 bring it to exactly
    // 0, where the gate counts as closed.
    for (int i = 0; i < 4; ++i) w->Update(0.25f);
    EXPECT_EQ(w->GateState, kGateClosed);
    return w;
  }

  zrtest::TempFolder dir;
  platform::ScopedFakeClock clock;
  platform::ScopedFakeSound fake;
  TavrelSoundController sound;
  ZRGameResources resources;
  std::vector<ZRSoundEntry> entries;
  zrtest::WallDefTable defs;
  int32_t slot = -1;
};

TEST_F(GateSoundTest, TheClosingBarPlaysSound17AtTheVolumeForTheGate) {
  ASSERT_EQ(slot, 0);
  auto w = ClosedGate();
  EXPECT_EQ(w->LoopSound.Sound, slot);
  ASSERT_GE(w->LoopSound.Copy, 0);
  EXPECT_EQ(sound.IsSoundPlaying(slot, w->LoopSound.Copy), 1);
  platform::FakeSoundDevice::Voice* v = fake.device.FindVoice(sound.GetSound(slot)->Buffers[w->LoopSound.Copy]);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->volume, TavrelSoundController::VolumeToAttenuation(127.0f / 255.0f));
  // Only once: a closed gate stays quiet.
  int plays = v->plays;
  w->Update(0.25f);
  EXPECT_EQ(v->plays, plays);
}

TEST_F(GateSoundTest, NoSoundWhenTheEntryIsInactiveOrSoundIsOff) {
  entries[17].Active = 0;
  EXPECT_EQ(ClosedGate()->LoopSound.Copy, -1);
  entries[17].Active = 1;
  // Entry 17 is active again here, so the resource switch alone keeps the gate silent.
  resources.Sound = 0;
  EXPECT_EQ(ClosedGate()->LoopSound.Copy, -1);
  resources.Sound = 1;
  resources.SoundCount = 17;  // a list too short to hold entry 17
  EXPECT_EQ(ClosedGate()->LoopSound.Copy, -1);
}

}  // namespace
