// The room's navigation graph: nodes at the objects of the node template, each linked to the
// nodes it can see across the room's walls.
#include <cmath>

#include "room/ZRRoom.h"
#include "room/ZRRoomListIO.h"

bool ZRRoom::SegmentCrossesWall(const Vec3& a, const Vec3& b, const ZRWall& wall) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float wx = wall.X1 - wall.X0, wy = wall.Y1 - wall.Y0;
  const float ax = a.x - wall.X0, ay = a.y - wall.Y0;
  const float d = dx * wy - dy * wx;
  if (d == 0.0f) return false;  // parallel segments never cross
  const float t = (wx * ay - wy * ax) / d;
  const float u = (dx * ay - dy * ax) / d;
  return t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f;
}

void ZRRoom::ClearNavigationGraph() {
  zr_room_io::DeleteList(NavNodes);
  NavNodeCount = 0;
}

void ZRRoom::BuildNavigationGraph() {
  ClearNavigationGraph();
  for (ZRObject* o = Objects; o != nullptr; o = o->Next) {
    if (o->TemplateIndex != ZRObject::kNavNodeTemplate) continue;
    auto* node = new ZRNavNode;
    node->Position = o->StartPosition;
    node->Next = NavNodes;
    NavNodes = node;
    ++NavNodeCount;
  }

  for (ZRNavNode* a = NavNodes; a != nullptr; a = a->Next) {
    for (ZRNavNode* b = NavNodes; b != nullptr; b = b->Next) {
      if (b == a) continue;
      bool clear = true;
      for (const ZRWall* w = Walls; w != nullptr && clear; w = w->Next) {
        if (w->FadeState == kFadeHidden) continue;
        if (SegmentCrossesWall(a->Position, b->Position, *w)) clear = false;
      }
      if (!clear) continue;
      a->Neighbours.push_back(b);
      a->Distances.push_back(Distance(a->Position, b->Position));
    }
  }
}
