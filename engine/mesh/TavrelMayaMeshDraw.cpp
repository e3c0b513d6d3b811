// Drawing a mesh model for one owner: animation, node matrices, overrides, shatter, locators,
// and the parts.
#include <algorithm>
#include <cmath>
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
#include "mesh/TavrelShatterState.h"
#include "platform/random.h"

namespace {

float Random01() { return static_cast<float>(platform::Rand()) / static_cast<float>(platform::kRandMax); }

// Between a minimum and a maximum rate per axis, one draw per axis in x, y, z order.
Vec3 RandomBetween(const float* lo, const float* hi) {
  Vec3 out;
  float* c[3] = {&out.x, &out.y, &out.z};
  for (int i = 0; i < 3; ++i) *c[i] = lo[i] + Random01() * (hi[i] - lo[i]);
  return out;
}

class MeshDrawer {
 public:
  MeshDrawer(TavrelMayaMesh& mesh, TavrelMeshDrawParams& params) : mesh_(mesh), params_(params) {
    TavrelAnimationSet* set = params.Animation;
    // Animation i of this model plays from the set's slot i, when the set has one: a set may
    // be bound to another model with fewer animations.
    set_count_ = set ? std::min<int32_t>(set->Count, mesh.AnimationCount) : 0;
  }

  void DrawNode(TavrelMayaNode& node, const Mat4& parent) {
    const char* name = node.Name;
    const TavrelBoneOverride* over = nullptr;
    for (TavrelBoneOverride* o : params_.BoneOverrides) {
      if (o && o->Matches(name)) {
        over = o;
        break;
      }
    }
    TavrelLocator* locator = nullptr;
    for (TavrelLocator* l : params_.Locators) {
      if (l && std::strstr(name, l->Name)) {
        locator = l;
        break;
      }
    }

    int32_t anim = FindAnimation(name);
    float rotation[3] = {0, 0, 0}, translation[3] = {0, 0, 0}, scale[3] = {1, 1, 1};
    float frame_value = 0.0f;
    bool sampled = false;
    if (TavrelMayaTransform* t = node.Transform.get()) {
      std::memcpy(rotation, t->Rotation, sizeof rotation);
      std::memcpy(translation, t->Translation, sizeof translation);
      std::memcpy(scale, t->Scale, sizeof scale);
      for (const TavrelMayaTrack& track : t->Tracks) {
        if (track.KeyCount() == 0 || track.Values.empty()) continue;
        float value = track.Values[0];
        if (anim >= 0) {
          TavrelAnimationSet& set = *params_.Animation;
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
    if (over && (over->Flags & TavrelBoneOverride::kReplaceScale)) std::memcpy(scale, over->Scale, sizeof scale);

    float node_fade = 1.0f;
    Mat4 k = ShatterOffset(name, &node_fade);
    Mat4 world;
    if (const TavrelMayaTransform* t = node.Transform.get()) {
      const float* q = t->OrientationB;
      world = k * MatrixScaling(scale[0], scale[1], scale[2]) * MatrixRotationX(rotation[0]) *
              MatrixRotationY(rotation[1]) * MatrixRotationZ(rotation[2]) *
              MatrixRotationQuaternion(Vec4(q[0], q[1], q[2], q[3])) *
              MatrixTranslation(translation[0], translation[1], translation[2]) * parent;
    } else {
      world = k * parent;
    }

    if (locator) {
      locator->Position[0] = world.m[3][0];
      locator->Position[1] = world.m[3][1];
      locator->Position[2] = world.m[3][2];
    }

    if (over) {
      if (over->Flags & TavrelBoneOverride::kFadeByScale) {
        float v = scale[0];
        if (v <= over->FadeStart) params_.OverrideFade = 1.0f;
        else if (v < over->FadeEnd) params_.OverrideFade = 1.0f - (v - over->FadeStart) / (over->FadeEnd - over->FadeStart);
        else params_.OverrideFade = 0.0f;
      }
      if (over->Flags & TavrelBoneOverride::kFadeByFrame) {
        float v = sampled ? frame_value : (anim >= 0 ? static_cast<float>(params_.Animation->Frame[anim]) : 0.0f);
        if (v <= over->FadeStart || v >= over->FadeEnd) params_.OverrideFade = 1.0f;
        else params_.OverrideFade = 1.0f - (v - over->FadeStart) / (over->FadeEnd - over->FadeStart);
      }
    }

    if (node.Shape) {
      BeginShape(world);
      for (TavrelMayaPart& part : node.Shape->Parts) DrawPart(part, over, node_fade);
    }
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
        if (i >= set_count_ || params_.Animation->Stopped[i]) continue;
        anim = i;
        params_.CurrentAnimation = a.RunSubAnimations ? i : -1;
        break;
      }
    }
    return anim >= 0 && anim < set_count_ ? anim : -1;
  }

  Mat4 ShatterOffset(const char* name, float* node_fade) {
    const TavrelShatterState* s = params_.Shatter;
    if (!s) return MatrixIdentity();
    bool spin = std::strstr(name, "Shatter_") != nullptr;
    bool drift = !spin && std::strstr(name, "ShatterBone_") != nullptr;
    if (!spin && !drift) return MatrixIdentity();
    // A break without a duration is over at once.
    float done = s->Duration > 0.0f ? s->Time / s->Duration : 1.0f;
    *node_fade = std::max(0.0f, 1.0f - done);
    if (spin) {
      Vec3 a = RandomBetween(s->MinSpin, s->MaxSpin) * s->Time;
      return MatrixRotationZ(a.z) * MatrixRotationY(a.y) * MatrixRotationX(a.x);
    }
    Vec3 d = RandomBetween(s->MinDrift, s->MaxDrift) * s->Time;
    return MatrixTranslation(d.x, d.y, d.z);
  }

  void BeginShape(const Mat4& world) { world_ = world; }

  void DrawPart(TavrelMayaPart& part, const TavrelBoneOverride* over, float node_fade) {
    (void)over;
    (void)node_fade;
    if (!MeshRenderPassDraws(part)) return;
  }

  TavrelMayaMesh& mesh_;
  TavrelMeshDrawParams& params_;
  int32_t set_count_ = 0;
  Mat4 world_;
};

}  // namespace

void TavrelMayaMesh::Draw(TavrelMeshDrawParams& params) {
  if (!params.Transform) return;
  if (params.Shatter) platform::Srand(static_cast<unsigned>(params.Shatter->Seed));
  Mat4 world;
  params.Transform->GetWorldMatrix(&world);
  MeshDrawer drawer(*this, params);
  drawer.DrawNode(Root, world);
}
