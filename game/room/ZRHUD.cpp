// The head-up display: its meshes found by name and its two counter groups drawn.
#include "room/ZRHUD.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/TavrelGlobals.h"
#include "math/Matrix.h"
#include "math/TavrelTransform.h"
#include "mesh/TavrelMesh.h"
#include "mesh/TavrelMeshDrawParams.h"
#include "platform/files.h"
#include "platform/graphics_device.h"

namespace {

using platform::TransformType;

// Draws the meshes of one group left to right along the transform's own x axis.
class GroupDrawer {
 public:
  // The parameters are copied, so the group's alpha must be set before the drawer is made. Their
  // Transform pointer still leads to the transform that Advance moves, so each mesh is drawn at
  // the current place.
  GroupDrawer(TavrelTransform* transform, const TavrelMeshDrawParams& base) : transform_(transform), base_(base) {}
  void Draw(TavrelMesh* mesh) {
    if (!mesh) return;  // a mesh that was not found leaves its place empty
    TavrelMeshDrawParams params = base_;
    mesh->Draw(params);
  }
  void Advance(float x) { transform_->MoveLocal(x, 0.0f, 0.0f); }

 private:
  TavrelTransform* transform_;
  TavrelMeshDrawParams base_;
};

}  // namespace

ZRHUD::ZRHUD() = default;

ZRHUD::~ZRHUD() = default;

void ZRHUD::FindMeshes() {
  struct Wanted {
    std::string name;
    TavrelMesh** slot;
    bool drawn;
  };
  // The flag decides only whether a missing mesh is logged. HUD.tvm is logged as well, although it
  // is not drawn, because the animations come from it.
  std::vector<Wanted> wanted = {{"HUD.tvm", &HudMesh, false},
                                {"Menu_NSlash.tvm", &SlashMesh, true},
                                {"Icon_Health.tvm", &HealthIconMesh, true},
                                {"Icon_Star.tvm", &StarIconMesh, true},
                                {"Icon_Bomb.tvm", &BombIconMesh, false}};
  for (int32_t i = 0; i < kDigitCount; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Menu_N%d.tvm", i);
    wanted.push_back({name, &DigitMeshes[i], true});
  }
  // Emptying every slot first means a repeated call keeps no pointer to a mesh that has since left
  // the list.
  for (Wanted& w : wanted) *w.slot = nullptr;
  for (TavrelMesh* m = GetMeshList(); m; m = m->Next) {
    for (Wanted& w : wanted) {
      if (platform::EqualsIgnoreCase(m->Name, w.name.c_str())) *w.slot = m;
    }
  }
  for (const Wanted& w : wanted) {
    if (!*w.slot && (w.drawn || w.slot == &HudMesh)) {
      WriteGlobalLog(("HUD mesh not found: " + w.name + "\n").c_str());
    }
  }
  // Cleared even when HUD.tvm is missing, so that no binding to an earlier mesh remains.
  Animation.Clear();
  if (HudMesh) Animation.Bind(&HudMesh->Model);
}

void ZRHUD::Draw(TavrelTransform* camera) {
  if (!Device) return;
  platform::GraphicsDevice* d = Device;
  const platform::Viewport viewport = d->GetViewport();
  // The division drops the remainder before the cast: a 1920 x 1080 viewport gives u = 9 and v =
  // 5, which puts the star group at x = 828, y = 50.
  const float u = static_cast<float>(viewport.width / 200);
  const float v = static_cast<float>(viewport.height / 200);
  // Saved here and put back at the end, because the room's drawing shares this device.
  const Mat4 world = d->GetTransform(TransformType::World);
  const Mat4 view = d->GetTransform(TransformType::View);
  const Mat4 projection = d->GetTransform(TransformType::Projection);
  d->SetRenderState(platform::RenderState::CullMode, platform::Cull::None);
  d->SetTransform(TransformType::View, MatrixIdentity());
  d->SetTransform(TransformType::Projection,
                  MatrixOrthoOffCenterLH(0.0f, static_cast<float>(viewport.width), 0.0f,
                                         static_cast<float>(viewport.height), -10000.0f, 10000.0f));

  TavrelTransform t;
  t.SetScale(9.0f * u, 9.0f * u, 9.0f * u);
  TavrelMeshDrawParams params;
  params.Transform = &t;
  params.Animation = &Animation;
  params.Eye = camera;
  params.Glow = 1.0f;
  // Picks the last decimal digit, so callers divide first to reach a higher one: 97 / 10 gives 9,
  // then 97 itself gives 7. A negative value would index before the array, which the clamps below
  // rule out.
  auto digit = [this](int32_t value) { return DigitMeshes[value % 10]; };

  StarAlpha = std::clamp(StarAlpha, kMinAlpha, 1.0f);
  StarsCollected = std::clamp(StarsCollected, 0, kMaxStars);
  StarsNeeded = std::clamp(StarsNeeded, 0, kMaxStars);
  params.Alpha = StarAlpha;
  // The advances of this group add up to 47 units and those of the health group to 63. Starting at
  // 92 and 84, both have their middle at 115.5.
  t.SetPosition(92.0f * u, 10.0f * v, 20.0f * u);
  {
    GroupDrawer g(&t, params);
    g.Draw(StarIconMesh);
    g.Advance(9.0f * u);
    g.Draw(digit(StarsCollected / 10));
    g.Advance(8.0f * u);
    g.Draw(digit(StarsCollected));
    g.Advance(6.0f * u);
    g.Draw(SlashMesh);
    g.Advance(6.0f * u);
    g.Draw(digit(StarsNeeded / 10));
    g.Advance(8.0f * u);
    g.Draw(digit(StarsNeeded));
    g.Advance(10.0f * u);
    g.Draw(StarIconMesh);
  }

  HealthAlpha = std::clamp(HealthAlpha, kMinAlpha, 1.0f);
  HealthValue = std::clamp(HealthValue, 0, kMaxHealth);
  HealthMax = std::clamp(HealthMax, 0, kMaxHealth);
  params.Alpha = HealthAlpha;
  // The star group left the transform at its last icon, so the position is set afresh.
  t.SetPosition(84.0f * u, 20.0f * v, 20.0f * u);
  {
    GroupDrawer g(&t, params);
    // Leading zeros are drawn: 42 appears as 0, 4, 2. The transform is left on the last digit, so
    // the caller advances before the next mesh.
    auto three_digits = [&](int32_t value) {
      g.Draw(digit(value / 100));
      g.Advance(8.0f * u);
      g.Draw(digit(value / 10));
      g.Advance(8.0f * u);
      g.Draw(digit(value));
    };
    g.Draw(HealthIconMesh);
    g.Advance(9.0f * u);
    three_digits(HealthValue);
    g.Advance(6.0f * u);
    g.Draw(SlashMesh);
    g.Advance(6.0f * u);
    three_digits(HealthMax);
    g.Advance(10.0f * u);
    g.Draw(HealthIconMesh);
  }

  d->SetTransform(TransformType::World, world);
  d->SetTransform(TransformType::View, view);
  d->SetTransform(TransformType::Projection, projection);
}
