// The graphics device owner.
#include "graphics/TavrelGraphics.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "framework/TavrelError.h"
#include "framework/TavrelGameResources.h"
#include "framework/TavrelGlobals.h"
#include "framework/TextCopy.h"
#include "math/Matrix.h"
#include "platform/images.h"

using platform::DeviceResult;
using platform::Format;

namespace {

constexpr char kDepthFailed[] = "Initialize Renderer() -> FindBestCompatibleDepthFormat() FAILED";
constexpr char kCreateFailed[] = "Initialize Renderer() -> CreateDevice() FAILED";
constexpr char kPresentFailed[] = "TavrelGraphics::PostDraw - dev->Present() ==FAILED==";
constexpr char kCooperativeFailed[] = "TavrelGraphics::PostDraw - dev->TestCooperativeLevel() ==FAILED==";

// The ending of a failed reset's message.
const char* ResetEnding(DeviceResult r) {
  switch (r) {
    case DeviceResult::InternalError:
      return "(Internal Error)";
    case DeviceResult::OutOfVideoMemory:
      return "(Out of Video Memory)";
    case DeviceResult::DeviceLost:
      return "(Device Lost)";
    case DeviceResult::InvalidCall:
      return "(Invalid Call)";
    default:
      return "(Unknown)";
  }
}

// The prefixes passed in end with a space, so the ending is joined on directly.
[[noreturn]] void ThrowResetFailed(const char* prefix, DeviceResult r) {
  std::string message = std::string(prefix) + ResetEnding(r);
  throw TavrelError(TavrelError::kFailed, message.c_str());
}

}  // namespace

TavrelGraphics::TavrelGraphics() = default;

TavrelGraphics::~TavrelGraphics() {
  // Device is a raw pointer that no member destructor would free, and it has to go before this
  // object lets go of the graphics system that created it.
  ReleaseDevice();
  Direct3D.reset();
}

Format TavrelGraphics::FindBestCompatibleDepthFormat(Format adapter_format) {
  if (!Direct3D) return Format::Unknown;
  // Listed in order of preference and the first accepted format wins: with D32 refused and D24S8
  // accepted, the last two are not asked about.
  for (Format f : {Format::D32, Format::D24S8, Format::D24X8, Format::D16}) {
    if (Direct3D->CheckDepthFormat(0, adapter_format, f)) return f;
  }
  return Format::Unknown;
}

Format TavrelGraphics::DepthFormatFor(Format display_format) {
  Format depth = FindBestCompatibleDepthFormat(display_format);
  if (depth == Format::Unknown) throw TavrelError(TavrelError::kFailed, kDepthFailed);
  return depth;
}

platform::PresentParameters TavrelGraphics::WindowedParameters() {
  platform::DisplayMode desktop;
  // When the desktop mode cannot be read, a fixed format stands in, since both the back buffer and
  // the depth format search below need one.
  if (!Direct3D->GetAdapterDisplayMode(0, &desktop)) desktop.format = Format::X8R8G8B8;
  platform::PresentParameters p;
  // Zero width and height leave the size to the device, which takes it from the window's client
  // area.
  p.back_buffer_width = 0;
  p.back_buffer_height = 0;
  p.back_buffer_format = desktop.format;
  p.back_buffer_count = 0;
  p.swap_effect = platform::SwapEffect::Copy;
  p.window = Window;
  p.windowed = true;
  p.auto_depth_stencil = true;
  p.depth_stencil_format = DepthFormatFor(desktop.format);
  p.refresh_rate = 0;
  p.presentation_interval = 1;
  return p;
}

platform::PresentParameters TavrelGraphics::FullScreenParameters(int32_t width, int32_t height,
                                                                 int32_t refresh) {
  platform::PresentParameters p;
  // A negative number is turned into 0 before the cast, because -1 as a uint32_t would ask for a
  // width of 4294967295. The height and the refresh rate get the same treatment.
  p.back_buffer_width = width > 0 ? static_cast<uint32_t>(width) : 0;
  p.back_buffer_height = height > 0 ? static_cast<uint32_t>(height) : 0;
  p.back_buffer_format = Format::X8R8G8B8;
  p.back_buffer_count = 0;
  p.swap_effect = platform::SwapEffect::Copy;
  p.window = Window;
  p.windowed = false;
  p.auto_depth_stencil = true;
  p.depth_stencil_format = DepthFormatFor(Format::X8R8G8B8);
  p.refresh_rate = refresh > 0 ? static_cast<uint32_t>(refresh) : 0;
  p.presentation_interval = 1;
  return p;
}

void TavrelGraphics::PlaceWindow(platform::WindowStyle style, int x, int y, int width, int height) {
  platform::WindowSystem& windows = platform::GetWindowSystem();
  windows.SetWindowStyle(Window, style);
  windows.SetWindowPosition(Window, x, y, width, height);
  windows.ShowWindow(Window);
}

bool TavrelGraphics::ResetOrFallBack(const platform::PresentParameters& params, const char* failure) {
  Device->EvictManagedResources();
  if (Device->Reset(params) == DeviceResult::Ok) {
    // Stored only after success, so PresentParameters names a set the device has accepted. The
    // fallback below depends on that.
    PresentParameters = params;
    return true;
  }
  DeviceResult again = Device->Reset(PresentParameters);
  // The ending describes why going back failed, not why the new parameters were refused. When
  // going back works, the first failure is reported only by the false result, and the callers then
  // leave the window alone.
  if (again != DeviceResult::Ok) ThrowResetFailed(failure, again);
  return false;
}

void TavrelGraphics::InitializeRenderer(platform::WindowHandle window, int32_t width, int32_t height, int32_t,
                                        int32_t, int32_t refresh, int32_t full_screen) {
  // Has to come first: PlaceWindow acts on this member, and both parameter builders copy it into
  // the device's parameters.
  Window = window;
  if (full_screen) PlaceWindow(platform::WindowStyle::Popup, 0, 0, width, height);
  // A graphics system from an earlier call is used again, so the renderer can be initialized more
  // than once.
  if (!Direct3D) Direct3D = platform::CreateGraphicsSystem();
  if (Direct3D->IsHeadless()) WriteGlobalLog("Graphics: no display, drawing offscreen\n");

  platform::PresentParameters params =
      full_screen ? FullScreenParameters(width, height, refresh) : WindowedParameters();
  platform::GraphicsDevice* device = nullptr;
  // From the fastest kind of vertex processing to the one that asks least of the hardware; the
  // first that gives a device ends the loop.
  for (auto processing : {platform::VertexProcessing::Hardware, platform::VertexProcessing::Mixed,
                          platform::VertexProcessing::Software}) {
    if (Direct3D->CreateDevice(0, processing, params, &device) == DeviceResult::Ok && device) break;
    // Drops whatever a failed attempt left in the pointer, so that after the loop it is non-null
    // only on success.
    device = nullptr;
  }
  if (!device) throw TavrelError(TavrelError::kFailed, kCreateFailed);
  // The previous device is given up only once its successor exists. A throw further up therefore
  // leaves Device and PresentParameters as they were, although Window already names the new
  // window.
  ReleaseDevice();
  Device = device;
  PresentParameters = params;

  if (Settings) {
    platform::DeviceCaps caps = Device->GetCaps();
    // Both shader versions must reach 2: vertex 3 with pixel 1 still gives 0.
    Settings->Shader20 = caps.vertex_shader_major >= 2 && caps.pixel_shader_major >= 2 ? 1 : 0;
    Settings->SeparateAlpha = caps.separate_alpha_blend ? 1 : 0;
  }
  SetDefaultRenderStates();
  SetupProjection();
}

void TavrelGraphics::BeginFrame(uint32_t clear_color) {
  if (!Device) return;
  // Repeated each frame, so transforms changed while drawing the previous frame are undone and the
  // aspect follows the current back buffer.
  SetupProjection();
  // Depth 1 is the far end of the range, so whatever is drawn first at a pixel passes the depth
  // test.
  Device->Clear(platform::clear::kTarget | platform::clear::kZBuffer, clear_color, 1.0f, 0);
  Device->BeginScene();
}

void TavrelGraphics::PostDraw() {
  if (!Device) return;
  Device->EndScene();
  DeviceResult r = Device->Present();
  if (r == DeviceResult::Ok) return;
  if (r != DeviceResult::DeviceLost) throw TavrelError(TavrelError::kFailed, kPresentFailed);
  // A lost device goes through two stages. While it answers DeviceLost it cannot be reset and the
  // frame is simply dropped; once it answers DeviceNotReset the code below may reset it.
  r = Device->TestCooperativeLevel();
  if (r == DeviceResult::DeviceLost) return;  // not yet: the next frame tries again
  if (r != DeviceResult::DeviceNotReset) throw TavrelError(TavrelError::kFailed, kCooperativeFailed);
  // The settings object supplies both the hooks and the display mode, so without it no reset is
  // tried and the device stays as it is.
  if (!Settings) return;
  // The hooks must enclose the reset, giving the settings object its chance to act before the
  // device is reset and again once it works. If the reset throws, OnResetDevice is not called.
  Settings->OnLostDevice();
  if (Settings->Windowed) {
    ResetRendererWindowed(1);
  } else {
    ResetRenderer(Settings->Width, Settings->Height, Settings->Refresh);
  }
  Settings->OnResetDevice();
}

void TavrelGraphics::ResetRendererWindowed(int32_t resize) {
  if (!Device) return;
  platform::PresentParameters params = WindowedParameters();
  // Creation asks for a count of 0, a reset for 1. A successful reset stores these parameters, so
  // a later fallback asks for 1 as well.
  params.back_buffer_count = 1;
  if (ResetOrFallBack(params, "TavregGraphics::ResetRendererWindowed - dev->Reset() ==FAILED== ") && resize) {
    platform::Rect desk = platform::GetWindowSystem().DesktopRect();
    // On a desktop of 1366 x 768 the products 1229.4 and 691.2 are cut to 1229 and 691, and the
    // window goes to x = 683 - 614 = 69, y = 384 - 345 = 39.
    int w = static_cast<int>(static_cast<float>(desk.Width()) * 0.9f);
    int h = static_cast<int>(static_cast<float>(desk.Height()) * 0.9f);
    PlaceWindow(platform::WindowStyle::Overlapped, desk.Width() / 2 - w / 2, desk.Height() / 2 - h / 2, w, h);
  }
  // Needed whether the new parameters took or the old ones came back: either way the device has
  // been through a reset, which returns its states and transforms to the device's own defaults.
  SetDefaultRenderStates();
  SetupProjection();
}

void TavrelGraphics::ResetRenderer(int32_t width, int32_t height, int32_t refresh) {
  if (!Device) return;
  platform::PresentParameters params = FullScreenParameters(width, height, refresh);
  params.back_buffer_count = 1;
  if (ResetOrFallBack(params, "TavregGraphics::ResetRenderer - dev->Reset() ==FAILED== ")) {
    // Reached only when the full-screen parameters took; after a fallback the window keeps its
    // style and place to match the old mode.
    PlaceWindow(platform::WindowStyle::Popup, 0, 0, width, height);
  }
  SetDefaultRenderStates();
  SetupProjection();
}

void TavrelGraphics::SetupProjection() {
  if (!Device) return;
  Device->SetTransform(platform::TransformType::World, MatrixIdentity());
  Device->SetTransform(platform::TransformType::View, MatrixIdentity());
  float aspect = 1.0f;
  if (platform::Surface* back = Device->GetBackBuffer()) {
    platform::SurfaceDesc d = back->GetDesc();
    // GetBackBuffer hands out a reference that must be given back; the description is a copy and
    // outlives it.
    back->Release();
    // The check avoids dividing by zero. A back buffer of 1280 x 720 gives about 1.78; with no
    // back buffer or an empty one the aspect stays 1.
    if (d.width && d.height) aspect = static_cast<float>(d.width) / static_cast<float>(d.height);
  }
  Device->SetTransform(platform::TransformType::Projection,
                       MatrixPerspectiveFovLH(0.7853982f, aspect, 1.0f, 10000.0f));
}

void TavrelGraphics::SetDefaultRenderStates() {
  if (!Device) return;
  Device->SetRenderState(platform::RenderState::ZEnable, 1);
  Device->SetRenderState(platform::RenderState::CullMode, platform::Cull::CounterClockwise);
  Device->SetRenderState(platform::RenderState::Lighting, 1);
  Device->SetSamplerState(0, platform::SamplerState::MagFilter, platform::Filter::Linear);
  Device->SetSamplerState(0, platform::SamplerState::MinFilter, platform::Filter::Linear);
  Device->SetSamplerState(0, platform::SamplerState::MipFilter, platform::Filter::Linear);
}

bool TavrelGraphics::SaveScreenshot(const char* file_name) {
  if (!Device || !file_name) return false;
  platform::Surface* back = Device->GetBackBuffer();
  if (!back) return false;
  platform::Image image;
  bool read = Device->ReadPixels(back, &image.pixels, &image.width, &image.height);
  // Released before the result is looked at, so a failed read gives the surface back too. The file
  // is written only if the read succeeded.
  back->Release();
  return read && platform::SaveBmpFile(file_name, image);
}

void TavrelGraphics::GetAdapterDescription(char* out) {
  if (!out) return;
  std::string description = Direct3D ? Direct3D->GetAdapterDescription(0) : std::string();
  // The size is fixed at 512, so the caller's buffer must have that much room; at most 511
  // characters are copied. Without a graphics system the caller gets an empty text.
  CopyText(out, 512, description.c_str());
}

void TavrelGraphics::ListDisplayModes(const char* description, TavrelTextList* list) {
  if (!Direct3D || !description || !list) return;
  for (uint32_t a = 0; a < Direct3D->GetAdapterCount(); ++a) {
    // The search does not stop at the first match: adapters that share a description all add their
    // modes.
    if (Direct3D->GetAdapterDescription(a) != description) continue;
    for (const platform::DisplayMode& m : Direct3D->EnumAdapterModes(a, Format::X8R8G8B8)) {
      // Three ints of at most 11 characters plus 14 fixed ones and the terminator make 48, so the
      // text is not cut.
      char text[64];
      std::snprintf(text, sizeof text, "%d X %d - %d Refresh", static_cast<int>(m.width),
                    static_cast<int>(m.height), static_cast<int>(m.refresh_rate));
      // The text itself is the key for duplicates: a mode listed twice as "800 X 600 - 60 Refresh"
      // is added once, and so is one shared by two matching adapters.
      if (!list->ContainsText(text)) list->AddText(text);
    }
  }
}

void TavrelGraphics::ReleaseDevice() {
  delete Device;
  // The null makes a second release harmless and turns the methods that check Device into no-ops
  // until a new device is created.
  Device = nullptr;
}
