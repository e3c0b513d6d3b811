// The engine's singletons: plain globals with get and set functions. None is owned by the
// global; tests clear them with ResetEngineGlobals.
#pragma once

class TavrelMesh;
class TavrelSoundController;
class TavrelGraphics;
class TavrelInput;
class TavrelGameResources;
class TavrelLoadDisplay;
class TavrelLog;

TavrelMesh* GetMeshList();
void SetMeshList(TavrelMesh* head);

TavrelSoundController* GetSoundController();
void SetSoundController(TavrelSoundController* controller);

TavrelGraphics* GetGraphics();
void SetGraphics(TavrelGraphics* graphics);

TavrelInput* GetInput();
void SetInput(TavrelInput* input);

TavrelGameResources* GetGameResources();
void SetGameResources(TavrelGameResources* resources);

TavrelLoadDisplay* GetLoadDisplay();
void SetLoadDisplay(TavrelLoadDisplay* display);

// "GlobalLog.txt": the engine's start-up lines. Closed when the program exits.
TavrelLog* GetGlobalLog();
void WriteGlobalLog(const char* text);

// The working folder at engine start; every loader and writer restores it first.
void SaveWorkingDirectory();
void RestoreWorkingDirectory();

// The platform's millisecond clock (counted from program start) times 0.001.
float GetTimeSeconds();

// Clears every global pointer above (not the log, not the working folder).
void ResetEngineGlobals();
