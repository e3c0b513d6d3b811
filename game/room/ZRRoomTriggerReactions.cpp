// Trigger reactions: what each reaction kind does to the room, or which command it posts for
// what lies beyond the room (other rooms and levels, barriers, the zone).
#include <cstring>
#include <optional>

#include "app/ZRGameResources.h"
#include "framework/TavrelCommandLine.h"
#include "framework/TextCopy.h"
#include "room/ZRAvatar.h"
#include "room/ZRGuideWire.h"
#include "room/ZRLight.h"
#include "room/ZRPath.h"
#include "room/ZRRoom.h"
#include "room/ZRRoomSounds.h"
#include "room/ZRStarGate.h"
#include "room/ZRTrigger.h"
#include "room/ZRTriggerKinds.h"

namespace {

using Reaction = ZRTriggerReactionType;

// Entries of the general sound list.
constexpr int32_t kObjectOnSound = 13;  // also the lights' sound, either way
constexpr int32_t kObjectOffSound = 14;

// A reaction that only posts a command: its name and argument (null: the reaction's first
// name, without which nothing is posted), and the sound its bool parameter asks for (-1 none).
struct PostedCommand {
  Reaction Kind;
  const char* Command;
  // The choice rests on the pointer, not the text: a non-null argument is posted as it stands, and
  // only null falls back on the reaction's first name.
  const char* Argument = nullptr;
  // Played only when the reaction's bool parameter is present and true; a missing bool counts as
  // false.
  int32_t Sound = -1;
};

// A kind listed here is handled by its row alone and never reaches the switch in
// RunTriggerReaction, so a case added there for the same kind would not run. Of two rows with one
// kind only the first would be found.
constexpr PostedCommand kPostedCommands[] = {
    {Reaction::OpenGate, "Open Gate In Level"},
    {Reaction::BreakWall, "Break Gate In Level"},
    {Reaction::ChangeRoomStart, "Go To Room Start"},
    {Reaction::PlayerExitGate, "Go To Wall"},
    {Reaction::ChangeRoomStartSilent, "Go To Room Start Silent"},
    {Reaction::ActivateObject, "Activate Object In Level", nullptr, kObjectOnSound},
    {Reaction::DeactivateObject, "Deactivate Object In Level", nullptr, kObjectOffSound},
    {Reaction::ActivateWall, "Activate Wall In Level"},
    {Reaction::DeactivateWall, "Deactivate Wall In Level"},
    {Reaction::SwitchGreenBlueBarriers, "BarrierToggleBlueGreen", "NULL"},
    {Reaction::SwitchOrangeBlueBarriers, "BarrierToggleBlueOrange", "NULL"},
    {Reaction::BarrierBlueUp, "BarrierBlueUp", "NULL"},
    {Reaction::BarrierBlueDown, "BarrierBlueDown", "NULL"},
    {Reaction::BarrierGreenUp, "BarrierGreenUp", "NULL"},
    {Reaction::BarrierGreenDown, "BarrierGreenDown", "NULL"},
    {Reaction::BarrierOrangeUp, "BarrierOrangeUp", "NULL"},
    {Reaction::BarrierOrangeDown, "BarrierOrangeDown", "NULL"},
    {Reaction::BarrierPurpleUp, "BarrierPurpleUp", "NULL"},
    {Reaction::BarrierPurpleDown, "BarrierPurpleDown", "NULL"},
    {Reaction::ChangeLevelStart, "ChangeLevel_Start"},
    {Reaction::ChangeLevelWall, "ChangeLevel_Wall"},
    {Reaction::EndArcadeLevel, "EndArcadeLevel", "YES"},
    {Reaction::EndAdventureZone, "EndAdventureZone", "YES"},
    {Reaction::DeactivateTrigger, "Deactivate Trigger In Level"},
    {Reaction::ActivateTrigger, "Activate Trigger In Level"},
    {Reaction::BarGate, "Bar Gate In Level"},
    {Reaction::BlinkObjectStart, "Start Blinking Object In Level"},
    {Reaction::BlinkObjectStop, "Stop Blinking Object In Level"},
    {Reaction::PauseObjects, "Freeze All Objects", ""},
    {Reaction::UnpauseObjects, "Unfreeze All Objects", ""},
    {Reaction::DeactivateLight, "Deactivate Light In Level", nullptr, kObjectOnSound},
    {Reaction::ActivateLight, "Activate Light In Level", nullptr, kObjectOnSound},
    {Reaction::ResetObject, "Reset Object In Level"},
    {Reaction::ResetTriggerCount, "Reset Trigger Count In Level"},
    {Reaction::RewardPlayer, "Reward Player", ""},
};

// The result points into the constant table and so stays valid; null means the kind is not a
// posted one and has to be tried in the switch.
const PostedCommand* FindPostedCommand(int32_t kind) {
  for (const PostedCommand& p : kPostedCommands)
    if (static_cast<int32_t>(p.Kind) == kind) return &p;
  return nullptr;
}

// One overload per list type hides how its elements are linked, since lights go through
// NextLight() and the others through a Next member. A further list type needs its overload here
// before ForEachNamed can walk it.
ZRObject* NextOf(ZRObject* o) { return o->Next; }
ZRWall* NextOf(ZRWall* w) { return w->Next; }
ZRGuideWire* NextOf(ZRGuideWire* g) { return g->Next; }
ZRLight* NextOf(ZRLight* l) { return l->NextLight(); }
ZRPath* NextOf(ZRPath* p) { return p->Next; }

// Calls `fn` on every element of the list whose Name equals `name`; nothing without a name.
template <typename T, typename Fn>
void ForEachNamed(T* head, const char* name, Fn fn) {
  if (!name) return;
  // The walk goes on after a match, so elements that share a name are all changed. The link is
  // read after `fn` has run, so `fn` must not remove or free the element it is given.
  for (T* e = head; e; e = NextOf(e))
    if (std::strcmp(e->Name, name) == 0) fn(*e);
}

// Templates whose glow the room's own stars keep, whatever "Set All Objects Glow" says.
bool KeepsOwnGlow(const ZRObject& o) {
  // An object of any other template can still keep its glow, through the name test in the default
  // branch.
  switch (o.TemplateIndex) {
    case 116:
    case 140:
    case 141:
    case 142:
    case 143:
    case 150:
      return true;
    default:
      return std::strcmp(o.Name, kStarGateNumberName) == 0;
  }
}

// Starts a one-second fade of a guide wire toward `to` when it is not already there or on
// its way.
void FadeGuideWire(ZRGuideWire& g, int32_t to) {
  const bool going_in = to == kFadeIn;
  // A fade may start from the opposite end or turn round a fade under way the other way. A wire
  // already in kFadeIn that is told to fade in again is left alone, so a trigger that repeats does
  // not keep restarting its timer.
  const bool eligible = going_in ? (g.FadeState == kFadeHidden || g.FadeState == kFadeOut)
                                 : (g.FadeState == kFadeShown || g.FadeState == kFadeIn);
  if (!eligible) return;
  g.FadeState = to;
  // A fade that is turned round also gets the full second, however much of the earlier one had
  // run.
  g.Timer = 1.0f;
}

// The next credit line in the credits' text box, for 10 seconds.
void ShowNextCredit(ZRGameResources& res) {
  TavrelTextBoxEntry& e = res.CreditTextEntry;
  e.Font = 0;
  e.X = 100.0f;
  e.Y = 150.0f;
  e.W = 350.0f;
  e.IX = 20.0f;
  e.IY = 20.0f;
  e.BorderColor = 0xf0f03246u;
  e.BackColor = 0x64b41e32u;
  e.CornerColor = 0xf0f03246u;
  e.TextColor = 0xb4c8c8c8u;
  int32_t line = res.CreditIndex;
  // The stored index is checked before it is used on TextLines; one out of range starts the
  // credits from the first line again.
  if (line < 0 || line >= ZRGameResources::kTextLineCount) line = 0;
  CopyText(e.Text, res.TextLines[line]);
  res.CreditIndex = line + 1 >= ZRGameResources::kTextLineCount ? 0 : line + 1;
  // Set, not added to, so a credit that replaces one still on show gets its own full 10 seconds.
  res.CreditTextTimer = 10.0f;
}

}  // namespace

// Carries out one reaction for UpdateTriggers, which handles the waits itself. Kinds in
// kPostedCommands become a command on the queue; the rest change the room, the player or the
// shared resources at once. A reaction that lacks a name or number it needs does nothing.
void ZRRoom::RunTriggerReaction(const ZRTriggerReaction& r, TavrelCommandLine* queue) {
  ZRGameResources* res = GetZRGameResources();
  ZRAvatar* player = res ? res->Avatar : nullptr;
  const char* name = r.NameParam(0);

  if (const PostedCommand* post = FindPostedCommand(r.Kind)) {
    const char* argument = post->Argument ? post->Argument : name;
    // Leaving here skips the sound as well as the command.
    if (!argument) return;
    // Without a queue the command is dropped, but the sound below can still play.
    if (queue) queue->AddCommand(post->Command, argument);
    if (post->Sound >= 0 && r.BoolParam(1).value_or(false)) PlayListedSound(post->Sound, 255, nullptr);
    return;
  }

  // The float after the name, and the first float, of the kinds that take them.
  const std::optional<float> second = r.FloatParam(1);
  // Both stay optional so that a missing number differs from 0: a glow of 0 is applied, while a
  // missing one leaves the targets as they are.
  const std::optional<float> first = r.FloatParam(0);
  // The three floats of a colour or direction, from parameter `from` on.
  auto three = [&r](int32_t from, float out[3]) {
    // All three must be there before `out` is written, so callers may pass an uninitialised array
    // and use it only on true. With `from` 1 the parameters read are 1, 2 and 3, after a name in
    // 0; with `from` 0 they are 0, 1 and 2.
    const std::optional<float> a = r.FloatParam(from), b = r.FloatParam(from + 1), c = r.FloatParam(from + 2);
    if (!a || !b || !c) return false;
    out[0] = *a;
    out[1] = *b;
    out[2] = *c;
    return true;
  };

  switch (static_cast<Reaction>(r.Kind)) {
    case Reaction::ActivateGuideWire:
      ForEachNamed(GuideWires, name, [](ZRGuideWire& g) { FadeGuideWire(g, kFadeIn); });
      break;
    case Reaction::DeactivateGuideWire:
      ForEachNamed(GuideWires, name, [](ZRGuideWire& g) { FadeGuideWire(g, kFadeOut); });
      break;
    // Posted like the table's kinds, but it carries two names, which a table row with its single
    // argument cannot express.
    case Reaction::SetObjectActionState: {
      const char* action = r.NameParam(1);
      if (queue && name && action) queue->AddCommand3("SetActionState_Object", name, action);
      break;
    }
    // Matches on SequenceName instead of Name, which is why ForEachNamed does not serve here.
    // Afterwards no switch of the sequence counts as on, so SwitchSequence finds it neither out of
    // order nor, if it has an index from 1 to 24, complete.
    case Reaction::ResetSwitchSeq:
      if (!name) break;
      for (ZRWall* w = Walls; w; w = w->Next) {
        if (std::strcmp(w->SequenceName, name) != 0) continue;
        w->Type = kWallSwitchOff;
        // Setup() comes after the new type is stored, the same order ActOnWall uses when a touch
        // changes a wall.
        w->Setup();
      }
      break;
    case Reaction::ResetSwitch:
      // The wall's present type is not looked at: whatever bears the name becomes a switch that is
      // off, so the name should belong to switches only.
      ForEachNamed(Walls, name, [](ZRWall& w) {
        w.Type = kWallSwitchOff;
        w.Setup();
      });
      break;
    case Reaction::ShowTextBox:
      if (!res || !name || !res->GameTexts.TextBoxes) break;
      // The loop does not stop at a match, so of several boxes with one name the last is shown. A
      // name that matches none leaves the shown entry unchanged.
      for (int32_t i = 0; i < res->GameTexts.TextBoxCount; ++i)
        if (std::strcmp(res->GameTexts.TextBoxes[i].Name, name) == 0) res->GameTexts.ShownEntry = i;
      break;
    case Reaction::HideTextBox:
      // -1 lies outside the indices ShowTextBox can store, and so stands for no box.
      if (res) res->GameTexts.ShownEntry = -1;
      break;
    case Reaction::BlinkAvatarStart:
    case Reaction::BlinkAvatarStop:
      if (player) player->Pulse = r.Kind == static_cast<int32_t>(Reaction::BlinkAvatarStart) ? 1 : 0;
      break;
    case Reaction::BlinkWallStart:
      ForEachNamed(Walls, name, [](ZRWall& w) { w.Pulse = 1; });
      break;
    case Reaction::BlinkWallStop:
      ForEachNamed(Walls, name, [](ZRWall& w) { w.Pulse = 0; });
      break;
    // The three zoom reactions write the same field, so when several run in one step the last
    // decides.
    case Reaction::ZoomOut:
      CameraMode = 1;
      break;
    case Reaction::ZoomIn:
      CameraMode = -1;
      break;
    case Reaction::ZoomAuto:
      CameraMode = 0;
      break;
    case Reaction::UpdateCheckpoint:
      if (player && name) CopyText(player->StartName, name);
      break;
    // Alpha takes the given value at once; unlike the guide wires' fades, no timer is started
    // here.
    case Reaction::FadeObject:
      if (second) ForEachNamed(Objects, name, [&](ZRObject& o) { o.Alpha = *second; });
      break;
    case Reaction::FadeWall:
      if (second) ForEachNamed(Walls, name, [&](ZRWall& w) { w.Alpha = *second; });
      break;
    case Reaction::SetObjectGlow:
      if (second) ForEachNamed(Objects, name, [&](ZRObject& o) { o.Glow = *second; });
      break;
    case Reaction::SetWallGlow:
      if (second) ForEachNamed(Walls, name, [&](ZRWall& w) { w.Glow = *second; });
      break;
    case Reaction::SetGuideWireGlow:
      if (second) ForEachNamed(GuideWires, name, [&](ZRGuideWire& g) { g.Glow = *second; });
      break;
    case Reaction::SetAllObjectsGlow:
      if (!first) break;
      // The player is skipped by pointer. Without a player the pointer is null, which equals no
      // object in the list, so the loop needs no extra check.
      for (ZRObject* o = Objects; o; o = o->Next)
        if (o != player && !KeepsOwnGlow(*o)) o->Glow = *first;
      break;
    case Reaction::SetAllWallsGlow:
      if (!first) break;
      for (ZRWall* w = Walls; w; w = w->Next) w->Glow = *first;
      break;
    case Reaction::SetAllGuideWiresGlow:
      if (!first) break;
      for (ZRGuideWire* g = GuideWires; g; g = g->Next) g->Glow = *first;
      break;
    case Reaction::SetLightColor: {
      float rgb[3];
      // Parameter 0 is the light's name, so the colour starts at 1.
      if (three(1, rgb)) ForEachNamed(Lights, name, [&](ZRLight& l) { std::memcpy(l.Color, rgb, sizeof rgb); });
      break;
    }
    case Reaction::SetLightIntensity:
      if (second) ForEachNamed(Lights, name, [&](ZRLight& l) { l.Intensity = *second; });
      break;
    case Reaction::SetEnvLightColor: {
      float rgb[3];
      // There is no name here, so the three floats start at parameter 0.
      if (res && three(0, rgb)) std::memcpy(res->EnvLightColor, rgb, sizeof rgb);
      break;
    }
    case Reaction::SetEnvLightDirection: {
      float xyz[3];
      if (res && three(0, xyz)) std::memcpy(res->EnvLightDirection, xyz, sizeof xyz);
      break;
    }
    case Reaction::MoveCameraDown:
      CameraDown = 1;
      break;
    case Reaction::MoveCameraUp:
      CameraDown = 0;
      break;
    case Reaction::PauseTrack:
      ForEachNamed(Paths, name, [](ZRPath& p) { p.Stopped = 1; });
      break;
    case Reaction::UnpauseTrack:
      ForEachNamed(Paths, name, [](ZRPath& p) { p.Stopped = 0; });
      break;
    case Reaction::StopMusic:
      // Only the level is changed, to 0 here and 255 for StartMusic; neither case starts or stops
      // a sound itself.
      if (res) res->MusicLevel = 0;
      break;
    case Reaction::StartMusic:
      if (res) res->MusicLevel = 255;
      break;
    case Reaction::EndGameMode:
      if (res) res->EndGame = res->ZoneComplete = 1;
      break;
    case Reaction::ShowNextCredit:
      if (res) ShowNextCredit(*res);
      break;
    case Reaction::FlameRoomMode:
      if (res) res->FlameRoomMode = 1;
      break;
    // Puts the room's path followers back at the start of their paths; it takes no name and so is
    // not limited to one track.
    case Reaction::ResetTracks:
      for (ZRObject* o = Objects; o; o = o->Next) {
        // Reading the first point of an empty path would be undefined, so such objects are left
        // where they are.
        if (!o->Path || o->Path->Points.empty()) continue;
        const Vec3 first_point = o->Path->Points.front();
        o->Transform.Position = first_point;
        // The body sits at the point less PathOffset: for a point (10, 5, 0) and an offset (1, 0,
        // 0) the transform goes to (10, 5, 0) and the body to (9, 5, 0). The previous position is
        // set too, so the jump does not look like movement within the step.
        o->Body.Position = o->Body.PreviousPosition = first_point - o->PathOffset;
        // Both indices go back with the position; otherwise the object would stand at the first
        // point while its path state still named a later one.
        o->PathPoint = o->PathNextPoint = 0;
      }
      break;
    default:  // "-NULL-", "Wait Seconds", the three barrier switches that do nothing, kinds outside the table
      break;
  }
}
