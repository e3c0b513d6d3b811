// The loading screen on the fake device, sound device and window system: its images, text,
// clear colour and music volume by progress, and the message pump that ends loading early.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/TavrelError.h"
#include "math/Matrix.h"
#include "framework/TextCopy.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_sound.h"
#include "platform/fake/fake_window.h"
#include "platform/files.h"
#include "platform/images.h"
#include "sound/TavrelSoundController.h"
#include "support/ToneOgg.h"
#include "ui/TavrelLoadDisplay.h"
#include "UiFixture.h"

namespace {

// Drives the loading screen through fake devices and reads back what they recorded. The fixture
// writes the music and the two images to disk and publishes the sound controller, then Start runs
// Setup and InitDev on the screen. Tests change Progress, MusicOn or Message directly, call Draw
// or Show, and inspect the recorded clears, draws, presents and voice volume. Window messages
// posted to the fake window system reach Procedure through the pump inside Draw and Show, and a
// quit comes back to the test as a thrown TavrelError.
struct ScreenVertex {
  float x, y, z, rhw;
  uint32_t color;
  float u, v;
};

// The fake device keeps vertices as raw bytes, so they are copied into typed storage rather than
// cast. A vertex is 28 bytes, so a four-corner quad is 112 bytes; a partial vertex at the end
// would be dropped by the division.
std::vector<ScreenVertex> ScreenVertices(const platform::FakeGraphicsDevice::Draw& draw) {
  std::vector<ScreenVertex> v(draw.vertices.size() / sizeof(ScreenVertex));
  std::memcpy(v.data(), draw.vertices.data(), v.size() * sizeof(ScreenVertex));
  return v;
}

// A global because the window procedure is a plain function with no access to the fixture. The
// fixture's constructor empties it, so a test sees its own messages alone.
std::vector<platform::WindowMessage> g_dispatched;

// The game's procedure as far as loading needs it: a close asks to quit.
int64_t Procedure(const platform::WindowMessage& message) {
  g_dispatched.push_back(message);
  if (message.type == platform::MessageType::Close) platform::GetWindowSystem().PostQuitMessage(0);
  return 0;
}

class LoadDisplayTest : public zrtest::UiTest {
 protected:
  // The files must exist and the controller must be published before Start, because Setup is given
  // file names but no controller.
  LoadDisplayTest() {
    folder.Write("Music/logomusic.ogg", zrtest::ToneOgg(1, 8000, 800));
    Image("Menu\\Menu4.bmp", 0xFF0000FFu);
    Image("Menu\\TavrelDev.bmp", 0xFFFF0000u);
    sound.Init(nullptr, 1000);
    SetSoundController(&sound);
    g_dispatched.clear();
    platform::SetWindowProcedure(&Procedure);
  }
  // Runs before the members are destroyed, so the globals are reset while the sound controller
  // they were given still exists.
  ~LoadDisplayTest() override {
    platform::SetWindowProcedure(nullptr);
    ResetEngineGlobals();
  }
  // Writes a 4 x 4 image of a single colour, 16 pixels in all. The folder is fixed, so the name
  // has to lie in Menu, and CreateFolder must also succeed when the folder is already there, as on
  // the second call.
  static void Image(const char* name, uint32_t colour) {
    platform::Image image;
    image.width = image.height = 4;
    image.pixels.assign(16, colour);
    EXPECT_TRUE(platform::CreateFolder("Menu"));
    EXPECT_TRUE(platform::SaveBmpFile(name, image));
  }
  // Kept out of the constructor so that a test can choose the music flag and install a clock
  // first. The sound flag is always 1.
  void Start(int32_t music_on) {
    screen.Setup("Menu\\Menu4.bmp", "Menu\\TavrelDev.bmp", "Music\\logomusic.ogg", 1, music_on);
    screen.InitDev(device);
  }
  // Valid only once PlaySound has started a copy: until then MusicCopy is -1 and would index
  // before the start of Buffers.
  platform::FakeSoundDevice::Voice& MusicVoice() {
    return *fake_sound.device.FindVoice(sound.GetSound(screen.MusicSlot)->Buffers[screen.MusicCopy]);
  }

  // The fakes are declared before the controller and the screen, so they are destroyed after them
  // and are still there during their teardown.
  platform::ScopedFakeWindowSystem windows;
  platform::ScopedFakeSound fake_sound;
  TavrelSoundController sound;
  TavrelLoadDisplay screen;
};

TEST_F(LoadDisplayTest, SetupTakesTheImagesTheFontAndTheLoopingMusic) {
  Start(1);
  EXPECT_STREQ(screen.Background.FileName, "Menu\\Menu4.bmp");
  EXPECT_STREQ(screen.Logo.FileName, "Menu\\TavrelDev.bmp");
  EXPECT_EQ(screen.Logo.Type, TavrelTexture::kTypeImage);
  EXPECT_STREQ(screen.Font.FaceName, "Arial");
  EXPECT_EQ(screen.Font.PointSize, 12);
  ASSERT_GE(screen.MusicSlot, 0);
  EXPECT_EQ(sound.GetSound(screen.MusicSlot)->Loop, 1);
  EXPECT_EQ(sound.GetSound(screen.MusicSlot)->Stream, 0);
  EXPECT_EQ(screen.SoundOn, 1);
  EXPECT_EQ(screen.MusicOn, 1);
  EXPECT_EQ(screen.MusicCopy, -1);
  // Setup loads the music but starts nothing. PlaySound returns the copy it started, here 0, and
  // MusicCopy moves from -1 to it.
  EXPECT_EQ(screen.PlaySound(), 0);
  EXPECT_EQ(screen.MusicCopy, 0);
  EXPECT_TRUE(MusicVoice().playing);
  EXPECT_TRUE(MusicVoice().loop);
}

// The volume is 255 x (1 - progress) cut to a whole number and held between 2 and 255: 0.9 gives
// 25.5, so 25, while 1.0 and 1.5 would give 0 or less and are raised to 2. With the music off it
// is 0 whatever the progress.
TEST_F(LoadDisplayTest, TheMusicFadesWithProgressButNeverToSilence) {
  struct Case {
    int32_t music_on;
    float progress;
    int32_t volume;
  } cases[] = {
      {1, 0.0f, 255}, {1, 0.5f, 127}, {1, 0.9f, 25}, {1, 0.99f, 2}, {1, 1.0f, 2}, {1, 1.5f, 2},
      {1, -1.0f, 255}, {0, 0.0f, 0}, {0, 0.5f, 0}, {0, 1.0f, 0},
  };
  Start(1);
  screen.PlaySound();
  for (const Case& c : cases) {
    screen.MusicOn = c.music_on;
    screen.Progress = c.progress;
    screen.Draw(0);
    // The voice holds the volume in the device's own terms. The expected value is therefore sent
    // through the same controller call and the two results compared, so the drawn one must be read
    // before it is overwritten.
    int32_t drawn = MusicVoice().volume;
    sound.SetSoundVolume(screen.MusicSlot, screen.MusicCopy, c.volume);
    EXPECT_EQ(drawn, MusicVoice().volume) << c.music_on << " " << c.progress;
  }
}

TEST_F(LoadDisplayTest, WithoutAPlayingCopyNoVolumeIsSet) {
  Start(0);  // the game plays nothing with the music off
  // Drops the calls made while loading, so that the loop below sees those of Draw alone.
  fake_sound.device.calls.clear();
  screen.Draw(1);
  for (const std::string& call : fake_sound.device.calls) EXPECT_EQ(call.find("SetVoiceVolume"), std::string::npos);
}

TEST_F(LoadDisplayTest, AFrameIsTheClearTheLogoTheBackgroundByProgressAndTheText) {
  Start(1);
  // An unusual projection and lighting switched on, so that the checks after the loop can tell
  // restored state from state Draw left behind.
  const Mat4 projection = MatrixPerspectiveFovLH(0.8f, 1.3f, 1.0f, 100.0f);
  device->SetTransform(platform::TransformType::Projection, projection);
  device->SetRenderState(platform::RenderState::Lighting, 1);
  struct Case {
    float progress;
    // White with the progress as alpha, cut to a whole number: 0.45 x 255 = 114.75 gives 114,
    // which is 0x72.
    uint32_t background;
  } cases[] = {{0.0f, 0x00FFFFFFu}, {0.45f, 0x72FFFFFFu}, {1.0f, 0xFFFFFFFFu}};
  for (const Case& c : cases) {
    device->draws.clear();
    device->clears.clear();
    screen.Progress = c.progress;
    std::snprintf(screen.Message, sizeof screen.Message, "%s", "Loading Effects");
    screen.Draw(1);
    ASSERT_EQ(device->clears.size(), 1u);
    EXPECT_EQ(device->clears[0].flags, platform::clear::kTarget | platform::clear::kZBuffer);
    EXPECT_EQ(device->clears[0].color, 0xFF00FF00u);
    EXPECT_EQ(device->clears[0].z, 1.0f);
    ASSERT_GE(device->draws.size(), 3u);
    // The order matters: the logo is drawn opaque and the background is blended over it, which
    // makes the cross-fade. With the depth test off the second quad cannot be rejected by the
    // first.
    for (int i = 0; i < 2; ++i) {
      const auto& d = device->draws[i];
      EXPECT_EQ(d.type, platform::Primitive::TriangleStrip);
      EXPECT_EQ(d.count, 2u);
      EXPECT_EQ(d.state.render[static_cast<int>(platform::RenderState::ZEnable)], 0u);
      EXPECT_EQ(d.textures[0], (i == 0 ? screen.Logo : screen.Background).Frames[0]);
      std::vector<ScreenVertex> v = ScreenVertices(d);
      ASSERT_EQ(v.size(), 4u);
      // Strip order puts the bottom right corner last and the bottom left before it, so these two
      // show that the image fills the 800 x 600 screen.
      EXPECT_FLOAT_EQ(v[3].x, 800.0f);
      EXPECT_FLOAT_EQ(v[3].y, 600.0f);
      EXPECT_FLOAT_EQ(v[3].u, 1.0f);
      EXPECT_FLOAT_EQ(v[2].v, 1.0f);
      EXPECT_EQ(v[0].color, i == 0 ? 0xFFFFFFFFu : c.background) << c.progress;
    }
    // Message holds a space but the expected text has none, because DrawnText gives the characters
    // back without spaces. At 0.45 it is "45%:LoadingEffects".
    std::string percent = std::to_string(static_cast<int>(c.progress * 100.0f)) + "%:LoadingEffects";
    EXPECT_EQ(DrawnText(screen.Font, 2), percent);
    std::vector<zrtest::TextVertex> text = Vertices(device->draws[2]);
    // Positions are moved by half a pixel: 20 - 0.5 across, and 600 - 20 - 0.5 = 579.5 up from the
    // bottom of the screen.
    EXPECT_FLOAT_EQ(text[0].x, 19.5f);
    EXPECT_FLOAT_EQ(text[0].y, 579.5f);  // the bottom edge 20 pixels below the top
    EXPECT_EQ(text[0].color, 0xFF808080u);
  }
  EXPECT_EQ(device->presents, 3);
  EXPECT_EQ(device->begin_scenes, 3);
  EXPECT_EQ(device->end_scenes, 3);
  EXPECT_EQ(device->GetTransform(platform::TransformType::Projection), projection);
  EXPECT_EQ(device->GetRenderState(platform::RenderState::Lighting), 1u);
  EXPECT_EQ(device->GetRenderState(platform::RenderState::ZEnable), 1u);
  // Without the text only the two images are drawn.
  device->draws.clear();
  screen.Draw(0);
  EXPECT_EQ(device->draws.size(), 2u);
}

TEST_F(LoadDisplayTest, AQuitRequestEndsLoadingAtTheNextDraw) {
  Start(1);
  // Turns the outcome of a Draw into a value: the caught error, or one with code 0 when Draw
  // returned normally. It is returned by copy, so it outlives the handler.
  auto abort_error = [&] {
    try {
      screen.Draw(1);
    } catch (const TavrelError& e) {
      return e;
    }
    return TavrelError(0, "");
  };
  // Other messages go to the window procedure and loading goes on.
  windows.system.Post(platform::MessageType::Activate, 1);
  EXPECT_EQ(abort_error().Code, 0);
  ASSERT_EQ(g_dispatched.size(), 1u);
  EXPECT_EQ(g_dispatched[0].type, platform::MessageType::Activate);
  // Closing the window: the procedure asks to quit, and the same pump ends loading.
  windows.system.Post(platform::MessageType::Close);
  TavrelError e = abort_error();
  EXPECT_EQ(e.Code, TavrelError::kGeneric);
  EXPECT_STREQ(e.GetMessage(), "User Aborted Loading Early");
  // A quit posted by anyone else does the same, before anything is drawn.
  device->draws.clear();
  windows.system.PostQuitMessage(0);
  EXPECT_EQ(abort_error().Code, TavrelError::kGeneric);
  EXPECT_TRUE(device->draws.empty());
  EXPECT_EQ(abort_error().Code, 0);  // the message was taken
}

// A clock that moves on by `tick` milliseconds every time it is read: drawing a frame takes
// as long as the reads around it say.
class TickingClock final : public platform::Clock {
 public:
  // Moves on first and then returns, so with a tick of 40 and now at 1000 two reads give 1040 and
  // 1080. With a tick of 0 time stands still until a test changes now.
  uint32_t Milliseconds() override { return now += tick; }
  int64_t CalendarSeconds() override { return 0; }
  platform::CalendarTime LocalTime() override { return {}; }
  platform::CalendarTime UniversalTime() override { return {}; }
  uint32_t now = 1000;
  uint32_t tick = 0;
};

TEST_F(LoadDisplayTest, ShowDrawsAFrameOnlyWhenAPlayerCouldSeeItAndShowLastTheOneLeft) {
  TickingClock clock;
  platform::SetClock(&clock);
  Start(1);
  screen.PlaySound();
  // Moves the clock by `later` before the call and returns the running total of presents, so an
  // unchanged total means that no frame was drawn.
  auto show = [&](const char* text, float progress, uint32_t later) {
    clock.now += later;
    CopyText(screen.Message, text);
    screen.Progress = progress;
    screen.Show(1);
    return device->presents;
  };
  EXPECT_EQ(show("Loading Object Models", 0.0f, 0), 1);    // the first frame
  EXPECT_EQ(show("Loading Object Models", 0.01f, 5), 1);   // within a refresh: not drawn
  EXPECT_EQ(show("Loading Wall Models", 0.1f, 1), 1);      // nor is a new step
  // 5 + 1 + 9 = 15 ms since the first frame; the next call makes it 16 and is drawn.
  EXPECT_EQ(show("Loading Wall Models", 0.11f, 9), 1);
  // Emptied so that draw 2 is the text of the frame about to be shown and not of an earlier one.
  device->draws.clear();
  EXPECT_EQ(show("Loading Wall Models", 0.12f, 1), 2);     // a refresh after the last one shown
  EXPECT_TRUE(DrawnText(screen.Font, 2).find("12%") != std::string::npos);
  EXPECT_EQ(show("Loading Sounds", 0.125f, 1), 2);
  EXPECT_EQ(show("Loading Wall Models", 0.11f, 10), 2);
  device->draws.clear();
  EXPECT_EQ(show("Loading Wall Models", 0.12f, 6), 3);
  EXPECT_TRUE(DrawnText(screen.Font, 2).find("12%") != std::string::npos);
  // One millisecond after a frame, so this state stays pending for ShowLast.
  EXPECT_EQ(show("Loading Wall Models", 0.13f, 1), 3);
  device->draws.clear();
  screen.ShowLast(1);                                      // the state left undrawn
  EXPECT_EQ(device->presents, 4);
  EXPECT_TRUE(DrawnText(screen.Font, 2).find("13%") != std::string::npos);
  screen.ShowLast(1);                                      // nothing is left now
  EXPECT_EQ(device->presents, 4);
  // A frame that takes 40 ms to draw waits twice that before the next one.
  clock.tick = 40;
  // No time is added by hand, but the clock's own ticks carry it past the refresh interval.
  EXPECT_EQ(show("Loading Sounds", 0.5f, 0), 5);
  clock.tick = 0;
  // Twice 40 is 80: at 79 ms the frame is still held back, and one more millisecond lets it
  // through.
  EXPECT_EQ(show("Loading Sounds", 0.51f, 79), 5);
  EXPECT_EQ(show("Loading Sounds", 0.52f, 1), 6);
  // The messages are pumped on every call, drawn or not: a quit ends loading at once.
  windows.system.PostQuitMessage(0);
  EXPECT_THROW(show("Loading Sounds", 0.53f, 0), TavrelError);
  // The clock is a local of this test, so it is unhooked before it goes out of scope.
  platform::SetClock(nullptr);
}

TEST_F(LoadDisplayTest, ShowSetsTheMusicVolumeEvenWhenNoFrameIsDrawn) {
  Start(1);
  screen.PlaySound();
  // This clock stands still unless advanced, so the second Show comes 0 ms after the first and
  // draws nothing. The volume must still fall to 127, the value for half progress.
  platform::ScopedFakeClock clock;
  CopyText(screen.Message, "Loading Sounds");
  screen.Show(1);
  screen.Progress = 0.5f;
  screen.Show(1);
  EXPECT_EQ(device->presents, 1);
  int32_t shown = MusicVoice().volume;
  sound.SetSoundVolume(screen.MusicSlot, screen.MusicCopy, 127);
  EXPECT_EQ(shown, MusicVoice().volume);
}

TEST_F(LoadDisplayTest, ASecondInitDevChangesNothing) {
  Start(1);
  platform::Texture* logo = screen.Logo.Frames[0];
  platform::Texture* sheet = screen.Font.Sheet.Frames[0];
  platform::PresentParameters p;
  // The handle merely has to be non-null; the address of the parameters serves as one.
  p.window = reinterpret_cast<platform::WindowHandle>(&p);
  platform::GraphicsDevice* other = nullptr;
  ASSERT_EQ(system.CreateDevice(0, platform::VertexProcessing::Hardware, p, &other), platform::DeviceResult::Ok);
  screen.InitDev(other);
  EXPECT_EQ(screen.Device, device);
  EXPECT_EQ(screen.Font.Device, device);
  EXPECT_EQ(screen.Logo.Frames[0], logo);
  EXPECT_EQ(screen.Font.Sheet.Frames[0], sheet);
  screen.ReleaseDev();
  EXPECT_EQ(screen.Device, nullptr);
  EXPECT_EQ(screen.Logo.Frames[0], nullptr);
  EXPECT_EQ(screen.Font.Device, nullptr);
  // The test owns the second device, and the screen kept the first one throughout, so nothing
  // refers to it any more.
  delete other;
}

}  // namespace
