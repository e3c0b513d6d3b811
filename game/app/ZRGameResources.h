// The game's shared resources and settings object: the engine's settings object extended with
// every loaded resource, every shared device object and the game's cross-cutting state words.
// One instance lives in the game object for the whole run, reached through one global pointer.
#pragma once

#include <cstdint>

#include <string>
#include <vector>

#include "app/ZRProfile.h"
#include "app/ZRSoundEntry.h"
#include "app/ZRZoneTestInfo.h"
#include "framework/TavrelDevObj.h"
#include "framework/TavrelGameResources.h"
#include "objects/effects/ZRHalo.h"
#include "objects/effects/ZRLightning.h"
#include "objects/effects/ZRShockwave.h"
#include "objects/particles/ZRParticleManager.h"
#include "render/TavrelHDR.h"
#include "render/TavrelSkyBox.h"
#include "render/TavrelStarfield.h"
#include "render/TavrelTexture.h"
#include "render/TavrelVertexBuffer.h"
#include "room/ZRHUD.h"
#include "ui/Tavrel3DMenuSet.h"
#include "ui/TavrelDisplay.h"
#include "ui/TavrelFont.h"
#include "ui/TavrelLoadDisplay.h"
#include "ui/TavrelText.h"
#include "ui/TavrelTextBox.h"

class TavrelMesh;
class TavrelTexture;
class ZRAvatar;
class ZRWallDef;
struct ZRDamageTable;
struct ZRObjectTemplate;
namespace platform {
class Surface;
}

// Stands in the place of a shared object whose class the game does not have yet; the comment
// beside each such member names the class that belongs there. It takes and forgets the device
// like the real object, so the device hooks below already run in their final order.
class ZRPendingDevObj : public TavrelDevObj {
 public:
  void OnLostDevice() {}
  void OnResetDevice() {}
  void UpdateLayout() {}
  void CopySurface(platform::Surface* /*source*/) {}
};

// The same for plain records (zone statistics).
struct ZRPendingRecord {};

class ZRGameResources : public TavrelGameResources {
 public:
  static constexpr int kTextLineCount = 20;
  static constexpr int kTextLineSize = 400;
  static constexpr int kTimingCount = 7;
  static constexpr int kGraphicsColorCount = 19;
  static constexpr int kVertexBufferCount = 4;
  static constexpr int kHaloCount = 8;
  static constexpr int kLightningCount = 200;
  static constexpr int kShockwaveCount = 10;
  static constexpr int kParticleTextureCount = 28;
  static constexpr int kSoundCategoryCount = 47;
  static constexpr int kSoundKeyCount = 5;  // Sound1 to Sound5 per template or wall definition
  static constexpr int kRandomTableSize = 1000;

  // Order of the entries of Timings.
  enum TimingEntry { kTimingTick, kTimingObjects, kTimingCollisions, kTimingRules, kTimingTriggers,
                     kTimingWalls, kTimingRender };

  struct Timing {
    double Start = 0.0;
    double Last = 0.0;
    double Maximum = 0.0;
  };

  struct ParticleTexture {
    TavrelTexture* Texture = nullptr;  // not owned
    int32_t Reserved = 0;
  };

  ZRGameResources();
  ~ZRGameResources() override;  // neither saves nor frees loaded data (that is FreeAll)
  ZRGameResources(const ZRGameResources&) = delete;
  ZRGameResources& operator=(const ZRGameResources&) = delete;

  // Gives the device to every shared device object, with the loading bar going from 0.6 to
  // 0.99, then closes the loading screen.
  void InitDev(platform::GraphicsDevice* device) override;
  void ReleaseDev() override;
  // Around a device reset: default-pool resources go and come back (only with a device).
  void OnLostDevice() override;
  void OnResetDevice() override;

  void LoadOptions();
  void SaveOptions();
  void LoadProfiles();
  void SaveProfiles();
  // Loads every asset and settings file; throws TavrelError when one is missing.
  void LoadAll();
  // Frees what LoadAll loaded (after giving the device back). Called once at shutdown.
  void FreeAll();
  // Applies the cursor-state requests; keeps a hidden cursor at the window's centre.
  void UpdateCursor();

  // The images the glow trail flashes when a doom ball hits, from "Textures\Doomball\".
  void LoadDoomballImages();
  void ReleaseDoomballImages();
  // Draws one random number, then (with glow on and shader model 2) copies an image into the
  // glow trail.
  void FlashDoomballImage();

  // Volume 0 to 255 of a sound at a point: 50 / distance from the listener x 255, at most 255.
  int32_t GetVolumeAt(float x, float y, float z) const;

  // State words and texts.
  int32_t WindowActive = 1;
  ZRAvatar* Avatar = nullptr;  // not owned: the world makes and deletes it
  char TextLines[kTextLineCount][kTextLineSize] = {};  // the win text and the credits
  int32_t CreditIndex = 0;
  int32_t FlameRoomMode = 0;
  int32_t ZoneComplete = 0;
  int32_t ZoneEndSlowMotion = 0;
  float ZoneEndTimer = 0.0f;
  TavrelLoadDisplay LoadDisplay;
  TavrelHDR HDR;                     // the glow post-process
  float ClearColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  float FlashRGB[3] = {0.0f, 0.0f, 0.0f};  // the screen's hit flash, 0 to 255 a channel
  Tavrel3DMenuSet AdventureMenuSet;  // "3DMenu.tvd": the start menu's 3D scene and the world map
  ZRProfile Profiles[4];
  ZRZoneTestInfo ZoneTestInfo;
  int32_t MenuSystem = 0;
  int32_t GameMode = 0;
  int32_t AdventureStarted = 0;
  int32_t EndGame = 0;
  int32_t CurrentProfile = 0;
  int32_t PendingProfile = -1;
  TavrelMesh* Meshes = nullptr;  // head of the loaded meshes, linked through their Next
  ZRHUD HUD;                     // the head-up display
  Timing Timings[kTimingCount];
  float GlobalHue = 0.0f;  // degrees
  float GameSpeed = 1.0f;
  float SlowMotionTimer = 0.0f;
  float GraphicsColors[kGraphicsColorCount][4];
  // Named entries of GraphicsColors.
  float (&GateParticleColor)[4] = GraphicsColors[5];
  float (&GateLightColor)[4] = GraphicsColors[6];
  float (&LinWallColor)[4] = GraphicsColors[11];
  float (&DoomBallLightColor)[4] = GraphicsColors[14];
  float (&PulsarPullColor)[4] = GraphicsColors[17];
  float (&PulsarPushColor)[4] = GraphicsColors[18];
  float GateLightIntensity = 140.0f;
  float DoomBallLightIntensity = 50.0f;
  TavrelText GameTexts;  // "EN_Text.tvi"
  TavrelText MenuTexts;  // "EN_Menu.tvi"
  TavrelTextBox TextBox;
  TavrelTextBoxEntry CreditTextEntry;
  float CreditTextTimer = 0.0f;
  int32_t EndGamePull = 0;
  int32_t ObjectTemplateCount = 0;
  int32_t WallDefCount = 0;
  ZRObjectTemplate* ObjectTemplates = nullptr;  // owned array
  ZRWallDef* WallDefs = nullptr;                // owned array
  TavrelFont Font;
  TavrelVertexBuffer VertexBuffers[kVertexBufferCount];
  TavrelDisplay FrontEndDisplay;     // "StartDisplay.tvd"
  TavrelDisplay EditorDisplay;       // "EditorDisplay.tvd"
  ZRParticleManager ParticleManager;
  TavrelStarfield Starfield;
  TavrelSkyBox SkyBox;
  ZRHalo Halos[kHaloCount];  // one per halo type
  TavrelFont Font2;
  TavrelFont ArialFont;
  ZRLightning Lightning[kLightningCount];   // the room's beams
  ZRShockwave Shockwaves[kShockwaveCount];  // the room's shockwave slots
  ParticleTexture ParticleTextures[kParticleTextureCount];
  // The eight effect textures.
  TavrelTexture AlphaTexture;
  TavrelTexture FireTexture;
  TavrelTexture SmokeTexture;
  TavrelTexture SmokeKeyedTexture;
  TavrelTexture Alpha3Texture;
  TavrelTexture PointStarTexture;
  TavrelTexture LinearWallTexture;
  TavrelTexture LinearWallAlphaTexture;
  // Sound tables (owned arrays with their counts).
  ZRSoundEntry* Songs = nullptr;
  int32_t SongCount = 0;
  char CurrentSongName[52] = {};
  ZRSoundEntry* Sounds = nullptr;  // the general list SOUND%d
  int32_t SoundCount = 0;
  ZRSoundEntry* SoundCategories[kSoundCategoryCount] = {};
  int32_t SoundCategoryCounts[kSoundCategoryCount] = {};
  ZRSoundEntry** TemplateSounds = nullptr;  // kSoundKeyCount arrays of ObjectTemplateCount entries
  ZRSoundEntry** WallDefSounds = nullptr;   // kSoundKeyCount arrays of WallDefCount entries
  int32_t DoomballImageCount = 0;
  platform::Surface** DoomballImages = nullptr;  // owned array of device surfaces
  int32_t MusicLevel = 255;
  float ListenerPosition[3] = {0.0f, 0.0f, 0.0f};
  int32_t Glow = 1;
  int32_t Damage = 1;
  int32_t Sound = 1;
  int32_t Music = 1;
  int32_t Scream = 1;
  int32_t Difficulty = 0;
  float EnvLightDirection[4] = {-1.0f, -1.0f, 0.0f, 0.0f};
  float EnvLightColor[4] = {1.0f, 1.0f, 1.0f, 0.0f};
  char GravityKey[50] = {};
  char AntiGravityKey[50] = {};
  char* MappedKey = nullptr;  // the key-name field the key-mapping menu is filling
  float RandomTable[kRandomTableSize];  // numbers in 0..1 for the lightning beams
  int32_t RandomIndex = 0;

  // --- Loading: the steps of LoadAll in its order, the definitions and settings ---
  // The template numbers the game's code names itself (0, 7, 16, 87 to 97, 129 to 139, 148):
  // the template table always has at least this many entries, so a short Objects.tvi still
  // gives them, each with its constructor values.
  static constexpr int32_t kFixedTemplateSlots = 149;
  // Bounds on the counts of the settings files.
  static constexpr int32_t kMaxObjectTemplates = 2048;
  static constexpr int32_t kMaxWallDefs = 2048;
  static constexpr int32_t kMaxCollisionShapes = 256;  // lines, and spheres, per wall definition

  // Step 3: the loading screen set up, given the device, published and its music started.
  void OpenLoadDisplay();
  // Step 5: every mesh of "Models", "Models\Walls" and "Models\Menu", then the mesh list, the
  // HUD's meshes and the star field.
  void LoadMeshes();
  // Step 6: Objects.tvi and ZR.tvi: the templates, their sounds, the menu system, the glow and
  // light settings.
  void LoadObjectTemplates();
  // Step 7: Walls.tvi: the wall definitions and their sounds; then the template, definition and
  // sound tables are published.
  void LoadWallDefs();
  // Steps 8 to 11 (ZRGameResourcesMedia.cpp).
  void LoadMusic();
  void LoadSoundEffects();
  void LoadMenus();
  void LoadEffects();
  // Damage.tvi into the world's table, which is then published with the damage switch; the
  // switch is the Damage option, whatever the file's "DamageOn" says. The world's settings
  // call this.
  void LoadDamageTable(ZRDamageTable* table);
  // Frees the loaded tables and meshes and clears their globals (nothing is saved, no device
  // is touched): the last part of FreeAll, and what a failed LoadAll does before it rethrows.
  void FreeLoadedData();

  // Step 1: the machine, for the songs' memory rule.
  uint64_t PhysicalMemory = 0;     // bytes
  int32_t SystemMajorVersion = 0;
  // When set, every draw of the loading screen is noted here with its text and progress.
  struct LoadStep {
    std::string Text;
    float Progress;
  };
  std::vector<LoadStep>* LoadTrace = nullptr;

 private:
  void SetLoadText(const char* text);
  void ShowLoadProgress(float progress);
};

// The global resources pointer: set by the game's start-up.
ZRGameResources* GetZRGameResources();
void SetZRGameResources(ZRGameResources* resources);

// Whether the developer access code is set (ZR.tvi "MenuSystem").
bool IsDeveloperMode(const ZRGameResources& resources);

// The current profile, or null when CurrentProfile names no slot.
inline ZRProfile* CurrentProfileOf(ZRGameResources& resources) {
  const int32_t slot = resources.CurrentProfile;
  return slot >= 0 && slot < 4 ? &resources.Profiles[slot] : nullptr;
}
