// The object property panel of the editor's "PropertiesMenu": the controls an object adds
// to the menu as dynamic items (label "Label1", edit box "NameEB" holding the name, check
// boxes "CheckActive" and "CheckFixed"), each 200 x 50 at x 750, and the further check boxes
// some kinds add below them. The editor's property command reads them back by name.
#pragma once

#include <cstdint>

class TavrelDisplayMenu;
class ZRObject;

namespace zr_object_panel {

// Where the panel stands and how big each control is (menu units).
constexpr float kX = 750.0f;
constexpr float kWidth = 200.0f;
constexpr float kHeight = 50.0f;
// The longest name the edit box takes.
constexpr int32_t kNameLength = 20;

// A check box named `name` labelled `label` at (750, y), ticked when `checked`.
void AddCheckBox(TavrelDisplayMenu& menu, const char* name, const char* label, float y, bool checked);
// The controls every object's panel starts with: "Label1" ("Name") at y 800, "NameEB" with the
// object's name at 740, "CheckActive" ("Active", ticked when shown) at 660 and "CheckFixed"
// ("Fixed", the body's fixed flag) at 600.
void AddObjectControls(TavrelDisplayMenu& menu, const ZRObject& object);

}  // namespace zr_object_panel
