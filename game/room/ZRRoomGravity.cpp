// The player's gravity and anti-gravity, attracting objects, and the room's input.
#include "room/ZRRoom.h"

#include "room/ZRObjectTemplate.h"

bool ZRRoom::FeelsGravity(const ZRObject* source, const ZRObject* object) {
  return object != source && object->Health > 0.0f && object->TemplateIndex != 0 && object->Template != nullptr &&
         object->Template->Gravity != 0 && object->FadeState == kFadeShown && object->Frozen == 0;
}

void ZRRoom::ApplyPlayerGravity(ZRObject* /*source*/, float /*strength*/) {}

void ZRRoom::ApplyAttractor(ZRObject* /*attractor*/, TavrelCommandLine* /*queue*/) {}

void ZRRoom::HandleInput(TavrelInput* /*input*/, TavrelCommandLine* /*queue*/, float /*dt*/) {}
