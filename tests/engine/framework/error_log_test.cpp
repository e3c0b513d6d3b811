// The engine error and the text logs.
#include <gtest/gtest.h>

#include <string>

#include "framework/TavrelError.h"
#include "framework/TavrelLog.h"
#include "platform/fake/fake_clock.h"
#include "support/TempFolder.h"

namespace {

// Checks that an error turns its code into a fixed text and holds a bounded copy of its message,
// and that a log writes only while it is open. The log tests work in a temporary folder and close
// the log before they read the file back. The header's date comes from a fake clock, so the file
// can be compared whole.
TEST(TavrelError, CodeTexts) {
  // Codes 1 to 5 have texts of their own; 0 and 6, just outside on either side, share the
  // fallback.
  struct Case {
    int code;
    const char* text;
  } cases[] = {{0, "Unknown error\n"},     {1, "Generic error\n"},
               {2, "Invalid argument\n"},  {3, "Out of memory\n"},
               {4, "Reference count is not zero\n"}, {5, "Function Failed\n"},
               {6, "Unknown error\n"}};
  for (const auto& c : cases) EXPECT_STREQ(TavrelError(c.code, "m").GetCodeText(), c.text) << c.code;
}

TEST(TavrelError, MessageIsCutTo99CharactersAndCopiesKeepAllFields) {
  std::string longText(150, 'x');
  TavrelError e(5, longText.c_str());
  EXPECT_EQ(std::string(e.GetMessage()), std::string(99, 'x'));
  e.Detail = 7;
  TavrelError copy(e);
  EXPECT_EQ(copy.Code, 5);
  EXPECT_EQ(copy.Detail, 7);
  EXPECT_STREQ(copy.GetMessage(), e.GetMessage());
  EXPECT_STREQ(TavrelError(2, nullptr).GetMessage(), "");
}

TEST(TavrelLog, HeaderHasTheExactFormAndTextIsNotAFormat) {
  zrtest::TempFolder dir;
  platform::ScopedFakeClock fake;
  // The last number is the weekday, 6 for Sat in the header.
  fake.clock.local = {2026, 12, 19, 3, 38, 40, 0, 6};
  TavrelLog log;
  ASSERT_TRUE(log.Open("test_log.txt"));
  log.WriteHeader();
  // Used as a printf format, this text would make %s and %d read arguments that were not passed.
  log.Write("100% %s %d\n");
  log.Close();
  EXPECT_EQ(dir.Read("test_log.txt"), "Log file created on Sat Dec 19 03:38:40 2026\n\n100% %s %d\n");
}

TEST(TavrelLog, AClosedLogWritesNothing) {
  zrtest::TempFolder dir;
  TavrelLog log;
  log.WriteHeader();
  log.Write("ignored");
  EXPECT_FALSE(log.IsOpen());
  ASSERT_TRUE(log.Open("a.txt"));
  log.Write("first");
  ASSERT_TRUE(log.Open("a.txt"));  // reopening truncates
  log.Write("second");
  log.Close();
  EXPECT_EQ(dir.Read("a.txt"), "second");
  EXPECT_FALSE(log.Open("no/such/folder/log.txt"));
}

}  // namespace
