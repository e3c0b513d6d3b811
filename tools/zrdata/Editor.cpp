// The editor's sample files: the folders the editor saves into, and one level with one room
// and its level area, written by the game's own writers, so that the editor's lists of level,
// room and area files have something to load.
#include "Editor.h"

#include "Zones.h"
#include "framework/TextCopy.h"
#include "platform/files.h"
#include "room/ZRLevel.h"
#include "room/ZRLevelArea.h"
#include "room/ZRRoom.h"

namespace zrdata {

namespace {

constexpr const char* kSampleName = "Sample";
constexpr const char* kSampleArea = "Sample Area";
constexpr float kPiece = 16.0f;  // one piece of the plain wall definition
constexpr float kWidth = 112.0f, kHeight = 112.0f;

// The walls of the room's outline, clockwise so that their normals face inwards, in pieces.
void AddOutline(ZRRoom& room) {
  const float corners[5][2] = {{0, 0}, {0, kHeight}, {kWidth, kHeight}, {kWidth, 0}, {0, 0}};
  ZRWall** tail = &room.Walls;
  for (int side = 0; side < 4; ++side) {
    const float dx = corners[side + 1][0] - corners[side][0], dy = corners[side + 1][1] - corners[side][1];
    const float length = dx != 0.0f ? (dx > 0 ? dx : -dx) : (dy > 0 ? dy : -dy);
    for (float at = 0.0f; at < length; at += kPiece) {
      auto* w = new ZRWall;
      w->X0 = corners[side][0] + dx * at / length;
      w->Y0 = corners[side][1] + dy * at / length;
      w->X1 = corners[side][0] + dx * (at + kPiece) / length;
      w->Y1 = corners[side][1] + dy * (at + kPiece) / length;
      w->Orientation = WallOrientation(dx, dy);
      *tail = w;
      tail = &w->Next;
    }
  }
}

}  // namespace

int MakeEditorSamples() {
  for (const char* folder : {"Levels", "Rooms", "Areas", "Data"}) platform::CreateFolder(folder);
  ZRLevel level;
  CopyText(level.Name, kSampleName);
  level.CellsX = 1;
  level.CellsY = 1;
  auto* room = new ZRRoom;
  room->SetNameAndBounds("Sample Room", kWidth, kHeight, 0.0f, kWidth, 0.0f, kHeight);
  CopyText(room->AreaName, kSampleArea);
  CopyText(room->StartPoints[0].Name, "World Start");
  room->StartPoints[0].Position = Vec3{kWidth / 2, kHeight / 2, 0.0f};
  AddOutline(*room);
  level.Rooms = room;
  level.AddArea(kSampleArea);
  level.LinkRoomsToAreas();
  const bool written = level.SaveLevelFile(kSampleName) && room->SaveFile(kSampleName) &&
                       level.SaveAreaFile(kSampleName, kSampleArea);
  return written ? 3 : -1;
}

}  // namespace zrdata
