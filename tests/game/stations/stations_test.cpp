// The charge, health and domination stations: the charge station's colour, its prongs before
// and after drawing and the bones' order, its fades and its drawing in the editor; the health
// station's stillness while it fades in and the rotation it keeps; the stations, the portal and
// the barrier through a room record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "StationFixtures.h"
#include "framework/TextCopy.h"
#include "objects/ZRBarrier.h"
#include "objects/ZRChargeStation.h"
#include "objects/ZRHealthStation.h"
#include "objects/ZRObjectDominationStation.h"
#include "objects/ZRPortal.h"
#include "support/RecordBytes.h"

namespace stationtest {
namespace {

const Vec3 kUnplaced(-99999.0f, -99999.0f, -99999.0f);

class ChargeStations : public StationTest {
 protected:
  void SetUp() override {
    StationTest::SetUp();
    // The prongs' bones, in another order than the drawing asks for them: prong p's joint j
    // at (10 p, j, 0) and its end at (10 p, 100, 0) from the station.
    TavrelMayaNode root = meshtest::MakeNode("Station");
    AddTriangle(&root);
    for (int p = 4; p >= 1; --p) {
      char name[40];
      std::snprintf(name, sizeof name, "Bone_CS_Prong%d_End", p);
      AddChild(&root, name, Vec3(10.0f * p, 100.0f, 0.0f));
      for (int j = 3; j >= 1; --j) {
        std::snprintf(name, sizeof name, "Bone_CS_Prong%d_%d", p, j);
        AddChild(&root, name, Vec3(10.0f * p, static_cast<float>(j), 0.0f));
      }
    }
    AddMesh("ChargeStation.tvm", std::move(root), {11, 59, 60, 83});
    station.Init(59, 50, 60, 0, 0, 0, 0);
  }
  ZRChargeStation station;
};

TEST_F(ChargeStations, BeforeItsFirstDrawingTheProngsStandApart) {
  EXPECT_EQ(station.ColorBits, 3);
  EXPECT_EQ(station.ActionState, 4);
  EXPECT_EQ(station.FadeState, kFadeHidden);
  for (const Vec3& j : station.ProngJoints) EXPECT_EQ(j, kUnplaced);  // any arc between them is out of sight
  const Vec3 ends[] = {{55, 65, -4}, {45, 65, -4}, {45, 55, -4}, {55, 55, -4}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(station.ProngEnds[i], ends[i]) << i;

  // Hidden, dead or out of view, it is not drawn and the prongs stay where they were.
  EXPECT_EQ(Draw([&] { station.Render(&eye, nullptr, &f.room.Lights); }).count, 0u);
  station.FadeState = kFadeShown;
  station.Health = 0.0f;
  EXPECT_EQ(Draw([&] { station.Render(&eye, nullptr, &f.room.Lights); }).count, 0u);
  for (const Vec3& j : station.ProngJoints) EXPECT_EQ(j, kUnplaced);
}

// The drawing asks for the four ends first, then the twelve joints prong by prong, and each
// takes the place of the bone of its name, whatever the bones' order in the mesh.
TEST_F(ChargeStations, DrawingPlacesEachProngAtItsBone) {
  station.FadeState = kFadeShown;
  station.Alpha = 0.6f;
  const Drawn d = Draw([&] { station.Render(&eye, nullptr, &f.room.Lights); });
  EXPECT_EQ(d.count, 1u);
  EXPECT_FLOAT_EQ(d.fade, 0.6f);
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(station.ProngEnds[p], Vec3(50.0f + 10 * (p + 1), 160.0f, 0.0f)) << p;
    char name[40];
    std::snprintf(name, sizeof name, "Bone_CS_Prong%d_End", p + 1);
    EXPECT_STREQ(station.Locators[p].Name, name);
    for (int j = 0; j < 3; ++j) {
      const int k = p * 3 + j;
      EXPECT_EQ(station.ProngJoints[k], Vec3(50.0f + 10 * (p + 1), 61.0f + j, 0.0f)) << k;
      std::snprintf(name, sizeof name, "Bone_CS_Prong%d_%d", p + 1, j + 1);
      EXPECT_STREQ(station.Locators[4 + k].Name, name);
    }
  }

  // Moved, the next drawing moves the prongs with it.
  station.Body.Position = Vec3(0, 0, 0);
  Draw([&] { station.Render(&eye, nullptr, nullptr); });
  EXPECT_EQ(station.ProngEnds[0], Vec3(10, 100, 0));
}

// The editor draws the station where it starts, translucent while hidden; only a dead one
// is left out. It does not move the prongs.
TEST_F(ChargeStations, EditorDrawsItAtItsStartTranslucentWhileHidden) {
  station.Body.Position = Vec3(5, 5, 0);
  Drawn d = Draw([&] { station.RenderInEditor(&eye, nullptr); });
  EXPECT_EQ(d.count, 1u);
  EXPECT_EQ(d.at, Vec3(50, 60, 0));
  EXPECT_FLOAT_EQ(d.fade, 0.33f);
  for (const Vec3& j : station.ProngJoints) EXPECT_EQ(j, kUnplaced);

  station.FadeState = kFadeOut;
  EXPECT_FLOAT_EQ(Draw([&] { station.RenderInEditor(&eye, nullptr); }).fade, 1.0f);
  station.Health = 0.0f;
  EXPECT_EQ(Draw([&] { station.RenderInEditor(&eye, nullptr); }).count, 0u);
}

TEST_F(ChargeStations, FadesInToReadyAndMovesAtMostFiftyUnitsASecond) {
  station.ActionState = 2;
  station.FadeState = kFadeIn;
  station.Timer = 0.015f;
  station.Update(0.01f);
  EXPECT_FLOAT_EQ(station.Alpha, 0.995f);
  EXPECT_FLOAT_EQ(station.Alpha255, 0.995f * 255.0f);
  station.Update(0.01f);
  EXPECT_EQ(station.FadeState, kFadeShown);
  EXPECT_EQ(station.ActionState, 4);  // a station that has faded in is ready
  EXPECT_EQ(station.Alpha255, 255.0f);

  station.FadeState = kFadeOut;
  station.Timer = 0.005f;
  station.Update(0.01f);
  EXPECT_EQ(station.FadeState, kFadeHidden);
  EXPECT_EQ(station.ActionState, 4);
  EXPECT_EQ(station.Alpha, 0.0f);

  station.Body.Velocity = Vec3(0, 80, 0);
  const Vec3 from = station.Body.Position;
  station.Update(0.1f);  // hidden, it still moves
  EXPECT_NEAR(station.Body.Velocity.y, 50.0f, 1e-4f);
  EXPECT_NEAR(station.Body.Position.y - from.y, 5.0f, 1e-4f);
}

TEST_F(StationTest, AHealthStationFadingInStandsStill) {
  ZRHealthStation station;
  station.Init(12, 10, 10, 0, 0, 0, 90);
  EXPECT_EQ(station.StartRotation, Vec3());  // the rotation given is not taken
  station.Body.Velocity = Vec3(100, 0, 0);
  station.FadeState = kFadeIn;
  station.ActionState = 1;
  station.Timer = 0.015f;
  station.Update(0.01f);
  EXPECT_FLOAT_EQ(station.Alpha, 0.995f);
  EXPECT_EQ(station.FadeState, kFadeIn);
  station.Update(0.01f);  // the fade ends: ready, and still not moved this step
  EXPECT_EQ(station.FadeState, kFadeShown);
  EXPECT_EQ(station.ActionState, 4);
  EXPECT_EQ(station.Body.Position, Vec3(10, 10, 0));

  station.FadeState = kFadeHidden;
  station.Update(0.01f);
  EXPECT_EQ(station.Alpha, 0.0f);
  EXPECT_EQ(station.Body.Position, Vec3(10, 10, 0));

  station.FadeState = kFadeShown;
  station.Update(0.1f);  // shown, it moves at most 50 units a second
  EXPECT_NEAR(station.Body.Position.x, 15.0f, 1e-4f);
}

// A health station read from a record keeps its stored rotation, writes it back and stands
// turned by it once the room starts (it used to lose it and stand unturned).
TEST_F(StationTest, AHealthStationKeepsItsStoredRotation) {
  ZRHealthStation stored;
  stored.Init(12, 40, 40, 0, 0, 0, 0);
  stored.StartRotation = Vec3(0, 0, 90);
  const std::string record = zrtest::WriteBytes([&](TavrelBinaryWriter& w) { stored.Write(w, 1025); });

  auto* read = static_cast<ZRHealthStation*>(f.AddObject(12, {0, 0, 0}, kKindHealthStation));
  EXPECT_EQ(zrtest::ReadBytes(record, [&](TavrelBinaryReader& r) { read->Read(r, 1025); }), 0u);
  EXPECT_EQ(read->StartRotation, Vec3(0, 0, 90));
  EXPECT_EQ(zrtest::WriteBytes([&](TavrelBinaryWriter& w) { read->Write(w, 1025); }), record);
  EXPECT_NEAR(read->Transform.Up.y, 1.0f, 1e-5f);  // read unturned ...
  f.StartRoom();
  EXPECT_NEAR(std::fabs(read->Transform.Up.x), 1.0f, 1e-5f);  // ... and turned at the room's start
}

// The room reader makes each kind of this family, the charge station takes its template's
// colour, the coloured barriers start lowered and the other barriers keep the reader's state;
// written again, every stored field comes back.
TEST_F(StationTest, ThroughARoomRecord) {
  ZRRoom room;
  struct Placed {
    int32_t kind, template_index;
    const char* name;
  };
  const Placed placed[] = {{kKindChargeStation, 59, "Charge"}, {kKindHealthStation, 12, "Health"},
                           {kKindDominationStation, 30, "Domination"}, {kKindPortal, 27, "Portal"},
                           {kKindBarrier, 120, "Green"}, {kKindBarrier, 125, "Switch"}};
  for (const Placed& p : placed) {
    ZRObject* o = ZRRoom::CreateObject(p.kind);
    o->Init(p.template_index, 10, 20, 0, 0, 0, 0);
    CopyText(o->Name, p.name);
    o->StartRotation = Vec3(10, 20, 30);
    std::strcpy(o->PathName, "Track");
    o->PathOffset = Vec3(1, 2, 3);
    o->FadeState = kFadeHidden;
    o->Next = room.Objects;
    room.Objects = o;
  }
  room.FindObject("Charge")->ColorBits = 0;
  const std::string first = zrtest::WriteBytes([&](TavrelBinaryWriter& w) { room.Write(w, 1025); });

  ZRRoom once, twice;
  EXPECT_EQ(zrtest::ReadBytes(first, [&](TavrelBinaryReader& r) { once.Read(r, 1025); }), 0u);
  for (const Placed& p : placed) {
    ZRObject* o = once.FindObject(p.name);
    ASSERT_NE(o, nullptr) << p.name;
    EXPECT_EQ(o->Kind, p.kind) << p.name;
    EXPECT_EQ(o->StartRotation, Vec3(10, 20, 30)) << p.name;
    EXPECT_EQ(o->FadeState, kFadeHidden) << p.name;
  }
  EXPECT_EQ(once.FindObject("Charge")->ColorBits, 3);
  EXPECT_EQ(once.FindObject("Green")->ActionState, ZRBarrier::kDown);
  EXPECT_EQ(once.FindObject("Switch")->ActionState, ZRBarrier::kUp);
  EXPECT_STREQ(once.FindObject("Green")->PathName, "Track");
  EXPECT_EQ(once.FindObject("Green")->PathOffset, Vec3(1, 2, 3));
  EXPECT_EQ(static_cast<ZRPortal*>(once.FindObject("Portal"))->PortalState, kPortalClosed);

  // Read twice, the objects are in their first order again.
  const std::string second = zrtest::WriteBytes([&](TavrelBinaryWriter& w) { once.Write(w, 1025); });
  EXPECT_EQ(zrtest::ReadBytes(second, [&](TavrelBinaryReader& r) { twice.Read(r, 1025); }), 0u);
  room.FindObject("Charge")->ColorBits = 3;
  EXPECT_EQ(zrtest::WriteBytes([&](TavrelBinaryWriter& w) { twice.Write(w, 1025); }),
            zrtest::WriteBytes([&](TavrelBinaryWriter& w) { room.Write(w, 1025); }));
}

}  // namespace
}  // namespace stationtest
