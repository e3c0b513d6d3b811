// The breakable object's data.
#include "objects/ZRObjectTriShatter.h"

#include "platform/random.h"

ZRObjectTriShatter::ZRObjectTriShatter() {
  Kind = kKindTriShatter;
  ShardsSeed = platform::Rand();
  BrokenSeed = platform::Rand();
}

ZRObjectTriShatter::~ZRObjectTriShatter() = default;
