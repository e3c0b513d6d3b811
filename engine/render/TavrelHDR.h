// The glow post-process: the scene drawn twice into off-screen images (pass 1 what does not
// glow, pass 2 only what glows, over pass 1's depths), the glow shrunk to 512 x 512, blurred
// across and down with a seven-tap filter, and laid over the scene with an exposure; an
// optional trail mixes the previous frame's shrunken glow into the new one.
//
// Per frame, on the glow path: SetMeshRenderPass(1), BeginPass1, the scene, SetMeshRenderPass(2),
// BeginPass2, the scene again, Apply, SetMeshRenderPass(0). Whatever is drawn after Apply goes
// straight to the target that was current at BeginPass1.
//
// The eight shaders are the game's files "Shader Code\PostProcess.vsh" (the full-target quad)
// and "Downsample.psh", "DownsampleBlur.psh", "CopyBack.psh", "HBlur.psh", "VBlur.psh",
// "FinalPass.psh", "FinalPassAlt.psh". Each shader object keeps its own constants, so the
// separate constant tables of the chain are the shaders themselves here.
#pragma once

#include <cstdint>

#include "framework/TavrelDevObj.h"

namespace platform {
class Shader;
class Surface;
class Texture;
}  // namespace platform

class TavrelHDR : public TavrelDevObj {
 public:
  static constexpr uint32_t kBlurSize = 512;  // side of the shrunken, blurred and trail images
  static constexpr int kTapCount = 7;         // blur taps at -3 .. 3

  TavrelHDR();
  ~TavrelHDR() override;
  TavrelHDR(const TavrelHDR&) = delete;
  TavrelHDR& operator=(const TavrelHDR&) = delete;

  // Stores the device, restores the working folder, makes the six images (two at the back
  // buffer's size, four at 512 x 512) and compiles the eight shaders. A shader that is missing
  // or does not compile, or an image that cannot be made, stays null (see Ready).
  void InitDev(platform::GraphicsDevice* device) override;
  // Releases every shader and image.
  void ReleaseDev() override;
  // Around a device reset: the images (and any surface held) go; the shaders stay. The images
  // come back at the new back-buffer size.
  void OnLostDevice();
  void OnResetDevice();

  // Whether the whole chain exists (a device, every image and every shader): the glow path
  // draws only then; BeginPass1 does nothing otherwise.
  bool Ready() const;
  // Pass 1: drawing goes into SceneTexture (the current target kept in SavedTarget), cleared
  // to PassClearColor with depth 1 and stencil 0.
  void BeginPass1();
  // Pass 2: drawing goes into GlowTexture, cleared to PassClearColor; pass 1's depths stay.
  void BeginPass2();
  // Runs the chain onto SavedTarget and lets every surface go.
  void Apply();
  // Stretch-copies the whole surface onto the trail image (a picture flashed into the glow);
  // nothing before InitDev or after OnLostDevice.
  void CopySurface(platform::Surface* source);

  // The blur filter of one direction: for k = -3 .. 3 the vectors (offset x, offset y, 0,
  // weight) with the offset k x BlurStep along the direction and the weight StepDiv[|k|] / 256.
  void BlurTaps(bool vertical, float out[kTapCount][4]) const;

  platform::Surface* SavedTarget = nullptr;    // the target current at BeginPass1 (held)
  platform::Surface* TargetSurface = nullptr;  // level 0 of the image the current pass draws into
  platform::Texture* SceneTexture = nullptr;   // back-buffer size: pass 1
  platform::Texture* GlowTexture = nullptr;    // back-buffer size: pass 2
  platform::Texture* TrailTexture = nullptr;   // 512 x 512: the previous frame's shrunken glow
  uint32_t PassClearColor = 0;                 // A8R8G8B8: both passes clear to it
  float PassClearRGB[3] = {0.0f, 0.0f, 0.0f};  // kept for the game, which makes PassClearColor
  platform::Shader* PostProcessShader = nullptr;
  platform::Texture* DownsampleTexture = nullptr;  // 512 x 512: the shrunken glow
  platform::Texture* HBlurTexture = nullptr;       // 512 x 512: blurred across
  platform::Texture* VBlurTexture = nullptr;       // 512 x 512: blurred down
  platform::Shader* DownsampleShader = nullptr;
  platform::Shader* DownsampleBlurShader = nullptr;  // the downsample with the trail
  platform::Shader* CopyBackShader = nullptr;
  platform::Shader* HBlurShader = nullptr;
  platform::Shader* VBlurShader = nullptr;
  platform::Shader* FinalPassShader = nullptr;
  platform::Shader* FinalPassAltShader = nullptr;  // with the settings' SeparateAlpha
  float Exposure = 1.6f;                           // the final pass's "Exposure"
  float BlurStep = 1.0f;                           // distance between the blur taps
  float StepDiv[4] = {20.0f, 15.0f, 6.0f, 1.0f};   // tap weights in 256ths, centre first
  float ScalerDiv = 1.0f;                          // tap-distance scale, in 512ths
  int32_t TrailOn = 0;       // 1: the previous frame's glow is mixed into the new one
  float TrailBlend = 0.8f;   // how much of it (the trail downsample's "blur")

 private:
  void CreateTextures();
  void ReleaseTextures();
  void ReleaseShaders();
  // Renders into level 0 of `texture`.
  void Target(platform::Texture* texture);
  // The two triangles covering the current render target, with the post-process vertex shader.
  void DrawQuad();
};
