// Trigger evaluation: which triggers fire, and the run of their reactions with its waits.
#include <cstring>

#include "room/ZRRoom.h"
#include "room/ZRTrigger.h"
#include "room/ZRTriggerKinds.h"

namespace {

constexpr int32_t kWaitSeconds = static_cast<int32_t>(ZRTriggerReactionType::WaitSeconds);

// Fires the trigger: its count goes up and its run (or the rest of it) starts afresh.
void Fire(ZRTrigger& t) {
  t.FireCount += 1;
  t.Elapsed = 0.0f;
  t.Firing = 1;
  t.Finished = 0;
}

}  // namespace

ZRTrigger* ZRRoom::FindTrigger(const char* name) const {
  if (!name) return nullptr;
  for (ZRTrigger* t = Triggers; t; t = t->NextTrigger())
    if (std::strcmp(t->Name, name) == 0) return t;
  return nullptr;
}

void ZRRoom::UpdateTriggers(TavrelInput* input, TavrelCommandLine* queue, float dt) {
  for (ZRTrigger* t = Triggers; t; t = t->NextTrigger()) {
    if (!t->Active) continue;

    if (!t->Firing) {
      // Every condition is tested, also after one has failed: some of them sound.
      bool all_hold = true;
      for (auto* c = t->FirstCondition(); c; c = static_cast<ZRTriggerCondition*>(c->Next))
        if (!TestTriggerCondition(*c, input, all_hold)) all_hold = false;
      if (!all_hold) continue;
      Fire(*t);
    }

    t->Elapsed += dt;
    ZRTriggerReaction* r = t->ResumePoint ? t->ResumePoint : t->FirstReaction();
    for (; r; r = static_cast<ZRTriggerReaction*>(r->Next)) {
      if (r->Kind == kWaitSeconds) {
        // A wait without its seconds does nothing: the run goes on.
        const std::optional<float> seconds = r->FloatParam(0);
        if (seconds && *seconds > t->Elapsed) break;  // resumed here in a later step
        if (seconds) Fire(*t);
        continue;
      }
      RunTriggerReaction(*r, queue);
    }
    t->ResumePoint = r;
    if (!r) {
      t->Firing = 0;
      if (!t->Repeat) {
        t->Active = 0;
        t->Finished = 1;
      }
    }
  }
}
