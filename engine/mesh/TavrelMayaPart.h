// One part of a mesh shape: a run of triangles with its own material channels, as the ".tvm"
// file stores it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// A vertex as it sits in memory and in the part's vertex buffer: 32 bytes. Files of version
// 1001 carry no texture coordinates; they read as (0, 0).
struct TavrelMayaVertex {
  float Position[3] = {0.0f, 0.0f, 0.0f};
  float Normal[3] = {0.0f, 0.0f, 0.0f};
  float TexCoord[2] = {0.0f, 0.0f};
};
static_assert(sizeof(TavrelMayaVertex) == 32, "mesh vertices are 32 bytes");

// One key of a colour ramp: its position, its colour as read and the current copy that the
// hue shift changes and the drawing reads.
struct TavrelMayaRampKey {
  int32_t Position = 0;
  float Color[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  float CurrentColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

struct TavrelMayaRamp {
  std::vector<TavrelMayaRampKey> Keys;
  int32_t Mode = 0;   // 1: SecondKeys holds a second ramp
  int32_t Extra = 0;  // stored by version 1002 files; kept, not used
  std::vector<TavrelMayaRampKey> SecondKeys;

  // The current colour of key `index`; a ramp shorter than that gives its last key, an empty
  // one (0, 0, 0, 0).
  const float* KeyColor(size_t index) const;
  const float* SecondKeyColor(size_t index) const;
};

// Channel kinds as the file stores them; any other value carries no data.
constexpr int32_t kChannelConstant = 1;
constexpr int32_t kChannelRamp = 2;

struct TavrelMayaChannel {
  int32_t Kind = 0;
  float Color[4] = {0.0f, 0.0f, 0.0f, 0.0f};         // kind 1: the colour as read
  float CurrentColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // kind 1: the copy that is drawn
  TavrelMayaRamp Ramp;                               // kind 2

  bool IsConstant() const { return Kind == kChannelConstant; }
  bool IsRamp() const { return Kind == kChannelRamp; }
};

// The order of a part's channels in the file.
enum TavrelMayaChannelIndex : int {
  kColorChannel = 0,
  kTransparencyChannel = 1,
  kThirdChannel = 2,  // stored, not drawn
  kIncandescenceChannel = 3,
  kChannelCount = 4,
};

namespace platform {
class VertexBuffer;
}

struct TavrelMayaPart {
  TavrelMayaPart() = default;
  ~TavrelMayaPart();
  TavrelMayaPart(TavrelMayaPart&& other) noexcept;
  TavrelMayaPart& operator=(TavrelMayaPart&& other) noexcept;
  TavrelMayaPart(const TavrelMayaPart&) = delete;
  TavrelMayaPart& operator=(const TavrelMayaPart&) = delete;

  char Name[100] = {};
  TavrelMayaChannel Channels[kChannelCount];
  int32_t TriangleCount = 0;  // as the file says; the drawing uses only whole triangles it has
  std::vector<TavrelMayaVertex> Vertices;
  // The vertices on the device (one reference held); null without a device.
  platform::VertexBuffer* VertexBuffer = nullptr;
  int32_t Glows = 0;  // 1: drawn in the glow pass; set by InitDev

  // Three per triangle.
  int32_t VertexCount() const { return static_cast<int32_t>(Vertices.size()); }
  // The triangles that can be drawn: TriangleCount, but never more than the vertices hold.
  int32_t UsableTriangles() const;
  // Gives the vertex buffer back.
  void ReleaseVertexBuffer();
};
