// The wall record: sizes and layout by version, read-back of old records, bad input.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "WallFixtures.h"
#include "platform/fake/fake_clock.h"
#include "room/ZRWall.h"
#include "support/RecordBytes.h"

namespace {

using zrtest::Le32;

std::string Saved(const ZRWall& wall) {
  return zrtest::WriteBytes([&](TavrelBinaryWriter& f) { wall.Save(f); });
}

// Loads `bytes` as a record of `version`; answers whether the whole record was consumed.
bool Loaded(const std::string& bytes, ZRWall& wall, int32_t version) {
  return zrtest::ReadBytes(bytes, [&](TavrelBinaryReader& f) { wall.Load(f, version); }) == 0;
}

void Fill(ZRWall& w) {
  std::strcpy(w.Name, "Door");
  std::strcpy(w.SequenceName, "Seq");
  w.SequenceIndex = 2;
  w.DefIndex = 5;
  w.Orientation = 3;
  w.X0 = 1.0f;
  w.Y0 = 2.0f;
  w.X1 = 11.0f;
  w.Y1 = 2.0f;
  w.Type = kWallBarredGate;
  w.ColorCode = 4;
  w.FadeState = kFadeHidden;
  w.HitBlink = 1;
}

TEST(WallRecord, ConstructorValues) {
  platform::ScopedFakeClock clock;
  clock.clock.calendar_seconds = 1234567;
  ZRWall w;
  EXPECT_EQ(w.Type, kWallStandard);
  EXPECT_STREQ(w.SequenceName, "NULL");
  EXPECT_EQ(w.SequenceIndex, -1);
  for (int32_t word : w.ShapeSets) EXPECT_EQ(word, 1);
  EXPECT_EQ(w.FadeState, kFadeShown);
  EXPECT_EQ(w.ColorCode, 8);
  EXPECT_EQ(w.PulseRate, 30.0f);
  EXPECT_EQ(w.Alpha255, 255.0f);
  EXPECT_EQ(w.LoopSound.Copy, -1);
  EXPECT_EQ(w.LoopSound2.Sound, -1);
  EXPECT_EQ(w.Seed, 1234567);  // the calendar clock at construction
}

TEST(WallRecord, SaveWritesEveryFieldInOrder) {
  ZRWall w;
  Fill(w);
  std::string bytes = Saved(w);
  ASSERT_EQ(bytes.size(), 144u);
  EXPECT_EQ(bytes.substr(0, 5), std::string("Door\0", 5));
  EXPECT_EQ(bytes.substr(50, 4), std::string("Seq\0", 4));
  EXPECT_EQ(bytes.substr(100, 12), Le32(2) + Le32(5) + Le32(3));
  float x1;
  std::memcpy(&x1, bytes.data() + 120, 4);
  EXPECT_EQ(x1, 11.0f);
  EXPECT_EQ(bytes.substr(128), Le32(kWallBarredGate) + Le32(4) + Le32(kFadeHidden) + Le32(1));
}

TEST(WallRecord, SizeByVersionAndReadBackOfOldRecords) {
  zrtest::WallDefTable defs;
  ZRWall w;
  Fill(w);
  const std::string full = Saved(w);
  struct Case {
    int32_t version;
    size_t size;
    int32_t fade, blink;  // as read back into a fresh wall
  } cases[] = {
      {1000, 136, kFadeShown, 0}, {1005, 136, kFadeShown, 0},  {1006, 140, kFadeHidden, 0},
      {1018, 140, kFadeHidden, 0}, {1019, 144, kFadeHidden, 1}, {1025, 144, kFadeHidden, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    EXPECT_EQ(ZRWall::RecordSize(c.version), static_cast<int32_t>(c.size));
    ZRWall back;
    EXPECT_TRUE(Loaded(full.substr(0, c.size), back, c.version));
    EXPECT_STREQ(back.Name, "Door");
    EXPECT_STREQ(back.SequenceName, "Seq");
    EXPECT_EQ(back.SequenceIndex, 2);
    EXPECT_EQ(back.DefIndex, 5);
    EXPECT_EQ(back.Orientation, 3);
    EXPECT_EQ(back.X1, 11.0f);
    EXPECT_EQ(back.Type, kWallBarredGate);
    EXPECT_EQ(back.ColorCode, 4);
    EXPECT_EQ(back.FadeState, c.fade);
    EXPECT_EQ(back.HitBlink, c.blink);
    // Load ends with Setup.
    EXPECT_EQ(back.Def, &defs[5]);
    EXPECT_EQ(back.GateState, kGateClosing);
    EXPECT_FLOAT_EQ(back.Normal[1], -1.0f);
  }
}

TEST(WallRecord, ShortRecordIsAnErrorAndChangesNothing) {
  ZRWall w;
  Fill(w);
  const std::string full = Saved(w);
  for (size_t cut : {size_t{0}, size_t{49}, size_t{120}, size_t{139}, size_t{143}}) {
    SCOPED_TRACE(cut);
    ZRWall back;
    zrtest::ExpectReadError(full.substr(0, cut), [&](TavrelBinaryReader& f) { back.Load(f, 1025); });
    EXPECT_STREQ(back.Name, "");
    EXPECT_EQ(back.Type, kWallStandard);
    EXPECT_EQ(back.FadeState, kFadeShown);
    EXPECT_EQ(back.DefIndex, 0);
  }
}

TEST(WallRecord, IndicesFromTheFileAreChecked) {
  zrtest::WallDefTable defs;
  ZRWall w;
  Fill(w);
  for (int32_t def : {-1, 47, 100000}) {
    for (int32_t color : {-1, 19, 1 << 30}) {
      w.DefIndex = def;
      w.ColorCode = color;
      ZRWall back;
      Loaded(Saved(w), back, 1025);
      EXPECT_EQ(back.DefIndex, def);  // kept, so the wall saves as it was read
      EXPECT_EQ(back.Def, nullptr);
      EXPECT_EQ(back.Mesh, nullptr);
      EXPECT_EQ(back.Body.Radius, 0.0f);
      EXPECT_EQ(back.ColorCode, color);  // kept as read, outside the colour table too
      EXPECT_EQ(Saved(back), Saved(w));  // so the wall saves as it was read
      back.FadeState = kFadeShown;
      back.Update(0.01f);  // a wall without a definition steps and draws as nothing
      back.Draw(nullptr, nullptr, nullptr);
    }
  }
  w.DefIndex = 0;
  w.ColorCode = 0;  // the editor's "no colour" is kept
  ZRWall back;
  Loaded(Saved(w), back, 1025);
  EXPECT_EQ(back.ColorCode, 0);
}

}  // namespace
