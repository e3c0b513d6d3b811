// The zone test log's statistics in developer mode: the zone's play time and, per room, the
// time spent in it, the deaths in it and its frame-rate readings.
//
// What the room's rules add stands here; the log file itself (WriteLog) comes with the zone
// test log.
#pragma once

#include <cstdint>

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
  // Writes the log file "Data\ZRTest_<zone>_<date>_<time>.txt" (nothing yet: the log file
  // comes with the zone test log).
  void WriteLog();

  char ZoneName[200] = {};
  char ExitRoom[200] = {};
  float ZoneTime = 0.0f;  // seconds, summed by the room's rules
  ZRRoomTestRecord* RoomRecords = nullptr;  // owned, newest first
};
