// Line of sight against the walls, routes over the navigation graph and the automatic pilot.
#include "room/ZRRoom.h"

bool ZRRoom::HasClearLine(const Vec3& /*a*/, const Vec3& /*b*/) const { return true; }

bool ZRRoom::HasLineOfSight(const Vec3& /*a*/, const Vec3& /*b*/) const { return true; }

ZRNavNode* ZRRoom::FindNearestNavNode(const Vec3& /*p*/) const { return nullptr; }

ZRNavNode* ZRRoom::FindPath(const Vec3& /*from*/, const Vec3& /*to*/) const { return nullptr; }

bool ZRRoom::IsSpotFree(const ZRObject* /*object*/) const { return true; }

void ZRRoom::UpdateSpecialMode() {}
