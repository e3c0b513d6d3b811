// Shockwaves spreading and hitting, and what dead objects leave behind.
#include "room/ZRRoom.h"

int32_t ZRRoom::SpawnShockwave(ZRObject* /*source*/, int32_t /*kind*/) { return 0; }

int32_t ZRRoom::ShakeAndShockwave(ZRObject* /*source*/) { return 1; }

void ZRRoom::UpdateShockwaves(float /*dt*/) {}

void ZRRoom::ProcessDeadObjects() {}

void ZRRoom::UnlinkCreature(ZRObject* /*object*/) {}

int32_t VolumeByDistance(const Vec3& /*listener*/, const Vec3& /*source*/, float /*k*/) { return 0; }
