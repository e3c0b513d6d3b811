// Reading and writing ".tvm" mesh files and their ".ini" companions.
#include "mesh/TavrelMeshFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "framework/TavrelBinaryFile.h"
#include "framework/TavrelError.h"
#include "framework/TavrelGlobals.h"
#include "platform/files.h"

namespace {

// Turns a mesh file into a node tree and back, and writes the animation list as a text companion.
// A file is the version followed by the root node; ReadNode and WriteNode recurse through the
// children, handing shapes to the part, channel and ramp key functions. The version travels down
// every call that reaches a part, because it decides which fields exist. Nothing in the file marks
// where a field starts, so each reader and its writer must keep the same fields in the same order.
constexpr int64_t kMaxCount = std::numeric_limits<int32_t>::max();
// The fewest bytes that one element of each list can take in a file; counts are checked
// against them so that no count claims more than the file holds.
constexpr size_t kMinNodeBytes = 200 + 4 + 4 + 4;
// Two counts, the name and four channel kinds make 124 bytes; a part without vertices whose
// channels carry no data takes no more.
constexpr size_t kMinPartBytes = 4 + 4 + 100 + 4 * 4;
constexpr size_t kTrackHeaderBytes = 4 + 4;
constexpr size_t kKeyBytes = 4 + 4;
constexpr size_t kRampKeyBytes = 4 + 4 * 4;

// Also decides whether a ramp stores Extra. Any version above 1001 gets the longer layout and any
// other the shorter one.
bool HasTexCoords(int32_t version) { return version > kMeshVersion1001; }

void ReadRampKeys(TavrelBinaryReader& r, std::vector<TavrelMayaRampKey>* keys) {
  int32_t count = r.ReadInt32();
  r.CheckCount(count, kRampKeyBytes, kMaxCount, "Bad ramp key count");
  keys->resize(static_cast<size_t>(count));
  for (TavrelMayaRampKey& key : *keys) {
    key.Position = r.ReadInt32();
    r.ReadFloats(key.Color, 4);
    // The current copy starts out equal to the colour as read, so a ramp draws correctly before
    // any hue shift.
    std::memcpy(key.CurrentColor, key.Color, sizeof key.Color);
  }
}

void ReadChannel(TavrelBinaryReader& r, int32_t version, TavrelMayaChannel* channel) {
  channel->Kind = r.ReadInt32();
  if (channel->Kind == kChannelConstant) {
    r.ReadFloats(channel->Color, 4);
    std::memcpy(channel->CurrentColor, channel->Color, sizeof channel->Color);
  } else if (channel->Kind == kChannelRamp) {
    TavrelMayaRamp& ramp = channel->Ramp;
    ReadRampKeys(r, &ramp.Keys);
    ramp.Mode = r.ReadInt32();
    if (HasTexCoords(version)) ramp.Extra = r.ReadInt32();
    // Mode has to be read first, since the second key list is present in the file only when it is
    // 1.
    if (ramp.Mode == 1) ReadRampKeys(r, &ramp.SecondKeys);
  }
}

void ReadPart(TavrelBinaryReader& r, int32_t version, TavrelMayaPart* part) {
  int32_t vertex_count = r.ReadInt32();
  part->TriangleCount = r.ReadInt32();
  // A vertex takes 32 bytes with texture coordinates and 24 without, so 10 vertices of a version
  // 1001 file need 240 bytes.
  size_t vertex_floats = HasTexCoords(version) ? 8 : 6;
  r.CheckCount(vertex_count, vertex_floats * 4, kMaxCount, "Bad vertex count");
  part->Vertices.resize(static_cast<size_t>(vertex_count));
  // All the vertices in one run (the count is backed by the bytes left), then shared out.
  std::vector<float> floats(static_cast<size_t>(vertex_count) * vertex_floats);
  r.ReadFloats(floats.data(), floats.size());
  const float* f = floats.data();
  for (TavrelMayaVertex& v : part->Vertices) {
    std::copy(f, f + 3, v.Position);
    std::copy(f + 3, f + 6, v.Normal);
    if (HasTexCoords(version)) std::copy(f + 6, f + 8, v.TexCoord);
    // Steps by the file's vertex size, not by sizeof(TavrelMayaVertex), which is larger when
    // texture coordinates are absent.
    f += vertex_floats;
  }
  r.ReadText(part->Name);
  for (TavrelMayaChannel& channel : part->Channels) ReadChannel(r, version, &channel);
}

void ReadTransform(TavrelBinaryReader& r, TavrelMayaTransform* t) {
  r.ReadFloats(t->Matrix, 16);
  r.ReadFloats(t->Rotation, 3);
  r.ReadFloats(t->OrientationA, 4);
  r.ReadFloats(t->Scale, 3);
  r.ReadFloats(t->Translation, 3);
  r.ReadFloats(t->AxisRotation, 3);
  r.ReadFloats(t->OrientationB, 4);
  int32_t track_count = r.ReadInt32();
  r.CheckCount(track_count, kTrackHeaderBytes, kMaxCount, "Bad track count");
  for (int32_t i = 0; i < track_count; ++i) {
    TavrelMayaTrack& track = t->Tracks.emplace_back();
    track.Id = r.ReadInt32();
    int32_t keys = r.ReadInt32();
    r.CheckCount(keys, kKeyBytes, kMaxCount, "Bad key count");
    track.Times.resize(static_cast<size_t>(keys));
    // Both arrays get the same length, as each key in the file is a time followed directly by its
    // value.
    track.Values.resize(static_cast<size_t>(keys));
    for (int32_t k = 0; k < keys; ++k) {
      track.Times[k] = r.ReadFloat();
      track.Values[k] = r.ReadFloat();
    }
  }
}

void ReadNode(TavrelBinaryReader& r, int32_t version, TavrelMayaNode* node, int depth) {
  // The root has depth 0, so a node at exactly kMaxMeshNodeDepth is still accepted.
  if (depth > kMaxMeshNodeDepth) r.Fail("Mesh nodes nested too deeply");
  r.ReadText(node->Name);
  // The flag is inverted: 0 means that a transform follows, anything else that the node has none.
  if (r.ReadInt32() == 0) {
    node->Transform = std::make_unique<TavrelMayaTransform>();
    ReadTransform(r, node->Transform.get());
  }
  // Any other kind leaves Shape null and is not remembered; WriteNode stores 0 for such a node.
  if (r.ReadInt32() == kMeshShapeKind) {
    node->Shape = std::make_unique<TavrelMayaShape>();
    int32_t part_count = r.ReadInt32();
    r.CheckCount(part_count, kMinPartBytes, kMaxCount, "Bad part count");
    for (int32_t i = 0; i < part_count; ++i) ReadPart(r, version, &node->Shape->Parts.emplace_back());
  }
  int32_t child_count = r.ReadInt32();
  r.CheckCount(child_count, kMinNodeBytes, kMaxCount, "Bad child count");
  // Children are added as they are read, so memory follows what the file really holds.
  for (int32_t i = 0; i < child_count; ++i) {
    node->Children.emplace_back();
    // The pointer to the new child stays valid during the recursion, because the call adds only to
    // that child's own Children and never to this vector.
    ReadNode(r, version, &node->Children.back(), depth + 1);
  }
}

void WriteRampKeys(TavrelBinaryWriter& w, const std::vector<TavrelMayaRampKey>& keys) {
  w.WriteInt32(static_cast<int32_t>(keys.size()));
  for (const TavrelMayaRampKey& key : keys) {
    w.WriteInt32(key.Position);
    // Writes the colour as read, not CurrentColor, so a hue shift does not reach the file.
    // WriteChannel does the same for constant colours.
    w.WriteFloats(key.Color, 4);
  }
}

void WriteChannel(TavrelBinaryWriter& w, int32_t version, const TavrelMayaChannel& channel) {
  w.WriteInt32(channel.Kind);
  if (channel.Kind == kChannelConstant) {
    w.WriteFloats(channel.Color, 4);
  } else if (channel.Kind == kChannelRamp) {
    WriteRampKeys(w, channel.Ramp.Keys);
    w.WriteInt32(channel.Ramp.Mode);
    if (HasTexCoords(version)) w.WriteInt32(channel.Ramp.Extra);
    if (channel.Ramp.Mode == 1) WriteRampKeys(w, channel.Ramp.SecondKeys);
  }
}

void WritePart(TavrelBinaryWriter& w, int32_t version, const TavrelMayaPart& part) {
  w.WriteInt32(static_cast<int32_t>(part.Vertices.size()));
  // Stored as it stands, without the limit of UsableTriangles, so a count read from a file is
  // written back unchanged.
  w.WriteInt32(part.TriangleCount);
  for (const TavrelMayaVertex& v : part.Vertices) {
    w.WriteFloats(v.Position, 3);
    w.WriteFloats(v.Normal, 3);
    if (HasTexCoords(version)) w.WriteFloats(v.TexCoord, 2);
  }
  w.WriteText(part.Name);
  for (const TavrelMayaChannel& channel : part.Channels) WriteChannel(w, version, channel);
}

void WriteNode(TavrelBinaryWriter& w, int32_t version, const TavrelMayaNode& node) {
  w.WriteText(node.Name);
  w.WriteInt32(node.Transform ? 0 : 1);
  if (const TavrelMayaTransform* t = node.Transform.get()) {
    w.WriteFloats(t->Matrix, 16);
    w.WriteFloats(t->Rotation, 3);
    w.WriteFloats(t->OrientationA, 4);
    w.WriteFloats(t->Scale, 3);
    w.WriteFloats(t->Translation, 3);
    w.WriteFloats(t->AxisRotation, 3);
    w.WriteFloats(t->OrientationB, 4);
    w.WriteInt32(static_cast<int32_t>(t->Tracks.size()));
    for (const TavrelMayaTrack& track : t->Tracks) {
      w.WriteInt32(track.Id);
      // A key needs both halves, so the shorter array sets the count: 3 times and 2 values are
      // written as 2 keys. The count must match the pairs that follow, or every later field would
      // be read from the wrong place.
      size_t keys = std::min(track.Times.size(), track.Values.size());
      w.WriteInt32(static_cast<int32_t>(keys));
      for (size_t k = 0; k < keys; ++k) {
        w.WriteFloat(track.Times[k]);
        w.WriteFloat(track.Values[k]);
      }
    }
  }
  w.WriteInt32(node.Shape ? kMeshShapeKind : 0);
  if (node.Shape) {
    w.WriteInt32(static_cast<int32_t>(node.Shape->Parts.size()));
    for (const TavrelMayaPart& part : node.Shape->Parts) WritePart(w, version, part);
  }
  w.WriteInt32(node.ChildCount());
  for (const TavrelMayaNode& child : node.Children) WriteNode(w, version, child);
}

}  // namespace

int32_t ReadMeshFile(const char* path, TavrelMayaNode* root) {
  RestoreWorkingDirectory();
  TavrelBinaryReader r(path ? path : "");
  int32_t version = r.ReadInt32();
  // The tree is built in a local node and moved out at the end, so an exception during reading
  // leaves *root as it was.
  TavrelMayaNode read;
  ReadNode(r, version, &read, 0);
  *root = std::move(read);
  return version;
}

// The given version picks the layout: writing a tree as version 1001 drops its texture coordinates
// and the Extra value of its ramps.
void WriteMeshFile(const char* path, int32_t version, const TavrelMayaNode& root) {
  RestoreWorkingDirectory();
  TavrelBinaryWriter w(path ? path : "");
  w.WriteInt32(version);
  WriteNode(w, version, root);
  w.Close();
}

void WriteMeshCompanion(const char* path, const std::vector<TavrelMayaAnimation>& animations) {
  RestoreWorkingDirectory();
  std::string name = path ? path : "";
  FILE* f = platform::OpenFile(name, "w");
  if (!f) {
    std::string text = "Failed to create: " + name;
    throw TavrelError(TavrelError::kFailed, text.c_str());
  }
  std::fprintf(f, "[MESH_INFO]\nAnimationCount=%d\n", static_cast<int>(animations.size()));
  // Sections are numbered from 0, so two animations give ANIMATION0 and ANIMATION1 under an
  // AnimationCount of 2.
  for (size_t i = 0; i < animations.size(); ++i) {
    const TavrelMayaAnimation& a = animations[i];
    std::fprintf(f, "\n[ANIMATION%d]\nName=%s\nMayaNode=%s\nStartFrame=%d\nEndFrame=%d\n",
                 static_cast<int>(i), a.Name, a.MayaNode, static_cast<int>(a.StartFrame),
                 static_cast<int>(a.EndFrame));
    // Nine significant digits are enough for a float to come back from text with the same value.
    std::fprintf(f, "Speed=%.9g\nRepeat=%d\nPlayAtStart=%d\nRunSubAnimations=%d\n",
                 static_cast<double>(a.Speed), static_cast<int>(a.Repeat),
                 static_cast<int>(a.PlayAtStart), static_cast<int>(a.RunSubAnimations));
  }
  bool ok = !std::ferror(f);
  // fclose comes first in the expression so that the file is closed even after a write error. It
  // also flushes buffered text, so a full disk may show up only here.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    std::string text = "Failed to write: " + name;
    throw TavrelError(TavrelError::kFailed, text.c_str());
  }
}
