// Little-endian binary files.
#include <gtest/gtest.h>

#include "framework/TavrelBinaryFile.h"
#include "framework/TavrelError.h"
#include "support/TempFolder.h"

namespace {

TEST(TavrelBinaryFile, FieldsRoundTripLittleEndian) {
  zrtest::TempFolder dir;
  {
    // The backslashes and the ".." step must resolve, since the file is read back below as plain
    // test.bin.
    TavrelBinaryWriter w("Rooms\\..\\test.bin");
    w.WriteInt32(-2);
    w.WriteFloat(1.5f);
    w.WriteInt16(0x1234);
    w.WriteByte(7);
    char name[8] = "abc";
    // Writes the whole 8-byte array, not just the three letters, so the file comes to 19 bytes.
    w.WriteText(name);
    w.Close();
  }
  std::string bytes = dir.Read("test.bin");
  ASSERT_EQ(bytes.size(), 4u + 4u + 2u + 1u + 8u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\xFE\xFF\xFF\xFF", 4));
  // 1.5f is 0x3FC00000, stored low byte first. The explicit length keeps the leading zero bytes,
  // which would otherwise end the string at once.
  EXPECT_EQ(bytes.substr(4, 4), std::string("\x00\x00\xC0\x3F", 4));
  EXPECT_EQ(bytes.substr(8, 2), std::string("\x34\x12", 2));

  // The different case must still open the same file.
  TavrelBinaryReader r("TEST.BIN");
  EXPECT_EQ(r.ReadInt32(), -2);
  EXPECT_EQ(r.ReadFloat(), 1.5f);
  EXPECT_EQ(r.ReadInt16(), 0x1234);
  EXPECT_EQ(r.ReadByte(), 7);
  EXPECT_EQ(r.BytesLeft(), 8u);
  char name[8];
  r.ReadText(name);
  EXPECT_STREQ(name, "abc");
  EXPECT_TRUE(r.AtEnd());
}

TEST(TavrelBinaryFile, ShortReadsAndBadCountsAreErrorsNamingTheFile) {
  zrtest::TempFolder dir;
  dir.Write("short.bin", std::string("\x01\x02\x03", 3));
  TavrelBinaryReader r("short.bin");
  try {
    r.ReadInt32();
    FAIL() << "no error";
  } catch (const TavrelError& e) {
    EXPECT_EQ(e.Code, 5);
    EXPECT_STREQ(e.GetMessage(), "Unexpected end of file: short.bin");
  }
  // A fresh reader has all three bytes left, whatever the failed read did to the first one.
  TavrelBinaryReader r2("short.bin");
  // Three elements of one byte fit exactly.
  EXPECT_NO_THROW(r2.CheckCount(3, 1, 10, "Bad count"));
  EXPECT_THROW(r2.CheckCount(4, 1, 10, "Bad count"), TavrelError);   // more than is left
  EXPECT_THROW(r2.CheckCount(-1, 1, 10, "Bad count"), TavrelError);
  // With an element size of 0 the bytes left cannot be exceeded, so only the limit of 10 can
  // reject 11.
  EXPECT_THROW(r2.CheckCount(11, 0, 10, "Bad count"), TavrelError);  // beyond the limit
  EXPECT_THROW(TavrelBinaryReader("missing.bin"), TavrelError);
}

TEST(TavrelBinaryFile, UnterminatedTextFieldsAreTerminated) {
  zrtest::TempFolder dir;
  dir.Write("text.bin", "ABCDEFGH");
  TavrelBinaryReader r("text.bin");
  // The eight letters fill the field, so the terminator replaces the H.
  char field[8];
  r.ReadText(field);
  EXPECT_STREQ(field, "ABCDEFG");
}

}  // namespace
