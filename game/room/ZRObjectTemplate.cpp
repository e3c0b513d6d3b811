// The global template table.
#include "room/ZRObjectTemplate.h"

namespace {
// Holds one borrowed table pointer and its entry count, which every index lookup is checked
// against; the setter replaces both together.
ZRObjectTemplate* g_templates = nullptr;
int32_t g_template_count = 0;
}  // namespace

ZRObjectTemplate* GetObjectTemplates() { return g_templates; }
int32_t GetObjectTemplateCount() { return g_template_count; }

void SetObjectTemplates(ZRObjectTemplate* templates, int32_t count) {
  g_templates = templates;
  // A null table or negative count becomes 0, so FindObjectTemplate rejects every index before
  // touching the pointer.
  g_template_count = templates && count > 0 ? count : 0;
}

ZRObjectTemplate* FindObjectTemplate(int32_t index) {
  if (index < 0 || index >= g_template_count) return nullptr;
  return &g_templates[index];
}

ZRObjectTemplate* OutOfTableTemplate() {
  static ZRObjectTemplate out_of_table;
  return &out_of_table;
}
