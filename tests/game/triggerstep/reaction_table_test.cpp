// Every reaction kind: the command it posts, with its exact name and arguments, or what it
// does to the named elements of the room (and not to the others); the kinds that do nothing;
// missing parameters and parameters of the wrong type; the sounds of the switching reactions.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "framework/TextCopy.h"
#include "room/ZRGuideWire.h"
#include "room/ZRLight.h"
#include "room/ZRPath.h"
#include "room/ZRStarGate.h"
#include "support/room/RoomFixture.h"
#include "TriggerScript.h"

namespace {

using namespace triggertest;
using zrtest::RoomFixture;
using Strings = std::vector<std::string>;

// Runs the reactions as one trigger without conditions in one pass of the evaluation.
void RunOnce(RoomFixture& f, const std::vector<ZRTriggerReaction*>& reactions) {
  // The trigger takes over the reactions. It does not repeat, so it ends finished and inactive
  // after its pass: when the same room is used for the next call, the older "Probe" triggers stay
  // in the list but do not run again.
  AddTrigger(f.room, "Probe", {}, reactions);
  // Calling the evaluation directly keeps the rest of the room's step out, so any change found
  // afterwards comes from the reactions. The posted commands stay in the queue for the test to
  // read.
  f.room.UpdateTriggers(&f.input, &f.queue, 0.01f);
}

// One row for a kind that does its work through a queued command. The text is compared whole, so
// the command's name, its spaces and its arguments must match exactly.
struct Posting {
  Reaction kind;
  std::vector<Arg> args;
  const char* command;  // "name|argument" or "name|argument|argument2"
};

// Where a kind takes no parameter the argument is still part of the contract: some post "NULL",
// some "YES" and some an empty text, which shows as a bar at the end. The 0 after some names is
// the bool that asks for a sound; it is off here and has a test of its own.
const std::vector<Posting>& Postings() {
  static const std::vector<Posting> postings = {
      {Reaction::OpenGate, {"G"}, "Open Gate In Level|G"},
      {Reaction::BreakWall, {"G"}, "Break Gate In Level|G"},
      {Reaction::ChangeRoomStart, {"Start 2"}, "Go To Room Start|Start 2"},
      {Reaction::PlayerExitGate, {"G"}, "Go To Wall|G"},
      {Reaction::ChangeRoomStartSilent, {"Start 2"}, "Go To Room Start Silent|Start 2"},
      {Reaction::ActivateObject, {"O", 0}, "Activate Object In Level|O"},
      {Reaction::DeactivateObject, {"O", 0}, "Deactivate Object In Level|O"},
      {Reaction::ActivateWall, {"W"}, "Activate Wall In Level|W"},
      {Reaction::DeactivateWall, {"W"}, "Deactivate Wall In Level|W"},
      {Reaction::SwitchGreenBlueBarriers, {}, "BarrierToggleBlueGreen|NULL"},
      {Reaction::SwitchOrangeBlueBarriers, {}, "BarrierToggleBlueOrange|NULL"},
      {Reaction::BarrierBlueUp, {}, "BarrierBlueUp|NULL"},
      {Reaction::BarrierBlueDown, {}, "BarrierBlueDown|NULL"},
      {Reaction::BarrierGreenUp, {}, "BarrierGreenUp|NULL"},
      {Reaction::BarrierGreenDown, {}, "BarrierGreenDown|NULL"},
      {Reaction::BarrierOrangeUp, {}, "BarrierOrangeUp|NULL"},
      {Reaction::BarrierOrangeDown, {}, "BarrierOrangeDown|NULL"},
      {Reaction::BarrierPurpleUp, {}, "BarrierPurpleUp|NULL"},
      {Reaction::BarrierPurpleDown, {}, "BarrierPurpleDown|NULL"},
      {Reaction::SetObjectActionState, {"O", "Awake"}, "SetActionState_Object|O|Awake"},
      {Reaction::ChangeLevelStart, {"Level Start"}, "ChangeLevel_Start|Level Start"},
      {Reaction::ChangeLevelWall, {"W"}, "ChangeLevel_Wall|W"},
      {Reaction::EndArcadeLevel, {}, "EndArcadeLevel|YES"},
      {Reaction::EndAdventureZone, {}, "EndAdventureZone|YES"},
      {Reaction::DeactivateTrigger, {"T"}, "Deactivate Trigger In Level|T"},
      {Reaction::ActivateTrigger, {"T"}, "Activate Trigger In Level|T"},
      {Reaction::BarGate, {"G"}, "Bar Gate In Level|G"},
      {Reaction::BlinkObjectStart, {"O"}, "Start Blinking Object In Level|O"},
      {Reaction::BlinkObjectStop, {"O"}, "Stop Blinking Object In Level|O"},
      {Reaction::PauseObjects, {}, "Freeze All Objects|"},
      {Reaction::UnpauseObjects, {}, "Unfreeze All Objects|"},
      {Reaction::DeactivateLight, {"L", 0}, "Deactivate Light In Level|L"},
      {Reaction::ActivateLight, {"L", 0}, "Activate Light In Level|L"},
      {Reaction::ResetObject, {"O"}, "Reset Object In Level|O"},
      {Reaction::ResetTriggerCount, {"T"}, "Reset Trigger Count In Level|T"},
      {Reaction::RewardPlayer, {}, "Reward Player|"},
  };
  return postings;
}

// Reactions that act on the room: the room they act on, and what they leave in it. Every room
// holds two elements of each kind it touches, one named "X" (the one named by the reaction)
// and one named "Y", which must stay as it was.
struct Acting {
  const char* what;
  Reaction kind;
  std::vector<Arg> args;
  // Runs right after NextCase, in a room without elements of earlier rows. Whatever it adds
  // belongs to the room and goes with the next reset.
  std::function<void(RoomFixture&)> setup;
  // Runs after the pass and looks the elements up by name again, because the setup hands no
  // pointers on.
  std::function<void(RoomFixture&)> check;
};

// Works for any list whose elements have a Name and a Next of their own type. It returns the first
// match from the head, which is the newest element where new ones are put in front.
template <class T>
T* Find(T* head, const char* name) {
  for (T* e = head; e; e = e->Next)
    if (std::strcmp(e->Name, name) == 0) return e;
  // The accessors below dereference the result at once, so a check may ask only for names that its
  // setup has made.
  return nullptr;
}
ZRObject& Obj(RoomFixture& f, const char* name) { return *Find(f.room.Objects, name); }
ZRWall& Wall(RoomFixture& f, const char* name) { return *Find(f.room.Walls, name); }
ZRGuideWire& Wire(RoomFixture& f, const char* name) { return *Find(f.room.GuideWires, name); }
ZRPath& Track(RoomFixture& f, const char* name) { return *Find(f.room.Paths, name); }
// Lights are walked with NextLight() and not through Find, whose loop needs Next to be a pointer
// to the element's own type.
ZRLight& Light(RoomFixture& f, const char* name) {
  for (ZRLight* l = f.room.Lights; l; l = l->NextLight())
    if (std::strcmp(l->Name, name) == 0) return *l;
  return *f.room.Lights;
}

void Objects(RoomFixture& f) {
  for (const char* name : {"X", "Y"}) CopyText(f.AddObject(1, {10, 10, 0})->Name, name);
}
// The type is a parameter because the switch reactions need walls that start out as switches,
// while fading, glowing and blinking work on plain ones.
void Walls(RoomFixture& f, int32_t type = kWallStandard) {
  for (const char* name : {"X", "Y"}) CopyText(f.AddWall(0, 10, 10, 20, 10, type)->Name, name);
}
// Both wires start in the same fade state, so a reaction that ignored the name would show on "Y".
// The timer is left as constructed, and the checks rely on it being 0 until a fade starts.
void Wires(RoomFixture& f, int32_t fade) {
  for (const char* name : {"X", "Y"}) {
    auto* g = new ZRGuideWire;
    CopyText(g->Name, name);
    g->FadeState = fade;
    g->Next = f.room.GuideWires;
    f.room.GuideWires = g;
  }
}
// Both lights keep their constructed colour and intensity, which the checks on "Y" expect to be 1.
void Lights(RoomFixture& f) {
  for (const char* name : {"X", "Y"}) {
    auto* l = new ZRLight;
    CopyText(l->Name, name);
    l->Next = f.room.Lights;
    f.room.Lights = l;
  }
}
// The tracks have no points of their own; the row that resets tracks adds them to "X" and leaves
// "Y" empty on purpose.
void Tracks(RoomFixture& f) {
  for (const char* name : {"X", "Y"}) {
    auto* p = new ZRPath;
    CopyText(p->Name, name);
    p->Next = f.room.Paths;
    f.room.Paths = p;
  }
}
void TextBoxes(RoomFixture& f) {
  TavrelText& texts = f.resources.GameTexts;
  // The array must come from new[] and the count must go with it, because NextCase frees it with
  // delete[] and sets the count back to 0.
  texts.TextBoxes = new TavrelTextBoxEntry[3];
  texts.TextBoxCount = 3;
  CopyText(texts.TextBoxes[0].Name, "X");
  CopyText(texts.TextBoxes[1].Name, "Y");
  // The name stands at entries 0 and 2. A search that keeps the last match gives 2, as the check
  // demands, while one that stopped at the first would give 0.
  CopyText(texts.TextBoxes[2].Name, "X");
}
// Fills the setup column for reactions that act on the avatar, the camera or the shared resources,
// which exist without any preparation.
void Nothing(RoomFixture&) {}

const std::vector<Acting>& Actings() {
  static const std::vector<Acting> actings = {
      {"guide wire fades in", Reaction::ActivateGuideWire, {"X"}, [](RoomFixture& f) { Wires(f, kFadeHidden); },
       [](RoomFixture& f) {
         // Activating a hidden wire does not show it at once: it enters the fading state and the
         // timer is set to 1.
         EXPECT_EQ(Wire(f, "X").FadeState, kFadeIn);
         EXPECT_EQ(Wire(f, "X").Timer, 1.0f);
         EXPECT_EQ(Wire(f, "Y").FadeState, kFadeHidden);
       }},
      {"a guide wire fading out turns back", Reaction::ActivateGuideWire, {"X"},
       [](RoomFixture& f) { Wires(f, kFadeOut); }, [](RoomFixture& f) { EXPECT_EQ(Wire(f, "X").FadeState, kFadeIn); }},
      {"a shown guide wire stays shown", Reaction::ActivateGuideWire, {"X"}, [](RoomFixture& f) { Wires(f, kFadeShown); },
       [](RoomFixture& f) {
         // A wire that is already shown must not start over, so the timer stays at 0 along with
         // the unchanged state.
         EXPECT_EQ(Wire(f, "X").FadeState, kFadeShown);
         EXPECT_EQ(Wire(f, "X").Timer, 0.0f);
       }},
      {"guide wire fades out", Reaction::DeactivateGuideWire, {"X"}, [](RoomFixture& f) { Wires(f, kFadeIn); },
       [](RoomFixture& f) {
         // Deactivating in the middle of a fade-in turns it round, and the timer starts again at
         // 1.
         EXPECT_EQ(Wire(f, "X").FadeState, kFadeOut);
         EXPECT_EQ(Wire(f, "X").Timer, 1.0f);
         EXPECT_EQ(Wire(f, "Y").FadeState, kFadeIn);
       }},
      {"a hidden guide wire stays hidden", Reaction::DeactivateGuideWire, {"X"},
       [](RoomFixture& f) { Wires(f, kFadeHidden); },
       [](RoomFixture& f) { EXPECT_EQ(Wire(f, "X").FadeState, kFadeHidden); }},
      {"the sequence's switches go off", Reaction::ResetSwitchSeq, {"Seq"},
       [](RoomFixture& f) {
         // Two walls belong to the sequence, "X" and an unnamed latched switch, while "Y" is on
         // but outside it. Both kinds of switched-on wall must end as a plain switch that is off.
         Walls(f, kWallSwitchOn);
         CopyText(Wall(f, "X").SequenceName, "Seq");
         CopyText(f.AddWall(0, 30, 10, 40, 10, kWallSwitchLatched)->SequenceName, "Seq");
       },
       [](RoomFixture& f) {
         EXPECT_EQ(Wall(f, "X").Type, kWallSwitchOff);
         // The unnamed switch was added last and so is the head of the list, which is the way to
         // reach it without a name.
         EXPECT_EQ(f.room.Walls->Type, kWallSwitchOff);
         EXPECT_EQ(Wall(f, "Y").Type, kWallSwitchOn);
       }},
      {"the named switches go off", Reaction::ResetSwitch, {"X"},
       [](RoomFixture& f) {
         Walls(f, kWallSwitchOn);
         // The latched switch gives the reaction a second type of switched-on wall to turn off.
         CopyText(f.AddWall(0, 30, 10, 40, 10, kWallSwitchLatched)->Name, "X");
       },
       [](RoomFixture& f) {
         EXPECT_EQ(f.room.Walls->Type, kWallSwitchOff);
         EXPECT_EQ(Wall(f, "X").Type, kWallSwitchOff);
         EXPECT_EQ(Wall(f, "Y").Type, kWallSwitchOn);
       }},
      {"the last text box of the name shows", Reaction::ShowTextBox, {"X"}, TextBoxes,
       [](RoomFixture& f) { EXPECT_EQ(f.resources.GameTexts.ShownEntry, 2); }},
      {"a missing text box shows nothing new", Reaction::ShowTextBox, {"Z"},
       [](RoomFixture& f) {
         TextBoxes(f);
         // Starting from entry 1 tells "left as it was" apart from "hidden", which would be -1.
         f.resources.GameTexts.ShownEntry = 1;
       },
       [](RoomFixture& f) { EXPECT_EQ(f.resources.GameTexts.ShownEntry, 1); }},
      {"the text box hides", Reaction::HideTextBox, {"X"},
       [](RoomFixture& f) {
         TextBoxes(f);
         // The entry shown is 1, which is "Y", while the reaction names "X". It hides all the
         // same, so the name plays no part in hiding.
         f.resources.GameTexts.ShownEntry = 1;
       },
       [](RoomFixture& f) { EXPECT_EQ(f.resources.GameTexts.ShownEntry, -1); }},
      {"the avatar blinks", Reaction::BlinkAvatarStart, {}, Nothing,
       [](RoomFixture& f) { EXPECT_EQ(f.avatar->Pulse, 1); }},
      {"the avatar stops blinking", Reaction::BlinkAvatarStop, {}, [](RoomFixture& f) { f.avatar->Pulse = 1; },
       [](RoomFixture& f) { EXPECT_EQ(f.avatar->Pulse, 0); }},
      {"the wall blinks", Reaction::BlinkWallStart, {"X"}, [](RoomFixture& f) { Walls(f); },
       [](RoomFixture& f) {
         EXPECT_EQ(Wall(f, "X").Pulse, 1);
         EXPECT_EQ(Wall(f, "Y").Pulse, 0);
       }},
      {"the wall stops blinking", Reaction::BlinkWallStop, {"X"},
       [](RoomFixture& f) {
         Walls(f);
         // Both walls blink beforehand, so a reaction that stopped every wall would be caught by
         // the check on "Y".
         Wall(f, "X").Pulse = Wall(f, "Y").Pulse = 1;
       },
       [](RoomFixture& f) {
         EXPECT_EQ(Wall(f, "X").Pulse, 0);
         EXPECT_EQ(Wall(f, "Y").Pulse, 1);
       }},
      {"zoom out", Reaction::ZoomOut, {}, Nothing, [](RoomFixture& f) { EXPECT_EQ(f.room.CameraMode, 1); }},
      {"zoom in", Reaction::ZoomIn, {}, Nothing, [](RoomFixture& f) { EXPECT_EQ(f.room.CameraMode, -1); }},
      {"zoom auto", Reaction::ZoomAuto, {}, [](RoomFixture& f) { f.room.CameraMode = 2; },
       [](RoomFixture& f) { EXPECT_EQ(f.room.CameraMode, 0); }},
      {"a new checkpoint", Reaction::UpdateCheckpoint, {"Start 3"}, Nothing,
       [](RoomFixture& f) { EXPECT_STREQ(f.avatar->StartName, "Start 3"); }},
      {"objects fade", Reaction::FadeObject, {"X", 0.25}, Objects,
       [](RoomFixture& f) {
         EXPECT_EQ(Obj(f, "X").Alpha, 0.25f);
         EXPECT_EQ(Obj(f, "Y").Alpha, 1.0f);
       }},
      {"walls fade", Reaction::FadeWall, {"X", 0.25}, [](RoomFixture& f) { Walls(f); },
       [](RoomFixture& f) {
         EXPECT_EQ(Wall(f, "X").Alpha, 0.25f);
         EXPECT_EQ(Wall(f, "Y").Alpha, 1.0f);
       }},
      {"an object glows", Reaction::SetObjectGlow, {"X", 3.0}, Objects,
       [](RoomFixture& f) {
         EXPECT_EQ(Obj(f, "X").Glow, 3.0f);
         EXPECT_EQ(Obj(f, "Y").Glow, 1.0f);
       }},
      {"a wall glows", Reaction::SetWallGlow, {"X", 3.0}, [](RoomFixture& f) { Walls(f); },
       [](RoomFixture& f) {
         EXPECT_EQ(Wall(f, "X").Glow, 3.0f);
         EXPECT_EQ(Wall(f, "Y").Glow, 1.0f);
       }},
      {"a guide wire glows", Reaction::SetGuideWireGlow, {"X", 3.0}, [](RoomFixture& f) { Wires(f, kFadeShown); },
       [](RoomFixture& f) {
         EXPECT_EQ(Wire(f, "X").Glow, 3.0f);
         EXPECT_EQ(Wire(f, "Y").Glow, 1.0f);
       }},
      {"all objects glow but the player, the stars and the star-gate digits", Reaction::SetAllObjectsGlow, {0.5},
       [](RoomFixture& f) {
         Objects(f);
         // These templates, and the digit below with its special name, must keep their glow of 1.
         // The digit is told by its name, so it is given that name here.
         for (int32_t t : {116, 140, 141, 142, 143, 150}) f.AddObject(t, {30, 30, 0});
         CopyText(f.AddObject(129, {40, 40, 0})->Name, kStarGateNumberName);
       },
       [](RoomFixture& f) {
         EXPECT_EQ(Obj(f, "X").Glow, 0.5f);
         EXPECT_EQ(Obj(f, "Y").Glow, 0.5f);
         // Walks the whole list and not just the objects added above, so the avatar, which is in
         // the same list, is checked too. The template number is printed to tell which object
         // failed.
         for (ZRObject* o = f.room.Objects; o; o = o->Next) {
           if (std::strcmp(o->Name, "X") != 0 && std::strcmp(o->Name, "Y") != 0) {
             EXPECT_EQ(o->Glow, 1.0f) << o->TemplateIndex;
           }
         }
       }},
      {"all walls glow", Reaction::SetAllWallsGlow, {0.5}, [](RoomFixture& f) { Walls(f); },
       [](RoomFixture& f) {
         EXPECT_EQ(Wall(f, "X").Glow, 0.5f);
         EXPECT_EQ(Wall(f, "Y").Glow, 0.5f);
       }},
      {"all guide wires glow", Reaction::SetAllGuideWiresGlow, {0.5}, [](RoomFixture& f) { Wires(f, kFadeShown); },
       [](RoomFixture& f) {
         EXPECT_EQ(Wire(f, "X").Glow, 0.5f);
         EXPECT_EQ(Wire(f, "Y").Glow, 0.5f);
       }},
      {"a light's colour", Reaction::SetLightColor, {"X", 0.1, 0.2, 0.3}, Lights,
       [](RoomFixture& f) {
         // The values are given as doubles and narrowed to float on their way into the parameters,
         // which yields the same numbers as the literals here. Exact comparison therefore works
         // even for 0.1.
         const float* c = Light(f, "X").Color;
         EXPECT_EQ(c[0], 0.1f);
         EXPECT_EQ(c[1], 0.2f);
         EXPECT_EQ(c[2], 0.3f);
         // The reaction takes three numbers and writes three components; the fourth keeps the
         // value it was constructed with.
         EXPECT_EQ(c[3], 1.0f);
         EXPECT_EQ(Light(f, "Y").Color[0], 1.0f);
       }},
      {"a light's intensity", Reaction::SetLightIntensity, {"X", 7.0}, Lights,
       [](RoomFixture& f) {
         EXPECT_EQ(Light(f, "X").Intensity, 7.0f);
         EXPECT_EQ(Light(f, "Y").Intensity, 1.0f);
       }},
      {"the environment light's colour", Reaction::SetEnvLightColor, {0.1, 0.2, 0.3}, Nothing,
       [](RoomFixture& f) {
         const float* c = f.resources.EnvLightColor;
         EXPECT_EQ(c[0], 0.1f);
         EXPECT_EQ(c[1], 0.2f);
         EXPECT_EQ(c[2], 0.3f);
         // The fourth component stays at the 0 that NextCase puts there, since the reaction sets
         // just the first three.
         EXPECT_EQ(c[3], 0.0f);
       }},
      {"the environment light's direction", Reaction::SetEnvLightDirection, {0.0, 1.0, -1.0}, Nothing,
       [](RoomFixture& f) {
         const float* d = f.resources.EnvLightDirection;
         // NextCase starts the direction at (-1, -1, 0). Each of the three expected numbers
         // differs from its start, so a component that was not written would show.
         EXPECT_EQ(d[0], 0.0f);
         EXPECT_EQ(d[1], 1.0f);
         EXPECT_EQ(d[2], -1.0f);
       }},
      {"the camera looks down", Reaction::MoveCameraDown, {}, Nothing,
       [](RoomFixture& f) { EXPECT_EQ(f.room.CameraDown, 1); }},
      {"the camera looks ahead again", Reaction::MoveCameraUp, {}, [](RoomFixture& f) { f.room.CameraDown = 1; },
       [](RoomFixture& f) { EXPECT_EQ(f.room.CameraDown, 0); }},
      {"a track pauses", Reaction::PauseTrack, {"X"}, Tracks,
       [](RoomFixture& f) {
         EXPECT_EQ(Track(f, "X").Stopped, 1);
         EXPECT_EQ(Track(f, "Y").Stopped, 0);
       }},
      {"a track goes on", Reaction::UnpauseTrack, {"X"},
       [](RoomFixture& f) {
         Tracks(f);
         // Both tracks are stopped first, so that letting every track go on would be noticed on
         // "Y".
         Track(f, "X").Stopped = Track(f, "Y").Stopped = 1;
       },
       [](RoomFixture& f) {
         EXPECT_EQ(Track(f, "X").Stopped, 0);
         EXPECT_EQ(Track(f, "Y").Stopped, 1);
       }},
      {"the music stops", Reaction::StopMusic, {}, Nothing, [](RoomFixture& f) { EXPECT_EQ(f.resources.MusicLevel, 0); }},
      {"the music starts", Reaction::StartMusic, {}, [](RoomFixture& f) { f.resources.MusicLevel = 0; },
       [](RoomFixture& f) { EXPECT_EQ(f.resources.MusicLevel, 255); }},
      {"the end game", Reaction::EndGameMode, {}, Nothing,
       [](RoomFixture& f) {
         EXPECT_EQ(f.resources.EndGame, 1);
         EXPECT_EQ(f.resources.ZoneComplete, 1);
       }},
      {"the last credit line, and round to the first", Reaction::ShowNextCredit, {},
       [](RoomFixture& f) {
         f.resources.CreditIndex = 19;
         CopyText(f.resources.TextLines[19], "The end");
       },
       [](RoomFixture& f) {
         const TavrelTextBoxEntry& e = f.resources.CreditTextEntry;
         EXPECT_STREQ(e.Text, "The end");
         EXPECT_EQ(f.resources.CreditIndex, 0);
         EXPECT_EQ(f.resources.CreditTextTimer, 10.0f);
         // NextCase clears this entry, so the font, the place and the colours checked from here on
         // must all have been written by the reaction together with the text.
         EXPECT_EQ(e.Font, 0);
         EXPECT_EQ(e.X, 100.0f);
         EXPECT_EQ(e.Y, 150.0f);
         EXPECT_EQ(e.W, 350.0f);
         EXPECT_EQ(e.IX, 20.0f);
         EXPECT_EQ(e.IY, 20.0f);
         EXPECT_EQ(e.BorderColor, 0xf0f03246u);
         EXPECT_EQ(e.BackColor, 0x64b41e32u);
         EXPECT_EQ(e.CornerColor, 0xf0f03246u);
         EXPECT_EQ(e.TextColor, 0xb4c8c8c8u);
       }},
      {"a credit index out of the lines starts from the first", Reaction::ShowNextCredit, {},
       [](RoomFixture& f) {
         f.resources.CreditIndex = 57;
         CopyText(f.resources.TextLines[0], "You won");
       },
       [](RoomFixture& f) {
         EXPECT_STREQ(f.resources.CreditTextEntry.Text, "You won");
         EXPECT_EQ(f.resources.CreditIndex, 1);
       }},
      {"the flame room", Reaction::FlameRoomMode, {}, Nothing,
       [](RoomFixture& f) { EXPECT_EQ(f.resources.FlameRoomMode, 1); }},
      {"objects on tracks go back to the first point", Reaction::ResetTracks, {},
       [](RoomFixture& f) {
         Tracks(f);
         // Two points, and the object stands between them on its way, so going back to the first
         // one is a visible jump.
         Track(f, "X").Points = {{10, 10, 0}, {20, 20, 0}};
         ZRObject* o = f.AddObject(1, {15, 15, 0});
         CopyText(o->Name, "X");
         o->Path = &Track(f, "X");
         // The offset separates the body from the place on the track. At the first point (10, 10)
         // the body must stand at (10 - 1, 10), which is (9, 10), while the transform gets the
         // point itself.
         o->PathOffset = {1, 0, 0};
         o->PathPoint = 1;
         o->PathNextPoint = 0;
         ZRObject* empty = f.AddObject(1, {15, 15, 0});  // on a track without points
         CopyText(empty->Name, "Y");
         empty->Path = &Track(f, "Y");
         // Without points there is nowhere to go back to, so the reaction must leave this object
         // alone and not read a first point. The 1 would turn to 0 if it were reset all the same.
         empty->PathPoint = 1;
       },
       [](RoomFixture& f) {
         const ZRObject& o = Obj(f, "X");
         EXPECT_EQ(o.Transform.Position, (Vec3{10, 10, 0}));
         EXPECT_EQ(o.Body.Position, (Vec3{9, 10, 0}));
         // The previous position moves along with the current one, so the jump does not remain as
         // a distance between the two.
         EXPECT_EQ(o.Body.PreviousPosition, (Vec3{9, 10, 0}));
         EXPECT_EQ(o.PathPoint, 0);
         EXPECT_EQ(o.PathNextPoint, 0);
         EXPECT_EQ(Obj(f, "Y").PathPoint, 1);
         EXPECT_EQ(Obj(f, "Y").Body.Position, (Vec3{15, 15, 0}));
       }},
  };
  return actings;
}

// What a pass of the evaluation leaves of a started room with the given setup.
class ReactionTest : public ::testing::Test {
 protected:
  // GoogleTest makes a new object of this class for each TEST_F, and with it a new fixture. The
  // two table tests use TEST with one fixture for all their rows instead.
  void SetUp() override { f.StartRoom({50.0f, 50.0f, 0.0f}); }
  RoomFixture f;
};

TEST(TriggerReactions, EveryKindPostsItsCommandOrActsOnTheNamedElementsOnly) {
  // The codes seen so far. The two tables fill it first, the last loop takes what remains, and the
  // count at the end compares it with the game's own table.
  std::set<int32_t> covered;
  {
    // Posting changes nothing in the room, so one room serves every command.
    RoomFixture f;
    f.StartRoom();
    // The snapshot leaves out the lines of the triggers, because every RunOnce adds one and the
    // texts would differ for that reason alone.
    const std::string before = RoomText(f);
    for (const Posting& p : Postings()) {
      SCOPED_TRACE(p.command);
      RunOnce(f, {Do(p.kind, p.args)});
      EXPECT_EQ(Commands(f.queue), (Strings{p.command}));
      // The next row expects its command to be alone in the queue.
      f.queue.Clear();
      EXPECT_EQ(RoomText(f), before);
      covered.insert(static_cast<int32_t>(p.kind));
    }
  }
  RoomFixture f;
  for (const Acting& a : Actings()) {
    SCOPED_TRACE(a.what);
    NextCase(f);
    a.setup(f);
    RunOnce(f, {Do(a.kind, a.args)});
    a.check(f);
    // A kind either posts or acts. One from this table that also queued a command would fail here.
    EXPECT_TRUE(Commands(f.queue).empty());
    covered.insert(static_cast<int32_t>(a.kind));
  }
  // The rest do nothing: the room, its objects, walls and the queue stay as they were.
  for (const ZRTriggerKind& kind : ZRReactionKinds()) {
    // "Wait Seconds" is left out because it holds up the run of its trigger, which one pass in a
    // room cannot show. A new kind without a row in either table ends up in this loop, and fails
    // if it changes the room's text.
    if (covered.count(kind.Code) || kind.Code == static_cast<int32_t>(Reaction::WaitSeconds)) continue;
    SCOPED_TRACE(kind.Label);
    NextCase(f);
    Objects(f);
    // Switches that are on give a reaction more to disturb than plain walls would.
    Walls(f, kWallSwitchOn);
    const std::string before = RoomText(f);
    RunOnce(f, {Do(static_cast<Reaction>(kind.Code))});
    EXPECT_EQ(RoomText(f), before);
    covered.insert(kind.Code);
  }
  const std::set<int32_t> nothing = {-1, 4002, 4003, 4004};
  for (int32_t code : nothing) EXPECT_TRUE(covered.count(code)) << code;
  // The set can reach this size only if it holds as many codes as the table has kinds, less the
  // one skipped. A row with a code that the table does not list would make it too large.
  EXPECT_EQ(covered.size() + 1, ZRReactionKinds().size());  // all but "Wait Seconds"
}

TEST_F(ReactionTest, AKindOutsideTheTableDoesNothing) {
  Objects(f);
  const std::string before = RoomText(f);
  ZRTriggerReaction* r = Do(Reaction::OpenGate, {"X"});
  // The kind is overwritten directly and not through SetType, so the reaction keeps its good name
  // parameter. The unknown kind is then the one reason for it to do nothing.
  r->Kind = 4242;
  RunOnce(f, {r});
  EXPECT_EQ(RoomText(f), before);
}

TEST_F(ReactionTest, AMissingParameterOrOneOfTheWrongTypeDoesNothing) {
  // An object and a light named "X" exist, so the reactions that name them would find their target
  // if the broken parameter were let through.
  Objects(f);
  Lights(f);
  std::vector<ZRTriggerReaction*> bad;
  bad.push_back(Do(Reaction::OpenGate));
  bad.back()->NewParams(0);  // no wall named at all
  bad.push_back(Do(Reaction::ChangeRoomStart));
  bad.back()->Params[0].SetUp(TavrelTriggerParam::kInt);  // a number where the start's name belongs
  bad.push_back(Do(Reaction::SetObjectActionState, {"X"}));
  bad.back()->NewParams(1);  // the action is missing
  bad.push_back(Do(Reaction::FadeObject, {"X", 0.5}));
  bad.back()->Params[1].SetUp(TavrelTriggerParam::kInt);  // the alpha as a whole number
  // Taken as an alpha, this 0 would make the object vanish, so a reaction that ignored the type
  // would be seen in the check for 1.
  bad.back()->Params[1].SetInt(0);
  bad.push_back(Do(Reaction::SetLightColor, {"X", 0.1, 0.2, 0.3}));
  // Red and green are good and blue comes last. Since even red must stay at 1, all the parameters
  // have to be checked before the first component is written.
  bad.back()->Params[3].SetUp(TavrelTriggerParam::kBool);  // blue of the wrong type
  bad.push_back(Do(Reaction::SetAllObjectsGlow));
  bad.back()->NewParams(0);
  bad.push_back(Do(Reaction::UpdateCheckpoint));
  bad.back()->NewParams(0);
  const std::string before = RoomText(f);
  RunOnce(f, bad);
  EXPECT_EQ(RoomText(f), before);
  EXPECT_TRUE(Commands(f.queue).empty());
  // These values are read directly as well, so the test does not depend on the state text showing
  // each of them.
  EXPECT_EQ(Obj(f, "X").Alpha, 1.0f);
  EXPECT_EQ(Obj(f, "X").Glow, 1.0f);
  EXPECT_EQ(Light(f, "X").Color[0], 1.0f);
  EXPECT_STREQ(f.avatar->StartName, "World Start");
}

TEST_F(ReactionTest, AMissingBoolStillPostsButMakesNoSound) {
  ZRTriggerReaction* r = Do(Reaction::ActivateObject, {"X"});
  // The new list holds one parameter, so the name is set up again and the bool that would ask for
  // the sound is absent. The command needs the name alone and must still go out.
  r->NewParams(1);
  r->Params[0].SetUp(TavrelTriggerParam::kName, "Objects");
  r->Params[0].SetName("X");
  RunOnce(f, {r});
  EXPECT_EQ(Commands(f.queue), (Strings{"Activate Object In Level|X"}));
  // The fixture is new and has played nothing before, so the count can be compared with 0
  // directly.
  EXPECT_EQ(PlayingCopies(f, 13), 0);
}

TEST(TriggerReactions, SwitchingObjectsAndLightsSoundsWhenItsBoolIsSet) {
  struct Case {
    Reaction kind;
    int32_t sound;
  };
  const Case cases[] = {{Reaction::ActivateObject, 13},
                        {Reaction::DeactivateObject, 14},
                        {Reaction::DeactivateLight, 13},
                        {Reaction::ActivateLight, 13}};
  RoomFixture f;
  for (const Case& c : cases) {
    // The number serves twice, as the bool given to the reaction and as the rise expected in the
    // playing copies: 0 adds none and 1 adds one.
    for (int loud : {0, 1}) {
      SCOPED_TRACE(testing::Message() << static_cast<int32_t>(c.kind) << " bool " << loud);
      NextCase(f);
      // Three of the kinds share sound 13, and a copy from an earlier round may still be playing,
      // so the rise is what counts and not the total.
      const int before = PlayingCopies(f, c.sound);
      // The room has no element named "X". The sound goes with posting the command and does not
      // depend on anything being found.
      RunOnce(f, {Do(c.kind, {"X", loud})});
      EXPECT_EQ(PlayingCopies(f, c.sound) - before, loud);
      EXPECT_EQ(Commands(f.queue).size(), 1u);
    }
  }
}

TEST_F(ReactionTest, WithoutAQueueNothingIsPostedAndTheRoomStillActs) {
  // The posting reaction comes first, so the zoom proves that the missing queue did not end the
  // run.
  AddTrigger(f.room, "Quiet", {}, {Do(Reaction::OpenGate, {"G"}), Do(Reaction::ZoomOut)});
  f.room.UpdateTriggers(&f.input, nullptr, 0.01f);
  EXPECT_EQ(f.room.CameraMode, 1);
}

}  // namespace
