// Drawing a mesh model for one owner: animation, node matrices, overrides, shatter, locators,
// and the parts.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "math/Matrix.h"
#include "math/TavrelTransform.h"
#include "mesh/TavrelAnimationSample.h"
#include "mesh/TavrelAnimationSet.h"
#include "mesh/TavrelBoneOverride.h"
#include "mesh/TavrelLocator.h"
#include "mesh/TavrelMayaMesh.h"
#include "mesh/TavrelMeshDrawParams.h"
#include "mesh/TavrelMeshRenderPass.h"
#include "mesh/TavrelMeshShaders.h"
#include "mesh/TavrelShatterState.h"
#include "platform/graphics_device.h"
#include "platform/random.h"
#include "render/TavrelLight.h"

namespace {

using platform::RenderState;

// Has to agree with the format BuildVertexBuffer creates its buffers with and with the layout of
// TavrelMayaVertex.
constexpr uint32_t kMeshVertexFormat = platform::fvf::kPosition | platform::fvf::kNormal | platform::fvf::kTex1;
const float kBlack[4] = {0.0f, 0.0f, 0.0f, 0.0f};

Vec4 V4(const float* c) { return Vec4(c[0], c[1], c[2], c[3]); }

float Random01() { return static_cast<float>(platform::Rand()) / static_cast<float>(platform::kRandMax); }

// Between a minimum and a maximum rate per axis, one draw per axis in x, y, z order.
Vec3 RandomBetween(const float* lo, const float* hi) {
  Vec3 out;
  float* c[3] = {&out.x, &out.y, &out.z};
  for (int i = 0; i < 3; ++i) *c[i] = lo[i] + Random01() * (hi[i] - lo[i]);
  return out;
}

// Carries out one Draw call. DrawNode walks the tree depth first, works out a node's pose and
// world matrix, then hands its shape to BeginShape and its parts to DrawPart. Some state travels
// with the walk in the caller's params: CurrentAnimation and OverrideFade are written at one node
// and read at later ones, so changing the visiting order changes the picture.
class MeshDrawer {
 public:
  MeshDrawer(TavrelMayaMesh& mesh, TavrelMeshDrawParams& params, int32_t mode, platform::Shader* vs,
             platform::Shader* ps)
      : mesh_(mesh), params_(params), device_(mesh.Device), mode_(mode), vs_(vs), ps_(ps) {
    TavrelAnimationSet* set = params.Animation;
    // Animation i of this model plays from the set's slot i, when the set has one: a set may
    // be bound to another model with fewer animations.
    if (set) {
      // The shortest array sets the limit, so a slot below set_count_ exists in each array used
      // here. A set with 2 slots on a model with 5 animations gives 2, and animations 2 to 4 count
      // as not playing.
      size_t held = std::min({set->Time.size(), set->Stopped.size(), set->Frame.size()});
      set_count_ = std::min({set->Count, mesh.AnimationCount, static_cast<int32_t>(held)});
    }
  }

  void DrawNode(TavrelMayaNode& node, const Mat4& parent) {
    const char* name = node.Name;
    const TavrelBoneOverride* over = nullptr;
    // The first matching override is the only one applied to the node, so the order of
    // BoneOverrides is their priority.
    for (TavrelBoneOverride* o : params_.BoneOverrides) {
      if (o && o->Matches(name)) {
        over = o;
        break;
      }
    }
    // The first locator not yet placed by this draw whose name the node's contains: each
    // locator takes the first node, in drawing order, that names it.
    TavrelLocator* locator = nullptr;
    // A node fills at most one locator. If two locators both ask for "Arm", the first node
    // containing it fills the first locator and the next such node fills the second.
    for (int i = 0; i < TavrelMeshDrawParams::kLocatorCount; ++i) {
      TavrelLocator* l = params_.Locators[i];
      if (l && !placed_[i] && std::strstr(name, l->Name)) {
        locator = l;
        placed_[i] = true;
        break;
      }
    }

    // Must run once per node and before its children are drawn, because it also updates the
    // animation that later nodes inherit.
    int32_t anim = FindAnimation(name);
    float rotation[3] = {0, 0, 0}, translation[3] = {0, 0, 0}, scale[3] = {1, 1, 1};
    float frame_value = 0.0f;
    bool sampled = false;
    // The pose starts from the transform's stored values, and each track then replaces a single
    // component of it.
    if (TavrelMayaTransform* t = node.Transform.get()) {
      std::memcpy(rotation, t->Rotation, sizeof rotation);
      std::memcpy(translation, t->Translation, sizeof translation);
      std::memcpy(scale, t->Scale, sizeof scale);
      for (const TavrelMayaTrack& track : t->Tracks) {
        if (track.KeyCount() == 0 || track.Values.empty()) continue;
        // With no animation running, the track's first key still replaces the stored component.
        float value = track.Values[0];
        if (anim >= 0) {
          TavrelAnimationSet& set = *params_.Animation;
          // Each track is sampled with its own first key time as the frame length. Without Repeat
          // the call may also clamp the set's time. Frame and frame_value end up with the result
          // of the last track sampled.
          TavrelAnimationSample s = SampleAnimation(mesh_.Animations[anim], track.Times[0], &set.Time[anim]);
          set.Frame[anim] = s.Frame;
          frame_value = s.FrameValue;
          sampled = true;
          value = track.Evaluate(s.Time);
        }
        switch (track.Id) {
          case kTrackRotateX: rotation[0] = value; break;
          case kTrackRotateY: rotation[1] = value; break;
          case kTrackRotateZ: rotation[2] = value; break;
          case kTrackTranslateX: translation[0] = value; break;
          case kTrackTranslateY: translation[1] = value; break;
          case kTrackTranslateZ: translation[2] = value; break;
          case kTrackScaleX: scale[0] = value; break;
          case kTrackScaleY: scale[1] = value; break;
          case kTrackScaleZ: scale[2] = value; break;
          default: break;
        }
      }
    }
    // Comes after the tracks so that it beats an animated scale, and before the matrix and the
    // scale fade, which both use the replaced value.
    if (over && (over->Flags & TavrelBoneOverride::kReplaceScale)) std::memcpy(scale, over->Scale, sizeof scale);

    float node_fade = 1.0f;
    Mat4 k = ShatterOffset(name, &node_fade);
    Mat4 world;
    if (const TavrelMayaTransform* t = node.Transform.get()) {
      const float* q = t->OrientationB;
      // Vectors are rows, so the leftmost factor acts first: shatter, scale, rotations about X, Y
      // and Z, orientation, translation, then the parent. Scaling before turning keeps the scale
      // on the node's own axes, and translating last keeps the node's own scale from stretching
      // its offset.
      world = k * MatrixScaling(scale[0], scale[1], scale[2]) * MatrixRotationX(rotation[0]) *
              MatrixRotationY(rotation[1]) * MatrixRotationZ(rotation[2]) *
              MatrixRotationQuaternion(Vec4(q[0], q[1], q[2], q[3])) *
              MatrixTranslation(translation[0], translation[1], translation[2]) * parent;
    } else {
      world = k * parent;
    }

    if (locator) {
      // Row 3 is the translation, that is, where the node's own origin lies in the world, shatter
      // offset included.
      locator->Position[0] = world.m[3][0];
      locator->Position[1] = world.m[3][1];
      locator->Position[2] = world.m[3][2];
    }

    if (over) {
      // The result goes into params and is not put back after the node, so it also fades nodes
      // drawn later until another override writes it.
      if (over->Flags & TavrelBoneOverride::kFadeByScale) {
        float v = scale[0];
        // The divisor cannot be zero: the middle case needs v above FadeStart and below FadeEnd.
        // From 1 to 3, a scale of 1.5 gives 1 - 0.5 / 2 = 0.75.
        if (v <= over->FadeStart) params_.OverrideFade = 1.0f;
        else if (v < over->FadeEnd) params_.OverrideFade = 1.0f - (v - over->FadeStart) / (over->FadeEnd - over->FadeStart);
        else params_.OverrideFade = 0.0f;
      }
      if (over->Flags & TavrelBoneOverride::kFadeByFrame) {
        // A node whose tracks were not sampled uses the last frame stored for its animation, or 0
        // when it has none.
        float v = sampled ? frame_value : (anim >= 0 ? static_cast<float>(params_.Animation->Frame[anim]) : 0.0f);
        // Outside the range the node is fully visible on both sides. From 10 to 20, frame 15 gives
        // 0.5 and frame 19 gives 0.1, while frame 20 is back at 1.
        if (v <= over->FadeStart || v >= over->FadeEnd) params_.OverrideFade = 1.0f;
        else params_.OverrideFade = 1.0f - (v - over->FadeStart) / (over->FadeEnd - over->FadeStart);
      }
    }

    if (node.Shape) {
      BeginShape(world);
      for (TavrelMayaPart& part : node.Shape->Parts) DrawPart(part, over, node_fade);
    }
    // Children receive the complete matrix, so they follow this node's replaced scale and shatter
    // movement as well.
    for (TavrelMayaNode& child : node.Children) DrawNode(child, world);
  }

 private:
  // The node's animation: the first of this model's animations that drives the node and
  // runs, else the one inherited from above (CurrentAnimation). -1: none.
  int32_t FindAnimation(const char* name) {
    int32_t anim = params_.CurrentAnimation;
    if (mesh_.AnimationCount > 0) {
      for (int32_t i = 0; i < mesh_.AnimationCount; ++i) {
        const TavrelMayaAnimation& a = mesh_.Animations[i];
        if (std::strcmp(a.MayaNode, name) != 0) continue;
        // A stopped animation, or one without a slot, does not end the search; a later one driving
        // the same node may still be running.
        if (i >= set_count_ || params_.Animation->Stopped[i]) continue;
        anim = i;
        // The node itself plays i in either case; this only decides what nodes without an
        // animation of their own take up afterwards.
        params_.CurrentAnimation = a.RunSubAnimations ? i : -1;
        break;
      }
    }
    // The inherited index can come from the caller, so it is checked against the slots before
    // anything is indexed with it.
    return anim >= 0 && anim < set_count_ ? anim : -1;
  }

  Mat4 ShatterOffset(const char* name, float* node_fade) {
    const TavrelShatterState* s = params_.Shatter;
    if (!s) return MatrixIdentity();
    // "ShatterBone_" does not contain "Shatter_", so a name with only the longer form drifts; a
    // name containing both spins.
    bool spin = std::strstr(name, "Shatter_") != nullptr;
    bool drift = !spin && std::strstr(name, "ShatterBone_") != nullptr;
    if (!spin && !drift) return MatrixIdentity();
    // A break without a duration is over at once.
    float done = s->Duration > 0.0f ? s->Time / s->Duration : 1.0f;
    *node_fade = std::max(0.0f, 1.0f - done);
    if (spin) {
      // The rates are drawn anew in every draw, yet a piece moves steadily because Draw reseeds
      // from the same Seed and the nodes come in the same order. An extra random call in between
      // would give later pieces other rates and make them jump.
      Vec3 a = RandomBetween(s->MinSpin, s->MaxSpin) * s->Time;
      return MatrixRotationZ(a.z) * MatrixRotationY(a.y) * MatrixRotationX(a.x);
    }
    Vec3 d = RandomBetween(s->MinDrift, s->MaxDrift) * s->Time;
    return MatrixTranslation(d.x, d.y, d.z);
  }

  void BeginShape(const Mat4& world) {
    // Kept for DrawPart, so this must be called before the parts of a shape are drawn.
    world_ = world;
    if (!device_) return;
    // The camera matrices are read back from the device, so the caller must have set them there
    // before Draw.
    Mat4 view = device_->GetTransform(platform::TransformType::View);
    Mat4 projection = device_->GetTransform(platform::TransformType::Projection);
    if (vs_) {
      vs_->SetMatrix("matWorldViewProj", world * view * projection);
      vs_->SetMatrix("matWorld", world);
    }
  }

  void DrawPart(TavrelMayaPart& part, const TavrelBoneOverride* over, float node_fade) {
    if (!MeshRenderPassDraws(part)) return;
    if (!device_ || !part.VertexBuffer || part.UsableTriangles() == 0) return;
    const int32_t flags = over ? over->Flags : 0;
    // The three fades multiply: 0.8, 0.5 and 0.5 together give 0.2.
    const float fade = params_.Alpha * params_.OverrideFade * node_fade;
    const float glow = (flags & TavrelBoneOverride::kForceGlow) ? 1.0f : params_.Glow;
    // Colour and incandescence for the fixed-function material: black and none unless a
    // source below gives them.
    const float* color = kBlack;
    const float* incandescence = kBlack;

    // Walls take their colour from the params and ignore the part's channels and the override's
    // colours. They are always blended, and a nonzero Glow adds them to the background instead of
    // covering it.
    if (mode_ == kMeshModeWall) {
      if (ps_) {
        ps_->SetFloat("fade", fade);
        ps_->SetVector("WallColor", V4(params_.Color));
      }
      color = params_.Color;
      device_->SetRenderState(RenderState::AlphaBlendEnable, 1u);
      device_->SetRenderState(RenderState::SrcBlend, platform::Blend::SrcAlpha);
      device_->SetRenderState(RenderState::DestBlend,
                              params_.Glow != 0.0f ? platform::Blend::One : platform::Blend::InvSrcAlpha);
    } else {
      // The blend state is set again for every part, because the previous one may have left
      // blending on; a transparency channel below can turn it back on.
      device_->SetRenderState(RenderState::AlphaBlendEnable, 0u);
      device_->SetRenderState(RenderState::SrcBlend, platform::Blend::SrcAlpha);
      device_->SetRenderState(RenderState::DestBlend, platform::Blend::InvSrcAlpha);
      SetVertexFloat("glow", glow);
      SetVertexFloat("fade", fade);

      const TavrelMayaChannel& colour_channel = part.Channels[kColorChannel];
      if (flags & TavrelBoneOverride::kReplaceColor) {
        color = over->ColorA;
        SetVertexVector("color", color);
      } else if (colour_channel.IsConstant()) {
        color = colour_channel.CurrentColor;
        SetVertexVector("color", color);
      }

      const TavrelMayaChannel& trans = part.Channels[kTransparencyChannel];
      if (trans.IsConstant()) {
        const float* t = (flags & TavrelBoneOverride::kReplaceTransparency) ? over->ColorB : trans.CurrentColor;
        SetVertexVector("transRamp0", t);
        SetVertexVector("transRamp1", t);
        const float* c = trans.CurrentColor;
        bool opaque = c[1] == 0.0f && c[2] == 0.0f && c[3] == 0.0f;
        device_->SetRenderState(RenderState::AlphaBlendEnable, opaque ? 0u : 1u);
      } else if (trans.IsRamp()) {
        // The keys go in reverse: key 1 to transRamp0 and key 0 to transRamp1.
        SetVertexVector("transRamp0", trans.Ramp.KeyColor(1));
        SetVertexVector("transRamp1", trans.Ramp.KeyColor(0));
        device_->SetRenderState(RenderState::AlphaBlendEnable, 1u);
      }

      const TavrelMayaChannel& inca = part.Channels[kIncandescenceChannel];
      if (inca.IsConstant()) {
        const float* c = nullptr;
        if (!over) c = inca.CurrentColor;
        else if (flags & TavrelBoneOverride::kReplaceIncandescence) c = over->ColorC;
        if (c) {
          incandescence = c;
          SetIncandescence(c, c, c, c);
        }
      } else if (inca.IsRamp()) {
        const TavrelMayaRamp& ramp = inca.Ramp;
        // In mode 1 the first pair comes from the second ramp and the other pair repeats key 1 of
        // the first ramp. Any other mode uses the first ramp alone. The fixed-function material
        // can hold just one colour, so it gets the one passed first.
        if (ramp.Mode == 1) {
          SetIncandescence(ramp.SecondKeyColor(1), ramp.SecondKeyColor(0), ramp.KeyColor(1), ramp.KeyColor(1));
          incandescence = ramp.SecondKeyColor(1);
        } else {
          SetIncandescence(ramp.KeyColor(0), ramp.KeyColor(0), ramp.KeyColor(1), ramp.KeyColor(1));
          incandescence = ramp.KeyColor(0);
        }
      }
    }

    // Used by fixed-function drawing; the vertex shader gets its matrices in BeginShape.
    device_->SetTransform(platform::TransformType::World, world_);
    if (mode_ == kMeshModeColorMod) SetVertexVector("colorMod", params_.Color);
    device_->SetRenderState(RenderState::Lighting, 0u);

    // Draw passes both shaders or neither. Without them the material carries the result: fade as
    // the diffuse alpha and glow as a factor on the emissive colour. Lighting and blending are
    // switched on last, overriding the states set above, since the material needs the one and the
    // fade needs the other.
    if (!vs_ || !ps_) {
      platform::Material m;
      m.diffuse = {color[0], color[1], color[2], fade};
      m.ambient = {0.0f, 0.0f, 0.0f, fade};
      m.emissive = {incandescence[0] * glow, incandescence[1] * glow, incandescence[2] * glow, 0.0f};
      device_->SetMaterial(m);
      device_->SetRenderState(RenderState::Lighting, 1u);
      device_->SetRenderState(RenderState::AlphaBlendEnable, 1u);
    }

    device_->SetVertexFormat(kMeshVertexFormat);
    // The stride must equal the vertex size that BuildVertexBuffer copied with.
    device_->SetStreamSource(0, part.VertexBuffer, 0, sizeof(TavrelMayaVertex));
    device_->DrawPrimitive(platform::Primitive::TriangleList, 0, static_cast<uint32_t>(part.UsableTriangles()));
  }

  // Order of the file's ramps: incaRamp0_0, incaRamp0_1, incaRamp1_0, incaRamp1_1.
  void SetIncandescence(const float* a, const float* b, const float* c, const float* d) {
    SetVertexVector("incaRamp0_0", a);
    SetVertexVector("incaRamp0_1", b);
    SetVertexVector("incaRamp1_0", c);
    SetVertexVector("incaRamp1_1", d);
  }
  void SetVertexFloat(const char* name, float v) {
    // Does nothing in fixed-function drawing, so callers need not test for a shader.
    if (vs_) vs_->SetFloat(name, v);
  }
  void SetVertexVector(const char* name, const float* c) {
    if (vs_) vs_->SetVector(name, V4(c));
  }

  TavrelMayaMesh& mesh_;
  // The caller's own object, so changes made during the walk are still there after Draw.
  TavrelMeshDrawParams& params_;
  platform::GraphicsDevice* device_;
  int32_t mode_;
  platform::Shader* vs_;  // null: fixed-function drawing
  platform::Shader* ps_;
  int32_t set_count_ = 0;
  bool placed_[TavrelMeshDrawParams::kLocatorCount] = {};  // locators written by this draw
  Mat4 world_;
};

// The vertex constants of the eye and, for the lit mode, of the lights.
void SetDrawConstants(platform::Shader* vs, int32_t mode, const TavrelMeshDrawParams& params) {
  // Without an eye both vectors are sent as zeros, which replaces whatever an earlier draw left in
  // the shader.
  Vec4 eye, eye_dir;
  if (const TavrelTransform* e = params.Eye) {
    eye = Vec4(e->Position.x, e->Position.y, e->Position.z, 0.0f);
    Vec3 look = Normalize(e->Look);
    eye_dir = Vec4(look.x, look.y, look.z, 0.0f);
  }
  vs->SetVector("vecEye", eye);
  vs->SetVector("vecEyeDir", eye_dir);
  if (mode != kMeshModeLit) return;
  vs->SetVector("LightEnvColor", V4(params.EnvLightColor));
  vs->SetVector("vecLightEnv", V4(params.EnvLightDir));
  for (int i = 0; i < TavrelMeshDrawParams::kLightCount; ++i) {
    char name[32];
    const TavrelLight* light = params.Lights[i];
    // An absent light is still sent, with intensity and fade 0, so that a light from an earlier
    // draw does not linger in its place.
    Vec4 position(0, 0, 0, 1), color(0, 0, 0, 1);
    float intensity = 0.0f, fade = 0.0f;
    if (light) {
      position = Vec4(light->Position[0], light->Position[1], light->Position[2], light->Color[0]);
      color = V4(light->Color);
      intensity = light->Intensity;
      fade = light->FadeLevel;
    }
    // The shader's names count from 1: light 0 becomes "vecLight1", "light1Color", "Intensity1"
    // and "Fade1".
    std::snprintf(name, sizeof name, "vecLight%d", i + 1);
    vs->SetVector(name, position);
    std::snprintf(name, sizeof name, "light%dColor", i + 1);
    vs->SetVector(name, color);
    std::snprintf(name, sizeof name, "Intensity%d", i + 1);
    vs->SetFloat(name, intensity);
    std::snprintf(name, sizeof name, "Fade%d", i + 1);
    vs->SetFloat(name, fade);
  }
}

}  // namespace

void TavrelMayaMesh::Draw(TavrelMeshDrawParams& params) {
  if (!params.Transform) return;
  // Seeding must come before the walk, which draws the shatter rates; the same Seed then gives the
  // same rates in each draw.
  if (params.Shatter) platform::Srand(static_cast<unsigned>(params.Shatter->Seed));
  // A mode outside the known range is drawn as lit.
  int32_t mode = params.Mode >= kMeshModeLit && params.Mode <= kMeshModeUnlit ? params.Mode : kMeshModeLit;
  platform::Shader* vs = nullptr;
  platform::Shader* ps = nullptr;
  // Without a device the tree is still walked, so locators are placed and animation frames
  // updated; only the drawing itself is skipped.
  if (Device) {
    vs = GetMeshVertexShader(mode);
    ps = GetMeshPixelShader(mode);
    if (!vs || !ps) vs = ps = nullptr;  // a mode without both shaders draws fixed-function
    Device->SetVertexShader(vs);
    Device->SetPixelShader(ps);
    // Sent once per draw, as eye and lights are the same for all nodes; the matrices follow per
    // shape.
    if (vs) SetDrawConstants(vs, mode, params);
  }
  Mat4 world;
  params.Transform->GetWorldMatrix(&world);
  MeshDrawer drawer(*this, params, mode, vs, ps);
  drawer.DrawNode(Root, world);
}
