// The ".tvm" mesh file: reading and writing the node tree, and writing the ".ini" companion
// that lists a mesh's animations. The same layout both ways:
//
//   int32 version (1001, or 1002 and above: texture coordinates and a ramp extra word)
//   node: char[200] name, int32 transform flag (0: transform record follows),
//         int32 shape kind (10: mesh shape follows), int32 child count, children
//   transform: float matrix[16], rotation[3], orientation A[4], scale[3], translation[3],
//              axis rotation[3], orientation B[4], int32 track count,
//              tracks (int32 id, int32 key count, key count x (float time, float value))
//   shape: int32 part count, parts
//   part: int32 vertex count, int32 triangle count, vertices (24 or 32 bytes),
//         char[100] name, four channels (colour, transparency, third, incandescence)
//   channel: int32 kind; 1: float RGBA; 2: ramp
//   ramp: int32 key count, keys (int32 position, float RGBA), int32 mode,
//         int32 extra (version > 1001), mode 1: int32 key count and keys of a second ramp
//
// Everything is little-endian and read field by field.
#pragma once

#include <cstdint>
#include <vector>

#include "mesh/TavrelMayaAnimation.h"
#include "mesh/TavrelMayaNode.h"

constexpr int32_t kMeshVersion1001 = 1001;
constexpr int32_t kMeshVersion1002 = 1002;
constexpr int32_t kMeshShapeKind = 10;
// Deeper trees than this are taken for a damaged file.
constexpr int kMaxMeshNodeDepth = 256;

// Reads a mesh file into `root` (replacing what it held) and answers the file's version.
// Throws TavrelError code 5 naming the file when it cannot be opened, ends early, nests
// deeper than kMaxMeshNodeDepth or holds a count that the bytes left cannot back.
// The current colours of every channel start as the colours read.
int32_t ReadMeshFile(const char* path, TavrelMayaNode* root);

// Writes `root` as a mesh file of the given version (1001 leaves out the texture coordinates
// and the ramp extra words). Channel colours are written as read, not as shifted. Throws
// TavrelError code 5 when the file cannot be written.
void WriteMeshFile(const char* path, int32_t version, const TavrelMayaNode& root);

// Writes an ".ini" companion listing `animations` (MESH_INFO / AnimationCount, then
// ANIMATION0, ANIMATION1 ... with every key). Throws TavrelError code 5 when it cannot.
void WriteMeshCompanion(const char* path, const std::vector<TavrelMayaAnimation>& animations);
