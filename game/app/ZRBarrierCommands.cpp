// The barrier commands: the coloured barriers and the lamps of their switches, raised, lowered
// and flipped together across the current level.
//
// Barriers are the objects of templates 119 (blue), 120 (green), 121 (orange) and 122
// (purple): action state 1 up, 2 down, their animations "Up" and "Down". Switches are the
// objects of templates 123 to 128, each with two lamps L and R of one colour each: a lamp is lit
// while its "_On" animation runs and dark while its "_Off" one does.
#include <cstdint>
#include <cstring>

#include "app/ZRWorld.h"
#include "objects/ZRBarrier.h"
#include "room/ZRLevel.h"
#include "room/ZRObject.h"
#include "room/ZRRoom.h"

namespace {

enum Colour : uint32_t { kBlue = 1, kGreen = 2, kOrange = 4, kPurple = 8 };
enum class Change { Toggle, Up, Down };

struct BarrierCommand {
  const char* name;
  Change change;
  uint32_t colours;
};

constexpr BarrierCommand kCommands[] = {
    {"BarrierToggleBlueGreen", Change::Toggle, kBlue | kGreen},
    {"BarrierToggleGreenPurple", Change::Toggle, kGreen | kPurple},
    {"BarrierToggleBluePurple", Change::Toggle, kBlue | kPurple},
    {"BarrierToggleOrangeGreen", Change::Toggle, kOrange | kGreen},
    {"BarrierToggleOrangePurple", Change::Toggle, kOrange | kPurple},
    {"BarrierToggleBlueOrange", Change::Toggle, kBlue | kOrange},
    {"BarrierBlueUp", Change::Up, kBlue},
    {"BarrierBlueDown", Change::Down, kBlue},
    {"BarrierGreenUp", Change::Up, kGreen},
    {"BarrierGreenDown", Change::Down, kGreen},
    {"BarrierOrangeUp", Change::Up, kOrange},
    {"BarrierOrangeDown", Change::Down, kOrange},
    {"BarrierPurpleUp", Change::Up, kPurple},
    {"BarrierPurpleDown", Change::Down, kPurple},
};

constexpr int32_t kFirstBarrier = 119;
constexpr uint32_t kBarrierColours[] = {kBlue, kGreen, kOrange, kPurple};  // templates 119 to 122

constexpr int32_t kFirstSwitch = 123;
struct Lamps {
  uint32_t left, right;
};
constexpr Lamps kSwitchLamps[] = {  // templates 123 to 128
    {kBlue, kGreen}, {kBlue, kOrange}, {kBlue, kPurple}, {kGreen, kPurple}, {kOrange, kGreen}, {kOrange, kPurple}};

const BarrierCommand* FindCommand(const char* name) {
  for (const BarrierCommand& c : kCommands)
    if (std::strcmp(name, c.name) == 0) return &c;
  return nullptr;
}

void Raise(ZRObject& barrier) {
  barrier.ActionState = ZRBarrier::kUp;
  barrier.Animation.StopAll();
  barrier.Animation.Play("Up");
}

void Lower(ZRObject& barrier) {
  barrier.ActionState = ZRBarrier::kDown;
  barrier.Animation.StopAll();
  barrier.Animation.Play("Down");
}

void ChangeBarrier(ZRObject& barrier, Change change) {
  switch (change) {
    case Change::Toggle:
      // A barrier neither up nor down is left alone.
      if (barrier.ActionState == ZRBarrier::kUp) {
        Lower(barrier);
      } else if (barrier.ActionState == ZRBarrier::kDown) {
        Raise(barrier);
      }
      break;
    case Change::Up:
      Raise(barrier);  // replayed also when it is up already
      break;
    case Change::Down:
      Lower(barrier);
      break;
  }
}

// One lamp: `on` and `off` are its two animations.
void ChangeLamp(TavrelAnimationSet& lamp, const char* on, const char* off, Change change) {
  const bool lit = lamp.IsPlaying(on) != 0;
  bool light = false;
  switch (change) {
    case Change::Toggle:
      light = !lit;
      break;
    case Change::Up:
      if (lit) return;  // a lit lamp is not restarted
      light = true;
      break;
    case Change::Down:
      if (lamp.IsPlaying(off)) return;
      break;
  }
  lamp.Stop(light ? off : on);
  lamp.Play(light ? on : off);
}

void ChangeObject(ZRObject& o, const BarrierCommand& command) {
  const int32_t t = o.TemplateIndex;
  if (t >= kFirstBarrier && t < kFirstBarrier + 4) {
    if (kBarrierColours[t - kFirstBarrier] & command.colours) ChangeBarrier(o, command.change);
  } else if (t >= kFirstSwitch && t < kFirstSwitch + 6) {
    const Lamps& lamps = kSwitchLamps[t - kFirstSwitch];
    if (lamps.left & command.colours) ChangeLamp(o.Animation, "L_On", "L_Off", command.change);
    if (lamps.right & command.colours) ChangeLamp(o.Animation, "R_On", "R_Off", command.change);
  }
}

}  // namespace

void ZRWorld::HandleBarrierCommand(const char* name) {
  if (!name || !CurrentLevel) return;
  const BarrierCommand* command = FindCommand(name);
  if (!command) return;
  for (ZRRoom* room = CurrentLevel->Rooms; room; room = room->Next)
    for (ZRObject* o = room->Objects; o; o = o->Next) ChangeObject(*o, *command);
}
