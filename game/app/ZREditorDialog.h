// The controls of the editor's dialogs read back by name: the fixed items of a menu of the
// editor display and the controls added to it at run time. A menu or a control that is not
// there, or a control of another kind, answers nothing, and the caller leaves the value that
// control would give as it is.
#pragma once

#include <cstdint>
#include <optional>

#include "app/ZRDisplayLookup.h"
#include "app/ZRSettingsFile.h"
#include "ui/TavrelDisplay.h"
#include "ui/TavrelDisplayItemCheckBox.h"
#include "ui/TavrelDisplayItemEditBox.h"
#include "ui/TavrelDisplayItemListBox.h"
#include "ui/TavrelDisplayMenu.h"

namespace zr_editor_dialog {

// A control of a menu: a fixed item, or one added at run time.
enum class Controls { Fixed, RunTime };

template <class Item>
Item* Find(const TavrelDisplayMenu* menu, const char* name, Controls where) {
  if (!menu) return nullptr;
  return dynamic_cast<Item*>(where == Controls::Fixed ? menu->FindItem(name) : menu->FindDynamicItem(name));
}

// The typed text of an edit box; null when there is no such box.
inline const char* TextOf(const TavrelDisplayItemEditBox* box) {
  return box && box->InputText ? box->InputText : nullptr;
}
// The text of the first selected entry of a list box; null without a box or a selection.
inline const char* SelectedOf(const TavrelDisplayItemListBox* list) {
  const TavrelListBoxEntry* entry = list ? list->GetSelectedItem() : nullptr;
  return entry ? entry->Text : nullptr;
}

// One menu's controls, looked up in one place (fixed items or run-time controls).
class Dialog {
 public:
  Dialog(const TavrelDisplay& display, const char* menu, Controls where)
      : menu_(display.FindMenu(menu)), where_(where) {}

  TavrelDisplayMenu* Menu() const { return menu_; }
  template <class Item>
  Item* Get(const char* name) const {
    return Find<Item>(menu_, name, where_);
  }
  bool Has(const char* name) const { return Find<TavrelDisplayItem>(menu_, name, where_) != nullptr; }
  // An edit box's text.
  const char* Text(const char* name) const { return TextOf(Get<TavrelDisplayItemEditBox>(name)); }
  // An edit box's number (text that is not a number reads as 0).
  std::optional<int32_t> Int(const char* name) const {
    const char* text = Text(name);
    return text ? std::optional<int32_t>(SettingsTextToInt(text)) : std::nullopt;
  }
  std::optional<float> Float(const char* name) const {
    const char* text = Text(name);
    return text ? std::optional<float>(SettingsTextToFloat(text)) : std::nullopt;
  }
  // A check box's tick.
  std::optional<bool> Checked(const char* name) const {
    const auto* box = Get<TavrelDisplayItemCheckBox>(name);
    return box ? std::optional<bool>(box->Checked != 0) : std::nullopt;
  }
  // The selected entry's text of a list box.
  const char* Selected(const char* name) const { return SelectedOf(Get<TavrelDisplayItemListBox>(name)); }

 private:
  TavrelDisplayMenu* menu_;
  Controls where_;
};

}  // namespace zr_editor_dialog
