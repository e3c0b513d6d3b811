// A lightning beam: a jagged glowing tube between two points, rebuilt with fresh jitter each
// time it is drawn, optionally driving a room light that jumps along it. The game owns 200; all
// share one tube, one vertex buffer, one index buffer and one pair of shaders, and each keeps
// its own copy of the tube's inner rings as the base of its jitter.
#pragma once

#include <cstdint>

#include "framework/TavrelDevObj.h"
#include "math/TavrelTransform.h"
#include "math/Vector.h"

class TavrelPlane2;
class ZRLight;
class ZRObject;

class ZRLightning : public TavrelDevObj {
 public:
  static constexpr int32_t kRingCount = 15;   // inner rings of the tube
  static constexpr int32_t kRingPoints = 6;   // points per ring (the tube's slices)
  static constexpr int32_t kStacks = 16;
  static constexpr int32_t kFirstRingVertex = 13;  // vertices 13 .. 102 are the inner rings
  static constexpr int32_t kTubeVertexCount = 116;

  ZRLightning();
  ~ZRLightning() override;
  ZRLightning(const ZRLightning&) = delete;
  ZRLightning& operator=(const ZRLightning&) = delete;

  // The shared tube, its buffers and (with shader model 2) the lightning shaders
  // ("Shader Code\Lightning.vsh" / ".psh"). Made at device start and after every reset.
  static void CreateSharedResources(platform::GraphicsDevice* device);
  static void ReleaseSharedResources();
  // Once before the beams are drawn: additive blending, the shaders or fixed-function
  // lighting, and the shared buffers. `camera` is the view's frame.
  static void BeginRender(platform::GraphicsDevice* device, const TavrelTransform& camera);

  // Stores the device, resets Transform and takes Profile from a tube of this beam's Radius
  // and Length.
  void InitDev(platform::GraphicsDevice* device) override;
  // Rewrites the shared vertex buffer: the ends pulled to the beam's axis, each inner ring
  // shifted by its own random offset of up to Jitter.
  void BuildBolt();
  // Lights or hides the beam's light, then (when the beam's box is in the frustum) builds and
  // draws the bolt. `frustum`: the six view planes.
  virtual void Render(const TavrelPlane2* frustum);

  // The first beam whose Active is 0, or null when all `count` are lit.
  static ZRLightning* FindFree(ZRLightning* beams, int32_t count);

  Vec3 Start{};
  Vec3 End{};
  float Length = 1.0f;    // the tube's length, the scale of its z axis
  float Radius = 0.075f;  // the tube's radius
  int32_t Active = 0;     // only active beams light and draw
  int32_t Solid = 0;      // 1: a bar the avatar bounces off
  ZRObject* EndObjectA = nullptr;  // the objects the beam connects (not owned), or null
  ZRObject* EndObjectB = nullptr;
  float Color[4] = {0.5f, 0.5f, 0.5f, 0.5f};  // RGBA
  ZRLight* Light = nullptr;  // the room light the beam drives (owned by the room), or null
  float Jitter = 1.0f;       // amplitude of the random displacement
  int32_t Kind = 0;          // 2: the avatar's own beam
  float Profile[kRingCount][kRingPoints][3] = {};  // the tube's inner ring positions
  TavrelTransform Transform;  // placed at the beam's middle, aimed along it by its owner
};

// The beam's colour := (red, green, blue, 0.5). Does nothing without a beam.
void SetBeamColor(ZRLightning* beam, float red, float green, float blue);

// The next number of the resources' table of 1000 random values in 0..1: the index first steps
// down by one (from 0 to 999), then the table is read there.
float NextLightningRandom();
