// The mesh render pass.
#include "mesh/TavrelMeshRenderPass.h"

#include "mesh/TavrelMayaPart.h"

namespace {
int32_t g_pass = 0;
}  // namespace

void SetMeshRenderPass(int32_t pass) { g_pass = pass; }

int32_t GetMeshRenderPass() { return g_pass; }

bool MeshRenderPassDraws(const TavrelMayaPart& part) {
  // A part whose Glows is 0 or 1 draws in exactly one of passes 1 and 2, so together they cover it
  // once.
  if (g_pass == 1) return part.Glows == 0;
  if (g_pass == 2) return part.Glows == 1;
  return true;
}
