// The graphics device owner: creates the device for the window (windowed or full screen), sets
// the engine's default states and projection, begins and presents each frame, recovers a lost
// device between the settings object's hooks, switches display modes, lists them for the
// options menu and saves screenshots.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/graphics_device.h"
#include "platform/window.h"

class TavrelGameResources;

// What ListDisplayModes fills: a list of texts (the options menu's list box) that can tell
// whether it already holds a text.
class TavrelTextList {
 public:
  virtual ~TavrelTextList() = default;
  virtual bool ContainsText(const char* text) const = 0;
  virtual void AddText(const char* text) = 0;
};

class TavrelGraphics {
 public:
  TavrelGraphics();
  // Releases the graphics system (and a device that was not released).
  virtual ~TavrelGraphics();
  TavrelGraphics(const TavrelGraphics&) = delete;
  TavrelGraphics& operator=(const TavrelGraphics&) = delete;

  // Creates the device for `window`: windowed at the window's client size, or full screen at
  // width x height and `refresh` (the two unused numbers are ignored). Throws TavrelError 5
  // when no depth format fits or no device can be made.
  void InitializeRenderer(platform::WindowHandle window, int32_t width, int32_t height, int32_t unused1,
                          int32_t unused2, int32_t refresh, int32_t full_screen);
  // The projection, a clear of target and depth (depth 1, stencil 0) to `clear_color`
  // (A8R8G8B8), and the scene begun.
  void BeginFrame(uint32_t clear_color);
  // Ends the scene and presents. A lost device returns quietly until it can be reset; then it is
  // reset between the settings object's OnLostDevice and OnResetDevice. Throws TavrelError 5
  // when presenting fails otherwise.
  void PostDraw();
  // Resets the device windowed at the window's client size; with `resize` the window is made
  // 90% of the desktop, centred. A failed reset falls back to the previous parameters.
  void ResetRendererWindowed(int32_t resize);
  // Resets the device full screen at width x height and `refresh`, with the same fallback.
  void ResetRenderer(int32_t width, int32_t height, int32_t refresh);
  // World and view identity; a left-handed perspective of pi/4 vertically, the back buffer's
  // aspect, near 1, far 10000.
  void SetupProjection();
  // Depth test on, counter-clockwise culling, lighting on, linear filtering on sampler 0.
  void SetDefaultRenderStates();
  // The first of D32, D24S8, D24X8, D16 that the default adapter accepts with a display of
  // `adapter_format`; Format::Unknown (0) when none does.
  platform::Format FindBestCompatibleDepthFormat(platform::Format adapter_format);
  // Writes the back buffer as a BMP file (a game path). Answers whether it was written.
  bool SaveScreenshot(const char* file_name);
  // Copies the default adapter's description into `out` (512 bytes, always terminated).
  void GetAdapterDescription(char* out);
  // For the adapter whose description equals `description`, adds every X8R8G8B8 display mode as
  // "%d X %d - %d Refresh" (width, height, refresh) unless the list already holds that text.
  void ListDisplayModes(const char* description, TavrelTextList* list);
  // Releases the device.
  void ReleaseDevice();

  platform::PresentParameters PresentParameters;  // of the last creation or successful reset
  std::shared_ptr<platform::GraphicsSystem> Direct3D;
  platform::GraphicsDevice* Device = nullptr;  // owned
  platform::WindowHandle Window = nullptr;
  TavrelGameResources* Settings = nullptr;  // not owned

 private:
  // FindBestCompatibleDepthFormat; throws TavrelError 5 when no format fits.
  platform::Format DepthFormatFor(platform::Format display_format);
  // Creation's parameters (back-buffer count 0), each with its depth format: windowed at the
  // desktop's format, or full screen in X8R8G8B8 at a size and refresh.
  platform::PresentParameters WindowedParameters();
  platform::PresentParameters FullScreenParameters(int32_t width, int32_t height, int32_t refresh);
  // Resets the device to `params` and keeps them; when that fails, resets it back to the old
  // PresentParameters, throwing TavrelError 5 with `failure` and the reason if that fails too.
  // Answers whether `params` took.
  bool ResetOrFallBack(const platform::PresentParameters& params, const char* failure);
  // The window's style and place, and the window shown.
  void PlaceWindow(platform::WindowStyle style, int x, int y, int width, int height);
};
