// The engine's singletons.
#include "framework/TavrelGlobals.h"

#include "framework/TavrelLog.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace {
// Holds one pointer for each engine-wide object and hands it out through plain get and set
// functions. Setting a pointer neither deletes the old object nor takes over the new one, so
// whoever deletes an object must also clear its global. The log differs: it is an object living
// here, not a pointer set from outside.
TavrelMesh* g_mesh_list = nullptr;
TavrelSoundController* g_sound_controller = nullptr;
TavrelGraphics* g_graphics = nullptr;
TavrelInput* g_input = nullptr;
TavrelGameResources* g_game_resources = nullptr;
TavrelLoadDisplay* g_load_display = nullptr;
}  // namespace

TavrelMesh* GetMeshList() { return g_mesh_list; }
void SetMeshList(TavrelMesh* head) { g_mesh_list = head; }

TavrelSoundController* GetSoundController() { return g_sound_controller; }
void SetSoundController(TavrelSoundController* controller) { g_sound_controller = controller; }

TavrelGraphics* GetGraphics() { return g_graphics; }
void SetGraphics(TavrelGraphics* graphics) { g_graphics = graphics; }

TavrelInput* GetInput() { return g_input; }
void SetInput(TavrelInput* input) { g_input = input; }

TavrelGameResources* GetGameResources() { return g_game_resources; }
void SetGameResources(TavrelGameResources* resources) { g_game_resources = resources; }

TavrelLoadDisplay* GetLoadDisplay() { return g_load_display; }
void SetLoadDisplay(TavrelLoadDisplay* display) { g_load_display = display; }

TavrelLog* GetGlobalLog() {
  // Built on the first call and kept until the program exits, so every caller shares one log.
  static TavrelLog log;
  return &log;
}

void WriteGlobalLog(const char* text) { GetGlobalLog()->Write(text); }

void SaveWorkingDirectory() { platform::SaveWorkingFolder(); }

void RestoreWorkingDirectory() { platform::RestoreWorkingFolder(); }

// A clock reading of 1500 milliseconds gives 1.5.
float GetTimeSeconds() { return static_cast<float>(platform::GetClock().Milliseconds()) * 0.001f; }

void ResetEngineGlobals() {
  g_mesh_list = nullptr;
  g_sound_controller = nullptr;
  g_graphics = nullptr;
  g_input = nullptr;
  g_game_resources = nullptr;
  g_load_display = nullptr;
}
