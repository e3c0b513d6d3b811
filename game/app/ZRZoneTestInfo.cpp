// The zone test log's statistics.
#include "app/ZRZoneTestInfo.h"

#include <cstring>

#include "framework/TextCopy.h"

ZRZoneTestInfo::~ZRZoneTestInfo() { Reset(); }

void ZRZoneTestInfo::Reset() {
  while (RoomRecords) {
    ZRRoomTestRecord* next = RoomRecords->Next;
    delete RoomRecords;
    RoomRecords = next;
  }
  ZoneName[0] = ExitRoom[0] = '\0';
  ZoneTime = 0.0f;
}

const ZRRoomTestRecord* ZRZoneTestInfo::FindRoom(const char* room) const {
  for (const ZRRoomTestRecord* r = RoomRecords; r; r = r->Next)
    if (std::strcmp(r->Name, room ? room : "") == 0) return r;
  return nullptr;
}

void ZRZoneTestInfo::AddRoomSample(const char* room, float seconds, int32_t deaths, float fps, float fps_samples) {
  auto* r = const_cast<ZRRoomTestRecord*>(FindRoom(room));
  if (!r) {
    r = new ZRRoomTestRecord;
    r->Next = RoomRecords;
    RoomRecords = r;
    CopyText(r->Name, room);
  }
  r->TimeInRoom += seconds;
  r->DeathCount += deaths;
  r->FpsSum += fps;
  r->FpsSamples += fps_samples;
}

void ZRZoneTestInfo::WriteLog() {}
