// Room triggers built in memory for the trigger tests: conditions and reactions of a kind with
// their parameters given in order, triggers linked into a room, and the queued commands read
// back newest first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/TavrelCommandLine.h"
#include "framework/TextCopy.h"
#include "room/ZRRoom.h"
#include "room/ZRTrigger.h"
#include "room/ZRTriggerKinds.h"
#include "support/room/RoomFixture.h"

namespace triggertest {

using Condition = ZRTriggerConditionType;
using Reaction = ZRTriggerReactionType;

// One parameter value: a text for a name parameter, a number for an int, a float or a bool.
struct Arg {
  Arg(const char* t) : text(t) {}  // NOLINT: the tables read better without the type
  Arg(int v) : number(v) {}        // NOLINT
  Arg(double v) : number(v) {}     // NOLINT
  std::string text;
  double number = 0.0;
};

// An element set to `kind` (SetType builds its parameters from the kind's template), whose
// parameters then take `args` in order.
template <class Element>
Element* Make(int32_t kind, const std::vector<Arg>& args) {
  auto* e = new Element;
  e->SetType(kind);
  int32_t i = 0;
  for (const Arg& a : args) {
    if (i >= e->ParamCount) break;
    TavrelTriggerParam& p = e->Params[i++];
    if (p.Type == TavrelTriggerParam::kName) {
      p.SetName(a.text.c_str());
    } else if (p.Type == TavrelTriggerParam::kFloat) {
      p.SetFloat(static_cast<float>(a.number));
    } else {
      p.SetInt(static_cast<int32_t>(a.number));
    }
  }
  return e;
}

inline ZRTriggerCondition* When(Condition kind, const std::vector<Arg>& args = {}) {
  return Make<ZRTriggerCondition>(static_cast<int32_t>(kind), args);
}
inline ZRTriggerReaction* Do(Reaction kind, const std::vector<Arg>& args = {}) {
  return Make<ZRTriggerReaction>(static_cast<int32_t>(kind), args);
}

// A trigger at the head of the room's list, with the conditions and reactions in the order
// given (the trigger owns them).
inline ZRTrigger* AddTrigger(ZRRoom& room, const char* name, const std::vector<ZRTriggerCondition*>& conditions,
                             const std::vector<ZRTriggerReaction*>& reactions) {
  ZRTrigger* t = room.AddTrigger(name);
  for (auto c = conditions.rbegin(); c != conditions.rend(); ++c) t->AddCondition(*c);
  for (ZRTriggerReaction* r : reactions) t->AddReaction(r);
  return t;
}

// "name|argument" of every queued command from the head (the newest, handled first);
// "|argument2" follows when the second argument is set.
inline std::vector<std::string> Commands(const TavrelCommandLine& queue) {
  std::vector<std::string> out;
  for (const TavrelCommand* c = queue.Head; c; c = c->Next) {
    std::string s = std::string(c->Name) + "|" + c->Argument;
    if (c->Argument2[0] != '\0') s += std::string("|") + c->Argument2;
    out.push_back(s);
  }
  return out;
}

// The fixture's state text without the triggers' own lines: what a reaction may change.
inline std::string RoomText(const zrtest::RoomFixture& f) {
  std::string text = f.StateText(), out;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    if (text.compare(at, 8, "trigger ") != 0) out.append(text, at, end - at);
    at = end;
  }
  return out;
}

// How many copies of SOUNDn play now.
inline int PlayingCopies(zrtest::RoomFixture& f, int32_t n) {
  int count = 0;
  for (int32_t copy = 0; copy < TavrelSound::kCopies; ++copy)
    if (f.sound.IsSoundPlaying(f.ListedSlot(n), copy)) ++count;
  return count;
}

// Readies the fixture for the next case of a table, so that a whole table runs in one fixture
// (whose sound tables take long to load): the room loses every element and is started again
// with a new avatar at (50, 50); the queue and the input are empty; and every value of the
// room and the resources that the trigger tables read or write is back where a new fixture
// has it.
inline void NextCase(zrtest::RoomFixture& f) {
  for (ZRObject** link = &f.room.Objects; *link; link = &(*link)->Next) {
    if (*link == f.avatar.get()) {
      *link = f.avatar->Next;
      break;
    }
  }
  f.room.Release();
  f.queue.Clear();
  f.input.ClearState();
  f.room.CameraMode = 0;
  f.room.CameraDown = 0;
  ZRGameResources& r = f.resources;
  r.GravityKey[0] = r.AntiGravityKey[0] = '\0';
  delete[] r.GameTexts.TextBoxes;
  r.GameTexts.TextBoxes = nullptr;
  r.GameTexts.TextBoxCount = 0;
  r.MusicLevel = 255;
  r.EndGame = r.ZoneComplete = r.FlameRoomMode = 0;
  r.CreditIndex = 0;
  r.CreditTextTimer = 0.0f;
  r.CreditTextEntry = TavrelTextBoxEntry();
  const float env_color[4] = {1.0f, 1.0f, 1.0f, 0.0f}, env_direction[4] = {-1.0f, -1.0f, 0.0f, 0.0f};
  for (int i = 0; i < 4; ++i) {
    r.EnvLightColor[i] = env_color[i];
    r.EnvLightDirection[i] = env_direction[i];
  }
  f.avatar = std::make_unique<ZRAvatar>();
  r.Avatar = f.avatar.get();
  f.StartRoom({50.0f, 50.0f, 0.0f});
}

}  // namespace triggertest
