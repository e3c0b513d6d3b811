// Displays: the display file, the visible menus and the focus.
#include "ui/TavrelDisplay.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "framework/TavrelError.h"
#include "framework/TavrelGlobals.h"
#include "platform/graphics_device.h"
#include "render/TavrelTexture.h"
#include "sound/TavrelSoundController.h"
#include "ui/TavrelDisplayFile.h"
#include "ui/TavrelFont.h"
#include "ui/TavrelText.h"

namespace {

// Replaces an array by `n` new records for a count read from the file: none for a count below
// 1, the allocation error for one above `limit` or when memory runs out.
template <typename T>
void Recount(T*& records, int32_t& count, int32_t n, int32_t limit, const char* failure) {
  // The old records go before the new count is looked at, so a second count line in the file
  // discards everything read under the first. Pointer and count are already null and 0 when the
  // throw below happens, which leaves nothing half-built for Free.
  delete[] records;
  records = nullptr;
  count = 0;
  if (n < 1) return;
  records = n <= limit ? new (std::nothrow) T[n] : nullptr;
  if (!records) throw TavrelError(TavrelError::kOutOfMemory, failure);
  // Set last, so the count never covers records that were not allocated.
  count = n;
}

// Throws the range error unless 0 <= index < count.
void CheckIndex(int32_t index, int32_t count, const char* failure) {
  // Recount leaves a count of 0 until its line has been read, so a record placed before its count
  // line in the file fails here, even with index 0.
  if (index < 0 || index >= count) throw TavrelError(TavrelError::kInvalidArgument, failure);
}

}  // namespace

TavrelDisplay::TavrelDisplay() = default;

TavrelDisplay::~TavrelDisplay() { Free(); }

// Returns the display to its empty state; the destructor, the start of a load and a failed load
// all come through here. VisibleMenus, ActiveMenu and FocusMenu only point into Menus and
// MenuExes, so they must be cleared together with those arrays or they would dangle.
void TavrelDisplay::Free() {
  delete[] Menus;
  delete[] MenuExes;
  delete[] Fonts;
  delete[] Sounds;
  delete[] Textures;
  delete[] VisibleMenus;
  Menus = nullptr;
  MenuExes = nullptr;
  Fonts = nullptr;
  Sounds = nullptr;
  Textures = nullptr;
  VisibleMenus = nullptr;
  MenuCount = MenuExCount = FontCount = SoundCount = TextureCount = 0;
  VisibleCount = 0;
  ActiveMenu = nullptr;
  FocusMenu = nullptr;
}

// The settings are stored before the file is opened, so they stay even when the load throws. A
// failed open is passed on as a flag instead of being handled here, so that it gets the same log
// line and clean-up as a damaged file.
void TavrelDisplay::Load(const char* file, TavrelText* tool_tips, int32_t sound_enabled, int32_t music_enabled) {
  ToolTipText = tool_tips;
  SoundEnabled = sound_enabled;
  MusicEnabled = music_enabled;
  TavrelDisplayFile reader;
  const bool opened = reader.Open(file);
  LoadFrom(reader, file, opened);
}

void TavrelDisplay::LoadText(const char* text, TavrelText* tool_tips, int32_t sound_enabled,
                             int32_t music_enabled) {
  ToolTipText = tool_tips;
  SoundEnabled = sound_enabled;
  MusicEnabled = music_enabled;
  TavrelDisplayFile reader;
  // Null text is read as empty text.
  const bool opened = reader.OpenText(text ? text : "");
  LoadFrom(reader, "(text)", opened);
}

void TavrelDisplay::LoadFrom(TavrelDisplayFile& file, const char* name, bool opened) {
  Free();
  try {
    if (!opened) throw TavrelError(TavrelError::kFailed, "Failed to open display text file");
    Read(file);
    const int32_t all = MenuCount + MenuExCount;
    // Allocated after Read because the menu counts are known only then. One slot per menu is
    // enough, since ShowMenu refuses a menu that is already listed; a file without menus still
    // gets one slot, so the pointer is not null after a successful load.
    VisibleMenus = new (std::nothrow) TavrelDisplayMenu*[all > 0 ? all : 1]();
    if (!VisibleMenus) throw TavrelError(TavrelError::kOutOfMemory, "Failed to allocate display menus");
  } catch (const TavrelError& e) {
    char line[200];
    std::snprintf(line, sizeof line, "Display file %s: %s\n", name ? name : "", e.GetMessage());
    WriteGlobalLog(line);
    Free();
    // Rethrows the same error after logging, so the caller must still handle it, now with an empty
    // display.
    throw;
  }
}

void TavrelDisplay::Read(TavrelDisplayFile& file) {
  char keyword[TavrelDisplayFile::kKeywordSize];
  // A keyword that matches no branch is passed over. Count lines have to come before the records
  // they make room for.
  while (file.NextKeyword(keyword)) {
    if (std::strcmp(keyword, "DisplayName") == 0) {
      file.ReadWord(DisplayName);
    } else if (std::strcmp(keyword, "TextBoxTexture") == 0) {
      char name[160];
      file.ReadWord(name);
      ToolTipBox.SetTexture(name);
    } else if (std::strcmp(keyword, "FontCount") == 0) {
      Recount(Fonts, FontCount, file.ReadInt(), kFontLimit, "Failed to allocate display fonts");
    } else if (std::strcmp(keyword, "SoundCount") == 0) {
      Recount(Sounds, SoundCount, file.ReadInt(), kSoundLimit, "Failed to allocate display sounds");
    } else if (std::strcmp(keyword, "TextureCount") == 0) {
      Recount(Textures, TextureCount, file.ReadInt(), kTextureLimit, "Failed to allocate display textures");
    } else if (std::strcmp(keyword, "MenuCount") == 0) {
      Recount(Menus, MenuCount, file.ReadInt(), kMenuLimit, "Failed to allocate display menus");
    } else if (std::strcmp(keyword, "MenuExCount") == 0) {
      Recount(MenuExes, MenuExCount, file.ReadInt(), kMenuLimit, "Failed to allocate display menus");
    } else if (std::strcmp(keyword, "Font") == 0) {
      const int32_t index = file.ReadInt();
      char label[64], face[52];
      file.ReadWord(label);  // not used
      file.ReadWord(face);
      const int32_t size = file.ReadInt();
      CheckIndex(index, FontCount, "Index for display font is not within valid range");
      Fonts[index].SetFont(face, size, 0);
    } else if (std::strcmp(keyword, "Sound") == 0) {
      const int32_t index = file.ReadInt();
      char name[100], kind[32];
      file.ReadWord(name);
      file.ReadWord(kind);
      int32_t volume = file.ReadInt();
      // Checked before LoadSound, so a bad index ends the load without a sound having been loaded
      // for it.
      CheckIndex(index, SoundCount, "Index for display sound is not within valid range");
      // Limits the volume to 0..255: 300 becomes 255 and -5 becomes 0.
      volume = volume < 0 ? 0 : (volume > 255 ? 255 : volume);
      TavrelDisplaySound& sound = Sounds[index];
      sound.Kind = std::strcmp(kind, "Mouseover") == 0 ? TavrelDisplaySound::kMouseOver
                   : std::strcmp(kind, "Select") == 0  ? TavrelDisplaySound::kSelect
                                                       : TavrelDisplaySound::kOther;
      TavrelSoundController* controller = GetSoundController();
      // Without a sound controller the slot is -1 and the display still loads.
      sound.SoundSlot = controller ? controller->LoadSound(name, 0, 0, volume) : -1;
    } else if (std::strcmp(keyword, "Texture") == 0) {
      const int32_t index = file.ReadInt();
      char name[160];
      file.ReadWord(name);
      // The file gives alpha, red, green, blue in that order, and only the low byte of each is
      // kept, so that one value cannot spill into its neighbour. For example 255 255 0 255 gives
      // the key 0xFFFF00FF.
      const uint32_t a = static_cast<uint32_t>(file.ReadInt()) & 0xFFu;
      const uint32_t r = static_cast<uint32_t>(file.ReadInt()) & 0xFFu;
      const uint32_t g = static_cast<uint32_t>(file.ReadInt()) & 0xFFu;
      const uint32_t b = static_cast<uint32_t>(file.ReadInt()) & 0xFFu;
      CheckIndex(index, TextureCount, "Index for display texture is not within valid range");
      Textures[index].SetFile(name, 0, TavrelTexture::kTypeImage);
      Textures[index].ColorKey = a << 24 | r << 16 | g << 8 | b;
    } else if (std::strcmp(keyword, "Menu") == 0) {
      const int32_t index = file.ReadInt();
      CheckIndex(index, MenuCount, "Index for display menu is not within valid range");
      // The menu reads its own record from the same reader, and this loop goes on from where it
      // stopped.
      Menus[index].Read(file);
    } else if (std::strcmp(keyword, "MenuEx") == 0) {
      const int32_t index = file.ReadInt();
      CheckIndex(index, MenuExCount, "Index for display menu is not within valid range");
      MenuExes[index].Read(file);
    }
  }
}

// Reaches only the records that exist now. Loading does not hand the device to what it reads, so
// this has to be called after a load.
void TavrelDisplay::InitDev(platform::GraphicsDevice* device) {
  TavrelDevObj::InitDev(device);
  RestoreWorkingDirectory();
  ToolTipBox.InitDev(device);
  for (int32_t i = 0; i < MenuCount; ++i) Menus[i].InitDev(device);
  for (int32_t i = 0; i < MenuExCount; ++i) MenuExes[i].InitDev(device);
  for (int32_t i = 0; i < FontCount; ++i) Fonts[i].InitDev(device);
  for (int32_t i = 0; i < TextureCount; ++i) Textures[i].InitDev(device);
}

void TavrelDisplay::ReleaseDev() {
  for (int32_t i = 0; i < MenuCount; ++i) Menus[i].ReleaseDev();
  for (int32_t i = 0; i < MenuExCount; ++i) MenuExes[i].ReleaseDev();
  for (int32_t i = 0; i < FontCount; ++i) Fonts[i].ReleaseDev();
  for (int32_t i = 0; i < TextureCount; ++i) Textures[i].ReleaseDev();
  ToolTipBox.ReleaseDev();
  // The base class comes last, the reverse of InitDev.
  TavrelDevObj::ReleaseDev();
}

void TavrelDisplay::UpdateLayout() {
  for (int32_t i = 0; i < MenuExCount; ++i) MenuExes[i].UpdateLayout();
}

// Lends the arrays without copying the records, so the result is good only until the next load or
// Free; Draw builds a new one each time.
TavrelDisplayAssets TavrelDisplay::Assets() const {
  TavrelDisplayAssets assets;
  assets.Fonts = Fonts;
  assets.FontCount = FontCount;
  assets.Textures = Textures;
  assets.TextureCount = TextureCount;
  return assets;
}

// Names must match exactly, including case. Ordinary menus are searched first, so one of them wins
// over a MenuEx with the same name.
TavrelDisplayMenu* TavrelDisplay::FindMenu(const char* name) const {
  if (!name) return nullptr;
  for (int32_t i = 0; i < MenuCount; ++i) {
    if (std::strcmp(Menus[i].Name, name) == 0) return &Menus[i];
  }
  for (int32_t i = 0; i < MenuExCount; ++i) {
    if (std::strcmp(MenuExes[i].Name, name) == 0) return &MenuExes[i];
  }
  return nullptr;
}

// Looks only at the VisibleMenus list. A menu drawn just because it has the focus, as after
// ShowOnlyMenu, answers false.
bool TavrelDisplay::IsVisible(const TavrelDisplayMenu* menu) const {
  for (int32_t i = 0; i < VisibleCount; ++i) {
    if (VisibleMenus[i] == menu) return true;
  }
  return false;
}

// The menu is not put in the list: it becomes FocusMenu, which Draw draws anyway. An unknown name
// changes nothing.
void TavrelDisplay::ShowOnlyMenu(const char* name) {
  TavrelDisplayMenu* menu = FindMenu(name);
  if (!menu) return;
  VisibleCount = 0;
  ActiveMenu = menu;
  FocusMenu = menu;
  menu->UnfocusItems();
  menu->ResetScan();
}

void TavrelDisplay::ShowMenu(const char* name) {
  TavrelDisplayMenu* menu = FindMenu(name);
  // A menu already in the list keeps its place and its item state. The new one is added at the end
  // and does not get the focus.
  if (!menu || !VisibleMenus || IsVisible(menu) || VisibleCount >= MenuCount + MenuExCount) return;
  VisibleMenus[VisibleCount++] = menu;
  menu->UnfocusItems();
  menu->ResetScan();
}

void TavrelDisplay::HideMenu(const char* name) {
  TavrelDisplayMenu* menu = FindMenu(name);
  if (!menu) return;
  // Closes the gap in place and keeps the drawing order: hiding B in A, B, C moves C to slot 1,
  // clears slot 2 and leaves a count of 2. FocusMenu is not touched.
  int32_t kept = 0;
  for (int32_t i = 0; i < VisibleCount; ++i) {
    if (VisibleMenus[i] != menu) VisibleMenus[kept++] = VisibleMenus[i];
  }
  for (int32_t i = kept; i < VisibleCount; ++i) VisibleMenus[i] = nullptr;
  VisibleCount = kept;
}

// Drops the focus too, so nothing is drawn or updated until a menu is shown or focused again.
void TavrelDisplay::HideAllMenus() {
  for (int32_t i = 0; i < VisibleCount; ++i) VisibleMenus[i] = nullptr;
  VisibleCount = 0;
  FocusMenu = nullptr;
}

// Moves the focus, not ActiveMenu. An unknown name clears the focus, which stops Update.
void TavrelDisplay::SetActiveMenu(const char* name) { FocusMenu = FindMenu(name); }

void TavrelDisplay::Draw() {
  if (!Shown) return;
  if (Device) Device->SetRenderState(platform::RenderState::CullMode, platform::Cull::Clockwise);
  const TavrelDisplayAssets assets = Assets();
  for (int32_t i = 0; i < VisibleCount; ++i) {
    // The focused menu is skipped here and drawn after the loop, so it comes last and is not drawn
    // twice when it is also listed.
    if (VisibleMenus[i] != FocusMenu) VisibleMenus[i]->Draw(assets, ToolTipText, &ToolTipBox);
  }
  if (FocusMenu) FocusMenu->Draw(assets, ToolTipText, &ToolTipBox);
}

// Only the focused menu gets the input; the other visible menus are drawn but do not react.
void TavrelDisplay::Update(TavrelInput* input, TavrelCommandLine* queue, float clock_seconds, float frame_seconds) {
  if (!Shown || !FocusMenu) return;
  FocusMenu->Update(input, queue, Sounds, SoundCount, SoundEnabled, clock_seconds, frame_seconds);
}
