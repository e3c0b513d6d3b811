// The device states that mesh drawing expects around a run of mesh draws.
#pragma once

namespace platform {
class GraphicsDevice;
}

// No texture; counter-clockwise culling; depth test on; lighting off; stage 0 colour =
// diffuse x texture and alpha = texture, stage 1 off; sampler 0 clamps U and V; blending
// source alpha / inverse source alpha, and, when the settings object has SeparateAlpha, the
// alpha channel blended separately as source alpha / one, added.
void SetMeshRenderStates(platform::GraphicsDevice* device);
// No texture, no shaders, alpha blending off.
void ResetMeshRenderStates(platform::GraphicsDevice* device);
