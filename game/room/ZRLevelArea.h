// A level area: a named group of a level's rooms (each room names its area) that counts the
// stars which open the star gates of its rooms.
#pragma once

#include <cstdint>

class ZRLevelArea {
 public:
  static constexpr int32_t kRecordSize = 50 + 4;  // Name, ReqStars

  char Name[50] = {};
  int32_t ReqStars = 0;        // stars the area's star gates need (stored)
  int32_t StarsNeeded = 0;     // taken from ReqStars when a room of the area starts
  int32_t StarsCollected = 0;  // the gates open when it reaches StarsNeeded
  int32_t FanfarePlayed = 0;   // 1 once the all-stars fanfare has played
  ZRLevelArea* Next = nullptr;
};
