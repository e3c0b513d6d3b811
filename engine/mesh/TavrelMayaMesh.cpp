// Loading a mesh model, its companion, bounds, device resources and hue shift.
#include "mesh/TavrelMayaMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "framework/TavrelError.h"
#include "framework/TavrelGlobals.h"
#include "framework/TextCopy.h"
#include "math/Matrix.h"
#include "mesh/TavrelHue.h"
#include "mesh/TavrelMeshFile.h"
#include "mesh/TavrelTriangleSort.h"
#include "platform/files.h"
#include "platform/graphics_device.h"

namespace {

// A companion never lists more animations than this; a larger count is taken as damage.
constexpr int32_t kMaxAnimations = 1024;

// As atoi reads it, with values beyond int32 held at its ends.
int32_t TextToInt(const char* text) {
  // Text without a leading number gives 0, and "3000000000" is held at 2147483647 instead of
  // wrapping to a negative number.
  long long v = std::strtoll(text, nullptr, 10);
  return static_cast<int32_t>(std::clamp<long long>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The sixteen floats are row by row, so element 12 lands in m[3][0], the start of the row that
// holds a translation.
Mat4 MatrixFromRows(const float m[16]) {
  Mat4 out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out.m[r][c] = m[r * 4 + c];
  return out;
}

// Walks the tree depth first, placing each node by its stored matrix times its parent's; a node
// without a transform takes the parent's placement. Radius is one running maximum shared by the
// whole walk, while Center is the mean of the node's own placed vertices, in model space.
// Animation tracks play no part, so an animated pose can reach beyond the radius.
void BoundNode(TavrelMayaNode& node, const Mat4& parent, float* radius) {
  Mat4 world = node.Transform ? MatrixFromRows(node.Transform->Matrix) * parent : parent;
  Vec3 sum;
  size_t count = 0;
  if (node.Shape) {
    for (const TavrelMayaPart& part : node.Shape->Parts) {
      for (const TavrelMayaVertex& v : part.Vertices) {
        Vec3 p = TransformCoord(Vec3(v.Position[0], v.Position[1], v.Position[2]), world);
        *radius = std::max(*radius, Length(p));
        sum += p;
        ++count;
      }
    }
  }
  // A node without vertices gets the origin as its centre, which avoids dividing by zero.
  Vec3 center = count ? sum / static_cast<float>(count) : Vec3();
  node.Center[0] = center.x;
  node.Center[1] = center.y;
  node.Center[2] = center.z;
  for (TavrelMayaNode& child : node.Children) BoundNode(child, world, radius);
}

// The depth is measured in the part's own space, so the resulting order does not depend on the
// camera.
float AverageZ(const TavrelMayaVertex* tri) {
  return (tri[0].Position[2] + tri[1].Position[2] + tri[2].Position[2]) / 3.0f;
}

// Back to front along z, in the order of the exchange procedure (see TavrelTriangleSort.h):
// equal depths keep the order those exchanges give them. Triangles move whole.
void SortTriangles(TavrelMayaPart& part) {
  int32_t n = part.UsableTriangles();
  if (n < 2) return;
  std::vector<float> depth(static_cast<size_t>(n));
  TavrelMayaVertex* v = part.Vertices.data();
  for (int32_t i = 0; i < n; ++i) depth[i] = AverageZ(v + 3 * i);
  // Already in order (a part sorted before, or exported so): nothing would be exchanged. A NaN
  // depth compares false both ways, so such a part may look in order and still be exchanged.
  bool any_nan = std::any_of(depth.begin(), depth.end(), [](float z) { return std::isnan(z); });
  if (!any_nan && std::is_sorted(depth.begin(), depth.end(), std::greater<float>())) return;
  std::vector<int32_t> order = DepthSortOrder(depth.data(), n);
  // The copy is needed because triangles are written over the array they come from. order[j] is
  // the old index of the triangle that goes to place j: with order {2, 0, 1}, old vertices 6 to 8
  // move to 0 to 2, and old vertices 0 to 2 must still be readable for the next step.
  std::vector<TavrelMayaVertex> original(v, v + 3 * static_cast<size_t>(n));
  for (int32_t j = 0; j < n; ++j) std::copy_n(original.data() + 3 * static_cast<size_t>(order[j]), 3, v + 3 * j);
}

// An override decides alone, even when its value is 0. Otherwise a ramp glows, and a constant
// glows when red, green or blue is above 0. The test reads Color, not CurrentColor, so a hue shift
// does not change the answer.
int32_t PartGlows(const TavrelMayaPart& part, int32_t glow_override, int32_t glow_value) {
  if (glow_override) return glow_value;
  const TavrelMayaChannel& inca = part.Channels[kIncandescenceChannel];
  if (inca.IsRamp()) return 1;
  if (inca.IsConstant() && (inca.Color[0] > 0.0f || inca.Color[1] > 0.0f || inca.Color[2] > 0.0f))
    return 1;
  return 0;
}

// A managed, write-only buffer of the part's 32-byte vertices.
void BuildVertexBuffer(platform::GraphicsDevice* device, TavrelMayaPart& part) {
  // Lets go of the buffer from an earlier InitDev before a new one takes its place.
  part.ReleaseVertexBuffer();
  uint32_t bytes = static_cast<uint32_t>(part.Vertices.size() * sizeof(TavrelMayaVertex));
  platform::VertexBuffer* buffer = device->CreateVertexBuffer(
      bytes, platform::usage::kWriteOnly,
      platform::fvf::kPosition | platform::fvf::kNormal | platform::fvf::kTex1, platform::Pool::Managed);
  if (!buffer) throw TavrelError(TavrelError::kFailed, "Failed to create vertex buffer");
  void* data = buffer->Lock(0, 0, 0);
  if (!data) {
    // The part does not hold the buffer yet, so nothing else would release it once the exception
    // leaves.
    buffer->Release();
    throw TavrelError(TavrelError::kFailed, "Failed to lock vertex buffer");
  }
  // The in-memory vertex is the buffer's layout: position, normal, texture coordinates.
  std::memcpy(data, part.Vertices.data(), bytes);
  buffer->Unlock();
  // The part takes the buffer only once it is filled and unlocked, so a failure above never leaves
  // it with a half-made one.
  part.VertexBuffer = buffer;
}

template <typename Fn>
void ForEachPart(TavrelMayaNode& node, Fn&& fn) {
  if (node.Shape)
    for (TavrelMayaPart& part : node.Shape->Parts) fn(part);
  for (TavrelMayaNode& child : node.Children) ForEachPart(child, fn);
}

// A node is tested before its children and the search ends at the first match, so with duplicate
// names the earliest in depth-first order wins.
TavrelMayaNode* FindNamedNode(TavrelMayaNode& node, const char* name) {
  if (std::strcmp(node.Name, name) == 0) return &node;
  for (TavrelMayaNode& child : node.Children)
    if (TavrelMayaNode* found = FindNamedNode(child, name)) return found;
  return nullptr;
}

// The companion's name: the first ".tvm" of the path, in any letter case, becomes ".ini".
bool CompanionPath(const char* path, std::string* out) {
  std::string p = path;
  // Written as i + 4 <= size because size - 4 would wrap round to a huge unsigned value for a path
  // shorter than four characters.
  for (size_t i = 0; i + 4 <= p.size(); ++i) {
    if (platform::EqualsIgnoreCase(std::string_view(p).substr(i, 4), ".tvm")) {
      p.replace(i, 4, ".ini");
      *out = p;
      return true;
    }
  }
  return false;
}

}  // namespace

TavrelMayaMesh::TavrelMayaMesh() = default;

// The buffers are released while the node tree that holds them still exists.
TavrelMayaMesh::~TavrelMayaMesh() { ReleaseDev(); }

// Reads into a local tree and moves it in only on success. Path must be set before LoadCompanion,
// which derives the companion's name from it. Sorting, Glows and vertex buffers are left to
// InitDev, so a part cannot be drawn until that has run.
void TavrelMayaMesh::Load(const char* path, int32_t glow_override, int32_t glow_value) {
  TavrelMayaNode root;
  ReadMeshFile(path, &root);  // throws before anything here changes
  CopyText(Path, path);
  GlowOverride = glow_override;
  GlowValue = glow_value;
  Root = std::move(root);
  ComputeBounds();
  LoadCompanion();
}

void TavrelMayaMesh::ComputeBounds() {
  // BoundNode only ever raises the radius, so it must start again from 0.
  Radius = 0.0f;
  BoundNode(Root, MatrixIdentity(), &Radius);
}

void TavrelMayaMesh::LoadCompanion() {
  // Emptied first, so that each early return below leaves a model without animations.
  Animations.clear();
  AnimationCount = 0;
  std::string ini;
  if (!CompanionPath(Path, &ini)) return;
  RestoreWorkingDirectory();
  // Opened only to learn whether the companion exists; the values are read by name afterwards.
  FILE* f = platform::OpenFile(ini, "r");
  if (!f) return;
  std::fclose(f);

  char text[200];
  platform::GetProfileString("MESH_INFO", "AnimationCount", "0", text, sizeof text, ini);
  // A negative count becomes 0 here, before the conversion to size_t could turn it into an
  // enormous size.
  int32_t count = std::clamp(TextToInt(text), 0, kMaxAnimations);
  Animations.resize(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    TavrelMayaAnimation& a = Animations[i];
    char section[32];
    std::snprintf(section, sizeof section, "ANIMATION%d", static_cast<int>(i));
    platform::GetProfileString(section, "Name", "Default", a.Name, sizeof a.Name, ini);
    // Without this key the animation drives only nodes that are literally named "Default".
    platform::GetProfileString(section, "MayaNode", "Default", a.MayaNode, sizeof a.MayaNode, ini);
    platform::GetProfileString(section, "StartFrame", "0", text, sizeof text, ini);
    a.StartFrame = TextToInt(text);
    platform::GetProfileString(section, "EndFrame", "0", text, sizeof text, ini);
    a.EndFrame = TextToInt(text);
    platform::GetProfileString(section, "Speed", "1", text, sizeof text, ini);
    // Text that is not a number gives speed 0, and the animation then stays at its time even while
    // running.
    a.Speed = std::strtof(text, nullptr);
    platform::GetProfileString(section, "Repeat", "0", text, sizeof text, ini);
    a.Repeat = TextToInt(text);
    platform::GetProfileString(section, "PlayAtStart", "0", text, sizeof text, ini);
    a.PlayAtStart = TextToInt(text);
    platform::GetProfileString(section, "RunSubAnimations", "0", text, sizeof text, ini);
    a.RunSubAnimations = TextToInt(text);
  }
  AnimationCount = count;
}

void TavrelMayaMesh::InitDev(platform::GraphicsDevice* device) {
  // The base class takes the device first. A null device still gets the sorting and the Glows
  // values; only the buffers are left out.
  TavrelDevObj::InitDev(device);
  RestoreWorkingDirectory();
  ForEachPart(Root, [&](TavrelMayaPart& part) {
    if (part.Vertices.empty()) return;
    // Must come before BuildVertexBuffer, which copies the vertices in the order they have at that
    // moment.
    SortTriangles(part);
    part.Glows = PartGlows(part, GlowOverride, GlowValue);
    if (device) BuildVertexBuffer(device, part);
  });
}

void TavrelMayaMesh::ReleaseDev() {
  ForEachPart(Root, [](TavrelMayaPart& part) { part.ReleaseVertexBuffer(); });
  TavrelDevObj::ReleaseDev();
}

TavrelMayaPart* TavrelMayaMesh::FindNode(const char* name) {
  if (!name) return nullptr;
  // Only the first node of that name counts: if it has no parts the result is null, even when a
  // later node of the same name has some.
  TavrelMayaNode* node = FindNamedNode(Root, name);
  if (!node || !node->Shape || node->Shape->Parts.empty()) return nullptr;
  return &node->Shape->Parts.front();
}

void TavrelMayaMesh::ShiftMeshHue(float degrees) {
  if (NoHueShift) return;
  // Only current colours are turned, and the drawing reads them afresh for each part, so no buffer
  // has to be rebuilt. The loaded Color values stay as they were.
  ForEachPart(Root, [&](TavrelMayaPart& part) {
    for (TavrelMayaChannel& channel : part.Channels) {
      if (channel.IsConstant()) {
        ShiftHue(channel.CurrentColor, degrees, channel.CurrentColor);
      } else if (channel.IsRamp()) {
        for (TavrelMayaRampKey& key : channel.Ramp.Keys) ShiftHue(key.CurrentColor, degrees, key.CurrentColor);
      }
    }
  });
}
