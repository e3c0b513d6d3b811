// The sky box: a textured cube of six faces drawn around a point without depth, turning slowly,
// either opaque or added to the frame with each texture's brightness as its alpha.
#pragma once

#include <cstdint>

#include "framework/TavrelDevObj.h"
#include "math/Vector.h"
#include "render/TavrelTexture.h"
#include "render/TavrelVertexBuffer.h"

class TavrelSkyBox : public TavrelDevObj {
 public:
  static constexpr int32_t kFaceCount = 6;    // B, F, R, L, U, D
  static constexpr int32_t kVertexCount = 24;  // four per face
  static constexpr int32_t kModeOpaque = 0;
  static constexpr int32_t kModeAdditive = 1;

  // One vertex: position, ARGB colour, texture u, v (24 bytes).
  struct Vertex {
    float x, y, z;
    uint32_t color;
    float u, v;
  };

  TavrelSkyBox();
  ~TavrelSkyBox() override;
  TavrelSkyBox(const TavrelSkyBox&) = delete;
  TavrelSkyBox& operator=(const TavrelSkyBox&) = delete;

  // Keeps the mode, the half side `size` and the vertex colour (ARGB), and names the six face
  // textures "<base>_<letter>.<extension>" for the letters B, F, R, L, U, D (additive mode: alpha
  // from brightness). A face file that is missing throws TavrelError 5 naming it.
  void Setup(int32_t mode, float size, const char* base_name, const char* extension, uint32_t color);
  // Color := opaque (r, g, b) (bytes); every vertex takes it at once.
  void SetColor(int32_t r, int32_t g, int32_t b);
  // Angle += SpinRate x seconds on each axis.
  void Move(float seconds);
  // Makes and fills the cube and loads the six faces.
  void InitDev(platform::GraphicsDevice* device) override;
  void ReleaseDev() override;
  // Draws the cube around Position turned by Angle, without depth test or lighting.
  void Draw();

  // The 24 vertices of a cube of half side `size` in the colour, face by face (each a fan of
  // four).
  static void BuildVertices(float size, uint32_t color, Vertex (&out)[kVertexCount]);

  TavrelVertexBuffer Vertices;
  TavrelTexture Faces[kFaceCount];  // in the order B, F, R, L, U, D
  uint32_t Color = 0xFFFFFFFFu;     // ARGB of all 24 vertices
  Vec3 Position{};                  // the centre of the box
  Vec3 SpinRate{};                  // radians per second about x, y and z
  Vec3 Angle{};                     // radians
  int32_t Mode = kModeOpaque;       // other values leave the blending states as they are
  float Size = 0.0f;                // half the side of the cube

 private:
  void WriteVertices();
};
