// The room's own small element records: areas, trip wires, start points and navigation
// nodes. Their records live inside the room record (ZRRoomFiles.cpp).
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "math/Vector.h"

// A sphere that the trigger condition "Player In Area" tests.
struct ZRArea {
  static constexpr int32_t kRecordSize = 50 + 12 + 4;  // Name, Centre, Radius

  char Name[50] = {};
  Vec3 Centre{};
  float Radius = 1.0f;
  int32_t Selected = 0;  // editor selection
  ZRArea* Next = nullptr;
};

// A wire between two points that the player's body trips.
struct ZRTripWire {
  static constexpr int32_t kRecordSize = 50 + 12 + 12;  // Name, P0, P1

  char Name[50] = {};
  int32_t Selected = 0;  // editor selection
  int32_t Valid = 0;     // 1 once read; only valid wires are written
  Vec3 P0{};
  Vec3 P1{};
  int32_t Tripped = 0;   // the player touched it this step
  ZRTripWire* Next = nullptr;
};

// One of the twenty named start points of a room. A name that is empty or "NULL" counts as
// absent.
struct ZRStartPoint {
  static constexpr int32_t kRecordSize = 50 + 12;  // Name, Position

  char Name[50] = "NULL";
  int32_t Selected = 0;  // editor selection
  Vec3 Position{};

  bool IsAbsent() const { return Name[0] == '\0' || std::strcmp(Name, "NULL") == 0; }
};

// A node of the room's navigation graph, at the start position of an object of template 148.
// Its neighbours are the other nodes it can see in the room's plane.
struct ZRNavNode {
  Vec3 Position{};
  std::vector<ZRNavNode*> Neighbours;  // not owned: nodes of the same list
  std::vector<float> Distances;        // one per neighbour: the 3D distance
  int32_t Index = -1;                  // its place in NavNodes, from 0 (BuildNavigationGraph)
  ZRNavNode* Next = nullptr;
};
