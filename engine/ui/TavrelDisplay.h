// A display: one screen set of the front end or the editor, read from a display file (".tvd").
// It owns the menus and menu-exes the file gives, their fonts, textures and interface sounds
// and the tool-tip box, and keeps the set of visible menus, one of which (the focus menu)
// takes the input and is drawn last.
#pragma once

#include <cstdint>

#include "framework/TavrelDevObj.h"
#include "ui/TavrelDisplayMenu.h"
#include "ui/TavrelDisplayMenuEx.h"
#include "ui/TavrelTextBox.h"

class TavrelCommandLine;
class TavrelFont;
class TavrelInput;
class TavrelText;
class TavrelTexture;

class TavrelDisplay : public TavrelDevObj {
 public:
  // Most records of each kind a display file may create (larger counts are refused).
  static constexpr int32_t kMenuLimit = 1024;
  static constexpr int32_t kFontLimit = 64;
  static constexpr int32_t kSoundLimit = 1000;
  static constexpr int32_t kTextureLimit = 1024;

  TavrelDisplay();
  ~TavrelDisplay() override;
  TavrelDisplay(const TavrelDisplay&) = delete;
  TavrelDisplay& operator=(const TavrelDisplay&) = delete;

  // Reads a display file (a game path); the tool-tip table is the caller's. Throws TavrelError
  // 5 "Failed to open display text file", 2 for a record whose index is outside its count (and
  // the menus' own errors), 3 when a list cannot be allocated. A display that failed to load is
  // left empty.
  void Load(const char* file, TavrelText* tool_tips, int32_t sound_enabled, int32_t music_enabled);
  // The same from the text of a display file in memory.
  void LoadText(const char* text, TavrelText* tool_tips, int32_t sound_enabled, int32_t music_enabled);
  // The device to the tool-tip box, the menus, the menu-exes, the fonts and the textures.
  void InitDev(platform::GraphicsDevice* device) override;
  void ReleaseDev() override;
  // Every menu-ex fits itself to the viewport again.
  virtual void UpdateLayout();

  // The first menu with that name, else the first menu-ex, else null.
  TavrelDisplayMenu* FindMenu(const char* name) const;
  // The named menu alone: the visible set is emptied and the menu becomes the active and the
  // focus menu, its items unfocused and its scan reset. An unknown name changes nothing.
  void ShowOnlyMenu(const char* name);
  // Adds the named menu to the visible set (unless it is there), its items unfocused and its
  // scan reset. The focus stays.
  void ShowMenu(const char* name);
  // Takes the named menu out of the visible set; the others keep their order. The focus stays.
  void HideMenu(const char* name);
  // No menu visible, none in focus.
  void HideAllMenus();
  // The named menu (or none) takes the focus.
  void SetActiveMenu(const char* name);
  // The visible menus in their order, the focus menu last (nothing while Shown is 0).
  void Draw();
  // The focus menu's update, with the display's sounds (nothing while Shown is 0).
  void Update(TavrelInput* input, TavrelCommandLine* queue, float clock_seconds, float frame_seconds);
  void SetSoundEnabled(int32_t enabled) { SoundEnabled = enabled; }
  void SetMusicEnabled(int32_t enabled) { MusicEnabled = enabled; }
  // What the items draw with.
  TavrelDisplayAssets Assets() const;

  char DisplayName[32] = {};
  int32_t MenuCount = 0;
  int32_t MenuExCount = 0;
  int32_t FontCount = 0;
  int32_t SoundCount = 0;
  int32_t TextureCount = 0;
  TavrelDisplayMenu* ActiveMenu = nullptr;
  TavrelDisplayMenu* Menus = nullptr;       // owned array of MenuCount
  TavrelDisplayMenuEx* MenuExes = nullptr;  // owned array of MenuExCount
  TavrelFont* Fonts = nullptr;              // owned array of FontCount
  TavrelDisplaySound* Sounds = nullptr;     // owned array of SoundCount
  TavrelTexture* Textures = nullptr;        // owned array of TextureCount
  TavrelTextBox ToolTipBox;
  TavrelText* ToolTipText = nullptr;  // not owned
  int32_t VisibleCount = 0;
  TavrelDisplayMenu** VisibleMenus = nullptr;  // owned array of MenuCount + MenuExCount
  TavrelDisplayMenu* FocusMenu = nullptr;
  int32_t Shown = 1;
  int32_t SoundEnabled = 0;
  int32_t MusicEnabled = 0;

 private:
  void Free();
  void Read(TavrelDisplayFile& file);
  // Reads an opened file (or fails for one that did not open), writing a failure with the
  // file's name to the global log.
  void LoadFrom(TavrelDisplayFile& file, const char* name, bool opened);
  bool IsVisible(const TavrelDisplayMenu* menu) const;
};
