// The zone test log of developer mode: the zone's play time and, per room, the time spent in
// it, the deaths in it and its frame-rate readings, written to "Data\ZRTest_<zone>_<date>_<time>.txt"
// when the zone is completed or left.
#pragma once

#include <cstdint>
#include <string>

// One room's sums, one record per room name.
struct ZRRoomTestRecord {
  char Name[200] = {};
  float TimeInRoom = 0.0f;  // seconds
  int32_t DeathCount = 0;
  float FpsSum = 0.0f;
  float FpsSamples = 0.0f;
  ZRRoomTestRecord* Next = nullptr;  // the next older record
};

class ZRZoneTestInfo {
 public:
  ZRZoneTestInfo() = default;
  ZRZoneTestInfo(const ZRZoneTestInfo&) = delete;
  ZRZoneTestInfo& operator=(const ZRZoneTestInfo&) = delete;
  // Frees the room records.
  virtual ~ZRZoneTestInfo();

  // Back to the empty state: no records, empty names, no time.
  void Reset();
  // Adds to the record of the room of that name (exact match), made at the head of
  // RoomRecords when the room has none yet.
  void AddRoomSample(const char* room, float seconds, int32_t deaths, float fps, float fps_samples);
  // The record of that room; null when none.
  const ZRRoomTestRecord* FindRoom(const char* room) const;
  // Writes the log file (LogPath at the UTC time now, replacing a file of that name) with the
  // zone time, the exit room and one block per room from the newest record. Nothing is written
  // without a record, or for a zone name that is not a plain file name. The statistics stay.
  // Answers whether the file was written.
  bool WriteLog();
  // "Data\ZRTest_<zone>_<yyyymmdd>_<hhmmss>.txt", the numbers without leading zeros.
  static std::string LogPath(const char* zone, int year, int month, int day, int hour, int minute, int second);
  // The log's text.
  std::string LogText() const;

  char ZoneName[200] = {};
  char ExitRoom[200] = {};
  float ZoneTime = 0.0f;  // seconds, summed by the room's rules
  ZRRoomTestRecord* RoomRecords = nullptr;  // owned, newest first
};
