// The object property panel's controls.
#include "objects/ZRObjectPanel.h"

#include <memory>

#include "framework/TextCopy.h"
#include "room/ZRObject.h"
#include "ui/TavrelDisplayItemCheckBox.h"
#include "ui/TavrelDisplayItemEditBox.h"
#include "ui/TavrelDisplayItemLabel.h"
#include "ui/TavrelDisplayMenu.h"

namespace zr_object_panel {

namespace {

// The look the editor's run-time controls share: drawn over the menu's own items, the dialog
// font and texture, untinted.
constexpr int32_t kDrawOrder = 1;
constexpr int32_t kFont = 1;
constexpr int32_t kTexture = 2;
constexpr int32_t kTickedTexture = 6;
constexpr uint32_t kColor = 0xFFFFFFFFu;
constexpr float kTextOffset = 10.0f;
constexpr float kLabelOffset = 50.0f;

}  // namespace

void AddCheckBox(TavrelDisplayMenu& menu, const char* name, const char* label, float y, bool checked) {
  auto* box = new TavrelDisplayItemCheckBox;
  box->SetLayout(name, label, kLabelOffset, kTickedTexture, kX, y, kWidth, kHeight, kDrawOrder, kFont, kTexture,
                 kColor);
  // Checked is an integer flag, so the bool is stored as 1 or 0.
  box->Checked = checked ? 1 : 0;
  menu.AddDynamicItem(box);
}

// Fills the panel with a snapshot of the object; nothing here writes changes back. The item names
// are the keys for reading the controls later, so they must stay in step with the code that looks
// them up. With a height of 50, the y values 800, 740, 660 and 600 leave gaps of 10, 30 and 10.
void AddObjectControls(TavrelDisplayMenu& menu, const ZRObject& object) {
  auto* label = new TavrelDisplayItemLabel;
  label->SetLayout("Label1", kX, 800.0f, kWidth, kHeight, kDrawOrder, kFont, kTexture, kColor, -1);
  CopyText(label->Text, "Name");
  label->TextOffset = kTextOffset;
  menu.AddDynamicItem(label);

  auto name = std::make_unique<TavrelDisplayItemEditBox>();  // SetupInput may throw
  name->SetLayout("NameEB", kX, 740.0f, kWidth, kHeight, kDrawOrder, kFont, kTexture, kColor, -1);
  name->SetupInput(kTextOffset, kNameLength, '|');
  name->SetText(object.Name);
  // The pointer is released only here, once the steps that might throw are over.
  menu.AddDynamicItem(name.release());

  // Just the fully shown state ticks the box; an object still fading in starts unticked.
  AddCheckBox(menu, "CheckActive", "Active", 660.0f, object.FadeState == kFadeShown);
  AddCheckBox(menu, "CheckFixed", "Fixed", 600.0f, object.Body.Fixed != 0);
}

}  // namespace zr_object_panel
