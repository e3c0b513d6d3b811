// Particle effects that the room's phases start and stop: a free generator of the type from the
// resources' particle manager, configured and started; nothing when the pool is busy.
#pragma once

#include "app/ZRGameResources.h"
#include "objects/particles/ZRParticleManager.h"

// A generator of type `Generator` given to `configure` (which calls one of its Configure
// operations) and started. Null, showing nothing, without resources or a free generator.
template <class Generator, class Configure>
Generator* StartRoomEffect(Configure&& configure) {
  ZRGameResources* res = GetZRGameResources();
  Generator* generator = res ? res->ParticleManager.GetFree<Generator>() : nullptr;
  if (!generator) return nullptr;
  configure(*generator);
  generator->Start();
  return generator;
}

// Emission on (emitting) or done; nothing without a generator.
inline void SetEmitting(TavrelParticleGeneratorInstance* generator, bool emitting) {
  if (generator) generator->EmitDone = emitting ? 0 : 1;
}
