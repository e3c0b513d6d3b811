// Room objects: the object record at every version, and drawing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ObjectFixtures.h"
#include "math/TavrelPlane2.h"
#include "platform/random.h"
#include "room/ZRLight.h"
#include "room/ZRObject.h"
#include "support/RecordBytes.h"

namespace objtest {
namespace {

// Checks how a ZRObject is stored and how it is drawn, with one fixture for each. RecordTest
// writes one filled object at a chosen version and reads the bytes into a fresh one, so a field
// the version lacks must come back at its default. RenderTest cannot look at pixels; it relies on
// each draw leaving the random generator seeded with 15 and compares the next number with that
// seed's first. Both build on ObjectTest, whose templates and mesh Init needs.
class RecordTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    std::strcpy(saved.Name, "Crate");
    saved.Init(12, 1.0f, 2.0f, 3.0f, 10.0f, 20.0f, 30.0f);
    saved.FadeState = kFadeHidden;
    // Init with template 12 sets Fixed to 0, so this comes after it, and a 1 read back can only
    // have come from the record.
    saved.Body.Fixed = 1;
    saved.ClingCount = 3;
    saved.ColorBits = 5;
    std::strcpy(saved.PathName, "Loop");
    saved.PathOffset = Vec3(4, 5, 6);
  }
  std::string Write(int32_t version) {
    return zrtest::WriteBytes([&](TavrelBinaryWriter& f) { saved.Write(f, version); });
  }
  ZRObject saved;
};

TEST_F(RecordTest, RecordSizeAndFieldsByVersion) {
  struct Case {
    int32_t version;
    // Each group of fields adds its bytes from one version on: 70, then 12 for rotation, 8 for
    // Fixed and ClingCount, 4 for colour, 50 for the path name and 12 for its offset, 156 in all.
    // The versions chosen lie on both sides of each step.
    int32_t size;
    bool rotation, cling, color, path, offset;
  } cases[] = {
      {1000, 70, false, false, false, false, false}, {1001, 82, true, false, false, false, false},
      {1003, 82, true, false, false, false, false},  {1004, 90, true, true, false, false, false},
      {1006, 90, true, true, false, false, false},   {1007, 94, true, true, true, false, false},
      {1012, 94, true, true, true, false, false},    {1013, 144, true, true, true, true, false},
      {1020, 144, true, true, true, true, false},    {1021, 156, true, true, true, true, true},
      {1025, 156, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    std::string bytes = Write(c.version);
    EXPECT_EQ(static_cast<int32_t>(bytes.size()), c.size) << c.version;
    EXPECT_EQ(ZRObject::RecordSize(c.version), c.size) << c.version;

    ZRObject back;
    EXPECT_EQ(zrtest::ReadBytes(bytes, [&](TavrelBinaryReader& f) { back.Read(f, c.version); }), 0u)
        << c.version;
    EXPECT_STREQ(back.Name, "Crate");
    EXPECT_EQ(back.TemplateIndex, 12);
    EXPECT_TRUE(back.StartPosition == Vec3(1, 2, 3));
    EXPECT_EQ(back.FadeState, kFadeHidden);
    EXPECT_TRUE(back.StartRotation == (c.rotation ? Vec3(10, 20, 30) : Vec3())) << c.version;
    EXPECT_EQ(back.Body.Fixed, c.cling ? 1 : 0) << c.version;
    EXPECT_EQ(back.ClingCount, c.cling ? 3 : 0) << c.version;
    EXPECT_EQ(back.ColorBits, c.color ? 5 : 0) << c.version;
    EXPECT_STREQ(back.PathName, c.path ? "Loop" : "") << c.version;
    EXPECT_TRUE(back.PathOffset == (c.offset ? Vec3(4, 5, 6) : Vec3())) << c.version;
    // Read ends with Init: the object stands at its start pose with its template's health.
    EXPECT_EQ(back.Template, &templates[12]);
    EXPECT_EQ(back.Health, 50.0f);
    EXPECT_TRUE(back.Body.Position == Vec3(1, 2, 3));
  }
}

TEST_F(RecordTest, AShortRecordIsAnError) {
  std::string bytes = Write(1021);
  // The full record has 156 bytes here, so 155 lacks just the last one. 70 bytes would be complete
  // at version 1000 but are too few at 1021.
  for (size_t cut : {size_t{0}, size_t{49}, size_t{70}, size_t{155}}) {
    SCOPED_TRACE(cut);
    ZRObject back;
    zrtest::ExpectReadError(bytes.substr(0, cut), [&](TavrelBinaryReader& f) { back.Read(f, 1021); });
  }
}

TEST_F(RecordTest, AnOutOfTableTemplateInAFileIsTaken) {
  // Only the number changes, without an Init: the record carries the number and Read looks the
  // template up again.
  saved.TemplateIndex = 4000;
  ZRObject back;
  zrtest::ReadBytes(Write(1025), [&](TavrelBinaryReader& f) { back.Read(f, 1025); });
  EXPECT_EQ(back.TemplateIndex, 4000);
  EXPECT_EQ(back.Template, OutOfTableTemplate());
}

class RenderTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    Restore();
  }
  // An object of template 12 at the origin, in a view that holds everything.
  void Restore() {
    // With a zero normal the distance is -1 for every point, and negative means inside, so no
    // position is culled.
    for (TavrelPlane2& p : frustum) p = TavrelPlane2(0, 0, 0, -1);
    o.Mesh = nullptr;
    o.FadeState = kFadeShown;
    o.Init(12, 0, 0, 0, 0, 0, 0);
  }
  // Whether a draw happened: every draw leaves the generator seeded with 15.
  bool Drew(ZRLight** lights = nullptr) {
    // Seeding with 99 first makes a skipped draw show: the next number then does not match the
    // first one of seed 15.
    platform::Srand(99);
    o.Render(&camera, frustum, lights);
    int next = platform::Rand();
    platform::Srand(15);
    return next == platform::Rand();
  }
  TavrelPlane2 frustum[6];
  TavrelTransform camera;
  ZRObject o;
};

TEST_F(RenderTest, EveryDrawSeedsTheGeneratorWith15) {
  EXPECT_TRUE(Drew());
  EXPECT_TRUE(o.Transform.Scale == Vec3(2, 2, 2));
  o.Body.Position = Vec3(3, 4, 5);
  EXPECT_TRUE(Drew());
  EXPECT_TRUE(o.Transform.Position == Vec3(3, 4, 5));
}

TEST_F(RenderTest, WhatIsNotDrawn) {
  struct Case {
    const char* what;
    // Each change breaks one condition of an otherwise drawable object. For the navigation node
    // the number alone is replaced, so Render must go by TemplateIndex, not by Template.
    void (*change)(ZRObject&, TavrelPlane2*);
  } cases[] = {
      {"no health", [](ZRObject& o, TavrelPlane2*) { o.Health = 0.0f; }},
      {"hidden", [](ZRObject& o, TavrelPlane2*) { o.FadeState = kFadeHidden; }},
      {"navigation node", [](ZRObject& o, TavrelPlane2*) { o.TemplateIndex = 148; }},
      {"no mesh", [](ZRObject& o, TavrelPlane2*) { o.Mesh = nullptr; }},
      {"outside the view", [](ZRObject&, TavrelPlane2* f) { f[2] = TavrelPlane2(1, 0, 0, 10); }},
  };
  for (const Case& c : cases) {
    Restore();
    c.change(o, frustum);
    EXPECT_FALSE(Drew()) << c.what;
  }
  // Touching the view from outside is still drawn: the radius is the mesh's times the scale.
  Restore();
  // The case above put the origin 10 outside, well beyond the radius of 3.
  frustum[2] = TavrelPlane2(1, 0, 0, 2.9f);  // 2.9 outside, radius 1.5 x 2 = 3
  EXPECT_TRUE(Drew());
  ZRObject bare;  // never given a template
  // Health is set so that the missing template and mesh are what Render has to cope with.
  bare.Health = 10.0f;
  bare.Render(&camera, frustum, nullptr);
  bare.RenderStartMarker(&camera);
}

TEST_F(RenderTest, LitObjectsSortTheRoomsLightsUnlitOnesDoNot) {
  ZRLight near_light, far_light;
  near_light.Position[0] = 1.0f;
  far_light.Position[0] = 100.0f;
  far_light.Next = &near_light;
  ZRLight* lights = &far_light;
  EXPECT_TRUE(Drew(&lights));
  EXPECT_EQ(lights, &near_light);  // the sorted head is written back

  lights = &far_light;
  near_light.Next = nullptr;
  o.Init(8, 0, 0, 0, 0, 0, 0);
  o.Mesh = mesh;
  EXPECT_TRUE(Drew(&lights));
  EXPECT_EQ(lights, &far_light);
}

TEST_F(RenderTest, EditorDrawingAndTheStartMarker) {
  o.Alpha = 0.5f;
  o.RenderInEditor(&camera, frustum);
  EXPECT_EQ(o.Alpha, 1.0f);
  o.FadeState = kFadeHidden;
  o.RenderInEditor(&camera, frustum);
  // Alpha follows the fade state whatever it held before: 1 when shown, 0.33 when hidden.
  EXPECT_FLOAT_EQ(o.Alpha, 0.33f);

  o.Init(12, 1, 2, 3, 0, 0, 90);
  // Moved off the start, so that the marker's position cannot be the body's.
  o.Body.Position = Vec3(9, 9, 9);
  platform::Srand(99);
  o.RenderStartMarker(&camera);
  EXPECT_TRUE(o.Transform.Position == Vec3(1, 2, 3));
  int next = platform::Rand();
  platform::Srand(15);
  EXPECT_EQ(next, platform::Rand());

  ZRObject vortex;  // template 1200 shows no marker
  vortex.Init(1200, 0, 0, 0, 0, 0, 0);
  vortex.Mesh = mesh;
  // Init gives 1200 neither mesh nor health. With both set by hand, only its number can hold the
  // marker back.
  vortex.Health = 5.0f;
  vortex.Transform.Position = Vec3(7, 7, 7);
  vortex.RenderStartMarker(&camera);
  EXPECT_TRUE(vortex.Transform.Position == Vec3(7, 7, 7));
}

}  // namespace
}  // namespace objtest
