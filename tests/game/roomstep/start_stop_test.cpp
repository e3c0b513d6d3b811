// Room start and stop: the hue, the loops, the lights, the star-gate digits and the avatar.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/mesh/MeshFixtures.h"
#include "framework/TavrelGlobals.h"
#include "mesh/TavrelHue.h"
#include "mesh/TavrelMesh.h"
#include "objects/ZRFlamer.h"
#include "room/ZRLight.h"
#include "room/ZRStarGate.h"
#include "support/room/RoomFixture.h"

namespace {

using zrtest::RoomFixture;

// The helpers walk the room's own linked lists instead of trusting a counter, so they see exactly
// what Start linked in and what Stop left behind.
class StartStopTest : public ::testing::Test {
 protected:
  // Digits are recognised by object name, and the result keeps list order, head first. An empty
  // result means that no star-gate number is in the room.
  std::vector<int32_t> DigitTemplates() const {
    std::vector<int32_t> out;
    for (const ZRObject* o = f.room.Objects; o; o = o->Next)
      if (std::strcmp(o->Name, kStarGateNumberName) == 0) out.push_back(o->TemplateIndex);
    return out;
  }
  // Compares addresses, not templates: 0 means this very object is not linked, 1 that it is linked
  // once.
  int CountOf(const ZRObject* which) const {
    int n = 0;
    for (const ZRObject* o = f.room.Objects; o; o = o->Next) n += o == which;
    return n;
  }
  int LightCount() const {
    int n = 0;
    for (const ZRLight* l = f.room.Lights; l; l = l->NextLight()) ++n;
    return n;
  }

  // Googletest builds a new fixture object for each test, so no room state carries over. Tests
  // that need several rooms make their own local RoomFixture in the loop.
  RoomFixture f;
};

TEST_F(StartStopTest, TheAvatarLeadsTheObjectsUntilStopTakesItOut) {
  f.AddObject(1, {20, 20, 0});
  f.AddObject(3, {30, 20, 0});
  // Set to a shown entry first, so that the -1 expected below can only come from the start.
  f.resources.GameTexts.ShownEntry = 4;
  f.StartRoom({40.0f, 60.0f, 0.0f});
  EXPECT_EQ(f.resources.GameTexts.ShownEntry, -1);
  EXPECT_EQ(f.room.Objects, f.avatar.get());
  // The flag lasts until the first step, which clears it.
  EXPECT_EQ(f.room.JustStarted, 1);
  // The camera and its goal begin at the same point, 75 units in front of the avatar along -z, so
  // there is no distance to close at the start.
  EXPECT_EQ(f.room.Camera.Position, Vec3(40.0f, 60.0f, -75.0f));
  EXPECT_EQ(f.room.CameraGoal.Position, Vec3(40.0f, 60.0f, -75.0f));
  EXPECT_EQ(f.avatar->HealthFlash, 1.5f);
  EXPECT_EQ(f.avatar->PulseFlash, 1.5f);

  // Started again without a stop: still once, still first.
  f.room.Start();
  EXPECT_EQ(f.room.Objects, f.avatar.get());
  EXPECT_EQ(CountOf(f.avatar.get()), 1);

  f.room.Stop();
  EXPECT_EQ(CountOf(f.avatar.get()), 0);
  // New objects go to the head of the list, so template 3, added last, leads once the avatar is
  // out.
  EXPECT_EQ(f.room.Objects->TemplateIndex, 3);
  f.room.Stop();  // the avatar is not in the room: nothing to take out
  EXPECT_EQ(f.room.Objects->TemplateIndex, 3);
}

TEST_F(StartStopTest, StarGateDigitsShowTheStarsStillMissing) {
  struct Case {
    int32_t collected;
    std::vector<int32_t> digits;  // head first: ring, units, tens
    int32_t pulse;
  };
  // A digit's template is 129 plus its value. With 3 of 12 stars collected 9 are missing: units
  // 129 + 9 = 138, tens 129 + 0 = 129. With 15 collected the difference would be -3; it counts as
  // 0, both digits show 129, and the ring pulses because the gate's demand is met.
  for (const Case& c : {Case{3, {139, 138, 129}, 0}, Case{15, {139, 129, 129}, 1}}) {
    RoomFixture g;
    ZRWall* gate = g.AddWall(0, 10, 0, 20, 0, kWallStarGate);
    g.UseArea(12, c.collected);
    g.StartRoom();
    EXPECT_EQ(gate->StarGate, 1);
    EXPECT_EQ(g.area.StarsNeeded, 12);
    std::vector<int32_t> digits;
    const ZRObject* ring = nullptr;
    for (const ZRObject* o = g.room.Objects; o; o = o->Next) {
      if (std::strcmp(o->Name, kStarGateNumberName) != 0) continue;
      // The ring is the head-most of the three, so the first match is the one whose pulse and
      // position are checked.
      if (!ring) ring = o;
      digits.push_back(o->TemplateIndex);
    }
    EXPECT_EQ(digits, c.digits) << c.collected;
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->Pulse, c.pulse);
    // In front of the gate's midpoint, not of a centre the walls' step has not yet computed.
    EXPECT_FLOAT_EQ(ring->Body.Position.x, 15.0f + 10.0f * gate->Normal[0]);
    // Both ends of the gate lie at y 0, so the midpoint adds nothing here and only the 10 units
    // along the normal remain.
    EXPECT_FLOAT_EQ(ring->Body.Position.y, 10.0f * gate->Normal[1]);

    g.room.Stop();
    std::vector<int32_t> left;
    for (const ZRObject* o = g.room.Objects; o; o = o->Next)
      if (std::strcmp(o->Name, kStarGateNumberName) == 0) left.push_back(o->TemplateIndex);
    EXPECT_TRUE(left.empty());
  }
}

TEST_F(StartStopTest, ASecondStartAddsDigitsButNoSecondLoopOrFlamerLight) {
  f.AddWall(0, 10, 0, 20, 0, kWallStarGate);
  f.UseArea(2);
  ZRObject* flamer = f.AddObject(23, {30, 30, 0}, kKindFlamer);
  f.StartRoom();
  const ZRPlayingSound loop = flamer->LoopSound2;
  ASSERT_NE(loop.Copy, -1);
  const int lights = LightCount();
  ZRLight* light = static_cast<ZRFlamer*>(flamer)->Light;
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->FadeState, kFadeHidden);

  f.room.Start();
  // Each start adds a ring and two digits, and only Stop takes them out: two starts without a stop
  // give 2 * 3 = 6.
  EXPECT_EQ(DigitTemplates().size(), 6u);
  // The same pointer, not merely some light: the second start must keep the flamer's light, or the
  // first would stay on the room's list without an owner.
  EXPECT_EQ(static_cast<ZRFlamer*>(flamer)->Light, light);
  EXPECT_EQ(LightCount(), lights);
  // The object's reset stopped its loop; the second start began it again (one copy playing).
  EXPECT_NE(flamer->LoopSound2.Copy, -1);
}

TEST_F(StartStopTest, LoopsComeFromTheRoomsSoundTrackAndStayInsideTheTables) {
  ZRObject* live = f.AddObject(5, {20, 20, 0});
  ZRObject* dead = f.AddObject(10, {30, 20, 0});  // a doom ball: its reset leaves it without health
  ZRObject* beyond = f.AddObject(1200, {40, 20, 0});
  ZRWall* plain = f.AddWall(3, 0, 0, 10, 0);
  ZRWall* charged = f.AddWall(4, 0, 10, 10, 10, kWallChargedGate);
  // Must be set before the start, which picks the loops by this number.
  f.room.SoundTrack = 2;
  f.StartRoom();
  EXPECT_EQ(live->LoopSound2.Sound, f.resources.TemplateSounds[2][5].Sound);
  EXPECT_EQ(live->LoopSound2.Sound, f.resources.TemplateSounds[2][0].Sound);  // one file per slot here
  EXPECT_EQ(dead->LoopSound2.Copy, -1);
  EXPECT_EQ(beyond->LoopSound2.Copy, -1);  // beyond the template table: silent
  EXPECT_EQ(plain->LoopSound2.Sound, f.resources.WallDefSounds[2][3].Sound);
  EXPECT_EQ(charged->LoopSound2.Sound, f.resources.WallDefSounds[1][4].Sound);  // always slot 1
  EXPECT_NE(f.room.BuzzSound.Copy, -1);
  // The buzz loop runs from the start at volume 0; the beam test in the step later only changes
  // its volume and pan. The three loops below start at 1 of 255 instead.
  EXPECT_EQ(f.VoiceOf(f.room.BuzzSound)->volume, TavrelSoundController::VolumeToAttenuation(0.0f));
  for (const ZRPlayingSound* s : {&f.room.PullSound, &f.room.PushSound, &f.room.AmbientSound}) {
    ASSERT_NE(s->Copy, -1);
    EXPECT_EQ(f.VoiceOf(*s)->volume, TavrelSoundController::VolumeToAttenuation(1.0f / 255.0f));
  }

  f.room.Stop();
  for (const ZRPlayingSound* s : {&live->LoopSound2, &plain->LoopSound2, &charged->LoopSound2, &f.room.BuzzSound,
                                  &f.room.PullSound, &f.room.PushSound, &f.room.AmbientSound})
    EXPECT_EQ(s->Copy, -1);
  EXPECT_EQ(plain->Alpha255, 255.0f);

  // Template 5 and wall definition 3 do have loops on track 2 above, so the silence here comes
  // from the track number alone, on either side of the tables.
  for (int32_t track : {-1, 5}) {
    RoomFixture g;
    ZRObject* o = g.AddObject(5, {20, 20, 0});
    g.AddWall(3, 0, 0, 10, 0);
    g.room.SoundTrack = track;
    g.StartRoom();
    EXPECT_EQ(o->LoopSound2.Copy, -1) << track;
    EXPECT_EQ(g.room.Walls->LoopSound2.Copy, -1) << track;
  }
}

TEST_F(StartStopTest, ARoomWithoutObjectsOfItsOwnHasNoBuzz) {
  // The avatar is the only object in the list and does not count as the room's own.
  f.StartRoom();
  EXPECT_EQ(f.room.BuzzSound.Copy, -1);
}

TEST_F(StartStopTest, SoundNumbersBeyondTheListAreSilent) {
  f.resources.SoundCount = 21;  // SOUND0 to SOUND20: no buzz (21), no fanfare (26)
  // The room needs an object of its own here, or the buzz would be missing for that reason and the
  // sound count would go untested.
  f.AddObject(1, {20, 20, 0});
  f.UseArea(1, 1);
  f.StartRoom();
  EXPECT_EQ(f.room.BuzzSound.Copy, -1);
  f.Step();
  // The area is marked even though its fanfare has no sound to play, so later steps do not try
  // again.
  EXPECT_EQ(f.area.FanfarePlayed, 1);
}

TEST_F(StartStopTest, GatesAndShockwavesGetHiddenLightsAndStopTakesTheEffectsLightsBack) {
  ZRWall* gate = f.AddWall(0, 0, 0, 10, 0, kWallOpenGate);
  ZRWall* plain = f.AddWall(0, 0, 10, 10, 10);
  f.StartRoom();
  ASSERT_NE(gate->GateLight, nullptr);
  EXPECT_EQ(plain->GateLight, nullptr);
  EXPECT_EQ(gate->GateLight->FadeState, kFadeHidden);
  EXPECT_EQ(gate->GateLight->Intensity, f.resources.GateLightIntensity);
  EXPECT_EQ(0, std::memcmp(gate->GateLight->Color, f.resources.GateLightColor, sizeof(float) * 4));
  for (const ZRShockwave& w : f.resources.Shockwaves) {
    ASSERT_NE(w.Light, nullptr);
    EXPECT_EQ(w.Light->FadeState, kFadeHidden);
  }
  // The plain wall adds none. One light is the gate's and stays; the other ten go at Stop.
  EXPECT_EQ(LightCount(), 11);

  // A beam lit during play keeps a light on the room's list too.
  f.resources.Lightning[7].Active = 1;
  f.resources.Lightning[7].Light = new ZRLight;
  // The new light takes over the old head before it becomes the head itself; the other way round
  // the rest of the list would be lost.
  f.resources.Lightning[7].Light->Next = f.room.Lights;
  f.room.Lights = f.resources.Lightning[7].Light;
  f.room.Stop();
  EXPECT_EQ(LightCount(), 1);  // the gate's stays with the room
  EXPECT_EQ(f.room.Lights, gate->GateLight);
  // The beams belong to the resources, which outlive the room's run, so Stop must clear the
  // pointer as well as unlink the light.
  EXPECT_EQ(f.resources.Lightning[7].Light, nullptr);
  EXPECT_EQ(f.resources.Lightning[7].Active, 0);
  for (const ZRShockwave& w : f.resources.Shockwaves) EXPECT_EQ(w.Light, nullptr);
}

TEST_F(StartStopTest, ARoomReleasedWithoutStopLeavesTheEffectsNoLight) {
  f.StartRoom();
  f.room.Objects = f.avatar->Next;  // the avatar is the world's: not the room's to free
  f.room.Release();
  for (const ZRShockwave& w : f.resources.Shockwaves) EXPECT_EQ(w.Light, nullptr);
}

TEST_F(StartStopTest, TheRoomsHueTurnsTheSharedColoursOnce) {
  auto* mesh = new TavrelMesh;
  TavrelMayaNode root = meshtest::MakeNode("Root");
  TavrelMayaPart part = meshtest::MakePart("Body", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}});
  meshtest::SetConstant(&part.Channels[kColorChannel], 1.0f, 0.0f, 0.0f, 1.0f);
  meshtest::AddShape(&root).Parts.push_back(std::move(part));
  mesh->Model.Root = std::move(root);
  SetMeshList(mesh);
  // A copy from before the turn: the expected colours are computed from it, since the start
  // overwrites the shared table in place.
  float before[ZRGameResources::kGraphicsColorCount][4];
  std::memcpy(before, f.resources.GraphicsColors, sizeof before);

  f.room.Hue = 0.0f;  // the game's hue already: nothing changes
  f.StartRoom();
  EXPECT_EQ(0, std::memcmp(before, f.resources.GraphicsColors, sizeof before));
  f.room.Stop();

  f.room.Hue = 120.0f;
  f.room.Start();
  // A second turn would bring the total to 240 degrees and make the red mesh below blue instead of
  // green.
  f.room.Start();  // the game's hue is the room's now: turned once
  EXPECT_EQ(f.resources.GlobalHue, 120.0f);
  for (int i = 0; i < ZRGameResources::kGraphicsColorCount; ++i) {
    float expected[4];
    // Entry 14 is left out of the turn and must keep its old value exactly.
    if (i == 14) {
      std::memcpy(expected, before[i], sizeof expected);
    } else {
      ShiftHue(before[i], 120.0f, expected);
    }
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(f.resources.GraphicsColors[i][k], expected[k]) << i << " " << k;
  }
  // The mesh was put on the global list before the start, which is how the turn reaches its
  // constant colour.
  const float* red = mesh->Model.Root.Shape->Parts[0].Channels[kColorChannel].CurrentColor;
  EXPECT_NEAR(red[0], 0.0f, 1e-5f);  // red turned to green
  EXPECT_NEAR(red[1], 1.0f, 1e-5f);
  // The global list must let go of the mesh before it is freed, or it would point at deleted
  // memory.
  SetMeshList(nullptr);
  FreeMeshList(mesh);
}

TEST_F(StartStopTest, StarsGetARandomSpinAndAttractorsTheirPull) {
  ZRObject* star = f.AddObject(116, {20, 20, 0});
  ZRObject* bomb = f.AddObject(141, {30, 20, 0});
  f.StartRoom();
  for (const ZRObject* o : {star, bomb}) {
    const Vec3& s = o->Body.Spin;
    for (float v : {s.x, s.y, s.z}) {
      // The range is half open: -180 can occur, 180 cannot.
      EXPECT_GE(v, -180.0f);
      EXPECT_LT(v, 180.0f);
    }
  }
  // Each object draws its own spin; one draw shared by both would make these equal.
  EXPECT_NE(star->Body.Spin, bomb->Body.Spin);
  EXPECT_EQ(bomb->PullStrength, 0.6f);
}

}  // namespace
