// The tables of trigger condition and reaction kinds.
#include "room/ZRTriggerKinds.h"

#include <cstring>
#include <initializer_list>
#include <iterator>

namespace {

// Holds the two kind tables and the searches over them. Rows are built at compile time from a
// code, a label and a parameter template; setting an element to a kind finds its row by code and
// lays out the element's parameters from it. Conditions and reactions need separate tables because
// their codes overlap: 1000 is Switch Active as a condition and Open Gate as a reaction. The
// tables are constant and live as long as the program, so the pointers and spans handed out stay
// valid.
constexpr ZRTriggerParamTemplate kInt{TavrelTriggerParam::kInt, nullptr};
constexpr ZRTriggerParamTemplate kFloat{TavrelTriggerParam::kFloat, nullptr};
constexpr ZRTriggerParamTemplate kBool{TavrelTriggerParam::kBool, nullptr};

// The row keeps the pointer and no copy of the text, so list_name must outlive the table, as a
// string literal does.
constexpr ZRTriggerParamTemplate Named(const char* list_name) {
  return ZRTriggerParamTemplate{TavrelTriggerParam::kName, list_name};
}

// keeps_params matters only when params is empty: an element with one parameter that is set to
// Room Start (5000) ends with none, while one set to -1 still has it.
constexpr ZRTriggerKind Kind(int32_t code, const char* label, std::initializer_list<ZRTriggerParamTemplate> params,
                             bool keeps_params = false) {
  ZRTriggerKind kind;
  kind.Code = code;
  kind.Label = label;
  // ParamCount serves as index and count: {Named("Objects"), kInt} fills Params[0] and Params[1]
  // and leaves 2. The order given is the position by which the parameters are read later. A row
  // can have up to kMaxParams entries, which Set Light Color uses up with one name and three
  // floats; a fifth would index past the array, and the constexpr table would not compile.
  for (const ZRTriggerParamTemplate& p : params) kind.Params[kind.ParamCount++] = p;
  kind.KeepsParams = keeps_params;
  return kind;
}

// A kind without parameters that leaves an element's parameter list as it was.
constexpr ZRTriggerKind Keeping(int32_t code, const char* label) { return Kind(code, label, {}, true); }

// Codes and labels must each be unique within a table, since a search stops at the first match. An
// element takes its kind and label from its record when it is read, so changing a row here does
// not alter what is already stored.
constexpr ZRTriggerKind kConditionKinds[] = {
    Keeping(-1, "-NULL-"),
    Kind(1000, "Switch Active", {Named("Walls")}),
    Kind(1200, "Switch Inactive", {Named("Walls")}),
    Kind(2000, "Player In Area", {Named("Areas")}),
    Kind(2001, "Player Charged", {kInt}),
    Kind(2002, "Player Trip Wire", {Named("TripWires")}),
    Kind(3000, "Player Collision", {Named("Objects")}),
    Kind(3001, "Player Collision - Wall", {Named("Walls")}),
    Kind(3002, "Player Enter Gate", {Named("Walls")}),
    Kind(4000, "Action State Is:", {Named("Objects"), Named("Actions")}),
    Kind(5000, "Room Start", {}),
    Kind(6000, "Switch Seq - Complete", {Named("SwSequences")}),
    Kind(6001, "Switch Seq - Fail", {Named("SwSequences")}),
    Kind(7000, "Enemy Destroyed", {Named("Objects")}),
    Kind(8000, "Any Key Pressed", {}),
    Kind(8100, "Gravity Pressed", {}),
    Kind(8200, "Anti-Gravity Pressed", {}),
    Kind(9000, "Trigger Finished", {Named("Triggers")}),
    Kind(10000, "Player Collision Count - Obj", {Named("Objects"), kInt}),
    Kind(11000, "Player Collision Count - Wall", {Named("Walls"), kInt}),
    Kind(12000, "Trigger Count", {Named("Triggers"), kInt}),
};

// Where a row has a name and further values, the name comes first: Fade Object has its object at
// position 0 and its float at 1. Set All Objects Glow has no name, so its float is at 0.
constexpr ZRTriggerKind kReactionKinds[] = {
    Keeping(-1, "-NULL-"),
    Kind(1000, "Open Gate", {Named("Walls")}),
    Kind(1001, "Break Wall", {Named("Walls")}),
    Kind(2000, "Change Room - Start", {Named("Room Starts")}),
    Kind(2001, "Player Exit Gate", {Named("Walls")}),
    Kind(2002, "Change Room - Start (Silent)", {Named("Room Starts")}),
    Kind(3000, "Activate Object", {Named("Objects"), kBool}),
    Kind(3001, "Deactivate Object", {Named("Objects"), kBool}),
    Kind(3002, "Activate Wall", {Named("Walls")}),
    Kind(3003, "Deactivate Wall", {Named("Walls")}),
    Kind(3004, "Activate Guide Wire", {Named("GuideWires")}),
    Kind(3005, "Deactivate Guide Wire", {Named("GuideWires")}),
    Keeping(4000, "Switch Green/Blue Barriers"),
    Keeping(4001, "Switch Orange/Blue Barriers"),
    Keeping(4002, "Switch Blue Barriers"),
    Keeping(4003, "Switch Green Barriers"),
    Keeping(4004, "Switch Orange Barriers"),
    Keeping(4010, "Barrier Blue Up"),
    Keeping(4011, "Barrier Blue Down"),
    Keeping(4020, "Barrier Green Up"),
    Keeping(4021, "Barrier Green Down"),
    Keeping(4030, "Barrier Orange Up"),
    Keeping(4031, "Barrier Orange Down"),
    Keeping(4040, "Barrier Purple Up"),
    Keeping(4041, "Barrier Purple Down"),
    Kind(5000, "Set Object Action State", {Named("Level Objects"), Named("Actions")}),
    Kind(7000, "Reset Switch Seq", {Named("SwSequences")}),
    Kind(8000, "Change Level - Start", {Named("Level Starts")}),
    Kind(8001, "Change Level - Wall", {Named("Level Walls")}),
    Keeping(8002, "End Arcade Level"),
    Keeping(8003, "End Adventure Zone"),
    Kind(9000, "Wait Seconds", {kFloat}),
    Kind(10000, "Deactivate Trigger", {Named("Triggers")}),
    Kind(11000, "Reset Switch", {Named("Walls")}),
    Kind(12000, "Activate Trigger", {Named("Triggers")}),
    Kind(13000, "Bar Gate", {Named("Level Walls")}),
    Kind(14000, "Blink Object Start", {Named("Objects")}),
    Kind(14001, "Blink Object Stop", {Named("Objects")}),
    Kind(15000, "Show Text Box", {Named("Text Boxes")}),
    Kind(15001, "Hide Text Box", {Named("Text Boxes")}),
    Kind(16000, "Blink Avatar Start", {}),
    Kind(16001, "Blink Avatar Stop", {}),
    Kind(16010, "Blink Wall Start", {Named("Walls")}),
    Kind(16011, "Blink Wall Stop", {Named("Walls")}),
    Kind(17000, "Pause Objects", {}),
    Kind(17001, "Unpause Objects", {}),
    Kind(18000, "Zoom Out", {}),
    Kind(18001, "Zoom In", {}),
    Kind(18002, "Zoom Auto", {}),
    Kind(19000, "Update Checkpoint", {Named("Room Starts")}),
    Kind(20000, "Fade Object", {Named("Objects"), kFloat}),
    Kind(21000, "Fade Wall", {Named("Walls"), kFloat}),
    Kind(30000, "Set Object Glow", {Named("Objects"), kFloat}),
    Kind(31000, "Set Wall Glow", {Named("Walls"), kFloat}),
    Kind(32000, "Set Guide Wire Glow", {Named("GuideWires"), kFloat}),
    Kind(40000, "Set All Objects Glow", {kFloat}),
    Kind(41000, "Set All Walls Glow", {kFloat}),
    Kind(42000, "Set All Guide Wires Glow", {kFloat}),
    Kind(50000, "Deactivate Light", {Named("Lights"), kBool}),
    Kind(51000, "Activate Light", {Named("Lights"), kBool}),
    Kind(52000, "Set Light Color", {Named("Lights"), kFloat, kFloat, kFloat}),
    Kind(53000, "Set Light Intensity", {Named("Lights"), kFloat}),
    Kind(54000, "Set Env Light Color", {kFloat, kFloat, kFloat}),
    Kind(55000, "Set Env Light Direction", {kFloat, kFloat, kFloat}),
    Kind(60000, "Move Camera Down", {}),
    Kind(60001, "Move Camera Up", {}),
    Kind(70000, "Reset Object", {Named("Objects")}),
    Kind(90000, "Reset Trigger Count", {Named("Triggers")}),
    Kind(100000, "Pause Track", {Named("Tracks")}),
    Kind(110000, "Unpause Track", {Named("Tracks")}),
    Kind(120000, "Stop Music", {}),
    Kind(120001, "Start Music", {}),
    Keeping(130000, "End Game Mode"),
    Kind(140000, "Show Next Credit", {}),
    Kind(150000, "Flame Room Mode", {}),
    Kind(160000, "Reset Tracks", {}),
    Kind(170000, "Reward Player", {}),
};

// Catches a row lost or added by accident. The enums in the header are separate lists, so a new
// kind needs an entry there as well as a row and a new count here.
static_assert(std::size(kConditionKinds) == 21);
static_assert(std::size(kReactionKinds) == 77);

// The span refers to the table itself, so the address returned is that of the table's row and not
// of a copy. The search is linear and does not depend on the rows being sorted.
const ZRTriggerKind* FindByCode(std::span<const ZRTriggerKind> table, int32_t code) {
  for (const ZRTriggerKind& kind : table) {
    if (kind.Code == code) return &kind;
  }
  return nullptr;
}

const ZRTriggerKind* FindByLabel(std::span<const ZRTriggerKind> table, const char* label) {
  // strcmp must not be given null, so a null label is answered like an unknown one.
  if (label == nullptr) return nullptr;
  for (const ZRTriggerKind& kind : table) {
    // Comparing whole labels keeps Player Collision apart from Player Collision - Wall, which
    // begins with the same words.
    if (std::strcmp(kind.Label, label) == 0) return &kind;
  }
  return nullptr;
}

}  // namespace

std::span<const ZRTriggerKind> ZRConditionKinds() { return kConditionKinds; }

std::span<const ZRTriggerKind> ZRReactionKinds() { return kReactionKinds; }

// -1 is a row of its own, so it is found; a code such as 1 gives null, on which SetType stores the
// code but leaves label and parameters alone.
const ZRTriggerKind* ZRFindConditionKind(int32_t code) { return FindByCode(kConditionKinds, code); }

const ZRTriggerKind* ZRFindReactionKind(int32_t code) { return FindByCode(kReactionKinds, code); }

const ZRTriggerKind* ZRFindConditionKindByLabel(const char* label) { return FindByLabel(kConditionKinds, label); }

const ZRTriggerKind* ZRFindReactionKindByLabel(const char* label) { return FindByLabel(kReactionKinds, label); }
