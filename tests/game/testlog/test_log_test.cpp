// The zone test log: one record per room with its sums, the file's name from the zone and the
// UTC time, its exact text, and when nothing is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ZRZoneTestInfo.h"
#include "framework/TavrelGlobals.h"
#include "framework/TextCopy.h"
#include "platform/fake/fake_clock.h"
#include "support/TempFolder.h"

namespace {

class TestLogTest : public ::testing::Test {
 protected:
  TestLogTest() { SaveWorkingDirectory(); }

  void SetTime(int year, int month, int day, int hour, int minute, int second) {
    platform::CalendarTime& t = clock.clock.universal;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
  }
  // The files of the log folder.
  int LogFiles() const {
    int n = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir.path() + "/Data", ec)) n += e.is_regular_file();
    return n;
  }

  zrtest::TempFolder dir;
  platform::ScopedFakeClock clock;
  ZRZoneTestInfo info;
};

TEST_F(TestLogTest, RoomsAreLoggedNewestFirstWithTheSumsOfEveryVisit) {
  CopyText(info.ZoneName, "adv_L0Z1");
  // Room A, then B, then A again: A's record covers both visits; B was left within its first
  // second and has no frame-rate reading.
  info.ZoneTime = 3.5f;
  info.AddRoomSample("A", 1.25f, 0, 0.0f, 0.0f);
  info.AddRoomSample("A", 0.0f, 0, 60.0f, 1.0f);
  info.AddRoomSample("B", 0.5f, 1, 0.0f, 0.0f);
  info.AddRoomSample("A", 1.75f, 2, 50.0f, 1.0f);
  ASSERT_NE(info.FindRoom("A"), nullptr);
  EXPECT_EQ(info.FindRoom("a"), nullptr);  // names match exactly

  SetTime(2031, 3, 3, 14, 7, 9);
  ASSERT_TRUE(info.WriteLog());
  EXPECT_EQ(dir.Read("Data/ZRTest_adv_L0Z1_20310303_140709.txt"),
            "Zone Time: 3.50\n"
            "Exit Room: \n"
            "----\n"
            "Room Name: B\n"
            "Time In Room: 0.50\n"
            "Death Count: 1\n"
            "Average Room FPS: 0.00\n"
            "----\n"
            "----\n"
            "Room Name: A\n"
            "Time In Room: 3.00\n"
            "Death Count: 2\n"
            "Average Room FPS: 55.00\n"
            "----\n");

  // The statistics stay; a second write within the same second replaces the file with the new
  // sums.
  CopyText(info.ExitRoom, "B");
  info.AddRoomSample("B", 0.25f, 0, 30.0f, 1.0f);
  ASSERT_TRUE(info.WriteLog());
  EXPECT_EQ(LogFiles(), 1);
  const std::string again = dir.Read("Data/ZRTest_adv_L0Z1_20310303_140709.txt");
  EXPECT_NE(again.find("Exit Room: B\n----\nRoom Name: B\nTime In Room: 0.75\nDeath Count: 1\nAverage Room FPS: 30.00\n"),
            std::string::npos)
      << again;

  info.Reset();
  EXPECT_EQ(info.RoomRecords, nullptr);
  EXPECT_STREQ(info.ZoneName, "");
  EXPECT_STREQ(info.ExitRoom, "");
  EXPECT_EQ(info.ZoneTime, 0.0f);
}

TEST_F(TestLogTest, TheTimeHasNoLeadingZeros) {
  EXPECT_EQ(ZRZoneTestInfo::LogPath("adv_L0Z1", 2031, 3, 3, 9, 5, 3), "Data\\ZRTest_adv_L0Z1_20310303_90503.txt");
  EXPECT_EQ(ZRZoneTestInfo::LogPath("Test.zrw", 2008, 12, 31, 0, 0, 7), "Data\\ZRTest_Test.zrw_20081231_7.txt");
}

TEST_F(TestLogTest, NothingIsWrittenWithoutARoomOrForAZoneNameThatLeavesTheFolder) {
  CopyText(info.ZoneName, "adv_L0Z1");
  EXPECT_FALSE(info.WriteLog());  // left before its first play step
  EXPECT_FALSE(dir.Exists("Data"));

  info.AddRoomSample("A", 0.01f, 0, 0.0f, 0.0f);
  for (const char* zone : {"", "..", "..\\ZR", "Worlds/adv", "Worlds\\adv", "C:adv"}) {
    SCOPED_TRACE(zone);
    CopyText(info.ZoneName, zone);
    EXPECT_FALSE(info.WriteLog());
  }
  EXPECT_EQ(LogFiles(), 0);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.path()).parent_path() / "ZR"));
}

}  // namespace
