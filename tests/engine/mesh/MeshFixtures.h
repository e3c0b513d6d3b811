// Small meshes built in memory for the mesh tests, written with the engine's own writer.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <initializer_list>
#include <string>
#include <vector>

#include "mesh/TavrelMayaNode.h"
#include "support/RecordBytes.h"

namespace meshtest {

// Builds node trees, parts, channels and tracks in memory from the engine's mesh types, so a test
// needs no model file. MakePart turns triangles into vertices, SetConstant and Key give its
// channels their colours, and AddShape hangs parts on a node from MakeNode. Bytes does the same
// job for raw file contents, one field after another.
struct Tri {
  float a[3], b[3], c[3];
};

inline TavrelMayaPart MakePart(const char* name, const std::vector<Tri>& tris) {
  TavrelMayaPart part;
  std::snprintf(part.Name, sizeof part.Name, "%s", name);
  for (const Tri& t : tris) {
    // Corners are not shared: two triangles give six vertices and a TriangleCount of 2.
    for (const float* p : {t.a, t.b, t.c}) {
      TavrelMayaVertex v;
      for (int i = 0; i < 3; ++i) v.Position[i] = p[i];
      v.Normal[2] = -1.0f;
      part.Vertices.push_back(v);
    }
  }
  part.TriangleCount = static_cast<int32_t>(tris.size());
  return part;
}

inline void SetConstant(TavrelMayaChannel* channel, float r, float g, float b, float a) {
  channel->Kind = kChannelConstant;
  float c[4] = {r, g, b, a};
  // Both colours are set, as drawing reads the current one.
  for (int i = 0; i < 4; ++i) channel->Color[i] = channel->CurrentColor[i] = c[i];
}

inline TavrelMayaRampKey Key(int32_t position, float r, float g, float b, float a) {
  TavrelMayaRampKey k;
  k.Position = position;
  float c[4] = {r, g, b, a};
  for (int i = 0; i < 4; ++i) k.Color[i] = k.CurrentColor[i] = c[i];
  return k;
}

inline TavrelMayaNode MakeNode(const char* name) {
  TavrelMayaNode node;
  std::snprintf(node.Name, sizeof node.Name, "%s", name);
  return node;
}

inline TavrelMayaTransform& AddTransform(TavrelMayaNode* node) {
  // Replaces a transform the node already had. The reference stays good when the node is moved,
  // since the object sits on the heap.
  node->Transform = std::make_unique<TavrelMayaTransform>();
  return *node->Transform;
}

inline TavrelMayaShape& AddShape(TavrelMayaNode* node) {
  node->Shape = std::make_unique<TavrelMayaShape>();
  return *node->Shape;
}

inline TavrelMayaTrack MakeTrack(int32_t id, std::initializer_list<std::pair<float, float>> keys) {
  TavrelMayaTrack t;
  t.Id = id;
  for (auto [time, value] : keys) {
    t.Times.push_back(time);
    t.Values.push_back(value);
  }
  return t;
}

// Little-endian bytes of a hand-made file.
struct Bytes {
  std::string data;
  // Returns itself so that calls chain in the order of the fields in the file.
  Bytes& I(int32_t v) {
    data += zrtest::Le32(v);
    return *this;
  }
  Bytes& F(float f) {
    data += zrtest::LeFloat(f);
    return *this;
  }
  Bytes& Text(const char* s, size_t field) {
    data += zrtest::Field(s, field);
    return *this;
  }
};

}  // namespace meshtest
