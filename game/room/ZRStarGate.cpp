// Star-gate digits.
#include "room/ZRStarGate.h"

#include <algorithm>
#include <cstring>

#include "framework/TextCopy.h"
#include "math/Vector.h"
#include "room/ZRObject.h"
#include "room/ZRWall.h"

namespace {

// Builds the digits and ring shown before star gates as ordinary objects in the room's list, and
// replaces them when the number changes. No pointer to them is kept: the shared name is the only
// mark by which a later update finds the old ones.
constexpr int32_t kDigitZeroTemplate = 129;  // templates 129 to 138 show 0 to 9
constexpr int32_t kRingTemplate = 139;

void PushDigit(ZRObject*& objects, int32_t template_index, const Vec3& at, const Vec3& mid, const Vec3& front) {
  auto* digit = new ZRObject;
  digit->Init(template_index, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f);
  CopyText(digit->Name, kStarGateNumberName);
  digit->Transform.AimUp(mid, front);
  digit->Next = objects;
  objects = digit;
}

}  // namespace

void AddStarGateDigits(const ZRWall& wall, int32_t n, ZRObject*& objects) {
  n = std::clamp(n, 0, 99);
  Vec3 mid;
  wall.GetCenter(&mid);
  Vec3 normal{wall.Normal[0], wall.Normal[1], wall.Normal[2]};
  Vec3 front = mid + normal * 10.0f;
  // The normal turned a quarter turn in the xy plane: (0, 1, 0) gives (1, 0, 0), so for 42 the 4
  // stands at +1.7 in x and the 2 at -1.7.
  Vec3 along{normal.y, -normal.x, 0.0f};
  PushDigit(objects, kDigitZeroTemplate + n / 10, front + along * 1.7f, mid, front);
  PushDigit(objects, kDigitZeroTemplate + n % 10, front - along * 1.7f, mid, front);
  PushDigit(objects, kRingTemplate, front, mid, front);
  // The ring must be pushed last, as objects then points at it and not at a digit.
  if (n == 0) objects->Pulse = 1;
}

void SetStarGateNumber(ZRObject*& objects, ZRWall* walls, int32_t n) {
  n = std::clamp(n, 0, 99);
  // Holding the address of the pointer that leads to o lets the head be unlinked like any other
  // element.
  for (ZRObject** link = &objects; *link;) {
    ZRObject* o = *link;
    if (std::strcmp(o->Name, kStarGateNumberName) == 0) {
      *link = o->Next;
      delete o;
    } else {
      link = &o->Next;
    }
  }
  for (ZRWall* w = walls; w; w = w->Next)
    if (w->StarGate) AddStarGateDigits(*w, n, objects);
}
