// The editor's commands for worlds, levels and saving; the editor's screen and its level grid.
// The property dialogs and the trigger editor have files of their own.
//
// The editor works on the menus of the editor display. Names typed into its dialogs or picked
// from its file lists become file names below "Worlds", "Levels", "Areas" and "Rooms", so only
// plain names are taken (see ZRIsPlainFileName). A file that cannot be read or written is
// reported in the global log and leaves the editor as it was.
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "app/ZRDisplayLookup.h"
#include "app/ZRFileName.h"
#include "app/ZRGameResources.h"
#include "app/ZRSettingsFile.h"
#include "app/ZRWorld.h"
#include "framework/TavrelCommandLine.h"
#include "framework/TavrelError.h"
#include "framework/TavrelGlobals.h"
#include "framework/TextCopy.h"
#include "input/TavrelInput.h"
#include "math/Convert.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/graphics_device.h"
#include "render/TavrelVertexBuffer.h"
#include "room/ZRLevel.h"
#include "room/ZRRoom.h"
#include "ui/TavrelDisplay.h"
#include "ui/TavrelDisplayItemButton.h"
#include "ui/TavrelDisplayItemEditBox.h"
#include "ui/TavrelDisplayItemListBox.h"

namespace {

constexpr int32_t kEscapeKey = 1;
constexpr const char* kSaveComplete = "Save Complete!";
constexpr const char* kWorldExtension = ".zrw";

// The editor's menus and items, as EditorDisplay.tvd names them.
constexpr const char* kWorldMenu = "WorldMenu";
constexpr const char* kCreateWorldMenu = "CreateWorldMenu";
constexpr const char* kNameMenu = "NameMenu";
constexpr const char* kLevelSelectionMenu = "LevelSelectionMenu";
constexpr const char* kPrefabLevelMenu = "PrefabLevelMenu";
constexpr const char* kPrefabRoomMenu = "PrefabRoomMenu";
constexpr const char* kPrefabAreaMenu = "PrefabAreaMenu";
constexpr const char* kRoomHotMenu = "RoomHotMenu";
constexpr const char* kPrefabList = "PrefabLB";
constexpr const char* kLevelsList = "LevelsListBox";

bool Is(const TavrelCommand& c, const char* name) { return std::strcmp(c.Name, name) == 0; }

// The selected entry's text of a list box of the editor display; null when the list is missing
// or nothing is selected.
const char* SelectedText(const TavrelDisplay& display, const char* menu, const char* list) {
  auto* box = FindMenuItem<TavrelDisplayItemListBox>(display, menu, list);
  TavrelListBoxEntry* entry = box ? box->GetSelectedItem() : nullptr;
  return entry ? entry->Text : nullptr;
}

// The text of an edit box; null when it is missing.
const char* EditText(const TavrelDisplay& display, const char* menu, const char* box) {
  auto* edit = FindMenuItem<TavrelDisplayItemEditBox>(display, menu, box);
  return edit && edit->InputText ? edit->InputText : nullptr;
}

void SetEditText(const TavrelDisplay& display, const char* menu, const char* box, const char* text) {
  if (auto* edit = FindMenuItem<TavrelDisplayItemEditBox>(display, menu, box)) edit->SetText(text);
}

void SetCaption(const TavrelDisplay& display, const char* menu, const char* button, const char* text) {
  if (auto* b = FindMenuItem<TavrelDisplayItemButton>(display, menu, button)) CopyText(b->Caption, text);
}

void SetButtonArgument(const TavrelDisplay& display, const char* button, const char* command,
                       const char* argument) {
  if (auto* b = FindMenuItem<TavrelDisplayItemButton>(display, kNameMenu, button))
    b->SetCommandArgument(command, argument);
}

// A cell count from an edit box: its number, kept within 1 to kMaxEditorCells.
int32_t CellCount(const char* text) {
  const int32_t n = text ? SettingsTextToInt(text) : 0;
  return n < 1 ? 1 : n > ZRWorld::kMaxEditorCells ? ZRWorld::kMaxEditorCells : n;
}

// A name the editor will put under a data folder; a refused one is logged.
bool TakeFileName(const char* name) {
  if (ZRIsPlainFileName(name)) return true;
  char line[200];
  std::snprintf(line, sizeof line, "Editor: file name refused: \"%.100s\"\n", name ? name : "");
  WriteGlobalLog(line);
  return false;
}

void LogFileError(const char* what, const TavrelError& error) {
  char line[260];
  std::snprintf(line, sizeof line, "Editor: %s failed: %s\n", what, error.GetMessage());
  WriteGlobalLog(line);
}

// Runs a load or save of the editor; a file error is logged and answers false.
template <class Action>
bool RunFileAction(const char* what, Action action) {
  try {
    return action();
  } catch (const TavrelError& error) {
    LogFileError(what, error);
    return false;
  }
}

// The folder a save goes into is made when the data folder does not have it yet.
void MakeFolder(const char* folder) {
  RestoreWorkingDirectory();
  if (!platform::FolderExists(folder)) platform::CreateFolder(folder);
}

// `name` as a world file name: with ".zrw" unless it holds it. False, leaving `out` alone, when
// the result does not fit the world's name field.
bool WorldFileName(const char* name, char (&out)[100]) {
  char buffer[sizeof out];
  const bool has_extension = std::strstr(name, kWorldExtension) != nullptr;
  const int n = std::snprintf(buffer, sizeof buffer, has_extension ? "%s" : "%s.zrw", name);
  if (n < 0 || static_cast<size_t>(n) >= sizeof buffer) return false;
  CopyText(out, buffer);
  return true;
}

}  // namespace

// ---- The commands ----------------------------------------------------------------------------

bool ZRWorld::HandleEditorCommand(TavrelCommand* command, TavrelCommandLine*) {
  ZRGameResources* res = GetZRGameResources();
  if (!res || !command) return false;
  TavrelDisplay& editor = res->EditorDisplay;
  const TavrelCommand& c = *command;

  auto close_menus = [&] {
    editor.HideAllMenus();
    DisableMenuSet(&editor);
  };
  auto open_menus = [&] { EnableMenuSet(&editor, 1); };
  auto open_name_dialog = [&](const char* purpose, bool set_cancel) {
    editor.HideAllMenus();
    editor.ShowMenu(kNameMenu);
    editor.SetActiveMenu(kNameMenu);
    SetButtonArgument(editor, "OkButton", "NameOk", purpose);
    if (set_cancel) SetButtonArgument(editor, "CancelButton", "NameCancel", purpose);
  };
  auto back_to_world_menu = [&] {
    editor.HideMenu(kNameMenu);
    editor.SetActiveMenu(kWorldMenu);
  };
  // The level selection with its list holding the world's levels (each added entry goes in
  // front, so the list shows them last first); `reset_boxes` puts its edit boxes back to their
  // first values.
  auto show_level_selection = [&](bool list_levels, bool reset_boxes) {
    editor.HideAllMenus();
    editor.ShowMenu(kLevelSelectionMenu);
    editor.SetActiveMenu(kLevelSelectionMenu);
    if (reset_boxes) {
      SetEditText(editor, kLevelSelectionMenu, "NameEB", "Default");
      SetEditText(editor, kLevelSelectionMenu, "CellXEB", "10");
      SetEditText(editor, kLevelSelectionMenu, "CellYEB", "10");
    }
    if (auto* list = FindMenuItem<TavrelDisplayItemListBox>(editor, kLevelSelectionMenu, kLevelsList)) {
      list->Clear();
      if (list_levels)
        for (ZRLevel* level = Levels; level; level = level->Next) list->AddItem(level->Name, nullptr);
    }
  };
  auto save_world = [&](const char* name) {
    MakeFolder("Worlds");
    return RunFileAction("saving the world", [&] { return SaveWorld(name); });
  };

  if (Is(c, "GoToWorldMenu")) {
    // From the front end this opens the editor's screen (mode 1): the world list is read
    // again, so worlds saved since start-up can be loaded.
    if (res->GameMode == kModeFrontEnd) {
      DisableMenuSet(&res->FrontEndDisplay);
      // The editor's display counts as shown from start-up: closed first, its opening below
      // asks for the mouse cursor that closing the front end has just hidden.
      DisableMenuSet(&editor);
      res->GameMode = kModeEditor;
    }
    if (res->GameMode >= kModeEditor && res->GameMode <= kModeEditorLast) {
      if (auto* worlds = FindMenuItem<TavrelDisplayItemListBox>(editor, kWorldMenu, "WorldLB")) {
        RestoreWorkingDirectory();
        worlds->Clear();
        worlds->AddDirectoryEntries("Worlds");
      }
      open_menus();
    }
    editor.ShowOnlyMenu(kWorldMenu);
    return true;
  }
  if (Is(c, "StartCreateWorld")) {
    editor.ShowOnlyMenu(kCreateWorldMenu);
    return true;
  }
  if (Is(c, "NewWorld")) {
    editor.HideAllMenus();
    editor.ShowMenu(kWorldMenu);
    editor.ShowMenu(kNameMenu);
    editor.SetActiveMenu(kNameMenu);
    SetButtonArgument(editor, "OkButton", "NameOk", "NewWorld");
    SetButtonArgument(editor, "CancelButton", "NameCancel", "NewWorld");
    return true;
  }
  if (Is(c, "SaveWorldAs")) {
    open_name_dialog("SaveWorldAs", false);
    open_menus();
    return true;
  }
  if (Is(c, "SaveRoom") || Is(c, "SaveArea")) {
    open_menus();
    open_name_dialog(c.Name, true);
    return true;
  }
  if (Is(c, "NameOk")) {
    const char* text = EditText(editor, kNameMenu, "NameBox");
    const char* purpose = c.Argument;
    if (!text) return true;
    if (std::strcmp(purpose, "RenameWorld") == 0) {
      back_to_world_menu();
      return true;
    }
    const bool known = std::strcmp(purpose, "NewWorld") == 0 || std::strcmp(purpose, "SaveWorldAs") == 0 ||
                       std::strcmp(purpose, "SaveRoom") == 0 || std::strcmp(purpose, "SaveLevel") == 0 ||
                       std::strcmp(purpose, "SaveArea") == 0;
    // A refused name leaves the dialog up for another.
    if (!known || !TakeFileName(text)) return true;
    if (std::strcmp(purpose, "NewWorld") == 0) {
      if (!WorldFileName(text, WorldName)) return true;
      // A new world starts without levels: those of the world edited before would be saved
      // into it unseen.
      UnloadLevels();
      show_level_selection(false, true);
      return true;
    }
    close_menus();
    ZRRoom* room = CurrentLevel ? CurrentLevel->CurrentRoom : nullptr;
    if (std::strcmp(purpose, "SaveRoom") == 0) {
      if (!room) return true;
      MakeFolder("Rooms");
      RunFileAction("saving the room", [&] { return room->SaveFile(text); });
    } else if (std::strcmp(purpose, "SaveLevel") == 0) {
      if (!CurrentLevel) return true;
      MakeFolder("Levels");
      RunFileAction("saving the level", [&] { return CurrentLevel->SaveLevelFile(text); });
    } else if (std::strcmp(purpose, "SaveArea") == 0) {
      if (!room) return true;
      MakeFolder("Areas");
      RunFileAction("saving the area", [&] { return CurrentLevel->SaveAreaFile(text, room->AreaName); });
    } else if (WorldFileName(text, WorldName)) {  // SaveWorldAs
      save_world(WorldName);
    }
    return true;
  }
  if (Is(c, "NameCancel")) {
    if (std::strcmp(c.Argument, "NewWorld") == 0 || std::strcmp(c.Argument, "RenameWorld") == 0) {
      back_to_world_menu();
    } else if (std::strcmp(c.Argument, "SaveRoom") == 0 || std::strcmp(c.Argument, "SaveArea") == 0) {
      close_menus();
    }
    return true;
  }
  if (Is(c, "RenameWorld") || Is(c, "DeleteWorld")) return true;
  if (Is(c, "LoadWorld")) {
    const char* name = SelectedText(editor, kWorldMenu, "WorldLB");
    if (!name || !TakeFileName(name)) return true;
    char chosen[sizeof WorldName];
    CopyText(chosen, name);
    // The chosen world replaces the one in memory; a world that cannot be read leaves it.
    char old_name[sizeof WorldName];
    CopyText(old_name, WorldName);
    ZRLevel* old_levels = Levels;
    ZRLevel* old_current = CurrentLevel;
    Levels = CurrentLevel = nullptr;
    if (!RunFileAction("loading the world", [&] { return LoadWorld(chosen); })) {
      UnloadLevels();
      Levels = old_levels;
      CurrentLevel = old_current;
      CopyText(WorldName, old_name);
      return true;
    }
    std::swap(Levels, old_levels);
    UnloadLevels();
    Levels = old_levels;
    show_level_selection(true, true);
    return true;
  }
  if (Is(c, "LoadLevel")) {
    open_menus();
    editor.ShowMenu(kPrefabLevelMenu);
    editor.SetActiveMenu(kPrefabLevelMenu);
    if (auto* list = FindMenuItem<TavrelDisplayItemListBox>(editor, kPrefabLevelMenu, kPrefabList)) {
      RestoreWorkingDirectory();
      list->Clear();
      list->AddDirectoryEntries("Levels");
    }
    return true;
  }
  if (Is(c, "LoadPrefabLevel")) {
    auto* list = FindMenuItem<TavrelDisplayItemListBox>(editor, kPrefabLevelMenu, kPrefabList);
    TavrelListBoxEntry* entry = list ? list->GetSelectedItem() : nullptr;
    if (!entry || !TakeFileName(entry->Text)) return true;
    auto level = std::make_unique<ZRLevel>();
    if (RunFileAction("loading the level", [&] { return level->LoadLevelFile(entry->Text); })) {
      level->Next = Levels;
      Levels = level.release();
    }
    list->Clear();
    show_level_selection(true, false);
    return true;
  }
  if (Is(c, "CancelLoadPrefabLevel")) {
    editor.HideAllMenus();
    editor.ShowMenu(kLevelSelectionMenu);
    // Without the focus the level selection would take no input.
    editor.SetActiveMenu(kLevelSelectionMenu);
    return true;
  }
  if (Is(c, "LoadPrefabRoom")) {
    auto* list = FindMenuItem<TavrelDisplayItemListBox>(editor, kPrefabRoomMenu, kPrefabList);
    TavrelListBoxEntry* entry = list ? list->GetSelectedItem() : nullptr;
    if (!entry || !CurrentLevel || !TakeFileName(entry->Text)) return true;
    auto room = std::make_unique<ZRRoom>();
    if (RunFileAction("loading the room", [&] { return room->LoadFile(entry->Text); }))
      CurrentLevel->SetPrefabRoom(room.release());
    list->Clear();
    close_menus();
    return true;
  }
  if (Is(c, "LoadArea")) {
    auto* list = FindMenuItem<TavrelDisplayItemListBox>(editor, kPrefabAreaMenu, kPrefabList);
    TavrelListBoxEntry* entry = list ? list->GetSelectedItem() : nullptr;
    if (entry && CurrentLevel && TakeFileName(entry->Text))
      RunFileAction("loading the area", [&] { return CurrentLevel->LoadAreaFile(entry->Text); });
    if (list) list->Clear();
    close_menus();
    return true;
  }
  if (Is(c, "CancelLoadPrefabRoom") || Is(c, "CancelLoadArea")) {
    close_menus();
    return true;
  }
  if (Is(c, "AddLevel")) {
    const char* typed = EditText(editor, kLevelSelectionMenu, "NameEB");
    char name[sizeof(ZRLevel::Name)];
    CopyText(name, typed);
    if (!typed || IsNameUsed(name)) return true;
    auto* level = new ZRLevel;
    CopyText(level->Name, name);
    level->CellsX = CellCount(EditText(editor, kLevelSelectionMenu, "CellXEB"));
    level->CellsY = CellCount(EditText(editor, kLevelSelectionMenu, "CellYEB"));
    level->Next = Levels;
    Levels = level;
    if (auto* list = FindMenuItem<TavrelDisplayItemListBox>(editor, kLevelSelectionMenu, kLevelsList))
      list->AddItem(name, nullptr);
    return true;
  }
  if (Is(c, "DeleteLevel")) {
    auto* list = FindMenuItem<TavrelDisplayItemListBox>(editor, kLevelSelectionMenu, kLevelsList);
    TavrelListBoxEntry* entry = list ? list->GetSelectedItem() : nullptr;
    if (!entry) return true;
    char name[sizeof entry->Text];
    CopyText(name, entry->Text);
    for (ZRLevel** at = &Levels; *at; at = &(*at)->Next) {
      ZRLevel* level = *at;
      if (std::strcmp(level->Name, name) != 0) continue;
      level->Clear();
      *at = level->Next;
      if (level == CurrentLevel) CurrentLevel = nullptr;
      delete level;
      break;
    }
    list->RemoveItem(name);
    return true;
  }
  if (Is(c, "EditLevel")) {
    const char* name = SelectedText(editor, kLevelSelectionMenu, kLevelsList);
    if (!name) return true;
    for (ZRLevel* level = Levels; level; level = level->Next)
      if (std::strcmp(level->Name, name) == 0) {
        CurrentLevel = level;
        break;
      }
    if (CurrentLevel) EditLevel();
    return true;
  }
  if (Is(c, "SaveWorld")) {
    if (save_world(WorldName)) SetCaption(editor, kRoomHotMenu, "SaveButton", kSaveComplete);
    return true;
  }
  if (Is(c, "SaveWithTime")) {
    const platform::CalendarTime now = platform::GetClock().UniversalTime();
    char name[200];
    std::snprintf(name, sizeof name, "%d_%d_%s", now.year * 10000 + now.month * 100 + now.day,
                  now.hour * 10000 + now.minute * 100 + now.second, WorldName);
    if (WorldName[0] != '\0' && save_world(name))
      SetCaption(editor, kRoomHotMenu, "SaveWithTimeButton", kSaveComplete);
    return true;
  }
  if (Is(c, "DontSaveWorld")) {
    DisableMenuSet(&editor);
    return true;
  }
  return false;
}

// ---- Levels and the grid ---------------------------------------------------------------------

bool ZRWorld::IsNameUsed(const char* name) const {
  if (!name || name[0] == '\0') return true;
  for (const ZRLevel* level = Levels; level; level = level->Next)
    if (std::strcmp(level->Name, name) == 0) return true;
  return false;
}

void ZRWorld::EditLevel() {
  ZRGameResources* res = GetZRGameResources();
  if (!res || !CurrentLevel) return;
  DisableMenuSet(&res->EditorDisplay);
  res->GameMode = 2;
  CurrentLevel->InitDev(Device);
  // With no view to pick a room in, the level's first room is the one the room commands save.
  if (!CurrentLevel->CurrentRoom) CurrentLevel->CurrentRoom = CurrentLevel->Rooms;
  EditorOffsetX = 0.0f;
  EditorOffsetY = 0.0f;
  EditorZoom = 15.0f;
  EditorScaleX = 1.0f;
  EditorScaleY = 1.0f;
  BuildEditorGrid();
}

void ZRWorld::BuildEditorGrid() {
  ZRGameResources* res = GetZRGameResources();
  if (!res || !Levels || !CurrentLevel) return;
  // A level read from a file may carry any size.
  auto cells = [](int32_t n) { return n < 0 ? 0 : n > kMaxEditorCells ? kMaxEditorCells : n; };
  BuildGridVertices(&res->VertexBuffers[kEditorGridBuffer], kEditorCellSize, kEditorCellSize,
                    static_cast<float>(cells(CurrentLevel->CellsX)) * kEditorCellSize,
                    static_cast<float>(cells(CurrentLevel->CellsY)) * kEditorCellSize, 1.0f, 0.0f, 0.0f, 1.0f);
}

void ZRWorld::BuildGridVertices(TavrelVertexBuffer* buffer, float cw, float ch, float w, float h, float r, float g,
                                float b, float a) {
  if (!buffer) return;
  // Bounds the buffer whatever the sizes: a line list for a few hundred thousand cells at most.
  constexpr double kMaxVertices = 8.0 * 1024.0 * 1024.0;
  const double cells = 8.0 * (static_cast<double>(w) / cw) * (static_cast<double>(h) / ch);
  const int32_t count = 1 + (cells > 0.0 && cells <= kMaxVertices ? FloatToInt(cells) : 0);

  buffer->ReleaseDev();
  buffer->Setup(platform::fvf::kPosition | platform::fvf::kDiffuse, 0, count, 16);
  if (!Device) return;
  buffer->InitDev(Device);

  auto channel = [](float c) -> uint32_t {
    if (c >= 1.0f) return 255;
    if (!(c > 0.0f)) return 0;  // NaN too
    return FloatToUnsigned(c * 255.0f + 0.5f);
  };
  const uint32_t color = channel(a) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);

  struct GridVertex {
    float x, y, z;
    uint32_t color;
  };
  static_assert(sizeof(GridVertex) == 16, "the grid's vertex stride");
  auto* vertices = static_cast<GridVertex*>(buffer->Lock());
  for (int32_t i = 0; i < count; ++i) vertices[i] = GridVertex{0.0f, 0.0f, 0.0f, color};
  int32_t at = 0;
  // Each cell's four edges: top, left, right, bottom. Cells run column by column; the loops
  // stop when the buffer is full (sizes that are not whole cells).
  for (float x = 0.0f; x < w && cw > 0.0f && at + 8 < count; x += cw) {
    for (float y = 0.0f; y < h && ch > 0.0f && at + 8 < count; y += ch) {
      const float x2 = x + cw, y2 = y + ch;
      const float points[8][2] = {{x, y2}, {x2, y2}, {x, y2}, {x, y}, {x2, y2}, {x2, y}, {x, y}, {x2, y}};
      for (const auto& p : points) {
        vertices[at].x = p[0];
        vertices[at].y = p[1];
        ++at;
      }
    }
  }
  buffer->Unlock();
}

// ---- The editor's screen ---------------------------------------------------------------------

void ZRWorld::UpdateEditor(TavrelInput* input, TavrelCommandLine* queue, float time, float step) {
  ZRGameResources* res = GetZRGameResources();
  if (!res) return;
  TavrelDisplay& editor = res->EditorDisplay;
  if (!editor.Shown && input && input->IsKeyPressed(kEscapeKey)) {
    if (res->GameMode == 2) editor.ShowOnlyMenu(kRoomHotMenu);
    EnableMenuSet(&editor, 1);
    return;  // the key that opened the menus does nothing in them
  }
  editor.Update(input, queue, time, step);
}

void ZRWorld::DrawEditor() {
  if (ZRGameResources* res = GetZRGameResources()) res->EditorDisplay.Draw();
}
