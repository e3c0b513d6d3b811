// The mesh render pass, a global of the drawing: 0 draws every part, 1 only the parts that do
// not glow, 2 only the glowing ones (the glow post-process draws its scene once in each).
#pragma once

#include <cstdint>

struct TavrelMayaPart;

void SetMeshRenderPass(int32_t pass);
int32_t GetMeshRenderPass();
// Whether the current pass draws the part.
bool MeshRenderPassDraws(const TavrelMayaPart& part);
