// The loading screen.
#include "ui/TavrelLoadDisplay.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framework/TavrelError.h"
#include "framework/TavrelGlobals.h"
#include "framework/TextCopy.h"
#include "math/Convert.h"
#include "platform/clock.h"
#include "platform/graphics_device.h"
#include "platform/window.h"
#include "sound/TavrelSoundController.h"

using platform::RenderState;
using platform::StageState;

namespace {

// Vertices with rhw are already in screen space and bypass the transforms, so the images are
// placed in pixels with y down whatever projection is set. The size is 16 + 4 + 8 = 28 bytes.
constexpr uint32_t kScreenFormat = platform::fvf::kPositionRhw | platform::fvf::kDiffuse | platform::fvf::kTex1;

struct ScreenVertex {
  float x, y, z, rhw;
  uint32_t color;
  float u, v;
};
static_assert(sizeof(ScreenVertex) == 28);

// 0 .. 255 of a fraction, cut toward zero.
int32_t Byte(float fraction) { return std::clamp(FloatToInt(fraction * 255.0f), 0, 255); }

}  // namespace

TavrelLoadDisplay::TavrelLoadDisplay() = default;

TavrelLoadDisplay::~TavrelLoadDisplay() = default;

// Comes before InitDev, which needs the image files and the font set here, and before PlaySound,
// which needs the slot. Without a sound controller the slot is -1.
void TavrelLoadDisplay::Setup(const char* background, const char* logo, const char* music, int32_t sound_on,
                              int32_t music_on) {
  Background.SetFile(background, 0, TavrelTexture::kTypeImage);
  Logo.SetFile(logo, 0, TavrelTexture::kTypeImage);
  Font.SetFont("Arial", 12, 0);
  TavrelSoundController* sound = GetSoundController();
  MusicSlot = sound ? sound->LoadSound(music, 1, 0, 255) : -1;
  SoundOn = sound_on;
  MusicOn = music_on;
}

int32_t TavrelLoadDisplay::PlaySound() {
  TavrelSoundController* sound = GetSoundController();
  MusicCopy = sound ? sound->PlaySound(MusicSlot) : -1;
  return MusicCopy;
}

void TavrelLoadDisplay::InitDev(platform::GraphicsDevice* device) {
  // A second call while a device is held does nothing, so images and font are not made twice.
  if (Device) return;
  TavrelDevObj::InitDev(device);
  Background.InitDev(device);
  Logo.InitDev(device);
  Font.InitDev(device);
  RestoreWorkingDirectory();
}

void TavrelLoadDisplay::ReleaseDev() {
  Font.ReleaseDev();
  Background.ReleaseDev();
  Logo.ReleaseDev();
  TavrelDevObj::ReleaseDev();
}

void TavrelLoadDisplay::Draw(int32_t show_text) {
  PumpAndFade();
  DrawFrame(show_text);
}

void TavrelLoadDisplay::Show(int32_t show_text) {
  PumpAndFade();
  const uint32_t now = platform::GetClock().Milliseconds();
  // If the last frame took 40 ms, the next waits 80 ms: 40 of every 120 ms go to drawing. Up to 8
  // ms, the refresh period decides.
  const uint32_t wait = std::max(kRefreshMs, 2 * ShowCostMs);
  // The unsigned difference stays right when the clock wraps: from 4294967290 to 10 is 16.
  const bool due = !Shown || now - ShownAtMs >= wait;
  if (!due) {
    ShowPending = true;
    return;
  }
  DrawFrame(show_text);
  // Read again after presenting, so the wait counts from the end of the frame and the cost covers
  // all of it.
  const uint32_t done = platform::GetClock().Milliseconds();
  Shown = true;
  ShownAtMs = done;
  ShowCostMs = done - now;
  ShowPending = false;
}

// Skips even the message pump when nothing is pending.
void TavrelLoadDisplay::ShowLast(int32_t show_text) {
  if (!ShowPending) return;
  PumpAndFade();
  DrawFrame(show_text);
  ShownAtMs = platform::GetClock().Milliseconds();
  ShowPending = false;
}

void TavrelLoadDisplay::PumpAndFade() {
  // Loading does not return to the main loop: the window's messages are handled here.
  platform::WindowSystem& windows = platform::GetWindowSystem();
  platform::WindowMessage message;
  // Empties the whole queue on each call. A quit request leaves by exception before the volume is
  // set or anything is drawn.
  while (windows.PeekMessage(&message)) {
    if (message.type == platform::MessageType::Quit) {
      throw TavrelError(TavrelError::kGeneric, "User Aborted Loading Early");
    }
    platform::DispatchMessage(message);
  }

  // The music fades with progress but stays audible until loading ends. Without music no copy
  // plays, and none is touched.
  TavrelSoundController* sound = GetSoundController();
  if (sound && MusicCopy != -1) {
    // Progress 0.5 gives 127. Near the end the floor of 2 takes over, and with music off the copy
    // is held at 0.
    int32_t volume = MusicOn ? std::max(2, Byte(1.0f - Progress)) : 0;
    sound->SetSoundVolume(MusicSlot, MusicCopy, volume);
  }
}

void TavrelLoadDisplay::DrawFrame(int32_t show_text) {
  if (!Device) return;
  Device->Clear(platform::clear::kTarget | platform::clear::kZBuffer, 0xFF00FF00u, 1.0f, 0);
  Device->BeginScene();
  platform::SurfaceDesc target;
  if (platform::Surface* back = Device->GetBackBuffer()) {
    target = back->GetDesc();
    // Gives back the reference that GetBackBuffer handed out; the description is already copied.
    back->Release();
  }
  const float width = static_cast<float>(target.width), height = static_cast<float>(target.height);

  // Read before the block, because both this method and the font's DrawText change them. The cull,
  // blend and texture stage states are left as drawing set them.
  const uint32_t depth = Device->GetRenderState(RenderState::ZEnable);
  const uint32_t lighting = Device->GetRenderState(RenderState::Lighting);
  {
    // The inner block ends this object's life, and so restores the transforms, before the scene
    // ends.
    TavrelScreenProjection screen(Device, width, height, -1000.0f, 1000.0f);
    Device->SetRenderState(RenderState::ZEnable, 0);
    Device->SetRenderState(RenderState::Lighting, 0);
    Device->SetRenderState(RenderState::CullMode, platform::Cull::CounterClockwise);
    Device->SetTextureStageState(0, StageState::ColorOp, platform::TextureOp::Modulate);
    Device->SetTextureStageState(0, StageState::ColorArg1, platform::texarg::kDiffuse);
    Device->SetTextureStageState(0, StageState::ColorArg2, platform::texarg::kTexture);
    Device->SetTextureStageState(0, StageState::AlphaOp, platform::TextureOp::SelectArg1);
    Device->SetTextureStageState(0, StageState::AlphaArg1, platform::texarg::kDiffuse);
    Device->SetRenderState(RenderState::AlphaBlendEnable, 1);
    Device->SetRenderState(RenderState::SrcBlend, platform::Blend::SrcAlpha);
    Device->SetRenderState(RenderState::DestBlend, platform::Blend::InvSrcAlpha);

    // The logo, then the background over it, as opaque as loading is far.
    Device->SetVertexFormat(kScreenFormat);
    auto draw_screen = [&](TavrelTexture& image, uint32_t color) {
      // Strip order: top left, top right, bottom left, bottom right, so the two triangles share
      // the diagonal.
      const ScreenVertex quad[4] = {
          {0.0f, 0.0f, 0.0f, 1.0f, color, 0.0f, 0.0f},
          {width, 0.0f, 0.0f, 1.0f, color, 1.0f, 0.0f},
          {0.0f, height, 0.0f, 1.0f, color, 0.0f, 1.0f},
          {width, height, 0.0f, 1.0f, color, 1.0f, 1.0f},
      };
      image.Bind();
      Device->DrawPrimitiveFromMemory(platform::Primitive::TriangleStrip, 2, quad, sizeof(ScreenVertex));
    };
    draw_screen(Logo, 0xFFFFFFFFu);
    // The alpha stage takes the vertex alpha only, so any alpha in the image is ignored. Progress
    // 0.5 gives 0x7FFFFFFF, half background over logo; at 1 the logo is covered.
    draw_screen(Background, static_cast<uint32_t>(Byte(Progress)) << 24 | 0x00FFFFFFu);
    Device->SetVertexShader(nullptr);
    Device->SetPixelShader(nullptr);

    if (show_text) {
      char text[80];
      // The percentage is cut to a whole number, and snprintf ends the text within the 80 bytes.
      std::snprintf(text, sizeof text, "%d%s : %s", FloatToInt(Progress * 100.0f), "%", Message);
      Font.DrawScreenText(text, 20.0f, 20.0f, 0xFF808080u, 0);
    }
  }
  Device->SetRenderState(RenderState::ZEnable, depth);
  Device->SetRenderState(RenderState::Lighting, lighting);
  Device->EndScene();
  Device->Present();
}
