// The gravity halo of a room object: an outer and an inner glow quad around the object, tinted
// by two colours and faded by the strength of the pull. The game keeps one halo per halo type;
// with shader model 2 they share one pair of halo shaders, without it they draw fixed-function.
#pragma once

#include <cstdint>

#include "framework/TavrelDevObj.h"
#include "render/TavrelVertexBuffer.h"

class TavrelTexture;

class ZRHalo : public TavrelDevObj {
 public:
  // Halo types of the object templates: 0 to 3 large objects, 4 to 7 pillar clusters.
  static constexpr int32_t kTypeCount = 8;

  ZRHalo();
  ~ZRHalo() override;
  ZRHalo(const ZRHalo&) = delete;
  ZRHalo& operator=(const ZRHalo&) = delete;

  // Makes a texture (alpha from brightness) for each name that is not empty; an empty name
  // leaves that texture null and its quad undrawn. A name whose file is missing throws
  // TavrelError 5 naming the file. Sets the quad up for 4 vertices (position, one uv pair).
  void Load(const char* inner_file, const char* outer_file);
  // Makes the quad, gives the device to the textures and fills the quad as a strip around the
  // origin at z 0.1, one unit wide and high.
  void InitDev(platform::GraphicsDevice* device) override;
  void ReleaseDev() override;

  // The shared halo shaders ("Shader Code\Mesh\Halo.vsh" / ".psh"), compiled only with shader
  // model 2; otherwise nothing is made.
  static void LoadShaders(platform::GraphicsDevice* device);
  static void ReleaseShaders();
  // Once before a run of Render calls. The blend factors are the caller's.
  static void SetRenderStates(platform::GraphicsDevice* device);

  // Draws the halo at (x, y, z), `size` units wide and high, its colours (RGBA) faded by
  // |strength x 0.005| (at most 1): the outer quad first, then the inner one.
  void Render(float x, float y, float z, float size, float strength, const float inner_color[4],
              const float outer_color[4]);

  // The halo of a template's halo type, or null for a type outside 0 .. kTypeCount - 1 (-1
  // means none). `halos` holds kTypeCount halos.
  static ZRHalo* OfType(ZRHalo* halos, int32_t type);

  TavrelVertexBuffer Quad;
  TavrelTexture* InnerTexture = nullptr;  // owned; null when not given
  TavrelTexture* OuterTexture = nullptr;  // owned; null when not given
};
