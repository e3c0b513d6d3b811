// The short object records that several object kinds store in place of the full object
// record: the object's name, template and start placement, with the fields each kind adds
// gated by the room file's version.
#pragma once

#include <cstdint>

class TavrelBinaryReader;
class TavrelBinaryWriter;
class ZRObject;

namespace zr_kind_record {

// Room file version from which a start rotation follows the fade state.
constexpr int32_t kRotationVersion = 1001;

// Name (50 bytes), TemplateIndex, StartPosition (3 floats), FadeState.
void WriteHead(const ZRObject& object, TavrelBinaryWriter& file);
void ReadHead(ZRObject& object, TavrelBinaryReader& file);

// StartRotation (3 floats), stored from version 1001 on.
void WriteRotation(const ZRObject& object, TavrelBinaryWriter& file, int32_t version);
void ReadRotation(ZRObject& object, TavrelBinaryReader& file, int32_t version);

// The head and the rotation: the record of the gunner, the health station and the older
// sticky.
void WritePlacement(const ZRObject& object, TavrelBinaryWriter& file, int32_t version);
void ReadPlacement(ZRObject& object, TavrelBinaryReader& file, int32_t version);

// Init (virtual) with the template and start position read, and no rotation: the kinds whose
// stored rotation is not used.
void InitUnrotated(ZRObject& object);

}  // namespace zr_kind_record
