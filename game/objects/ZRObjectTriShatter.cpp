// The breakable object's data.
#include "objects/ZRObjectTriShatter.h"

#include "platform/random.h"

ZRObjectTriShatter::ZRObjectTriShatter() {
  Kind = kKindTriShatter;
  ShardsSeed = platform::Rand();
  BrokenSeed = platform::Rand();
}

ZRObjectTriShatter::~ZRObjectTriShatter() = default;

// The break steps (shards, the broken remainder, their seeds and frames) come with the
// breakables' own behaviour.
void ZRObjectTriShatter::Shatter() {}
