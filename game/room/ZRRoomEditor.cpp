// The editor's support on the room: selection queries, name lists, setters and triggers.
#include <cstring>

#include "framework/TextCopy.h"
#include "room/ZRFadeState.h"
#include "room/ZRGuideWire.h"
#include "room/ZRLight.h"
#include "room/ZRPath.h"
#include "room/ZRRoom.h"
#include "room/ZRTrigger.h"
#include "ui/TavrelDisplayItemListBox.h"

namespace {

// Each list's link to its next element, as the element's own class.
ZRWall* NextOf(const ZRWall* e) { return e->Next; }
ZRObject* NextOf(const ZRObject* e) { return e->Next; }
ZRArea* NextOf(const ZRArea* e) { return e->Next; }
ZRTripWire* NextOf(const ZRTripWire* e) { return e->Next; }
ZRGuideWire* NextOf(const ZRGuideWire* e) { return e->Next; }
ZRPath* NextOf(const ZRPath* e) { return e->Next; }
// Lights and triggers give their next element through an accessor rather than a typed Next. The
// overloads hide that difference, so the templates below walk every list in the same way.
ZRLight* NextOf(const ZRLight* e) { return e->NextLight(); }
ZRTrigger* NextOf(const ZRTrigger* e) { return e->NextTrigger(); }

// Answers 1 with the selected element nearest the head, or 0 with null in `out`; `out` itself may
// be null. In a list A, B, C with B and C selected, the walk ends at B.
template <class T>
int32_t FirstSelected(T* head, T** out) {
  T* found = nullptr;
  for (T* e = head; e && !found; e = NextOf(e))
    if (e->Selected) found = e;
  if (out) *out = found;
  return found ? 1 : 0;
}

// Adds the names in list order. Elements with an empty name are skipped, and a null list box makes
// the call do nothing.
template <class T>
void ListNames(T* head, TavrelDisplayItemListBox* list) {
  if (!list) return;
  for (T* e = head; e; e = NextOf(e))
    if (e->Name[0] != '\0') list->AddItem(e->Name, nullptr);
}

// The link to the next element is read after `apply` returns, so `apply` may change the element
// but must not unlink or delete it.
template <class T, class Apply>
void ForEachSelected(T* head, Apply apply) {
  for (T* e = head; e; e = NextOf(e))
    if (e->Selected) apply(*e);
}

}  // namespace

// These queries are const, yet they hand out a pointer through which the element can be changed.
// The element stays in the room's list.
int32_t ZRRoom::GetSelectedWall(ZRWall** out) const { return FirstSelected(Walls, out); }
int32_t ZRRoom::GetSelectedObject(ZRObject** out) const { return FirstSelected(Objects, out); }
int32_t ZRRoom::GetSelectedArea(ZRArea** out) const { return FirstSelected(Areas, out); }
int32_t ZRRoom::GetSelectedTripWire(ZRTripWire** out) const { return FirstSelected(TripWires, out); }
int32_t ZRRoom::GetSelectedGuideWire(ZRGuideWire** out) const { return FirstSelected(GuideWires, out); }
int32_t ZRRoom::GetSelectedPath(ZRPath** out) const { return FirstSelected(Paths, out); }
int32_t ZRRoom::GetSelectedLight(ZRLight** out) const { return FirstSelected(Lights, out); }

// The start points are an array inside the room, not a linked list, so the search has its own loop
// with the same contract as FirstSelected.
int32_t ZRRoom::GetSelectedStartPoint(ZRStartPoint** out) {
  ZRStartPoint* found = nullptr;
  for (ZRStartPoint& point : StartPoints)
    if (point.Selected) {
      found = &point;
      break;
    }
  if (out) *out = found;
  return found ? 1 : 0;
}

void ZRRoom::ListObjects(TavrelDisplayItemListBox* list) const { ListNames(Objects, list); }
void ZRRoom::ListPaths(TavrelDisplayItemListBox* list) const { ListNames(Paths, list); }
void ZRRoom::ListLights(TavrelDisplayItemListBox* list) const { ListNames(Lights, list); }
void ZRRoom::ListAreas(TavrelDisplayItemListBox* list) const { ListNames(Areas, list); }
void ZRRoom::ListWalls(TavrelDisplayItemListBox* list) const { ListNames(Walls, list); }
// The cast names the pointer type outright, because template deduction applies no conversions.
void ZRRoom::ListTriggers(TavrelDisplayItemListBox* list) const { ListNames(static_cast<ZRTrigger*>(Triggers), list); }
void ZRRoom::ListTripWires(TavrelDisplayItemListBox* list) const { ListNames(TripWires, list); }
void ZRRoom::ListGuideWires(TavrelDisplayItemListBox* list) const { ListNames(GuideWires, list); }

void ZRRoom::ListSwitchSequences(TavrelDisplayItemListBox* list) const {
  if (!list) return;
  // Only the wall with index 1 adds the name, so a sequence of walls numbered 1, 2 and 3 gives one
  // entry instead of three.
  for (const ZRWall* w = Walls; w; w = w->Next)
    if (std::strcmp(w->SequenceName, "NULL") != 0 && w->SequenceIndex == 1) list->AddItem(w->SequenceName, nullptr);
}

// Every selected wall gets the same name and type, so several walls can end up sharing a name.
void ZRRoom::SetSelectedWallsInfo(const char* name, int32_t type) {
  ForEachSelected(Walls, [&](ZRWall& w) {
    CopyText(w.Name, name);
    w.Type = type;
    // Setup runs once the new name and type are stored, so it works from those. Age is cleared
    // after it, so the wall starts at age 0 whatever Setup does.
    w.Setup();
    w.Age = 0.0f;
  });
}

void ZRRoom::SetSelectedObjectsInfo(int32_t active, const char* name) {
  ForEachSelected(Objects, [&](ZRObject& o) {
    CopyText(o.Name, name);
    // Only the value 1 shows the objects; 0, 2 or -1 hides them. The state is set at once, without
    // a fade in between.
    o.FadeState = active == 1 ? kFadeShown : kFadeHidden;
  });
}

void ZRRoom::RenameSelectedAreas(const char* name) {
  ForEachSelected(Areas, [&](ZRArea& a) { CopyText(a.Name, name); });
}

void ZRRoom::RenameSelectedStartPoints(const char* name) {
  for (ZRStartPoint& point : StartPoints)
    if (point.Selected) CopyText(point.Name, name);
}

bool ZRRoom::IsTriggerNameFree(const char* name) const {
  // Null and empty names are refused first, so FindTrigger is called only with a real name.
  return name && name[0] != '\0' && FindTrigger(name) == nullptr;
}

void ZRRoom::SelectTrigger(const char* name) {
  // An unknown name leaves the trigger being edited as it was.
  if (ZRTrigger* trigger = FindTrigger(name)) EditedTrigger = trigger;
}

// Deletes every trigger of that name, not just the first, since the loop goes on after a match. A
// null or unknown name changes nothing.
void ZRRoom::DeleteTrigger(const char* name) {
  if (!name) return;
  ZRTrigger* previous = nullptr;
  ZRTrigger* trigger = Triggers;
  while (trigger) {
    // The link is read now because the trigger may be deleted before the loop moves on.
    ZRTrigger* next = trigger->NextTrigger();
    if (std::strcmp(trigger->Name, name) != 0) {
      previous = trigger;
      trigger = next;
      continue;
    }
    // `previous` is the last trigger kept and does not move on a deletion. With A, X, X, B and the
    // name X, A is linked to the second X and then to B; with no trigger kept yet, the list's head
    // moves instead.
    if (previous) previous->Next = next;
    else Triggers = next;
    // The trigger editor's pointers must not lead into the deleted trigger or its lists.
    for (const TavrelTriggerCondition* c = trigger->Conditions; c; c = c->Next)
      if (c == EditedCondition) EditedCondition = nullptr;
    for (const TavrelTriggerReaction* r = trigger->Reactions; r; r = r->Next)
      if (r == EditedReaction) EditedReaction = nullptr;
    // The loops above clear pointers into any deleted trigger, edited or not. For the edited one,
    // the condition and reaction are dropped even when they were found in neither of its lists.
    if (trigger == EditedTrigger) {
      EditedTrigger = nullptr;
      EditedCondition = nullptr;
      EditedReaction = nullptr;
    }
    delete trigger;
    trigger = next;
  }
}
