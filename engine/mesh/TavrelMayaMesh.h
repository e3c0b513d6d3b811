// A loaded ".tvm" model: the node tree with its parts, the named animations of its ".ini"
// companion, the radius, and the part vertex buffers on the device.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/TavrelDevObj.h"
#include "mesh/TavrelMayaAnimation.h"
#include "mesh/TavrelMayaNode.h"

struct TavrelMeshDrawParams;

class TavrelMayaMesh : public TavrelDevObj {
 public:
  TavrelMayaMesh();
  ~TavrelMayaMesh() override;
  TavrelMayaMesh(const TavrelMayaMesh&) = delete;
  TavrelMayaMesh& operator=(const TavrelMayaMesh&) = delete;

  // Reads the mesh file at `path` (a game path) and its companion: the same path with the
  // first ".tvm" (any letter case) replaced by ".ini"; no companion means no animations.
  // A file that cannot be opened, ends early or holds counts it cannot back throws
  // TavrelError code 5 naming the file, and the model is left as it was.
  void Load(const char* path, int32_t glow_override, int32_t glow_value);
  // Stores the device, sorts every part's triangles back to front along z, works out `Glows`
  // and builds the vertex buffers.
  void InitDev(platform::GraphicsDevice* device) override;
  void ReleaseDev() override;

  // The first part of the first node (depth first, parents before children) whose name is
  // exactly `name`; null when no node has that name or that node has no parts.
  TavrelMayaPart* FindNode(const char* name);
  // Turns the hue of every current channel colour of every part (first ramps only) by the
  // degrees; shifts add up. Nothing happens when NoHueShift is set.
  void ShiftMeshHue(float degrees);
  // Draws the model for one owner (see TavrelMeshDrawParams).
  void Draw(TavrelMeshDrawParams& params);

  char Path[200] = {};
  TavrelMayaNode Root;
  int32_t GlowOverride = 0;  // nonzero: every part's Glows is GlowValue
  int32_t GlowValue = 0;
  int32_t AnimationCount = 0;  // Animations.size()
  std::vector<TavrelMayaAnimation> Animations;
  float Radius = 0.0f;  // largest distance of a placed vertex from the model's origin
  int32_t NoHueShift = 0;

 private:
  void ComputeBounds();
  void LoadCompanion();
};
