// What the media-file fuzz target and its seed writer share: the first byte of an input picks
// the reader, the rest is the file.
#pragma once

#include <cstdint>

namespace zr_fuzz {

enum MediaReader : uint8_t {
  kImage = 0,          // a BMP or JPEG image
  kVorbis = 1,         // an Ogg Vorbis sound, decoded to the end
  kMesh = 2,           // a ".tvm" mesh, loaded and made ready to draw (without a device)
  kMeshCompanion = 3,  // the ".ini" companion of a small good mesh
  kObjectDefs = 4,     // "Objects.tvi", read by the game's object template loader
  kWallDefs = 5,       // "Walls.tvi", read by the wall definition loader
  kDamageTable = 6,    // "Damage.tvi"
  kOptions = 7,        // "Options.tvi", the player's options
  kMediaReaderCount = 8,
};

}  // namespace zr_fuzz
