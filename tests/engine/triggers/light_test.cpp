// Point lights: constructor values, the 60-byte record, and deletion through the base.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/TavrelBinaryFile.h"
#include "render/TavrelLight.h"
#include "support/RecordBytes.h"
#include "support/TempFolder.h"

namespace {

using zrtest::Le32;
using zrtest::LeFloat;

// Pins down a point light's starting values, its fixed-size binary record and its destruction
// through a base pointer. The record tests write a light into a scratch folder, close the file,
// then either compare the raw bytes and load them into a second light, or cut them short and
// expect the load to fail. A load replaces only the stored fields, and a failed one replaces
// nothing.
TEST(TavrelLight, ConstructorValues) {
  TavrelLight light;
  EXPECT_EQ(light.Position[0], 0.0f);
  EXPECT_EQ(light.Position[2], 0.0f);
  EXPECT_EQ(light.Color[0], 1.0f);
  EXPECT_EQ(light.Color[3], 1.0f);
  EXPECT_EQ(light.SecondColor[0], 0.4f);
  EXPECT_EQ(light.SecondColor[2], 0.4f);
  EXPECT_EQ(light.SecondColor[3], 1.0f);
  EXPECT_EQ(light.Reserved1, 15.0f);
  EXPECT_EQ(light.Intensity, 1.0f);
  EXPECT_EQ(light.Reserved2, 0);
  EXPECT_EQ(light.FadeLevel, 1.0f);
  EXPECT_EQ(light.Reserved3, 1);
  EXPECT_EQ(light.Next, nullptr);
}

TEST(TavrelLight, RecordLayoutAndRoundTrip) {
  zrtest::TempFolder dir;
  TavrelLight light;
  const float position[3] = {1.5f, -2.0f, 3.25f};
  const float color[4] = {0.1f, 0.2f, 0.3f, 0.4f};
  const float second[4] = {0.5f, 0.6f, 0.7f, 0.8f};
  std::memcpy(light.Position, position, sizeof position);
  std::memcpy(light.Color, color, sizeof color);
  std::memcpy(light.SecondColor, second, sizeof second);
  light.Reserved1 = 9.0f;
  light.Intensity = -2.5f;
  light.Reserved2 = 7;
  light.Reserved3 = -3;
  light.FadeLevel = 0.25f;  // not stored
  {
    TavrelBinaryWriter w("light.bin");
    light.Write(w, 1025);
    w.Close();
  }
  // Built from the input values and not by the writer, so a field that moved would show even if
  // Write and Read still agreed with each other. The 11 floats of the three arrays take 44 bytes
  // and the four values after them 16, together 60.
  std::string expected;
  for (float f : position) expected += LeFloat(f);
  for (float f : color) expected += LeFloat(f);
  for (float f : second) expected += LeFloat(f);
  expected += LeFloat(9.0f) + LeFloat(-2.5f) + Le32(7) + Le32(-3);
  std::string bytes = dir.Read("light.bin");
  ASSERT_EQ(bytes.size(), static_cast<size_t>(TavrelLight::kRecordSize));
  EXPECT_EQ(bytes, expected);

  TavrelLight back;
  // Differs from both the constructor's 1.0 and the written light's 0.25, so a Read that reset or
  // loaded the field would be noticed.
  back.FadeLevel = 0.75f;
  TavrelLight other;
  back.Next = &other;
  TavrelBinaryReader r("light.bin");
  back.Read(r, 1025);
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(std::memcmp(back.Position, position, sizeof position), 0);
  EXPECT_EQ(std::memcmp(back.Color, color, sizeof color), 0);
  EXPECT_EQ(std::memcmp(back.SecondColor, second, sizeof second), 0);
  EXPECT_EQ(back.Reserved1, 9.0f);
  EXPECT_EQ(back.Intensity, -2.5f);
  EXPECT_EQ(back.Reserved2, 7);
  EXPECT_EQ(back.Reserved3, -3);
  EXPECT_EQ(back.FadeLevel, 0.75f);  // neither stored nor touched by the read
  EXPECT_EQ(back.Next, &other);
}

TEST(TavrelLight, TruncatedRecordIsAnErrorNamingTheFileAndChangesNothing) {
  zrtest::TempFolder dir;
  {
    TavrelLight light;
    light.Position[0] = 5.0f;
    light.Intensity = 3.0f;
    TavrelBinaryWriter w("light.bin");
    light.Write(w, 0);
    w.Close();
  }
  // With 59 of 60 bytes, Position and Intensity are complete in the file and only the last field
  // is cut. A Read that assigned fields as it went would leave 5.0 and 3.0 behind before failing.
  dir.Write("short.bin", dir.Read("light.bin").substr(0, TavrelLight::kRecordSize - 1));
  TavrelLight light;
  TavrelBinaryReader r("short.bin");
  zrtest::ExpectFileError("short.bin", [&] { light.Read(r, 0); });
  EXPECT_EQ(light.Position[0], 0.0f);
  EXPECT_EQ(light.Intensity, 1.0f);
}

TEST(TavrelLight, DerivedLightIsDeletedWholeThroughTheBase) {
  struct Counted : TavrelLight {
    explicit Counted(int* count) : count_(count) {}
    ~Counted() override { ++*count_; }
    int* count_;
  };
  int destroyed = 0;
  TavrelLight* light = new Counted(&destroyed);
  // The count reaches 1 only because the base destructor is virtual.
  delete light;
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
