// The pieces of the object records: the head and start rotation that every object record
// begins with, and the path fields that several kinds store at versions of their own. The
// plain object record and the kinds' shorter records are built from them, with the fields
// each adds gated by the room file's version.
#pragma once

#include <cstdint>

#include "math/Vector.h"

class TavrelBinaryReader;
class TavrelBinaryWriter;
class ZRObject;

namespace zr_kind_record {

// Name (50 bytes), TemplateIndex, StartPosition (3 floats), FadeState.
void WriteHead(const ZRObject& object, TavrelBinaryWriter& file);
void ReadHead(ZRObject& object, TavrelBinaryReader& file);

// StartRotation (3 floats), stored from version 1001 on.
void WriteRotation(const ZRObject& object, TavrelBinaryWriter& file, int32_t version);
void ReadRotation(ZRObject& object, TavrelBinaryReader& file, int32_t version);

// The head and the rotation: how every object record starts, and the whole record of the
// gunner, the health station and the older sticky.
void WritePlacement(const ZRObject& object, TavrelBinaryWriter& file, int32_t version);
void ReadPlacement(ZRObject& object, TavrelBinaryReader& file, int32_t version);

// PathName (50 bytes) from `name_version` on, then PathOffset (3 floats) from version 1021.
void WritePath(const ZRObject& object, TavrelBinaryWriter& file, int32_t version, int32_t name_version);
void ReadPath(ZRObject& object, TavrelBinaryReader& file, int32_t version, int32_t name_version);

// Init (virtual) with the template, start position and start rotation read.
void InitAtStart(ZRObject& object);
// The same with no rotation: the kinds whose stored rotation is not used.
void InitUnrotated(ZRObject& object);

// What the kinds' own Inits share in place of the object's Init: the template number and its
// entry (the out-of-table entry for a number outside the table), the start position, the body
// there with the template's radius and mass, and the template's health. The rotation, the
// mesh and the fixed flag are each kind's own.
void TakeTemplate(ZRObject& object, int32_t template_index, const Vec3& position);

}  // namespace zr_kind_record
