// The world and front-end controller: it holds the loaded zone (its levels, the current level
// and room), the physics settings of ZR.tvi, the damage table, the music handles and the
// editor's view, and it drives the game modes (the start menu, the world map, a zone played or
// paused, the editor) from the game-mode word of the resources.
//
// The world is one class spread over files by concern:
//   ZRWorld.cpp            construction, the settings, the menu-set switches
//   ZRWorldModes.cpp       entering and leaving the modes, the start menu, the world map, the
//                          per-step dispatch by mode
//   ZRWorldZone.cpp        a zone's start and end, unloading the levels
//   ZRWorldPlay.cpp        zone play per step: pause, the zone end, songs, developer keys
//   ZRWorldFiles.cpp       world files
//   ZRWorldFrontEnd.cpp    the front end and the world map per step
//   ZRWorldDraw.cpp        drawing by mode
//   ZRWorldCommands.cpp    the command dispatcher and the front-end commands
//   ZRLevelCommands.cpp    the level commands and the cheat menus' commands
//   ZRBarrierCommands.cpp  the barrier commands
//   ZRWorldEditor.cpp      the editor's commands: worlds, levels, saving; its screen and grid
//   ZRWorldProperties.cpp  the editor's property dialogs
//   ZRWorldTriggerEditor.cpp  the trigger editor and its lists over the world
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/TavrelDevObj.h"
#include "math/TavrelTransform.h"

struct TavrelCommand;
class TavrelCommandLine;
class TavrelDisplay;
class TavrelDisplayItemListBox;
class TavrelInput;
class TavrelVertexBuffer;
class ZRLevel;
struct ZRDamageTable;
struct ZRStartPoint;

class ZRWorld : public TavrelDevObj {
 public:
  // Game modes (the resources' GameMode).
  static constexpr int32_t kModeFrontEnd = 0;
  static constexpr int32_t kModeEditor = 1;      // 1 to 3
  static constexpr int32_t kModeEditorLast = 3;
  static constexpr int32_t kModePaused = 101;
  static constexpr int32_t kModePlay = 201;
  static constexpr int32_t kModeWorldMap = 300;
  // The start point a zone begins at.
  static constexpr const char* kWorldStartName = "World Start";

  ZRWorld();
  // Ends nothing (the game's shutdown leaves the mode first); frees the levels still loaded
  // and the damage table.
  ~ZRWorld() override;
  ZRWorld(const ZRWorld&) = delete;
  ZRWorld& operator=(const ZRWorld&) = delete;

  // ---- Settings and the menu sets (ZRWorld.cpp) --------------------------------------------
  // Once at start-up, after the resources' InitDev: mode 0; the avatar's template numbers of
  // Objects.tvi; Gravity, AvatarDrag, Brake and MouseSensitivity of ZR.tvi (the last also the
  // input's wheel scale); the damage table of Damage.tvi, published with the damage switch
  // (the Damage option); then the start menu.
  void LoadSettings(TavrelInput* input);
  // A display used as a menu set: shown (and, when `request` is nonzero, the cursor asked for)
  // unless it is shown already.
  void EnableMenuSet(TavrelDisplay* display, int32_t request);
  // Hidden, with the cursor asked to hide, when it is shown.
  void DisableMenuSet(TavrelDisplay* display);

  ZRLevel* CurrentLevel = nullptr;  // the level played or edited; one of Levels
  ZRLevel* Levels = nullptr;        // owned list, linked through each level's Next
  float Gravity = 0.0f;             // ZR.tvi GAME_INFO: given to every room entered
  float AvatarDrag = 0.0f;
  int32_t Brake = 0;
  float MouseSensitivity = 1.0f;
  int32_t MusicSound = -1;    // the song that plays: its sound slot, -1 none
  int32_t MusicChannel = -1;  // and its playing copy or stream, -1 none
  TavrelTransform Transform;  // the world camera's frame
  int32_t PlayerObjectDef = 0;  // the avatar's template numbers (Objects.tvi)
  int32_t PlayerObjectArmor = 0;
  int32_t PlayerObjectSpiked = 0;
  char ZoneFile[512] = {};    // the zone's world file, below "Worlds"
  int32_t WorldFileFlag = 1;  // the flag word of the last world file read
  char WorldName[100] = {};   // the name of the last world file read
  // The editor's view.
  float EditorOffsetX = 0.0f;
  float EditorOffsetY = 0.0f;
  float EditorZoom = 15.0f;
  float EditorScaleX = 1.0f;
  float EditorScaleY = 1.0f;
  ZRDamageTable* DamageTable = nullptr;  // owned; published as the global damage table
  // Steps the world has been updated, and the step time it was last given.
  uint32_t UpdateCount = 0;
  float LastStep = 0.0f;

  // ---- Game modes (ZRWorldModes.cpp) --------------------------------------------------------
  // Enters the mode GameMode holds (the editor modes fall back to the start menu).
  void GoToMode();
  // Leaves the current mode, stores `mode`, enters it.
  void SetMode(int32_t mode);
  // Leaves the mode GameMode holds: a zone is ended, the editor's levels unloaded, the world
  // map's display hidden.
  void LeaveMode();
  // The entry actions of modes 0 and 300.
  void ShowStartMenu();
  void ShowWorldMenu();
  // Once per 10 ms step: the cursor, then the update of the mode.
  void Update(TavrelInput* input, TavrelCommandLine* queue, float time, float step);

  // ---- A zone's start and end (ZRWorldZone.cpp) ---------------------------------------------
  // The entry action of mode 201: the world file of ZoneFile, the avatar at "World Start" with
  // the profile's rewards, energy and difficulty, the start room started. Without that start
  // point the start menu comes back.
  void StartZone();
  // Leaving modes 101 and 201: the room stopped, the levels and the avatar gone, the song
  // stopped.
  void EndZone();
  // Leaving the editor: every level released and deleted.
  void UnloadLevels();
  // Stops the song and gives every level the world's device.
  void StopMusicAndInitLevels();
  // The first start point named "World Start" (levels from the head, rooms in order, points 0
  // to 19); its level becomes CurrentLevel and its room the level's current room. Null when
  // there is none.
  ZRStartPoint* FindWorldStart();

  // ---- Zone play per step (ZRWorldPlay.cpp) -------------------------------------------------
  // Mode 201, once per step: pause by key, the zone-end bookkeeping and slow motion, the songs,
  // pause by pad, the developer keys, the room's step.
  void UpdatePlay(TavrelInput* input, TavrelCommandLine* queue, float step);
  // The parts of it.
  void PauseGame();
  void RecordZoneEnd();
  // True when the slow motion ran out and the world map came back.
  bool RunZoneEndSlowMotion(float step);
  void PlayZoneSongs(float step);
  void HandlePlayDeveloperKeys(TavrelInput* input);

  float MusicDelay = 0.0f;  // seconds before the next song of a zone is picked
  int32_t LastSong = -1;    // index in the songs of the last one picked during play

  // ---- World files (ZRWorldFiles.cpp) --------------------------------------------------------
  // "Worlds\<name>": version 1025, the flag word, the levels in list order. The file is
  // written whole or not at all; answers whether it was.
  bool SaveWorld(const char* name);
  // Adds the levels of "Worlds\<name>" at the head of Levels (so in the reverse of the file's
  // order); WorldName := the name. A file that cannot be opened loads nothing (false); a short
  // or damaged one throws TavrelError code 5 naming it and adds no level.
  bool LoadWorld(const char* name);

  // ---- The front end and the world map per step (ZRWorldFrontEnd.cpp) ----------------------
  void UpdateFrontEnd(TavrelInput* input, TavrelCommandLine* queue, float time, float step);
  void UpdateWorldMenu(TavrelInput* input, TavrelCommandLine* queue, float time, float step);

  // ---- Drawing by mode (ZRWorldDraw.cpp) ----------------------------------------------------
  // Once per frame, after the steps: mode 0 the front end, 101 and 201 play, 300 the world
  // map; the editor modes and any other draw nothing.
  void Draw();
  // The world map's scene and texts behind the front display, which is drawn again over
  // them, and the summary of the profile hovered in a profile menu.
  void DrawFrontEnd();
  // The world map's scene (through the glow when it is on), the front display, the hover text
  // of a place or a zone with its times, the total playtime, the help line and the one-switch
  // notice.
  void DrawWorldMenu();
  // The room of the current level with the pause menus, or the zone-complete menu, over it;
  // nothing without a level, a room or an avatar.
  void DrawPlay();

  // A text the front end or the world map put on the screen: its words and where (pixels, y
  // from the top; a text box's top-left corner).
  struct DrawnText {
    std::string Text;
    float X = 0.0f, Y = 0.0f;
  };
  // When set, every such text is noted here in the order it is drawn.
  std::vector<DrawnText>* TextTrace = nullptr;

  // ---- Commands (ZRWorldCommands.cpp, ZRLevelCommands.cpp, ZRBarrierCommands.cpp,
  //      ZRWorldEditor.cpp, ZRWorldProperties.cpp, ZRWorldTriggerEditor.cpp) ----------------
  // One queued command: names containing "Barrier" go to the barrier commands first, then the
  // name is matched exactly along the families; a name that none handles is ignored.
  void HandleCommand(TavrelCommand* command, TavrelCommandLine* queue);
  // Each family answers whether it handled the name.
  bool HandleFrontEndCommand(TavrelCommand* command, TavrelCommandLine* queue);
  bool HandleLevelCommand(TavrelCommand* command, TavrelCommandLine* queue);
  void HandleBarrierCommand(const char* name);
  bool HandleEditorCommand(TavrelCommand* command, TavrelCommandLine* queue);
  bool HandlePropertyCommand(TavrelCommand* command, TavrelCommandLine* queue);
  bool HandleTriggerEditorCommand(TavrelCommand* command, TavrelCommandLine* queue);

  // ---- The editor (ZRWorldEditor.cpp) -------------------------------------------------------
  // A level's side in room cells, as the editor takes it from its edit boxes (and as it builds
  // the grid of a level read from a file).
  static constexpr int32_t kMaxEditorCells = 100;
  // The side of one room cell, in room units.
  static constexpr float kEditorCellSize = 120.0f;
  // Which of the resources' vertex buffers holds the editor grid.
  static constexpr int32_t kEditorGridBuffer = 2;

  // True when the name is empty or a level of Levels has it.
  bool IsNameUsed(const char* name) const;
  // Opens the current level for editing: the editor menus closed, mode 2, the level given the
  // device (and its first room made current when it has none), the editor view reset, the
  // grid built.
  void EditLevel();
  // The current level's cell grid into the grid buffer (red).
  void BuildEditorGrid();
  // The line list of the cell outlines of a cw x ch grid over w x h, in one colour: 8 vertices
  // (four edges) per cell, column by column, and one spare vertex. Without a device the buffer
  // is only set up.
  void BuildGridVertices(TavrelVertexBuffer* buffer, float cw, float ch, float w, float h, float r, float g,
                         float b, float a);
  // The editor's screen in modes 1 to 3: while the editor display is shown it takes the input
  // and is drawn; Escape brings its menus back when they are closed (the room's hot menu while
  // a level is edited).
  void UpdateEditor(TavrelInput* input, TavrelCommandLine* queue, float time, float step);
  void DrawEditor();

  // ---- The property dialogs (ZRWorldProperties.cpp) ----------------------------------------
  // The wall type of an editor label ("Standard" 0 ... "Empty" 99, the steam vents' labels
  // too); any other text, and null, give 0.
  static int32_t WallTypeOfLabel(const char* label);

  // ---- The trigger editor (ZRWorldTriggerEditor.cpp) ----------------------------------------
  // The trigger editor's lists over every level of the world, each name added to the list
  // box: every start point that is present, every named wall, every named object, and the
  // name of every text box of the game's text table (in table order).
  void ListStarts(TavrelDisplayItemListBox* list) const;
  void ListWalls(TavrelDisplayItemListBox* list) const;
  void ListObjects(TavrelDisplayItemListBox* list) const;
  void ListTextBoxes(TavrelDisplayItemListBox* list) const;
};
