// The resources object: constructor values, the random table, the volume rule, the cursor and
// the doom-ball flash.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <cstring>
#include <limits>

#include "app/ZRGameResources.h"
#include "framework/TavrelGlobals.h"
#include "graphics/TavrelGraphics.h"
#include "mesh/TavrelMesh.h"
#include "mesh/TavrelMeshShaders.h"
#include "platform/fake/fake_graphics_device.h"
#include "platform/fake/fake_window.h"
#include "platform/images.h"
#include "support/LoadedResources.h"
#include "support/TempFolder.h"
#include "platform/random.h"
#include "room/ZRObjectTemplate.h"
#include "room/ZRWallDef.h"
#include "ui/TavrelCursorState.h"

namespace {

// Reads a freshly built object before any loading, so every value here comes from construction
// alone.
TEST(ZRGameResources, ConstructorValues) {
  ZRGameResources r;
  EXPECT_EQ(r.WindowActive, 1);
  EXPECT_EQ(r.PendingProfile, -1);
  EXPECT_EQ(r.MusicLevel, 255);
  EXPECT_FLOAT_EQ(r.GameSpeed, 1.0f);
  EXPECT_FLOAT_EQ(r.GateLightIntensity, 140.0f);
  EXPECT_FLOAT_EQ(r.DoomBallLightIntensity, 50.0f);
  // The options are integers used as switches, and all five start switched on.
  for (int32_t option : {r.Glow, r.Damage, r.Sound, r.Music, r.Scream}) EXPECT_EQ(option, 1);
  EXPECT_STREQ(r.GravityKey, "LMB");
  EXPECT_STREQ(r.AntiGravityKey, "RMB");
  EXPECT_STREQ(r.ExitKey, "ESCAPE");
  EXPECT_STREQ(r.TextLines[0], "Congratulations!! You Win!");
  EXPECT_STREQ(r.TextLines[14], "This game contains no Phong shading.");
  EXPECT_STREQ(r.TextLines[15], "...is it getting warm in here?");
  EXPECT_STREQ(r.TextLines[19], "");
  // The top byte is the alpha: 0xB4 is 180 of 255, so the credit text starts as partly transparent
  // white.
  EXPECT_EQ(r.CreditTextEntry.TextColor, 0xB4FFFFFFu);
  // These are small whole numbers, which a float holds exactly, so the loop can compare with
  // EXPECT_EQ instead of a tolerance.
  const float dir[4] = {-1, -1, 0, 0}, env[4] = {1, 1, 1, 0}, clear[4] = {0, 0, 0, 1};
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(r.EnvLightDirection[c], dir[c]);
    EXPECT_EQ(r.EnvLightColor[c], env[c]);
    EXPECT_EQ(r.ClearColor[c], clear[c]);
  }
  // The named colours are entries of the table, so loading one changes the other.
  EXPECT_EQ(&r.GateLightColor[0], &r.GraphicsColors[6][0]);
  EXPECT_EQ(&r.PulsarPushColor[0], &r.GraphicsColors[18][0]);
  EXPECT_FLOAT_EQ(r.GraphicsColors[4][0], 0.831f);
  EXPECT_FLOAT_EQ(r.LinWallColor[1], 0.53f);
  EXPECT_FLOAT_EQ(r.GraphicsColors[12][0], 1.5f);
  EXPECT_FLOAT_EQ(r.DoomBallLightColor[3], 1.0f);
}

// The constructor fills the table from the shared generator, so the seed has to be set again
// before each object and before the replay loop. Without that, the second table would carry on
// where the first one stopped and the comparison would fail.
TEST(ZRGameResources, RandomTableIsTheDefaultSeedsSequence) {
  platform::Srand(1);  // what the generator holds before anything seeds it
  ZRGameResources first;
  platform::Srand(1);
  ZRGameResources second;
  EXPECT_EQ(std::memcmp(first.RandomTable, second.RandomTable, sizeof first.RandomTable), 0);
  platform::Srand(1);
  for (int i = 0; i < ZRGameResources::kRandomTableSize; ++i) {
    // The factor is 1 / 32767, which maps 0 to 0.0 and 32767 to 1.0. The exact comparison below
    // holds only if both sides do this same float multiplication.
    float expected = static_cast<float>(platform::Rand()) * 3.0518509e-5f;
    ASSERT_EQ(first.RandomTable[i], expected) << i;
    ASSERT_GE(first.RandomTable[i], 0.0f);
    ASSERT_LE(first.RandomTable[i], 1.0f);
  }
  // The first number of seed 1 is 41, giving about 0.00125. This check divides instead of
  // multiplying, so it allows for rounding.
  EXPECT_FLOAT_EQ(first.RandomTable[0], 41.0f / 32767.0f);
  EXPECT_EQ(first.RandomIndex, 0);
}

// The expected volumes follow 255 x 50 / distance, cut to a whole number and capped at 255. At 100
// units that is 127.5, so 127; at 1000 units it is 12.75, so 12. A distance of zero gives full
// volume, and a NaN coordinate gives silence.
TEST(ZRGameResources, VolumeByDistanceFromTheListener) {
  ZRGameResources r;
  r.ListenerPosition[0] = 10.0f;
  r.ListenerPosition[1] = -5.0f;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float dx, dy, dz;
    int32_t volume;
  } cases[] = {
      {50, 0, 0, 255}, {0, 100, 0, 127}, {0, 0, -1000, 12}, {0, 0, 0, 255},  // on the listener
      {30, 40, 0, 255},                                                      // 50 in the plane
      {10, 0, 0, 255},                                                       // closer than 50
      {nan, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The offsets are added to the listener's x and y set above. Its z is left as constructed, so
    // dz is passed unchanged.
    EXPECT_EQ(r.GetVolumeAt(10.0f + c.dx, -5.0f + c.dy, c.dz), c.volume) << c.dx << " " << c.dy << " " << c.dz;
  }
}

// Puts a fake 640 x 480 window at (300, 200) behind the global graphics object. The cursor state
// is global too, so TearDown sets it back for the next test. The window system is declared first
// and is therefore destroyed last, after the members that may use it.
class CursorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = windows.system.CreateWindow("TavrelDev", "ZI2", 300, 200, 640, 480);
    graphics.Window = window;
    SetGraphics(&graphics);
  }
  void TearDown() override {
    ResetEngineGlobals();
    SetCursorState(50);
  }
  platform::ScopedFakeWindowSystem windows;
  platform::WindowHandle window = nullptr;
  TavrelGraphics graphics;
  ZRGameResources r;
};

// A hide request, state 40, becomes 30 once UpdateCursor has carried it out. The centre is in
// screen coordinates: the window's corner plus half its size, (620, 440).
TEST_F(CursorTest, AHiddenCursorIsHeldAtTheWindowsCentreOnTheScreen) {
  SetCursorState(40);
  r.UpdateCursor();
  EXPECT_EQ(GetCursorState(), 30);
  EXPECT_LT(windows.system.cursor_counter, 0);
  EXPECT_EQ(windows.system.cursor_x, 300 + 320);
  EXPECT_EQ(windows.system.cursor_y, 200 + 240);

  // Moving the cursor away first shows whether the next update pulls it back. With the window
  // inactive it must stay at (7, 7).
  windows.system.cursor_x = windows.system.cursor_y = 7;
  r.WindowActive = 0;
  r.UpdateCursor();
  EXPECT_EQ(windows.system.cursor_x, 7);
  EXPECT_EQ(windows.system.cursor_y, 7);
}

// The request, state 20, settles at 10. The counter works like the one in Windows, where the
// cursor shows at zero or above, so one step up from -1 is enough. The position stays at 0 because
// a visible cursor is not centred.
TEST_F(CursorTest, AShowRequestShowsTheCursorAndLeavesItFree) {
  windows.system.cursor_counter = -1;
  SetCursorState(20);
  r.UpdateCursor();
  EXPECT_EQ(GetCursorState(), 10);
  EXPECT_EQ(windows.system.cursor_counter, 0);
  EXPECT_EQ(windows.system.cursor_x, 0);
}

// Counts the draws by looking at the generator afterwards. If the next number is the seed's first,
// nothing was drawn; if it is the second, exactly one was. A changed count would shift every later
// random number in the game.
TEST(ZRGameResources, DoomballFlashDrawsOneNumberWhenThereAreImages) {
  ZRGameResources r;
  r.Glow = 0;
  platform::Srand(77);
  r.FlashDoomballImage();  // no images: nothing drawn
  int first = platform::Rand();
  platform::Srand(77);
  EXPECT_EQ(platform::Rand(), first);

  // Null entries are enough, since only the count of numbers drawn matters with the glow off.
  platform::Surface* images[2] = {nullptr, nullptr};
  r.DoomballImages = images;
  r.DoomballImageCount = 2;
  platform::Srand(77);
  r.FlashDoomballImage();  // glow off: the number is still drawn
  int after = platform::Rand();
  platform::Srand(77);
  platform::Rand();
  EXPECT_EQ(after, platform::Rand());
  // The array lives on the stack, so r must stop pointing at it before it goes out of scope.
  r.DoomballImages = nullptr;
  r.DoomballImageCount = 0;
}

TEST(ZRGameResources, FreeAllFreesTheLoadedDataAndClearsItsGlobals) {
  zrtest::TempFolder dir;  // FreeAll saves the profiles first
  SaveWorkingDirectory();
  ZRGameResources r;
  // Everything below is allocated with new because FreeAll takes ownership and deletes it. The
  // templates, wall definitions and meshes are also published through globals, which must not be
  // left pointing at freed memory.
  r.ObjectTemplates = new ZRObjectTemplate[3];
  r.ObjectTemplateCount = 3;
  SetObjectTemplates(r.ObjectTemplates, 3);
  r.WallDefs = new ZRWallDef[2];
  r.WallDefs[1].Lines = {ZRWallCollisionLine{}};
  r.WallDefCount = 2;
  SetWallDefTable(r.WallDefs, 2);
  // A table of two levels: one array for each sound key, each with an entry for each of the three
  // templates. FreeAll has to free the inner arrays before the outer one.
  r.TemplateSounds = new ZRSoundEntry*[ZRGameResources::kSoundKeyCount];
  for (int k = 0; k < ZRGameResources::kSoundKeyCount; ++k) r.TemplateSounds[k] = new ZRSoundEntry[3];
  r.Meshes = new TavrelMesh;
  r.Meshes->Next = new TavrelMesh;
  SetMeshList(r.Meshes);
  r.Sounds = new ZRSoundEntry[2];
  r.SoundCount = 2;
  r.SoundCategories[46] = new ZRSoundEntry[1];
  r.SoundCategoryCounts[46] = 1;

  r.FreeAll();
  EXPECT_EQ(r.Meshes, nullptr);
  EXPECT_EQ(GetMeshList(), nullptr);
  EXPECT_EQ(r.ObjectTemplates, nullptr);
  EXPECT_EQ(GetObjectTemplates(), nullptr);
  EXPECT_EQ(GetObjectTemplateCount(), 0);
  EXPECT_EQ(r.WallDefs, nullptr);
  EXPECT_EQ(r.WallDefCount, 0);
  EXPECT_EQ(GetWallDefCount(), 0);
  EXPECT_EQ(r.TemplateSounds, nullptr);
  EXPECT_EQ(r.Sounds, nullptr);
  EXPECT_EQ(r.SoundCount, 0);
  EXPECT_EQ(r.SoundCategories[46], nullptr);
  EXPECT_EQ(r.Device, nullptr);
  r.FreeAll();  // a second call finds nothing left to free
}

}  // namespace

namespace {

// Runs the device hooks against a fake device. TearDown frees the resources while the device still
// exists, since they hold objects made on it, and deletes the device last.
class DeviceHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::PresentParameters p;
    // The handle is only the address of p, a value that is not null; no window exists behind it.
    p.window = reinterpret_cast<platform::WindowHandle>(&p);
    ASSERT_EQ(system.CreateDevice(0, platform::VertexProcessing::Hardware, p, &device), platform::DeviceResult::Ok);
    // Two linked meshes let the tests check that the hooks walk the whole list and not just its
    // head.
    r.Meshes = new TavrelMesh;
    r.Meshes->Next = new TavrelMesh;
    SetGameResources(&r);  // as start-up publishes it: the mesh shaders ask it for Shader20
    zrtest::LoadTexturesForDevice(dir, r);  // every texture the hooks hand out has its file
  }
  void TearDown() override {
    r.FreeAll();
    ResetEngineGlobals();
    delete device;
  }
  void WriteImages(std::initializer_list<const char*> names) {
    for (const char* name : names) dir.Write(std::string("Textures/Doomball/") + name, "x");
  }
  // The lit mesh's shader pair (the fake device compiles any text).
  void WriteLitMeshShaders() {
    for (const char* name : {"MayaMesh.vsh", "MayaMesh.psh"}) dir.Write(std::string("Shader Code/Mesh/") + name, "x");
  }
  zrtest::TempFolder dir;
  platform::FakeGraphicsSystem system;
  platform::GraphicsDevice* device = nullptr;
  ZRGameResources r;
};

// Of the three files in the folder, a.bmp and b.jpg count as images and .hidden is skipped, which
// gives the count of 2 below.
TEST_F(DeviceHooksTest, InitDevGivesTheDeviceOutAndClosesTheLoadingScreen) {
  WriteImages({"b.jpg", ".hidden"});  // b.jpg cannot be read: its image stays unfilled
  platform::Image red;
  red.width = 3;
  red.height = 2;
  red.pixels.assign(6, 0xFFFF0000u);
  ASSERT_TRUE(platform::SaveBmpFile("Textures\\Doomball\\a.bmp", red));
  WriteLitMeshShaders();
  r.VertexBuffers[0].Setup(platform::fvf::kPosition, platform::usage::kWriteOnly, 6, 12);
  r.InitDev(device);
  EXPECT_EQ(r.Device, device);
  EXPECT_NE(r.VertexBuffers[0].Buffer, nullptr);
  EXPECT_EQ(r.VertexBuffers[1].Buffer, nullptr);  // not set up: nothing to make
  EXPECT_NE(GetMeshVertexShader(0), nullptr);
  EXPECT_NE(GetMeshPixelShader(0), nullptr);
  EXPECT_EQ(GetMeshVertexShader(3), nullptr);  // its vertex shader file is missing
  for (TavrelMesh* m = r.Meshes; m; m = m->Next) EXPECT_EQ(m->Device, device);
  EXPECT_EQ(r.HDR.Device, device);
  EXPECT_EQ(r.SkyBox.Device, device);
  // The loading screen has let go of the device, but its message and progress still hold the last
  // step reported.
  EXPECT_EQ(r.LoadDisplay.Device, nullptr);
  EXPECT_STREQ(r.LoadDisplay.Message, "InitDev -> Textures");
  EXPECT_FLOAT_EQ(r.LoadDisplay.Progress, 0.99f);
  ASSERT_EQ(r.DoomballImageCount, 2);
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(r.DoomballImages[i], nullptr);
    // The surface size does not follow the file: a.bmp is 3 x 2, yet its surface is 256 x 256.
    platform::SurfaceDesc d = r.DoomballImages[i]->GetDesc();
    EXPECT_EQ(d.width, 256u);
    EXPECT_EQ(d.height, 256u);
    EXPECT_EQ(d.format, platform::Format::A8R8G8B8);
    EXPECT_EQ(d.pool, platform::Pool::Default);
  }

  r.ReleaseDev();
  EXPECT_EQ(r.Device, nullptr);
  EXPECT_EQ(GetMeshVertexShader(0), nullptr);
  EXPECT_EQ(r.VertexBuffers[0].Buffer, nullptr);
  for (TavrelMesh* m = r.Meshes; m; m = m->Next) EXPECT_EQ(m->Device, nullptr);
  EXPECT_EQ(r.DoomballImageCount, 0);
  EXPECT_EQ(r.DoomballImages, nullptr);
}

// The shader files are written here so that the null shader below results from the switch and not
// from a missing file.
TEST_F(DeviceHooksTest, WithoutShaderModel2NeitherTheGlowChainNorTheMeshShadersAreMade) {
  r.Shader20 = 0;
  WriteLitMeshShaders();
  r.InitDev(device);
  EXPECT_EQ(r.HDR.Device, nullptr);
  EXPECT_EQ(GetMeshVertexShader(0), nullptr);  // meshes draw fixed-function
  EXPECT_EQ(r.ParticleManager.Device, device);
}

TEST_F(DeviceHooksTest, ADeviceResetReloadsTheDefaultPoolImages) {
  WriteImages({"one.bmp"});
  // Without a device the hooks do nothing.
  r.OnLostDevice();
  r.OnResetDevice();
  // The folder already holds one.bmp, so a count of 0 here comes from the missing device.
  r.LoadDoomballImages();
  EXPECT_EQ(r.DoomballImageCount, 0);

  r.InitDev(device);
  ASSERT_EQ(r.DoomballImageCount, 1);
  r.OnLostDevice();
  EXPECT_EQ(r.DoomballImageCount, 0);
  EXPECT_EQ(r.ParticleManager.Device, nullptr);
  // Adding a file between loss and reset shows that the folder is read again: the count becomes 2,
  // not the earlier 1.
  WriteImages({"two.bmp"});
  r.OnResetDevice();
  EXPECT_EQ(r.DoomballImageCount, 2);
  EXPECT_EQ(r.ParticleManager.Device, device);
}

TEST_F(DeviceHooksTest, NoDoomballFolderMeansNoImages) {
  r.InitDev(device);
  EXPECT_EQ(r.DoomballImageCount, 0);
  EXPECT_EQ(r.DoomballImages, nullptr);
  // With no images the flash draws no number, so the next one is still the first of seed 5.
  platform::Srand(5);
  r.FlashDoomballImage();
  int next = platform::Rand();
  platform::Srand(5);
  EXPECT_EQ(next, platform::Rand());
}

}  // namespace
