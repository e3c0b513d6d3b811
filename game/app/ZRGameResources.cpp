// The game's resources object: constructor values, device hooks, the cursor, the doom-ball
// images, the volume rule and the final release of loaded data.
#include "app/ZRGameResources.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/ZRSoundTables.h"
#include "framework/TavrelError.h"
#include "framework/TavrelGlobals.h"
#include "framework/TextCopy.h"
#include "graphics/TavrelGraphics.h"
#include "math/Convert.h"
#include "mesh/TavrelMesh.h"
#include "mesh/TavrelMeshShaders.h"
#include "platform/files.h"
#include "platform/graphics_device.h"
#include "platform/images.h"
#include "platform/random.h"
#include "platform/window.h"
#include "room/ZRObjectTemplate.h"
#include "room/ZRWallDef.h"
#include "sound/TavrelSoundController.h"
#include "ui/TavrelCursorState.h"

namespace {

// Holds the loaded game data and the device objects built for it, and controls when each is made
// and released. InitDev creates the device side in stages while the loading display reports
// progress, then closes that display; ReleaseDev gives the device side back. A lost device passes
// through OnLostDevice and OnResetDevice, which release and rebuild just a part. FreeAll saves the
// profiles, releases the device side and then calls FreeLoadedData, which the destructor calls
// again. Tables published through engine globals are withdrawn there before they are deleted.
ZRGameResources* g_resources = nullptr;

// The constructor passes each of the kTextLineCount slots to CopyText; a slot without an
// initialiser would be a null pointer.
const char* const kTextLines[ZRGameResources::kTextLineCount] = {
    "Congratulations!! You Win!",
    "We're all so very proud of you.",
    "Tavrel Development is:",
    "(in alphabetical order)",
    "Ines Arkwright - Art and Animation",
    "Tobias Brenner - Programming and Tools",
    "Maren Castell - Level Design",
    "Jonah Idris - Sound and Music",
    "Selma Okafor - Design and Production",
    "Thanks to everyone who helped us test the game.",
    "Focus Testers: Ada, Bram, Cleo, Dario and Elin",
    "Beta Testers: Farid, Greta, Hugo, Iris and Jules",
    "Special Thanks to all of our Friends and Family.",
    "Voices by Kasimir Lund and Nora Weiss",
    "This game contains no Phong shading.",
    "...is it getting warm in here?",
    "",
    "",
    "",
    "",
};

// Copied row by row into GraphicsColors, so a row's position is its index. Some channels are 1.5:
// code using these must not take 1 as the upper limit.
const float kGraphicsColors[ZRGameResources::kGraphicsColorCount][4] = {
    {0.0f, 0.0f, 0.0f, 0.0f},      {0.39f, 0.69f, 1.0f, 0.5f},  {1.0f, 0.7f, 0.39f, 0.5f},
    {0.45f, 1.0f, 0.39f, 0.5f},    {0.831f, 0.32f, 1.0f, 0.5f}, {1.0f, 1.0f, 0.5f, 1.0f},
    {1.0f, 1.0f, 0.85f, 1.0f},     {0.52f, 1.0f, 1.0f, 1.0f},   {1.0f, 1.0f, 0.52f, 1.0f},
    {0.0f, 0.0f, 1.0f, 1.0f},      {1.0f, 0.0f, 0.0f, 1.0f},    {0.0f, 0.53f, 1.0f, 1.0f},
    {1.5f, 0.56f, 0.56f, 1.0f},    {0.56f, 0.56f, 1.5f, 1.0f},  {1.0f, 1.0f, 1.0f, 1.0f},
    {0.5f, 0.5f, 1.0f, 1.0f},      {1.0f, 0.5f, 0.5f, 1.0f},    {0.2f, 0.35f, 1.0f, 1.0f},
    {1.0f, 0.35f, 0.2f, 1.0f},
};

constexpr char kDoomballFolder[] = "Textures\\Doomball\\";
constexpr uint32_t kDoomballImageSize = 256;

// The entries of the doom-ball folder that count as images, in listing order.
std::vector<std::string> DoomballImageNames() {
  std::vector<std::string> names;
  for (std::string& name : platform::ListFolder(std::string(kDoomballFolder) + "*.*")) {
    // The leading-dot test drops the "." and ".." entries of a folder listing, and other names
    // that start with a dot.
    if (!name.empty() && name[0] != '.') names.push_back(std::move(name));
  }
  return names;
}

// The picture resampled to width x height (bilinear, per channel, pixel centres aligned).
platform::Image ScaledTo(const platform::Image& in, uint32_t width, uint32_t height) {
  if (in.width == width && in.height == height) return in;
  platform::Image out;
  out.width = width;
  out.height = height;
  out.has_alpha = in.has_alpha;
  out.pixels.resize(static_cast<size_t>(width) * height);
  // Clamping repeats the edge pixels, so neighbours at -1 or one past the end can be asked for
  // without a test at each call. It needs a picture of at least one pixel each way.
  auto at = [&](int x, int y) {
    x = std::clamp(x, 0, static_cast<int>(in.width) - 1);
    y = std::clamp(y, 0, static_cast<int>(in.height) - 1);
    return in.pixels[static_cast<size_t>(y) * in.width + static_cast<size_t>(x)];
  };
  for (uint32_t y = 0; y < height; ++y) {
    // Maps the centre of an output row to the input. Halving 512 rows to 256, row 0 falls at 0.5
    // and blends rows 0 and 1 equally. Doubling 128 to 256, row 0 falls at -0.25.
    float sy = (static_cast<float>(y) + 0.5f) * static_cast<float>(in.height) / static_cast<float>(height) - 0.5f;
    // Floor, not a plain cast: -0.25 must give row -1 with fraction 0.75. A cast would give row 0
    // and a negative fraction, which extrapolates instead of blending.
    int y0 = static_cast<int>(std::floor(sy));
    float fy = sy - static_cast<float>(y0);
    for (uint32_t x = 0; x < width; ++x) {
      float sx = (static_cast<float>(x) + 0.5f) * static_cast<float>(in.width) / static_cast<float>(width) - 0.5f;
      int x0 = static_cast<int>(std::floor(sx));
      float fx = sx - static_cast<float>(x0);
      uint32_t c[4] = {at(x0, y0), at(x0 + 1, y0), at(x0, y0 + 1), at(x0 + 1, y0 + 1)};
      uint32_t pixel = 0;
      // Each byte of the pixel is blended by itself, first along x in both rows and then between
      // the rows, so the channel order does not matter and alpha is scaled too.
      for (int shift = 0; shift < 32; shift += 8) {
        auto ch = [&](int k) { return static_cast<float>((c[k] >> shift) & 0xFF); };
        float top = ch(0) + (ch(1) - ch(0)) * fx;
        float bottom = ch(2) + (ch(3) - ch(2)) * fx;
        pixel |= static_cast<uint32_t>(FloatToInt(top + (bottom - top) * fy + 0.5f) & 0xFF) << shift;
      }
      out.pixels[static_cast<size_t>(y) * width + x] = pixel;
    }
  }
  return out;
}

int CountMeshes(const TavrelMesh* head) {
  int n = 0;
  for (const TavrelMesh* m = head; m; m = m->Next) ++n;
  return n;
}

}  // namespace

ZRGameResources* GetZRGameResources() { return g_resources; }
void SetZRGameResources(ZRGameResources* resources) { g_resources = resources; }

bool IsDeveloperMode(const ZRGameResources& resources) { return resources.MenuSystem == ZR_DEVELOPER_CODE; }

ZRGameResources::ZRGameResources() {
  for (int i = 0; i < kTextLineCount; ++i) CopyText(TextLines[i], kTextLines[i]);
  for (int i = 0; i < kGraphicsColorCount; ++i)
    for (int c = 0; c < 4; ++c) GraphicsColors[i][c] = kGraphicsColors[i][c];
  CopyText(GravityKey, "LMB");
  CopyText(AntiGravityKey, "RMB");
  // Drawn before start-up seeds the generator, so the table is the same on every run.
  for (float& value : RandomTable) value = static_cast<float>(platform::Rand()) * 3.0518509e-5f;
}

// Nothing is saved here; loaded data that no FreeAll has freed (a start-up that ended early, a
// shutdown that did not run) is freed all the same.
ZRGameResources::~ZRGameResources() {
  FreeLoadedData();
  // The global points at a member of this object and would dangle after destruction; a display set
  // by someone else is left in place.
  if (GetLoadDisplay() == &LoadDisplay) SetLoadDisplay(nullptr);
}

void ZRGameResources::SetLoadText(const char* text) { CopyText(LoadDisplay.Message, text); }

void ZRGameResources::ShowLoadProgress(float progress) {
  LoadDisplay.Progress = progress;
  // The trace, when one is attached, gets the message current at this moment, so SetLoadText has
  // to come before the progress it belongs to.
  if (LoadTrace) LoadTrace->push_back({LoadDisplay.Message, progress});
  LoadDisplay.Show(1);
}

void ZRGameResources::InitDev(platform::GraphicsDevice* device) {
  TavrelGameResources::InitDev(device);
  if (Shader20) HDR.InitDev(device);
  // Comes before the first ShowLoadProgress, which shows this display.
  LoadDisplay.InitDev(device);

  SetLoadText("InitDev -> Meshes");
  int count = CountMeshes(Meshes);
  int n = 0;
  for (TavrelMesh* m = Meshes; m; m = m->Next, ++n) {
    m->InitDev(device);
    // Meshes fill the bar from 0.6 towards 0.9: of ten, the sixth (n = 5) shows 0.75. With no
    // meshes the loop body does not run, so the division by count never meets zero.
    ShowLoadProgress(0.6f + static_cast<float>(n) / static_cast<float>(count) * 0.3f);
  }

  for (TavrelVertexBuffer& buffer : VertexBuffers) buffer.InitDev(device);

  SetLoadText("InitDev -> Shaders");
  ShowLoadProgress(0.9f);
  LoadMeshShaders(device);
  ZRHalo::LoadShaders(device);
  ZRLightning::CreateSharedResources(device);
  ZRShockwave::LoadShaders(device);

  SetLoadText("InitDev -> Display");
  ShowLoadProgress(0.91f);
  GameTexts.InitDev(device);
  MenuTexts.InitDev(device);
  TextBox.InitDev(device);
  FrontEndDisplay.InitDev(device);
  ShowLoadProgress(0.92f);
  EditorDisplay.InitDev(device);
  ShowLoadProgress(0.93f);
  Font.InitDev(device);
  AdventureMenuSet.InitDev(device);
  ShowLoadProgress(0.94f);
  HUD.InitDev(device);
  Starfield.InitDev(device);

  SetLoadText("InitDev -> Effects");
  ShowLoadProgress(0.95f);
  for (ZRHalo& halo : Halos) halo.InitDev(device);
  ParticleManager.InitDev(device);
  ShowLoadProgress(0.96f);
  for (ZRLightning& beam : Lightning) beam.InitDev(device);
  ShowLoadProgress(0.97f);
  for (ZRShockwave& wave : Shockwaves) wave.InitDev(device);

  SetLoadText("InitDev -> Textures");
  ShowLoadProgress(0.98f);
  Font2.InitDev(device);
  ArialFont.InitDev(device);
  AlphaTexture.InitDev(device);
  PointStarTexture.InitDev(device);
  FireTexture.InitDev(device);
  SmokeTexture.InitDev(device);
  SmokeKeyedTexture.InitDev(device);
  Alpha3Texture.InitDev(device);
  ShowLoadProgress(0.99f);
  LinearWallTexture.InitDev(device);
  LinearWallAlphaTexture.InitDev(device);
  SkyBox.InitDev(device);

  LoadDoomballImages();
  LoadDisplay.ShowLast(1);

  // The loading screen closes: its music stops, its timer is cleared, its device is given back,
  // its slot is freed.
  TavrelSoundController* sound = GetSoundController();
  if (sound) sound->StopSound(LoadDisplay.MusicSlot, LoadDisplay.MusicCopy);
  LoadDisplay.Timer.Clear();
  LoadDisplay.ReleaseDev();
  // A negative slot means no music was loaded. Resetting slot and copy to -1 below keeps a later
  // InitDev from freeing the same slot twice.
  if (sound && LoadDisplay.MusicSlot >= 0) sound->FreeSound(LoadDisplay.MusicSlot);
  LoadDisplay.MusicSlot = -1;
  LoadDisplay.MusicCopy = -1;
}

void ZRGameResources::ReleaseDev() {
  ReleaseMeshShaders();
  ZRHalo::ReleaseShaders();
  ZRLightning::ReleaseSharedResources();
  ZRShockwave::ReleaseShaders();
  if (Shader20) HDR.ReleaseDev();
  // InitDev has already released this display when loading ended, so its ReleaseDev has to bear
  // being called again.
  LoadDisplay.ReleaseDev();
  for (TavrelMesh* m = Meshes; m; m = m->Next) m->ReleaseDev();
  for (TavrelVertexBuffer& buffer : VertexBuffers) buffer.ReleaseDev();
  FrontEndDisplay.ReleaseDev();
  EditorDisplay.ReleaseDev();
  Font.ReleaseDev();
  GameTexts.ReleaseDev();
  MenuTexts.ReleaseDev();
  TextBox.ReleaseDev();
  ParticleManager.ReleaseDev();
  for (ZRHalo& halo : Halos) halo.ReleaseDev();
  for (ZRLightning& beam : Lightning) beam.ReleaseDev();
  for (ZRShockwave& wave : Shockwaves) wave.ReleaseDev();
  Font2.ReleaseDev();
  ArialFont.ReleaseDev();
  HUD.ReleaseDev();
  AdventureMenuSet.ReleaseDev();
  Starfield.ReleaseDev();
  AlphaTexture.ReleaseDev();
  FireTexture.ReleaseDev();
  SmokeTexture.ReleaseDev();
  SmokeKeyedTexture.ReleaseDev();
  Alpha3Texture.ReleaseDev();
  PointStarTexture.ReleaseDev();
  LinearWallTexture.ReleaseDev();
  LinearWallAlphaTexture.ReleaseDev();
  SkyBox.ReleaseDev();
  ReleaseDoomballImages();
  // The base class goes last here, as it went first in InitDev.
  TavrelGameResources::ReleaseDev();
}

// A Direct3D 9 style device cannot be reset while default-pool resources exist, and the doom-ball
// textures are made in that pool. Whatever is released here has to be rebuilt in OnResetDevice.
void ZRGameResources::OnLostDevice() {
  TavrelGameResources::OnLostDevice();
  if (!Device) return;
  HDR.OnLostDevice();
  ParticleManager.ReleaseDev();
  ZRLightning::ReleaseSharedResources();
  ReleaseDoomballImages();
}

void ZRGameResources::OnResetDevice() {
  TavrelGameResources::OnResetDevice();
  if (!Device) return;
  HDR.OnResetDevice();
  ParticleManager.InitDev(Device);
  ZRLightning::CreateSharedResources(Device);
  // Lists the folder again, so the image count may differ from the one before the loss.
  LoadDoomballImages();
  // The layouts are worked out anew because a reset can come with a different screen size.
  FrontEndDisplay.UpdateLayout();
  EditorDisplay.UpdateLayout();
}

void ZRGameResources::FreeAll() {
  // Profiles are saved before anything is released. ReleaseDev must precede FreeLoadedData because
  // it walks the mesh list that the latter deletes.
  SaveProfiles();
  ReleaseDev();
  FreeLoadedData();
}

// Can run twice, from FreeAll and from the destructor: pointers are set to null and counts to 0
// along the way, so the second pass finds nothing left to delete.
void ZRGameResources::FreeLoadedData() {
  // The engine's mesh list and the template table are these arrays once published: they are
  // cleared with them so that nothing reaches freed memory through the globals.
  if (GetMeshList() == Meshes) SetMeshList(nullptr);
  FreeMeshList(Meshes);
  Meshes = nullptr;
  // The sound tables have two levels, one array for each of kSoundKeyCount keys; the inner arrays
  // go first, while the outer one can still reach them.
  auto free_sound_arrays = [](ZRSoundEntry**& arrays) {
    if (!arrays) return;
    for (int k = 0; k < kSoundKeyCount; ++k) delete[] arrays[k];
    delete[] arrays;
    arrays = nullptr;
  };
  if (GetTemplateSounds().Arrays == TemplateSounds) SetTemplateSounds(nullptr, 0);
  if (GetWallDefSounds().Arrays == WallDefSounds) SetWallDefSounds(nullptr, 0);
  free_sound_arrays(TemplateSounds);
  free_sound_arrays(WallDefSounds);
  if (GetObjectTemplates() == ObjectTemplates) SetObjectTemplates(nullptr, 0);
  delete[] ObjectTemplates;
  ObjectTemplates = nullptr;
  ObjectTemplateCount = 0;
  // An array's first element has the array's own address, so this tells whether the published
  // table is this one; another object's table stays published.
  if (WallDefs && GetWallDef(0) == WallDefs) SetWallDefTable(nullptr, 0);
  delete[] WallDefs;  // each definition takes its collision shapes along
  WallDefs = nullptr;
  WallDefCount = 0;
  delete[] Songs;
  Songs = nullptr;
  SongCount = 0;
  delete[] Sounds;
  Sounds = nullptr;
  SoundCount = 0;
  for (int i = 0; i < kSoundCategoryCount; ++i) {
    delete[] SoundCategories[i];
    SoundCategories[i] = nullptr;
    SoundCategoryCounts[i] = 0;
  }
}

// The cursor state is a request that this call carries out: 20 shows the pointer and settles at
// 10; 40 hides it, becomes 30 and goes straight on to the centring below. In state 30 each call
// puts the pointer back in the middle of the window.
void ZRGameResources::UpdateCursor() {
  platform::WindowSystem& ws = platform::GetWindowSystem();
  if (GetCursorState() == 20) {
    ws.ShowCursor(true);
    SetCursorState(10);
  }
  if (GetCursorState() == 40) {
    // ShowCursor moves a display counter and the pointer disappears only below zero, so one call
    // may not be enough after several shows.
    while (ws.ShowCursor(false) >= 0) {
    }
    SetCursorState(30);
  }
  if (GetCursorState() == 30) {
    TavrelGraphics* graphics = GetGraphics();
    // While the window is inactive the pointer is left free for other programs.
    if (!graphics || !graphics->Window || !WindowActive) return;
    // The centre in screen coordinates: the window's own place on the screen is added.
    platform::Rect r = ws.WindowRect(graphics->Window);
    // A window of 1728 x 972 at 96,54 puts the pointer at 960,540.
    ws.SetCursorPos(r.left + FloatToInt(r.Width() * 0.5f), r.top + FloatToInt(r.Height() * 0.5f));
  }
}

// Overwrites the array pointer, so images loaded earlier must have gone through
// ReleaseDoomballImages first or they would leak.
void ZRGameResources::LoadDoomballImages() {
  if (!Device) return;
  // The image folder is a relative path and resolves against the working directory.
  RestoreWorkingDirectory();
  DoomballImageCount = static_cast<int32_t>(DoomballImageNames().size());
  if (DoomballImageCount == 0) return;
  // The trailing () sets the slots to null, so an image whose texture could not be made leaves a
  // null that ReleaseDoomballImages skips.
  DoomballImages = new platform::Surface*[DoomballImageCount]();
  // A second listing fills the array; should the folder have gained files since the count,
  // no more are taken than the array holds.
  std::vector<std::string> names = DoomballImageNames();
  for (size_t i = 0; i < names.size() && i < static_cast<size_t>(DoomballImageCount); ++i) {
    platform::Texture* image =
        Device->CreateTexture(kDoomballImageSize, kDoomballImageSize, 1, 0, platform::Format::A8R8G8B8,
                              platform::Pool::Default);
    if (!image) continue;
    // An image file that cannot be read leaves its surface made but unfilled.
    platform::Image picture;
    if (platform::LoadImageFile(std::string(kDoomballFolder) + names[i], &picture, nullptr)) {
      platform::FillTexture(image, ScaledTo(picture, kDoomballImageSize, kDoomballImageSize));
    }
    DoomballImages[i] = image->GetSurfaceLevel(0);  // the surface keeps the image
    // GetSurfaceLevel took a reference of its own; this drops the one from CreateTexture, leaving
    // the surface's release to free both.
    image->Release();
  }
}

void ZRGameResources::ReleaseDoomballImages() {
  for (int32_t i = 0; DoomballImages && i < DoomballImageCount; ++i) {
    if (DoomballImages[i]) DoomballImages[i]->Release();
  }
  delete[] DoomballImages;
  DoomballImages = nullptr;
  // The zero count makes FlashDoomballImage return early until images are loaded again.
  DoomballImageCount = 0;
}

void ZRGameResources::FlashDoomballImage() {
  if (DoomballImageCount <= 0) return;
  // Drawn before the Glow and Shader20 test, so switching those effects does not shift the random
  // sequence for later draws.
  int r = platform::Rand();
  if (Glow && Shader20) HDR.CopySurface(DoomballImages[r % DoomballImageCount]);
}

int32_t ZRGameResources::GetVolumeAt(float x, float y, float z) const {
  float dx = x - ListenerPosition[0];
  float dy = y - ListenerPosition[1];
  float dz = z - ListenerPosition[2];
  float d = std::sqrt(dx * dx + dy * dy + dz * dz);
  // Full volume up to a distance of 50, then falling as 1/d: at 100 the value is 127.5 before
  // conversion.
  float v = 50.0f / d * 255.0f;
  // Also catches a sound exactly at the listener, where d is 0 and the division gives infinity,
  // before it reaches the integer conversion.
  if (v > 255.0f) return 255;
  return FloatToInt(v);
}
