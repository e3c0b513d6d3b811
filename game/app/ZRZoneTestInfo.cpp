// The zone test log: its statistics and the text file it writes.
#include "app/ZRZoneTestInfo.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "app/ZRFileName.h"
#include "framework/TavrelGlobals.h"
#include "framework/TextCopy.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace {

constexpr const char* kLogFolder = "Data";

void AppendFormat(std::string* out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void AppendFormat(std::string* out, const char* format, ...) {
  // Text past 299 characters is cut, not overrun. The largest caller is the room block: its fixed
  // text is 70 characters, so a 199-character name leaves 30 for its three numbers.
  char line[300];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  *out += line;
}

}  // namespace

ZRZoneTestInfo::~ZRZoneTestInfo() { Reset(); }

void ZRZoneTestInfo::Reset() {
  // Next is read before the delete because it lives in the record being freed. The loop leaves
  // RoomRecords null, so a second Reset, or the destructor after one, finds nothing to free.
  while (RoomRecords) {
    ZRRoomTestRecord* next = RoomRecords->Next;
    delete RoomRecords;
    RoomRecords = next;
  }
  ZoneName[0] = ExitRoom[0] = '\0';
  ZoneTime = 0.0f;
}

const ZRRoomTestRecord* ZRZoneTestInfo::FindRoom(const char* room) const {
  // A null room is compared as the empty string, so it finds a record whose name is empty.
  for (const ZRRoomTestRecord* r = RoomRecords; r; r = r->Next)
    if (std::strcmp(r->Name, room ? room : "") == 0) return r;
  return nullptr;
}

void ZRZoneTestInfo::AddRoomSample(const char* room, float seconds, int32_t deaths, float fps, float fps_samples) {
  auto* r = const_cast<ZRRoomTestRecord*>(FindRoom(room));
  if (!r) {
    r = new ZRRoomTestRecord;
    // Linking at the head keeps the newest record first: samples for A, then B, list B before A,
    // and the log prints them in that order. A later sample for A adds to its record without
    // moving it.
    r->Next = RoomRecords;
    RoomRecords = r;
    CopyText(r->Name, room);
  }
  // A new record starts from zero, so the same additions serve first and later visits. Frame-rate
  // sums and sample counts add up separately, which weights the average: 120 over 2 samples and
  // then 30 over 1 give 150 / 3 = 50, not the 45 that averaging 60 and 30 would give.
  r->TimeInRoom += seconds;
  r->DeathCount += deaths;
  r->FpsSum += fps;
  r->FpsSamples += fps_samples;
}

std::string ZRZoneTestInfo::LogPath(const char* zone, int year, int month, int day, int hour, int minute,
                                    int second) {
  char path[300];
  // Date and time are packed as decimal digits: 7 March 2024 at 09:05:03 gives 20240307 and 90503.
  // A null zone leaves its place in the name empty.
  std::snprintf(path, sizeof path, "%s\\ZRTest_%s_%d_%d.txt", kLogFolder, zone ? zone : "",
                year * 10000 + month * 100 + day, hour * 10000 + minute * 100 + second);
  return path;
}

std::string ZRZoneTestInfo::LogText() const {
  std::string text;
  AppendFormat(&text, "Zone Time: %.2f\n", ZoneTime);
  AppendFormat(&text, "Exit Room: %s\n", ExitRoom);
  for (const ZRRoomTestRecord* r = RoomRecords; r; r = r->Next) {
    // A room left within its first second has no frame-rate reading: its average shows 0.
    const float fps = r->FpsSamples != 0.0f ? r->FpsSum / r->FpsSamples : 0.0f;
    AppendFormat(&text, "----\nRoom Name: %s\nTime In Room: %.2f\nDeath Count: %d\nAverage Room FPS: %.2f\n----\n",
                 r->Name, r->TimeInRoom, static_cast<int>(r->DeathCount), fps);
  }
  return text;
}

bool ZRZoneTestInfo::WriteLog() {
  if (!RoomRecords) return false;
  // The zone name becomes part of the path, so it has to pass this test before LogPath uses it.
  if (!ZRIsPlainFileName(ZoneName)) {
    char line[300];
    std::snprintf(line, sizeof line, "Zone test log not written, zone name refused: %.200s\n", ZoneName);
    WriteGlobalLog(line);
    return false;
  }
  const platform::CalendarTime now = platform::GetClock().UniversalTime();
  const std::string path = LogPath(ZoneName, now.year, now.month, now.day, now.hour, now.minute, now.second);
  const std::string text = LogText();
  // The folder and the log path are both relative, so this must come before the folder test and
  // the save.
  RestoreWorkingDirectory();
  if (!platform::FolderExists(kLogFolder)) platform::CreateFolder(kLogFolder);
  return platform::SaveFileWhole(path, [&](FILE* file) {
    // With an element size of 1, fwrite returns the bytes written, so a short write answers false.
    return std::fwrite(text.data(), 1, text.size(), file) == text.size();
  });
}
