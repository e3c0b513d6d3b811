// Sound (stand-in until the sound layer exists).
#include "sound/TavrelSoundController.h"

TavrelSoundController::TavrelSoundController() = default;
TavrelSoundController::~TavrelSoundController() = default;

void TavrelSoundController::Init(platform::WindowHandle, int32_t slot_count) { Capacity = slot_count; }
