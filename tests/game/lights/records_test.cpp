// Light and path records: sizes by version, layouts, read-back and bad input.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "room/ZRLight.h"
#include "room/ZRPath.h"
#include "support/RecordBytes.h"

namespace {

using zrtest::ExpectReadError;
using zrtest::Le32;
using zrtest::ReadBytes;
using zrtest::WriteBytes;

// The 114 bytes are a 50-byte name, a 4-byte fade state and the 60-byte engine record.
TEST(LightRecord, NameAndFadeStateInFrontOfTheEngineRecord) {
  ZRLight light;
  std::strcpy(light.Name, "Lamp");
  light.FadeState = kFadeHidden;
  light.Intensity = 140.0f;
  light.Position[1] = 7.5f;
  std::string bytes = WriteBytes([&](TavrelBinaryWriter& w) { light.Write(w, 1025); });
  // A fatal check, because substr throws when its start lies past the end of the string.
  ASSERT_EQ(bytes.size(), 114u);
  EXPECT_EQ(ZRLight::kRecordSize, 114);
  // The explicit length 5 keeps the terminating zero in the expected string, so the end of the
  // name is compared too.
  EXPECT_EQ(bytes.substr(0, 5), std::string("Lamp\0", 5));
  EXPECT_EQ(bytes.substr(50, 4), Le32(3000));
  // A plain engine light with the same two fields changed must give the same tail, so every other
  // field has to start from the same default in both types.
  TavrelLight base;
  base.Intensity = 140.0f;
  base.Position[1] = 7.5f;
  EXPECT_EQ(bytes.substr(54), WriteBytes([&](TavrelBinaryWriter& w) { base.Write(w, 1025); }));

  ZRLight back;
  // ReadBytes answers the number of bytes left over; 0 means the read consumed the whole record.
  EXPECT_EQ(ReadBytes(bytes, [&](TavrelBinaryReader& r) { back.Read(r, 1025); }), 0u);
  EXPECT_STREQ(back.Name, "Lamp");
  EXPECT_EQ(back.FadeState, kFadeHidden);
  EXPECT_EQ(back.Intensity, 140.0f);
  EXPECT_EQ(back.Position[1], 7.5f);
}

TEST(LightRecord, TruncatedRecordIsAnErrorAndChangesNothing) {
  ZRLight light;
  std::strcpy(light.Name, "Lamp");
  light.FadeState = kFadeOut;
  std::string bytes = WriteBytes([&](TavrelBinaryWriter& w) { light.Write(w, 1025); });
  // The cuts fall inside the name (10), inside the fade state at bytes 50 to 53 (52) and one byte
  // before the end (113). In the last two the name is complete, yet it must not reach the light.
  for (size_t cut : {size_t{10}, size_t{52}, size_t{113}}) {
    ZRLight back;
    SCOPED_TRACE(cut);
    ExpectReadError(bytes.substr(0, cut), [&](TavrelBinaryReader& r) { back.Read(r, 1025); });
    EXPECT_STREQ(back.Name, "");
    EXPECT_EQ(back.FadeState, kFadeShown);
  }
}

ZRPath ThreePointPath() {
  ZRPath path;
  std::strcpy(path.Name, "Track");
  path.Valid = 1;
  path.Speed = 4.5f;
  path.Repeat = 1;
  path.StopAtEnds = 1;
  path.UseOffset = 1;
  path.Delay = 2.0f;
  path.Points = {{1, 2, 3}, {4, 5, 6}, {-7, 8.5f, 0}};
  return path;
}

TEST(PathRecord, SizeByVersionAndReadBack) {
  const ZRPath path = ThreePointPath();
  // 78 is the name (50), six words (24) and the count (4); 36 is three points of 12 bytes. Version
  // 1018 adds one word and 1021 two more, and the cases sit on both sides of each step.
  struct Case {
    int32_t version;
    size_t size;
    bool stop_at_ends, delay;
  } cases[] = {
      {1013, 78 + 36, false, false}, {1017, 78 + 36, false, false}, {1018, 82 + 36, true, false},
      {1020, 82 + 36, true, false},  {1021, 90 + 36, true, true},   {1025, 90 + 36, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    std::string bytes = WriteBytes([&](TavrelBinaryWriter& w) { path.Write(w, c.version); });
    EXPECT_EQ(bytes.size(), c.size);
    EXPECT_EQ(ZRPath::RecordSize(c.version, 3), static_cast<int32_t>(c.size));
    // The count stays at offset 74 in all these versions, so the words added later lie behind it.
    EXPECT_EQ(bytes.substr(74, 4), Le32(3));  // the point count after name and six words
    ZRPath back;
    EXPECT_EQ(ReadBytes(bytes, [&](TavrelBinaryReader& r) { back.Read(r, c.version); }), 0u);
    EXPECT_EQ(back.Valid, 1);
    EXPECT_STREQ(back.Name, "Track");
    EXPECT_EQ(back.Speed, 4.5f);
    EXPECT_EQ(back.Repeat, 1);
    ASSERT_EQ(back.Points.size(), 3u);
    EXPECT_EQ(back.Points[2].x, -7.0f);
    EXPECT_EQ(back.Points[2].y, 8.5f);
    // A field the version does not store reads back as 0, although the written path had it set.
    EXPECT_EQ(back.StopAtEnds, c.stop_at_ends ? 1 : 0);
    EXPECT_EQ(back.UseOffset, c.delay ? 1 : 0);
    EXPECT_EQ(back.Delay, c.delay ? 2.0f : 0.0f);
  }
}

TEST(PathRecord, InvalidPathWritesNothing) {
  ZRPath path = ThreePointPath();
  path.Valid = 0;
  EXPECT_EQ(WriteBytes([&](TavrelBinaryWriter& w) { path.Write(w, 1025); }).size(), 0u);
}

TEST(PathRecord, BadPointCountsAndShortFilesAreErrors) {
  std::string good = WriteBytes([&](TavrelBinaryWriter& w) { ThreePointPath().Write(w, 1025); });
  // Replaces only the four count bytes. A count of 4 needs 90 + 48 = 138 bytes, but the record has
  // 126.
  auto with_count = [&](int32_t n) { return good.substr(0, 74) + Le32(n) + good.substr(78); };
  for (const std::string& bytes : {with_count(-1), with_count(4), with_count(0x7FFFFFFF), good.substr(0, 100),
                                   good.substr(0, good.size() - 1)}) {
    ZRPath back;
    // Differs from both the default and the stored 4.5, so a partial read would show.
    back.Speed = 9.0f;
    ExpectReadError(bytes, [&](TavrelBinaryReader& r) { back.Read(r, 1025); });
    EXPECT_EQ(back.Valid, 0);
    EXPECT_EQ(back.Speed, 9.0f);
    EXPECT_TRUE(back.Points.empty());
  }
  // No points at all is a path record like any other.
  ZRPath empty;
  // Needed because a path that is not valid writes no bytes.
  empty.Valid = 1;
  std::string bytes = WriteBytes([&](TavrelBinaryWriter& w) { empty.Write(w, 1025); });
  EXPECT_EQ(bytes.size(), 90u);
  ZRPath back;
  EXPECT_EQ(ReadBytes(bytes, [&](TavrelBinaryReader& r) { back.Read(r, 1025); }), 0u);
  EXPECT_TRUE(back.Points.empty());
}

}  // namespace
