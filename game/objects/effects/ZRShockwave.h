// A shockwave sphere: a translucent unit sphere scaled to the wave's radius, tinted by the
// wave's colour and fading as it grows. The game owns ten, the room's shockwave slots; the
// room starts, grows and ends them and drives their lights, this object draws one.
#pragma once

#include <cstdint>

#include "framework/TavrelDevObj.h"
#include "math/TavrelTransform.h"
#include "math/Vector.h"
#include "platform/shapes.h"

class ZRLight;

class ZRShockwave : public TavrelDevObj {
 public:
  ZRShockwave();
  ~ZRShockwave() override;
  ZRShockwave(const ZRShockwave&) = delete;
  ZRShockwave& operator=(const ZRShockwave&) = delete;

  // The shared shockwave shaders ("Shader Code\Shockwave.vsh" / ".psh"), compiled only with
  // shader model 2.
  static void LoadShaders(platform::GraphicsDevice* device);
  static void ReleaseShaders();

  // Makes the sphere (radius 1, 32 slices, 32 stacks), puts Color back to its default blue and
  // resets Transform.
  void InitDev(platform::GraphicsDevice* device) override;
  void ReleaseDev() override;
  // Draws the sphere at Center with radius Radius, faded by 1 - Radius / EndRadius.
  // `camera`: the view's frame.
  virtual void Render(const TavrelTransform& camera);

  // The fade of the sphere: 1 - Radius / EndRadius (0 when EndRadius is 0).
  float Fade() const;
  // The first wave whose Active is 0, or null when all `count` run.
  static ZRShockwave* FindFree(ZRShockwave* waves, int32_t count);

  Vec3 Center{};
  float Speed = 0.0f;      // radius growth, units per second (75 when started)
  float Radius = 0.0f;     // current radius (0.17 when started)
  float EndRadius = 0.0f;  // the wave ends when its radius passes this
  float Damage = 0.0f;
  int32_t Active = 0;      // set while the wave runs
  int32_t Reserved = 0;
  ZRLight* Light = nullptr;  // the room light the room gives the wave (owned by the room)
  float Color[4] = {0.294f, 0.294f, 1.0f, 0.1f};  // RGBA, for the sphere and the light
  TavrelTransform Transform;
  platform::ShapeMesh Sphere;
};
