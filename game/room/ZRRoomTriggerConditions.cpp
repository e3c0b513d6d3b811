// Trigger conditions: what each condition kind tests in the room.
#include <cstring>
#include <optional>

#include "app/ZRGameResources.h"
#include "input/TavrelInput.h"
#include "room/ZRAvatar.h"
#include "room/ZRRoom.h"
#include "room/ZRRoomSounds.h"
#include "room/ZRTrigger.h"
#include "room/ZRTriggerKinds.h"

namespace {

using Condition = ZRTriggerConditionType;

// Entries of the general sound list.
constexpr int32_t kSequenceCompleteSound = 7;
constexpr int32_t kSequenceFailSound = 5;

bool IsSwitchOn(int32_t type) { return type == kWallSwitchOn || type == kWallSwitchLatched; }
bool IsSwitchOff(int32_t type) { return type == kWallSwitchOff || type == kWallSwitchNoReset; }

// A gate the player can pass through: open or opening gates, and broken walls once broken.
bool IsPassable(const ZRWall& w) {
  return w.Type == kWallOpenGate || w.Type == kWallGateOpen || w.Type == kWallGate6 ||
         (w.Type == kWallBroken && w.Age > 0.0f);
}

// Whether the player touched the named wall this step. An empty TouchedWall means it touched
// none, so it never matches (not even a wall without a name).
bool TouchedWallIs(const ZRAvatar* player, const char* name) {
  return player && name && player->TouchedWall[0] != '\0' && std::strcmp(player->TouchedWall, name) == 0;
}

// The switches of a sequence by their place in it: one on-flag per index 1 to 24. Walls of
// other indices (0, negative or beyond 24) are passed over.
struct SwitchSequence {
  static constexpr int32_t kMaxIndex = 24;
  bool On[kMaxIndex + 1] = {};
  int32_t Last = 0;  // the largest index found

  SwitchSequence(const ZRWall* walls, const char* name) {
    for (const ZRWall* w = walls; w; w = w->Next) {
      if (std::strcmp(w->SequenceName, name) != 0) continue;
      const int32_t i = w->SequenceIndex;
      if (i < 1 || i > kMaxIndex) continue;
      if (i > Last) Last = i;
      if (IsSwitchOn(w->Type)) On[i] = true;
    }
  }
  // Every switch 1 to Last is on (an empty sequence is complete).
  bool IsComplete() const {
    for (int32_t i = 1; i <= Last; ++i)
      if (!On[i]) return false;
    return true;
  }
  // A switch is on behind one that is off: the sequence was switched out of order.
  bool IsOutOfOrder() const {
    bool gap = false;
    for (int32_t i = 1; i <= Last; ++i) {
      if (!On[i]) gap = true;
      else if (gap) return true;
    }
    return false;
  }
};

// The key (or, for a name that is no key, the mouse button) of a key name is down.
bool IsNamedKeyDown(const TavrelInput& input, const char* name) {
  const int32_t code = TavrelInput::KeyCodeFromName(name);
  if (code >= 0) return input.IsKeyDown(code) != 0;
  return input.IsMouseButtonDown(TavrelInput::MouseButtonFromName(name)) != 0;
}

}  // namespace

bool ZRRoom::TestTriggerCondition(const ZRTriggerCondition& c, TavrelInput* input, bool none_failed) {
  ZRGameResources* res = GetZRGameResources();
  const ZRAvatar* player = res ? res->Avatar : nullptr;
  const char* name = c.NameParam(0);

  switch (static_cast<Condition>(c.Kind)) {
    case Condition::SwitchActive: {
      const ZRWall* w = FindWall(name);
      return w && IsSwitchOn(w->Type);
    }
    case Condition::SwitchInactive: {
      const ZRWall* w = FindWall(name);
      return w && IsSwitchOff(w->Type);
    }
    case Condition::PlayerInArea: {
      const ZRArea* area = FindArea(name);
      return player && area && Distance(player->Body.Position, area->Centre) <= player->Body.Radius + area->Radius;
    }
    case Condition::PlayerCharged:  // its number is not used
      return player && player->Caught;
    case Condition::PlayerTripWire:
      if (!name) return false;
      for (const ZRTripWire* w = TripWires; w; w = w->Next)
        if (w->Tripped && std::strcmp(w->Name, name) == 0) return true;
      return false;
    case Condition::PlayerCollision:
      if (!name) return false;
      for (const ZRObject* o = Objects; o; o = o->Next)
        if (o->TouchedPlayer && std::strcmp(o->Name, name) == 0) return true;
      return false;
    case Condition::PlayerCollisionWall:
      return TouchedWallIs(player, name);
    case Condition::PlayerEnterGate: {
      const ZRWall* w = FindWall(name);
      return w && IsPassable(*w) && TouchedWallIs(player, w->Name);
    }
    case Condition::ActionStateIs: {
      ZRObject* o = FindObject(name);
      const char* action = c.NameParam(1);
      return o && action && o->IsActionComplete(action);
    }
    case Condition::RoomStart:
      return JustStarted == 1;
    case Condition::SwitchSeqComplete:
    case Condition::SwitchSeqFail: {
      if (!name) return false;
      const SwitchSequence sequence(Walls, name);
      const bool complete = c.Kind == static_cast<int32_t>(Condition::SwitchSeqComplete);
      const bool holds = complete ? sequence.IsComplete() : sequence.IsOutOfOrder();
      if (holds && none_failed) PlayListedSound(complete ? kSequenceCompleteSound : kSequenceFailSound, 255, nullptr);
      return holds;
    }
    case Condition::EnemyDestroyed: {
      const ZRObject* o = FindObject(name);
      return o && o->Health <= 0.0f;
    }
    case Condition::AnyKeyPressed:
      return input && (input->AnyKeyPressed() || input->AnyMouseButtonPressed());
    case Condition::GravityPressed:
      return input && res && IsNamedKeyDown(*input, res->GravityKey);
    case Condition::AntiGravityPressed:
      return input && res && IsNamedKeyDown(*input, res->AntiGravityKey);
    case Condition::TriggerFinished: {
      if (!name) return false;
      const ZRTrigger* t = FindTrigger(name);
      return !t || t->Finished;  // no trigger of that name: nothing left to wait for
    }
    case Condition::PlayerCollisionCountObject: {
      const ZRObject* o = FindObject(name);
      const std::optional<int32_t> count = c.IntParam(1);
      return o && count && o->CollisionCount >= *count;
    }
    case Condition::PlayerCollisionCountWall: {
      const std::optional<int32_t> count = c.IntParam(1);
      if (!name || !count) return false;
      for (const ZRWall* w = Walls; w; w = w->Next)
        if (std::strcmp(w->Name, name) == 0 && w->CollisionCount < *count) return false;
      return true;
    }
    case Condition::TriggerCount: {
      const std::optional<int32_t> count = c.IntParam(1);
      if (!name || !count) return false;
      const ZRTrigger* t = FindTrigger(name);
      return !t || t->FireCount >= *count;
    }
    default:  // "-NULL-" and kinds outside the table
      return true;
  }
}
