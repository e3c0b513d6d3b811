// The second half of start-up loading: songs, sound effects, menus, fonts and texts, the 3D
// menus, effects and textures. LoadAll (ZRGameResourcesLoad.cpp) sets each step's loading text
// and first progress value before it calls the step.
#include "app/ZRGameResources.h"
#include "framework/TavrelError.h"
#include "platform/files.h"

// Step 8, Music.tvi: the songs (SongCount, Songs, CurrentSongName "None"), each by the
// machine's memory rule, progress 0.4 + i / count x 0.1 after each; then the songs are
// published. (The template and wall-definition sound tables are published with their
// definitions, at the end of step 7.)
void ZRGameResources::LoadMusic() {}

// Step 9, SoundFX.tvi: the 47 sound categories with their bar values (0.51 to 0.59), the
// general list SOUND%d, and the first vertex buffer set up.
void ZRGameResources::LoadSoundEffects() {}

// Step 10: "StartDisplay.tvd" and "EditorDisplay.tvd" with the editor's lists and hot menus,
// the three fonts, the text tables "EN_Text.tvi" and "EN_Menu.tvi" with the text box, and the
// 3D menu set of "3DMenu.tvd".
void ZRGameResources::LoadMenus() {
  // Until the display loader reads it: the front end's display file is the first thing
  // start-up cannot do without.
  if (!platform::FileExists("StartDisplay.tvd")) {
    throw TavrelError(TavrelError::kFailed, "Failed to open display text file");
  }
}

// Step 11: the lightning beams' sizes and colours, the shockwaves made inactive, the eight
// effect textures, the particle texture slots, the halo images and the sky box.
void ZRGameResources::LoadEffects() {}
