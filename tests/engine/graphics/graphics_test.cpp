// The graphics device owner on the scripted fake device: creation, frames, loss and resets,
// display modes and screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "framework/TavrelError.h"
#include "framework/TavrelGameResources.h"
#include "graphics/TavrelGraphics.h"
#include "math/Matrix.h"
#include "platform/fake/fake_graphics_device.h"
#include "platform/fake/fake_window.h"
#include "platform/images.h"
#include "support/TempFolder.h"

using platform::DeviceResult;
using platform::Format;

namespace {

// A settings object that notes its device hooks and what the device had seen at each.
class RecordingSettings : public TavrelGameResources {
 public:
  // The number is how many resets the device had seen when the hook ran, so "lost:0" followed by
  // "reset:1" proves that the reset took place between the two hooks.
  void OnLostDevice() override { calls.push_back("lost:" + std::to_string(Resets())); }
  void OnResetDevice() override { calls.push_back("reset:" + std::to_string(Resets())); }
  // Gives 0 while no device has been made, so the hooks can be called at any time.
  size_t Resets() const { return device && *device ? (*device)->resets.size() : 0; }
  std::vector<std::string> calls;
  // Points at the fixture's pointer and not at the device, because the settings are connected
  // before the device exists.
  platform::FakeGraphicsDevice** device = nullptr;
};

// Texts are compared by content and must match in full, which is what the check for duplicates in
// the mode list rests on.
struct ListBox : TavrelTextList {
  bool ContainsText(const char* text) const override {
    return std::find(items.begin(), items.end(), text) != items.end();
  }
  void AddText(const char* text) override { items.push_back(text); }
  std::vector<std::string> items;
};

class GraphicsTest : public ::testing::Test {
 protected:
  // The desktop and window sizes are the numbers that later expectations are worked out from, such
  // as the centred window and the 800 to 600 projection.
  void SetUp() override {
    windows.system.desktop = {0, 0, 1920, 1200};
    window = windows.system.CreateWindow("TavrelDev", "ZI2", 0, 0, 800, 600);
    settings.device = &device;
    graphics.Settings = &settings;
  }
  // The device is made inside InitializeRenderer, so the fixture picks it up from the fake system
  // afterwards. If creation throws, that line is not reached and the device pointer keeps its old
  // value.
  void Create(bool full_screen = false) {
    graphics.InitializeRenderer(window, 1024, 768, 32, 32, 75, full_screen ? 1 : 0);
    device = fake->last_device;
  }
  // Turns the outcome into a text that can be compared: empty for success, otherwise the message
  // of the error, whose code must be 5. An exception of another type is not caught and fails the
  // test.
  std::string CreateError() {
    try {
      Create();
    } catch (const TavrelError& e) {
      EXPECT_EQ(e.Code, 5);
      return e.GetMessage();
    }
    return "";
  }
  // Works like CreateError, for one PostDraw.
  std::string PostDrawError() {
    try {
      graphics.PostDraw();
    } catch (const TavrelError& e) {
      EXPECT_EQ(e.Code, 5);
      return e.GetMessage();
    }
    return "";
  }

  platform::ScopedFakeWindowSystem windows;
  platform::ScopedFakeGraphicsSystem fake;
  platform::WindowHandle window = nullptr;
  RecordingSettings settings;
  platform::FakeGraphicsDevice* device = nullptr;
  // Declared last and therefore destroyed first, while the settings and the fake systems it was
  // used with still exist.
  TavrelGraphics graphics;
};

TEST_F(GraphicsTest, WindowedCreationTakesTheFirstDepthFormatOfTheOrder) {
  struct Case {
    // The first case offers D32 last and still gets it, so the choice follows the renderer's own
    // order and not the adapter's. D24X8 comes before D16, which is taken when nothing else is
    // offered.
    std::vector<Format> offered;
    Format chosen;
  } cases[] = {
      {{Format::D16, Format::D24X8, Format::D24S8, Format::D32}, Format::D32},
      {{Format::D16, Format::D24X8}, Format::D24X8},
      {{Format::D16}, Format::D16},
  };
  for (const Case& c : cases) {
    fake->adapters[0].depth_formats = c.offered;
    TavrelGraphics g;
    g.InitializeRenderer(window, 1024, 768, 32, 32, 75, 0);
    platform::PresentParameters p = fake->created_with.back();
    EXPECT_EQ(p.depth_stencil_format, c.chosen);
    EXPECT_EQ(g.PresentParameters.depth_stencil_format, c.chosen);
  }
  platform::PresentParameters p = fake->created_with.back();
  // The requested 1024 by 768 and 75 Hz are not passed on in windowed mode: a size of 0 lets the
  // back buffer follow the window, and the refresh rate has to be 0.
  EXPECT_EQ(p.back_buffer_width, 0u);
  EXPECT_EQ(p.back_buffer_height, 0u);
  EXPECT_EQ(p.back_buffer_format, Format::X8R8G8B8);  // the desktop's
  EXPECT_EQ(p.back_buffer_count, 0u);
  EXPECT_EQ(p.swap_effect, platform::SwapEffect::Copy);
  EXPECT_TRUE(p.windowed);
  EXPECT_TRUE(p.auto_depth_stencil);
  EXPECT_EQ(p.refresh_rate, 0u);
  EXPECT_EQ(p.presentation_interval, 1u);
  EXPECT_EQ(p.window, window);
}

TEST_F(GraphicsTest, NoDepthFormatOrNoDeviceIsAnError) {
  fake->adapters[0].depth_formats = {};
  EXPECT_EQ(CreateError(), "Initialize Renderer() -> FindBestCompatibleDepthFormat() FAILED");
  EXPECT_EQ(graphics.Device, nullptr);
  fake->adapters[0].depth_formats = {Format::D16};
  // Every kind of vertex processing is made to fail, and each is tried once before the error. The
  // count of exactly 3 also shows that the missing depth format above stopped creation before any
  // device was asked for.
  fake->failing_processing = {platform::VertexProcessing::Hardware, platform::VertexProcessing::Mixed,
                              platform::VertexProcessing::Software};
  EXPECT_EQ(CreateError(), "Initialize Renderer() -> CreateDevice() FAILED");
  EXPECT_EQ(fake->create_calls.size(), 3u);
  // With only hardware processing failing, the second attempt succeeds and software is not tried.
  // The same graphics object is used throughout, so a failed start can be repeated.
  fake->failing_processing = {platform::VertexProcessing::Hardware};
  EXPECT_EQ(CreateError(), "");
  EXPECT_EQ(fake->create_calls.back(), platform::VertexProcessing::Mixed);
}

TEST_F(GraphicsTest, FullScreenCreationMakesThePopUpAndAsksForTheMode) {
  Create(true);
  platform::FakeWindowSystem::Window* w = windows.system.Find(window);
  EXPECT_EQ(w->style, platform::WindowStyle::Popup);
  EXPECT_EQ(w->rect.left, 0);
  EXPECT_EQ(w->rect.Width(), 1024);
  EXPECT_EQ(w->rect.Height(), 768);
  EXPECT_TRUE(w->shown);
  // Full screen, the requested size and refresh rate do reach the device.
  platform::PresentParameters p = fake->created_with.back();
  EXPECT_FALSE(p.windowed);
  EXPECT_EQ(p.back_buffer_width, 1024u);
  EXPECT_EQ(p.back_buffer_format, Format::X8R8G8B8);
  EXPECT_EQ(p.refresh_rate, 75u);
}

TEST_F(GraphicsTest, CapabilitiesSetTheShaderAndBlendFlagsAndTheDefaultsAreSet) {
  // Set before Create, because the capabilities are read while the renderer starts. Major version
  // 1 leaves Shader20 at 0 and version 2 sets it to 1.
  fake->caps.pixel_shader_major = 1;
  fake->caps.separate_alpha_blend = false;
  Create();
  EXPECT_EQ(settings.Shader20, 0);
  EXPECT_EQ(settings.SeparateAlpha, 0);
  EXPECT_EQ(device->GetRenderState(platform::RenderState::CullMode),
            static_cast<uint32_t>(platform::Cull::CounterClockwise));
  EXPECT_EQ(device->GetSamplerState(0, platform::SamplerState::MipFilter),
            static_cast<uint32_t>(platform::Filter::Linear));
  // The angle is 45 degrees in radians.
  Mat4 want = MatrixPerspectiveFovLH(0.7853982f, 800.0f / 600.0f, 1.0f, 10000.0f);
  EXPECT_EQ(device->GetTransform(platform::TransformType::Projection), want);

  fake->caps.pixel_shader_major = 2;
  fake->caps.separate_alpha_blend = true;
  // A second renderer writes to the same settings, so the flags going from 0 to 1 show that each
  // start sets them anew.
  TavrelGraphics again;
  again.Settings = &settings;
  again.InitializeRenderer(window, 0, 0, 32, 32, 0, 0);
  EXPECT_EQ(settings.Shader20, 1);
  EXPECT_EQ(settings.SeparateAlpha, 1);
}

TEST_F(GraphicsTest, BeginFrameClearsAndPostDrawPresents) {
  Create();
  // Moves the world away from the identity first, so that the check below proves that BeginFrame
  // puts it back.
  device->SetTransform(platform::TransformType::World, MatrixTranslation(1, 2, 3));
  graphics.BeginFrame(0xFF204060u);
  ASSERT_EQ(device->clears.size(), 1u);
  EXPECT_EQ(device->clears[0].flags, platform::clear::kTarget | platform::clear::kZBuffer);
  EXPECT_EQ(device->clears[0].color, 0xFF204060u);
  EXPECT_EQ(device->clears[0].z, 1.0f);
  EXPECT_EQ(device->clears[0].stencil, 0u);
  EXPECT_EQ(device->GetTransform(platform::TransformType::World), MatrixIdentity());
  EXPECT_EQ(device->begin_scenes, 1);
  graphics.PostDraw();
  EXPECT_EQ(device->end_scenes, 1);
  EXPECT_EQ(device->presents, 1);
}

TEST_F(GraphicsTest, ALostDeviceWaitsQuietlyThenResetsOnceBetweenTheHooks) {
  Create();
  device->Lose();
  // As long as the device cannot be reset, each PostDraw returns without an error, a hook or a
  // reset, so the game can go on calling it every frame.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(PostDrawError(), "");
  EXPECT_TRUE(settings.calls.empty());
  EXPECT_TRUE(device->resets.empty());
  device->MakeResettable();
  // Changed so that the value 1 after the reset can only come from the defaults being set again.
  device->SetRenderState(platform::RenderState::Lighting, 0);
  EXPECT_EQ(PostDrawError(), "");
  EXPECT_EQ(settings.calls, (std::vector<std::string>{"lost:0", "reset:1"}));
  EXPECT_EQ(device->resets.size(), 1u);
  EXPECT_EQ(device->resets[0].back_buffer_count, 1u);
  EXPECT_EQ(device->GetRenderState(platform::RenderState::Lighting), 1u);  // defaults again
  // The device works again, so another frame must not start a second reset; the two hook calls
  // stay the only ones.
  EXPECT_EQ(PostDrawError(), "");
  EXPECT_EQ(settings.calls.size(), 2u);
}

TEST_F(GraphicsTest, ALossInWindowedModeCentresTheWindowAtNinetyPercentOfTheDesktop) {
  Create();
  device->Lose();
  device->MakeResettable();
  graphics.PostDraw();
  platform::FakeWindowSystem::Window* w = windows.system.Find(window);
  // Nine tenths of 1920 by 1200 is 1728 by 1080. That leaves 192 and 120, and half of each is the
  // left and top edge, 96 and 60.
  EXPECT_EQ(w->rect.left, 96);
  EXPECT_EQ(w->rect.top, 60);
  EXPECT_EQ(w->rect.Width(), 1728);
  EXPECT_EQ(w->rect.Height(), 1080);
  EXPECT_EQ(w->style, platform::WindowStyle::Overlapped);

  // Full screen: the reset asks for the settings' mode.
  settings.Windowed = 0;
  settings.Width = 640;
  settings.Height = 480;
  settings.Refresh = 60;
  // The device is lost a second time, now with full-screen settings. The window is restyled and
  // not made again, so w still points to it.
  device->Lose();
  device->MakeResettable();
  graphics.PostDraw();
  EXPECT_FALSE(device->resets.back().windowed);
  EXPECT_EQ(device->resets.back().back_buffer_width, 640u);
  EXPECT_EQ(w->style, platform::WindowStyle::Popup);
}

TEST_F(GraphicsTest, PresentAndCooperativeLevelFailuresAreErrors) {
  Create();
  // A failure of Present other than a lost device is an error at once. A lost device leads to the
  // cooperative level being asked, and an unexpected answer there is the second error.
  device->present_results = {DeviceResult::InternalError};
  EXPECT_EQ(PostDrawError(), "TavrelGraphics::PostDraw - dev->Present() ==FAILED==");
  device->present_results = {DeviceResult::DeviceLost};
  device->cooperative_results = {DeviceResult::InternalError};
  EXPECT_EQ(PostDrawError(), "TavrelGraphics::PostDraw - dev->TestCooperativeLevel() ==FAILED==");
  // Neither failure may reach the hooks, which belong to a reset.
  EXPECT_TRUE(settings.calls.empty());
}

TEST_F(GraphicsTest, AFailedResetFallsBackToTheOldParametersOrNamesTheCause) {
  Create();
  platform::FakeWindowSystem::Window* w = windows.system.Find(window);
  // The first reset is refused and the second accepted: after a refusal the renderer tries once
  // more with the parameters it had before, and no exception leaves the call.
  device->reset_results = {DeviceResult::InvalidCall, DeviceResult::Ok};
  graphics.ResetRenderer(4000, 3000, 60);
  ASSERT_EQ(device->resets.size(), 2u);
  EXPECT_EQ(device->resets[1].back_buffer_width, 0u);      // the windowed parameters again
  EXPECT_EQ(w->style, platform::WindowStyle::Overlapped);  // window untouched
  EXPECT_TRUE(graphics.PresentParameters.windowed);

  struct Case {
    DeviceResult result;
    const char* ending;
  } cases[] = {{DeviceResult::InternalError, "(Internal Error)"},
               {DeviceResult::OutOfVideoMemory, "(Out of Video Memory)"},
               {DeviceResult::DeviceLost, "(Device Lost)"},
               {DeviceResult::InvalidCall, "(Invalid Call)"},
               {DeviceResult::NotAvailable, "(Unknown)"}};
  for (const Case& c : cases) {
    // The first result makes the new mode fail and the second makes the fallback fail too. The
    // ending names the second one, and a result without a text of its own gives "(Unknown)".
    device->reset_results = {DeviceResult::InvalidCall, c.result};
    try {
      graphics.ResetRenderer(4000, 3000, 60);
      // Reached only if no error was thrown, which is a failure of the test.
      ADD_FAILURE() << c.ending;
    } catch (const TavrelError& e) {
      EXPECT_EQ(std::string(e.GetMessage()),
                std::string("TavregGraphics::ResetRenderer - dev->Reset() ==FAILED== ") + c.ending);
    }
    // Scripted again for the windowed variant, which makes the same two attempts.
    device->reset_results = {DeviceResult::InvalidCall, c.result};
    try {
      graphics.ResetRendererWindowed(0);
      ADD_FAILURE() << c.ending;
    } catch (const TavrelError& e) {
      EXPECT_EQ(std::string(e.GetMessage()),
                std::string("TavregGraphics::ResetRendererWindowed - dev->Reset() ==FAILED== ") + c.ending);
    }
  }
  // Without a device nothing happens.
  TavrelGraphics none;
  none.ResetRenderer(640, 480, 60);
  none.ResetRendererWindowed(1);
  none.PostDraw();
}

TEST_F(GraphicsTest, DisplayModesAreListedOnceForTheNamedAdapter) {
  // The repeated mode is listed once, while 75 Hz makes a separate entry. The 800 by 600 mode is
  // left out for its 16-bit format, and 1920 by 1200 is not added because the box already has that
  // text.
  fake->adapters[0].modes = {{640, 480, 60, Format::X8R8G8B8},
                             {640, 480, 60, Format::X8R8G8B8},
                             {640, 480, 75, Format::X8R8G8B8},
                             {800, 600, 60, Format::R5G6B5},
                             {1920, 1200, 60, Format::X8R8G8B8}};
  Create();
  char description[512];
  graphics.GetAdapterDescription(description);
  EXPECT_STREQ(description, "Fake Graphics Adapter");
  ListBox box;
  box.AddText("1920 X 1200 - 60 Refresh");
  graphics.ListDisplayModes(description, &box);
  EXPECT_EQ(box.items, (std::vector<std::string>{"1920 X 1200 - 60 Refresh", "640 X 480 - 60 Refresh",
                                                 "640 X 480 - 75 Refresh"}));
  ListBox other;
  // The trailing space makes this a different name: the description must match exactly, and an
  // unknown adapter lists nothing.
  graphics.ListDisplayModes("Fake Graphics Adapter ", &other);
  EXPECT_TRUE(other.items.empty());
}

TEST_F(GraphicsTest, AScreenshotIsABmpOfTheBackBuffer) {
  zrtest::TempFolder folder;
  Create();
  // The whole back buffer gets one colour, so the set of distinct pixels read back from the file
  // must have a single member, its alpha included.
  graphics.BeginFrame(0xFF336699u);
  ASSERT_TRUE(graphics.SaveScreenshot("SS0.bmp"));
  platform::Image img;
  std::string error;
  ASSERT_TRUE(platform::LoadImageFile("SS0.bmp", &img, &error)) << error;
  EXPECT_EQ(img.width, 800u);
  EXPECT_EQ(img.height, 600u);
  std::set<uint32_t> colours(img.pixels.begin(), img.pixels.end());
  EXPECT_EQ(colours, std::set<uint32_t>{0xFF336699u});
  // A file that cannot be written is reported by the return value, without an exception.
  EXPECT_FALSE(graphics.SaveScreenshot("no such folder\\SS1.bmp"));
}

}  // namespace
