// Bone overrides.
#include "mesh/TavrelBoneOverride.h"

#include <cstring>

// Tests a node name against Name, case-sensitively; in contains mode an empty Name matches any
// non-null name.
bool TavrelBoneOverride::Matches(const char* node_name) const {
  if (!node_name) return false;
  if (MatchMode == kMatchContains) return std::strstr(node_name, Name) != nullptr;
  if (MatchMode == kMatchEquals) return std::strcmp(node_name, Name) == 0;
  return false;
}
