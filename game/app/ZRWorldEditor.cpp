// The editor's commands: worlds, levels and saving, the property dialogs, the trigger editor and
// its lists.
#include "app/ZRWorld.h"

bool ZRWorld::HandleEditorCommand(TavrelCommand*, TavrelCommandLine*) { return false; }

bool ZRWorld::HandlePropertyCommand(TavrelCommand*, TavrelCommandLine*) { return false; }

bool ZRWorld::HandleTriggerEditorCommand(TavrelCommand*, TavrelCommandLine*) { return false; }

bool ZRWorld::IsNameUsed(const char*) const { return false; }

void ZRWorld::EditLevel() {}

void ZRWorld::BuildEditorGrid() {}

void ZRWorld::BuildGridVertices(TavrelVertexBuffer*, float, float, float, float, float, float, float, float) {}

void ZRWorld::ListStarts(TavrelDisplayItemListBox*) const {}

void ZRWorld::ListWalls(TavrelDisplayItemListBox*) const {}

void ZRWorld::ListObjects(TavrelDisplayItemListBox*) const {}

void ZRWorld::ListTextBoxes(TavrelDisplayItemListBox*) const {}
