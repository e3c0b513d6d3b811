// The object kinds' records: sizes by version, the fields each version adds, what reading
// leaves in place, and the constructors' values and random draws.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/rooms/RoomFixtures.h"
#include "objects/ZRBarrier.h"
#include "objects/ZRChargeStation.h"
#include "objects/ZRDoomBL.h"
#include "objects/ZRDoomBall.h"
#include "objects/ZRElectriped.h"
#include "objects/ZRFlamer.h"
#include "objects/ZRGunner.h"
#include "objects/ZRGuy.h"
#include "objects/ZRHealthStation.h"
#include "objects/ZRObjectTriShatter.h"
#include "objects/ZRPortal.h"
#include "objects/ZRSticky.h"
#include "platform/random.h"
#include "room/ZRRoom.h"

namespace {

using roomtest::ReadBytes;
using roomtest::WriteBytes;

std::unique_ptr<ZRObject> Make(int32_t kind) { return std::unique_ptr<ZRObject>(ZRRoom::CreateObject(kind)); }

std::string Record(ZRObject& o, int32_t version) {
  return WriteBytes([&](TavrelBinaryWriter& f) { o.Write(f, version); });
}

// Writes a fresh object of `kind` at `version` and reads it back into another one, which it
// answers; the read must take exactly the record.
std::unique_ptr<ZRObject> RoundTrip(ZRObject& from, int32_t version) {
  std::string bytes = Record(from, version);
  auto to = Make(from.Kind);
  EXPECT_EQ(ReadBytes(bytes, [&](TavrelBinaryReader& f) { to->Read(f, version); }), 0u);
  return to;
}

TEST(KindRecords, SizesByVersion) {
  roomtest::ScopedTemplates templates;
  struct Case {
    int32_t kind, version, bytes;
  };
  const Case cases[] = {
      // The plain object record: tri-shatter, domination station, portal, electriped.
      {0, 1000, 70}, {7, 1001, 82}, {6, 1004, 90}, {5, 1007, 94}, {3, 1013, 144}, {7, 1025, 156},
      // Sticky: the short record before 1024, then the plain one.
      {50, 1000, 70}, {50, 1023, 82}, {50, 1024, 156},
      // Gunner and health station: the short record at every version.
      {30, 1000, 70}, {30, 1025, 82}, {40, 1025, 82},
      // Charge station: ColorBits behind the fade state.
      {2, 1000, 74}, {2, 1025, 86},
      // Doom ball: fixed flag from 1015, path name from 1020, offset from 1021.
      {20, 1014, 82}, {20, 1015, 86}, {20, 1020, 136}, {20, 1021, 148}, {20, 1025, 148},
      // Launcher: the fixed flag from 1015 and nothing after it.
      {10, 1014, 82}, {10, 1025, 86},
      // Flamer: path name from 1013, offset from 1021, Turn from 1022.
      {100, 1012, 82}, {100, 1013, 132}, {100, 1021, 144}, {100, 1022, 148},
      // Barrier: its path name only from 1016.
      {11, 1015, 82}, {11, 1016, 132}, {11, 1021, 144},
      // Guy: the plain record and Stupid from 1022.
      {200, 1021, 156}, {200, 1022, 160},
  };
  for (const Case& c : cases) {
    auto o = Make(c.kind);
    ASSERT_TRUE(o) << c.kind;
    EXPECT_EQ(Record(*o, c.version).size(), static_cast<size_t>(c.bytes)) << "kind " << c.kind << " v" << c.version;
    RoundTrip(*o, c.version);  // reads back exactly what was written
  }
}

TEST(KindRecords, ConstructorValues) {
  struct Case {
    int32_t kind, fade, action;
    float alpha;
  };
  const Case cases[] = {
      {0, 1000, 78, 1}, {2, 3000, 4, 1},   {3, 1000, 0, 1},   {5, 1000, 78, 1},  {6, 1000, 78, 1},
      {7, 1000, 78, 1}, {10, 1000, 3, 1},  {11, 1000, 1, 1},  {20, 1000, 3, 1},  {30, 1000, 1, 1},
      {40, 1000, 4, 1}, {50, 1000, 1, 1},  {100, 1000, 125, 1}, {200, 1000, 78, 1},
  };
  for (const Case& c : cases) {
    auto o = Make(c.kind);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->Kind, c.kind);
    EXPECT_EQ(o->FadeState, c.fade) << c.kind;
    EXPECT_EQ(o->ActionState, c.action) << c.kind;
    EXPECT_EQ(o->Alpha, c.alpha) << c.kind;
  }
  ZRChargeStation station;
  for (const Vec3& j : station.ProngJoints) EXPECT_EQ(j, Vec3(-99999.0f, -99999.0f, -99999.0f));
  EXPECT_EQ(ZRPortal().PortalState, kPortalClosed);
  ZRFlamer flamer;
  EXPECT_EQ(flamer.Turn, 1);
  EXPECT_EQ(flamer.Light, nullptr);
  ZRElectriped e;
  EXPECT_EQ(e.SegmentStiffness[0], 1000.0f);
  EXPECT_EQ(e.SegmentStiffness[19], 772.0f);
  EXPECT_EQ(e.SpringStiffness, 550.0f);
  EXPECT_EQ(e.Transform.RotationMode, 1);
  ZRGuy guy;
  EXPECT_EQ(guy.Shooting, 1);
  EXPECT_EQ(guy.PreviousState, -1);
  EXPECT_EQ(guy.CloseWeight, 2.2f);
  EXPECT_EQ(ZRRoom::CreateObject(1), nullptr);  // the avatar is never read from a room file
}

// The constructors' draws from the generator, in their order.
TEST(KindRecords, ConstructorDraws) {
  platform::Srand(77);
  const int r1 = platform::Rand(), r2 = platform::Rand(), r3 = platform::Rand();

  platform::Srand(77);
  ZRGunner gunner;  // the breakable's two seeds, then the gunner's start delay
  EXPECT_EQ(gunner.ShardsSeed, r1);
  EXPECT_EQ(gunner.BrokenSeed, r2);
  EXPECT_FLOAT_EQ(gunner.ShotCooldown, 5.0f * static_cast<float>(r3) / 32767.0f);
  EXPECT_EQ(gunner.Kind, kKindGunner);
  EXPECT_EQ(gunner.CanShoot, 1);

  platform::Srand(77);
  ZRGuy guy;  // Flyer first, then Shooter
  EXPECT_EQ(guy.Flyer, r1 % 100 < 50 ? 1 : 0);
  EXPECT_EQ(guy.Shooter, r2 % 100 < 50 ? 1 : 0);
  EXPECT_EQ(platform::Rand(), r3);
}

TEST(KindRecords, FieldsEachVersionAdds) {
  roomtest::ScopedTemplates templates;
  {  // Flamer: Turn only from 1022, so an older record turns.
    ZRFlamer f;
    f.Turn = 0;
    std::strcpy(f.PathName, "Track");
    auto older = RoundTrip(f, 1021);
    EXPECT_EQ(static_cast<ZRFlamer&>(*older).Turn, 1);
    EXPECT_STREQ(older->PathName, "Track");
    EXPECT_EQ(static_cast<ZRFlamer&>(*RoundTrip(f, 1022)).Turn, 0);
  }
  {  // Barrier: no path name up to 1015, unlike the plain record.
    ZRBarrier b;
    std::strcpy(b.PathName, "Track");
    EXPECT_STREQ(RoundTrip(b, 1015)->PathName, "");
    EXPECT_STREQ(RoundTrip(b, 1016)->PathName, "Track");
    ZRObject plain;
    std::strcpy(plain.PathName, "Track");
    EXPECT_STREQ(RoundTrip(plain, 1015)->PathName, "Track");
  }
  {  // Guy: Stupid from 1022.
    ZRGuy g;
    g.Stupid = 1;
    EXPECT_EQ(static_cast<ZRGuy&>(*RoundTrip(g, 1021)).Stupid, 0);
    EXPECT_EQ(static_cast<ZRGuy&>(*RoundTrip(g, 1022)).Stupid, 1);
  }
  {  // Doom ball: the path name already at 1020, its offset at 1021; the fixed flag at 1015.
    ZRDoomBall d;
    std::strcpy(d.PathName, "Track");
    d.PathOffset = Vec3(1, 2, 3);
    d.Body.Fixed = 1;
    auto at1014 = RoundTrip(d, 1014);
    EXPECT_EQ(at1014->Body.Fixed, 0);
    auto at1020 = RoundTrip(d, 1020);
    EXPECT_EQ(at1020->Body.Fixed, 1);
    EXPECT_STREQ(at1020->PathName, "Track");
    EXPECT_EQ(at1020->PathOffset, Vec3());
    EXPECT_EQ(RoundTrip(d, 1021)->PathOffset, Vec3(1, 2, 3));
  }
}

TEST(KindRecords, ChargeStationTakesTheTemplatesColour) {
  roomtest::ScopedTemplates templates;
  struct Case {
    int32_t template_index, stored, expected;
  };
  for (const Case& c : {Case{59, 0, 3}, Case{11, 0, 1}, Case{60, 4, 2}, Case{83, 1, 4}, Case{12, 6, 6}}) {
    ZRChargeStation s;
    s.TemplateIndex = c.template_index;
    s.ColorBits = c.stored;
    EXPECT_EQ(RoundTrip(s, 1025)->ColorBits, c.expected) << c.template_index;
  }
}

// Kinds that do not use their stored rotation start unrotated; the barrier and a sticky of
// the plain record do.
TEST(KindRecords, StoredRotationUsedOnlyWhereTheRecordSaysSo) {
  roomtest::ScopedTemplates templates;
  struct Case {
    int32_t kind, version;
    bool rotated;
  };
  const Case cases[] = {{30, 1025, false}, {40, 1025, false}, {2, 1025, false}, {20, 1025, false},
                        {10, 1025, false}, {100, 1025, false}, {50, 1023, false}, {50, 1024, true},
                        {11, 1025, true},  {0, 1025, true},    {200, 1025, true}};
  for (const Case& c : cases) {
    auto o = Make(c.kind);
    o->TemplateIndex = 12;
    o->StartPosition = Vec3(4, 5, 0);
    o->StartRotation = Vec3(0, 0, 90);
    auto read = RoundTrip(*o, c.version);
    EXPECT_EQ(read->StartPosition, Vec3(4, 5, 0)) << c.kind;
    const bool rotated = std::fabs(read->Transform.Up.y - 1.0f) > 1e-3f;
    EXPECT_EQ(rotated, c.rotated) << "kind " << c.kind << " v" << c.version;
  }
}

// Reading a record and writing it again gives the same bytes; the kinds that do not use their
// stored rotation start from none and so write none back (the flamer keeps its own).
TEST(KindRecords, ALoadAndASaveKeepEveryStoredField) {
  roomtest::ScopedTemplates templates;
  struct Case {
    int32_t kind, version;
    bool keeps_rotation;
  };
  const Case cases[] = {{7, 1025, true},   {50, 1025, true},  {50, 1023, false}, {30, 1025, false},
                        {20, 1025, false}, {10, 1025, false}, {100, 1025, true}, {100, 1021, true}};
  for (const Case& c : cases) {
    auto o = Make(c.kind);
    std::strcpy(o->Name, "Stored");
    o->TemplateIndex = 12;
    o->StartPosition = Vec3(4, 5, 6);
    o->FadeState = kFadeHidden;
    o->StartRotation = Vec3(10, 20, 30);
    o->Body.Fixed = 1;
    o->ClingCount = 2;
    o->ColorBits = 5;
    std::strcpy(o->PathName, "Track");
    o->PathOffset = Vec3(1, 2, 3);
    if (auto* flamer = dynamic_cast<ZRFlamer*>(o.get())) flamer->Turn = 0;
    const std::string first = Record(*o, c.version);
    auto read = RoundTrip(*o, c.version);
    if (!c.keeps_rotation) o->StartRotation = Vec3();
    EXPECT_EQ(Record(*read, c.version), Record(*o, c.version)) << "kind " << c.kind << " v" << c.version;
    EXPECT_EQ(read->StartRotation, c.keeps_rotation ? Vec3(10, 20, 30) : Vec3()) << c.kind;
    EXPECT_EQ(first.size(), Record(*read, c.version).size());
  }
}

TEST(KindRecords, ElectripedSegmentsStandBehindTheHead) {
  roomtest::ScopedTemplates templates;  // head radius 2, segment radius 0.5
  ZRElectriped head;
  head.Init(31, 10.0f, 50.0f, 0.0f, 0.0f, 0.0f, 0.0f);  // Up is +y
  ZRObject* list = &head;
  head.CreateSegments(list);

  ASSERT_EQ(list, head.Segments[19]);  // the tail comes first
  EXPECT_EQ(list->TemplateIndex, 33);
  int n = 0;
  for (ZRObject* o = list; o != &head; o = o->Next) ++n;
  EXPECT_EQ(n, 20);  // every segment stands ahead of the head
  for (int i = 0; i < 20; ++i) {
    const ZRObject* s = head.Segments[i];
    EXPECT_EQ(s->TemplateIndex, i == 19 ? 33 : 32);
    EXPECT_FLOAT_EQ(s->Body.Position.y, 50.0f - (2.5f + 2.0f * i * 0.525f)) << i;
    EXPECT_EQ(s->StartPosition, s->Body.Position);
    EXPECT_EQ(s->Health, 5.0f);
    EXPECT_EQ(s->FadeState, kFadeShown);
  }
  for (ZRObject* s : head.Segments) delete s;
}

}  // namespace
