// Drawing the room: camera, contents in their order, the glow, the HUD and the developer
// overlay.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/ZRGameResources.h"
#include "framework/TavrelGlobals.h"
#include "math/Convert.h"
#include "math/Matrix.h"
#include "math/TavrelPlane2.h"
#include "mesh/TavrelMeshRenderPass.h"
#include "mesh/TavrelMeshRenderStates.h"
#include "objects/ZRGuy.h"
#include "objects/effects/ZRHalo.h"
#include "objects/effects/ZRLightning.h"
#include "objects/effects/ZRShockwave.h"
#include "platform/graphics_device.h"
#include "room/ZRAvatar.h"
#include "room/ZRGuideWire.h"
#include "room/ZRLevelArea.h"
#include "room/ZRLight.h"
#include "room/ZRObjectTemplate.h"
#include "room/ZRRoom.h"
#include "room/ZRWallDef.h"

namespace {

using platform::RenderState;

constexpr uint32_t kOverlayTextColor = 0xFF4D66CCu;
constexpr uint32_t kGoalLineColor = 0xFFFF0000u;
constexpr uint32_t kNavLinkColor = 0xFFFF80FFu;
constexpr float kHitFlash[3] = {100.0f, 0.0f, 15.0f};
constexpr float kFlashFade = 0.65f;
constexpr int32_t kPausedMode = 101;
constexpr int32_t kLaserState = 123;

// A fixed-width text field as printable text: up to its width, terminated or not.
std::string FieldText(const char* field, size_t width) { return std::string(field, strnlen(field, width)); }

// A flash channel as a colour byte: truncated, its low 8 bits kept.
uint32_t FlashByte(float channel) { return static_cast<uint32_t>(FloatToInt(channel)) & 0xFFu; }

platform::GraphicsDevice* DeviceOf(const ZRRoom& room, const ZRGameResources* res) {
  if (room.Device) return room.Device;
  return res ? res->Device : nullptr;
}

// One line of the developer overlay, a 16-byte vertex a point.
void DrawLine(platform::GraphicsDevice* device, const Vec3& a, const Vec3& b, uint32_t color) {
  struct Vertex {
    float x, y, z;
    uint32_t color;
  };
  static_assert(sizeof(Vertex) == 16, "position and colour");
  const Vertex v[2] = {{a.x, a.y, a.z, color}, {b.x, b.y, b.z, color}};
  device->SetTransform(platform::TransformType::World, MatrixTranslation(0.0f, 0.0f, 0.0f));
  device->SetVertexFormat(platform::fvf::kPosition | platform::fvf::kDiffuse);
  device->DrawPrimitiveFromMemory(platform::Primitive::LineList, 1, v, sizeof(Vertex));
}

class ContentsDrawer {
 public:
  ContentsDrawer(ZRRoom& room, ZRGameResources& res, platform::GraphicsDevice* device, TavrelTransform* camera,
                 const TavrelPlane2* frustum)
      : room_(room), res_(res), device_(device), camera_(camera), frustum_(frustum) {}

  // The star field at the camera and the sky box around it, when the room has them.
  void Sky() {
    if (!room_.StarField) return;
    res_.Starfield.Position = camera_->Position;
    res_.Starfield.Draw();
    res_.SkyBox.Position = camera_->Position;
    res_.SkyBox.Draw();
  }

  // Every wall but the stretched and the beam walls, then every object, between the mesh
  // render states.
  void WallsAndObjects() {
    SetMeshRenderStates(device_);
    for (ZRWall* w = room_.Walls; w; w = w->Next) {
      if (w->DefIndex != ZRWallDef::kStretchedWall && w->DefIndex != ZRWallDef::kBeamWall) {
        w->Draw(frustum_, &room_.Lights, camera_);
      }
    }
    for (ZRObject* o = room_.Objects; o; o = o->Next) o->Render(camera_, frustum_, &room_.Lights);
    ResetMeshRenderStates(device_);
  }

  // Beams, guide wires, walls and objects, halos.
  void Contents() {
    ZRLightning::BeginRender(device_, *camera_);
    for (ZRLightning& beam : res_.Lightning) {
      if (beam.Active) {
        beam.Render(frustum_);
      } else if (beam.Light) {
        beam.Light->FadeState = kFadeHidden;
      }
    }
    if (device_) {
      device_->SetVertexShader(nullptr);
      device_->SetPixelShader(nullptr);
    }
    SetMeshRenderStates(device_);
    for (ZRGuideWire* g = room_.GuideWires; g; g = g->Next) {
      if (g->Valid) g->Draw(camera_);
    }
    WallsAndObjects();
    DepthWrites(false);
    if (room_.GravityState == 1 || room_.GravityState == 2) Halos();
    DepthWrites(true);
  }

  // The stretched walls and the guys' lasers, over everything and without writing depth.
  void AfterGlow() {
    SetMeshRenderStates(device_);
    DepthWrites(false);
    for (ZRWall* w = room_.Walls; w; w = w->Next) {
      if (w->DefIndex == ZRWallDef::kStretchedWall) w->Draw(frustum_, &room_.Lights, camera_);
    }
    for (ZRObject* c = room_.Creatures; c; c = c->NextCreature) {
      if (c->ActionState == kLaserState && c->Kind == kKindGuy) static_cast<ZRGuy*>(c)->RenderLaser(camera_);
    }
    DepthWrites(true);
    ResetMeshRenderStates(device_);
  }

  // The collision shapes of the walls in view, the guys' goals and the navigation links.
  void OverlayShapes() {
    if (!device_) return;
    device_->SetRenderState(RenderState::Lighting, 0u);
    device_->SetTexture(0, nullptr);
    for (ZRWall* w = room_.Walls; w; w = w->Next) {
      if (w->FadeState != kFadeHidden) w->DrawCollisionShapes(device_, frustum_);
    }
    for (ZRObject* c = room_.Creatures; c; c = c->NextCreature) {
      DrawLine(device_, c->Body.Position, c->Goal, kGoalLineColor);
    }
    for (ZRNavNode* n = room_.NavNodes; n; n = n->Next) {
      for (const ZRNavNode* other : n->Neighbours) {
        if (other) DrawLine(device_, n->Position, other->Position, kNavLinkColor);
      }
    }
  }

 private:
  void DepthWrites(bool on) {
    if (device_) device_->SetRenderState(RenderState::ZWriteEnable, on ? 1u : 0u);
  }

  // Gravity halos in the colours of the pull (state 1) or the push (state 2).
  void Halos() {
    const bool pull = room_.GravityState == 1;
    const float* inner = res_.GraphicsColors[pull ? 7 : 8];
    const float* outer = res_.GraphicsColors[pull ? 9 : 10];
    ZRHalo::SetRenderStates(device_);
    for (ZRObject* o = room_.Objects; o; o = o->Next) {
      const ZRObjectTemplate* t = o->Template;
      if (!t || t->HaloType == -1 || o->FadeState != kFadeShown || !(o->Health > 0.0f)) continue;
      if (ZRHalo* halo = ZRHalo::OfType(res_.Halos, t->HaloType)) {
        const Vec3& p = o->Body.Position;
        halo->Render(p.x, p.y, p.z, t->HaloScale, o->PullTotal, inner, outer);
      }
    }
    if (device_) {
      device_->SetTexture(0, nullptr);
      device_->SetVertexShader(nullptr);
      device_->SetPixelShader(nullptr);
      device_->SetRenderState(RenderState::AlphaBlendEnable, 0u);
    }
  }

  ZRRoom& room_;
  ZRGameResources& res_;
  platform::GraphicsDevice* device_;
  TavrelTransform* camera_;
  const TavrelPlane2* frustum_;
};

}  // namespace

void ZRRoom::Render(TavrelTransform* camera) {
  ZRGameResources* res = GetZRGameResources();
  if (!res) return;
  platform::GraphicsDevice* device = DeviceOf(*this, res);
  TavrelTransform* eye = camera ? camera : &Camera;
  ZRAvatar* a = res->Avatar;
  ZRHUD& hud = res->HUD;

  // 1. The camera, the HUD fed from the avatar, the flashes, the contents.
  eye->Lerp(*eye, Camera, 1.0f);
  eye->SetRotationMode(1);
  if (device) eye->ApplyView(device);
  if (a) {
    hud.PulseCount = a->PulseCharges;
    hud.PulseMax = a->PulseChargeMax;
    hud.PulseAlpha = a->PulseFlash;
    hud.HealthValue = FloatToInt(a->Health);
    hud.HealthMax = FloatToInt(a->MaxHealth);
    hud.HealthAlpha = a->HealthFlash;
    if (a->Health <= 25.0f) a->HealthFlash = std::fabs(std::sin(PulsePhase));  // low health blinks
  }
  hud.StarsCollected = LevelArea ? LevelArea->StarsCollected : 0;
  hud.StarsNeeded = LevelArea ? LevelArea->StarsNeeded : 0;
  if (a) {
    hud.StarAlpha = a->StarFlash;
    if (res->GameMode == kPausedMode) a->StarFlash = a->HealthFlash = a->PulseFlash = 1.0f;
    if (a->HitThisStep) {
      for (int c = 0; c < 3; ++c) res->FlashRGB[c] = res->HDR.PassClearRGB[c] = kHitFlash[c];
    }
    if (LevelArea && LevelArea->StarsNeeded - LevelArea->StarsCollected < 1) {
      a->StarFlash = std::fabs(std::sin(PulsePhase));  // every star found: the counter blinks
    }
  }
  DrawContents(eye);
  // The flash fades once per drawn frame, before it becomes this frame's clear colours.
  uint32_t flash[3], pass[3];
  float pass_sum = 0.0f;
  for (int c = 0; c < 3; ++c) {
    res->FlashRGB[c] *= kFlashFade;
    flash[c] = FlashByte(res->FlashRGB[c]);
    res->ClearColor[c] = static_cast<float>(flash[c]) / 255.0f;
    res->HDR.PassClearRGB[c] *= kFlashFade;
    pass[c] = FlashByte(res->HDR.PassClearRGB[c]);
    pass_sum += res->HDR.PassClearRGB[c];
  }
  res->ClearColor[3] = 1.0f;
  res->HDR.PassClearColor = FlashByte(pass_sum / 3.0f) << 24 | pass[0] << 16 | pass[1] << 8 | pass[2];
  if (a) a->HitThisStep = 0;

  // 2. The developer overlay's text.
  if (ShowOverlay && a) {
    for (const OverlayLine& line : OverlayText(*eye)) {
      res->Font2.DrawScreenText(line.Text.c_str(), 20.0f, line.Y, kOverlayTextColor, 0);
    }
  }

  // 3. The frame counter: frames drawn per second of game time.
  ++FpsFrames;
  if (FpsTime >= 1.0f) {
    FpsShown = FpsFrames;
    FpsTime = 0.0f;
    FpsFrames = 0;
    // In developer mode the second's reading goes to the zone test log.
    if (IsDeveloperMode(*res)) {
      res->ZoneTestInfo.AddRoomSample(FieldText(Name, sizeof Name).c_str(), 0.0f, 0,
                                      static_cast<float>(FpsShown), 1.0f);
    }
  }

  // 4. The text boxes.
  TavrelText& texts = res->GameTexts;
  if (texts.ShownEntry >= 0 && texts.ShownEntry < texts.TextBoxCount && texts.TextBoxes) {
    res->TextBox.Draw(texts.TextBoxes[texts.ShownEntry], texts.Fonts, texts.FontCount);
  }
  if (res->CreditTextTimer > 0.0f) res->TextBox.Draw(res->CreditTextEntry, &res->ArialFont, 1);
}

std::vector<ZRRoom::OverlayLine> ZRRoom::OverlayText(const TavrelTransform& eye) const {
  std::vector<OverlayLine> lines;
  const ZRGameResources* res = GetZRGameResources();
  if (!res || !res->Avatar) return lines;
  char line[512];
  float y = 110.0f;
  auto say = [&](float at) {
    lines.push_back({at, line});
    y = at + 10.0f;
  };
  const auto& t = res->Timings;
  std::snprintf(line, sizeof line, "Room Name: %s", FieldText(Name, sizeof Name).c_str());
  say(y);
  std::snprintf(line, sizeof line, "Current Song: %s",
                FieldText(res->CurrentSongName, sizeof res->CurrentSongName).c_str());
  say(y);
  std::snprintf(line, sizeof line, "FPS: %d,%5.2f", FpsShown, FpsTime);
  say(y);
  std::snprintf(line, sizeof line, "Camera Pos: %5.2f,%5.2f,%5.2f", eye.Position.x, eye.Position.y, eye.Position.z);
  say(y);
  const Vec3& p = res->Avatar->Body.Position;
  std::snprintf(line, sizeof line, "Player Pos: %5.2f,%5.2f,%5.2f", p.x, p.y, p.z);
  say(y);
  const struct {
    const char* format;
    int entry;
  } timings[] = {{"Objects: %f", ZRGameResources::kTimingObjects},
                 {"Walls  : %f", ZRGameResources::kTimingWalls},
                 {"Collisions: %f", ZRGameResources::kTimingCollisions},
                 {"Triggers: %f", ZRGameResources::kTimingTriggers},
                 {"rules: %f", ZRGameResources::kTimingRules},
                 {"render: %f", ZRGameResources::kTimingRender},
                 {"tick: %f", ZRGameResources::kTimingTick}};
  for (const auto& timing : timings) {
    std::snprintf(line, sizeof line, timing.format, t[timing.entry].Maximum);
    say(y);
  }
  std::snprintf(line, sizeof line, "Press T to reset max times");
  say(y);
  float m = 230.0f;
  if (LevelArea) {
    std::snprintf(line, sizeof line, "Area %s Stars: %d / %d, %d",
                  FieldText(LevelArea->Name, sizeof LevelArea->Name).c_str(), LevelArea->StarsCollected,
                  LevelArea->ReqStars, LevelArea->StarsNeeded);
    say(240.0f);
    m = 240.0f;
  }
  const TavrelParticleManager& particles = res->ParticleManager;
  int32_t in_use = particles.CountActiveParticles();
  double share = particles.PoolSize > 0 ? 100.0 * in_use / particles.PoolSize : 0.0;
  std::snprintf(line, sizeof line, "Particles: %d %f", in_use, share);
  say(m + 10.0f);
  std::snprintf(line, sizeof line, "Hue: %5.2f", res->GlobalHue);
  say(m + 20.0f);
  std::snprintf(line, sizeof line, "Global Hue: %5.2f", res->GlobalHue);
  say(m + 40.0f);
  return lines;
}

void ZRRoom::DrawContents(TavrelTransform* camera) {
  ZRGameResources* res = GetZRGameResources();
  if (!res) return;
  platform::GraphicsDevice* device = DeviceOf(*this, res);
  TavrelTransform* eye = camera ? camera : &Camera;
  ZRGameResources::Timing& timing = res->Timings[ZRGameResources::kTimingRender];
  timing.Start = GetTimeSeconds();

  if (!device) return;  // nothing to draw on
  TavrelPlane2 frustum[6];
  ExtractFrustumPlanes(frustum, this);
  ContentsDrawer draw(*this, *res, device, eye, frustum);
  // The glow only when its whole chain exists (the shader switch can be set where it was never
  // made); otherwise the scene is drawn once, directly.
  if (res->Glow && res->Shader20 && res->HDR.Ready()) {
    SetMeshRenderPass(1);
    res->HDR.BeginPass1();
    draw.Sky();
    draw.WallsAndObjects();
    SetMeshRenderPass(2);
    res->HDR.BeginPass2();
    draw.Contents();
    res->HDR.Apply();
    SetMeshRenderPass(0);
  } else {
    draw.Sky();
    draw.Contents();
  }
  draw.AfterGlow();
  res->ParticleManager.Draw(frustum);
  for (int i = ZRGameResources::kShockwaveCount - 1; i >= 0; --i) {
    if (res->Shockwaves[i].Active) res->Shockwaves[i].Render(*eye);
  }
  SetMeshRenderStates(device);
  res->HUD.Draw(eye);
  ResetMeshRenderStates(device);
  if (ShowOverlay) draw.OverlayShapes();

  timing.Last = GetTimeSeconds();
  if (timing.Last - timing.Start > timing.Maximum) timing.Maximum = timing.Last - timing.Start;
}

void ExtractFrustumPlanes(TavrelPlane2 planes[6], ZRRoom* room) {
  platform::GraphicsDevice* device = room ? DeviceOf(*room, GetZRGameResources()) : nullptr;
  if (!device) {
    for (int i = 0; i < 6; ++i) planes[i] = TavrelPlane2();
    return;
  }
  const Mat4 m = device->GetTransform(platform::TransformType::View) *
                 device->GetTransform(platform::TransformType::Projection);
  // Column i of M as a plane (m1i, m2i, m3i, m4i); each plane is sum over columns of sign x c.
  // Left -(c4 + c1), right -(c4 - c1), top -(c4 - c2), bottom -(c4 + c2), near -c3, far -(c4 - c3).
  const float signs[6][4] = {{1, 0, 0, 1}, {-1, 0, 0, 1}, {0, -1, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 0}, {0, 0, -1, 1}};
  for (int i = 0; i < 6; ++i) {
    float p[4];
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int col = 0; col < 4; ++col) sum += signs[i][col] * m.m[row][col];
      p[row] = -sum;
    }
    float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    if (length > 0.0f) {
      for (float& v : p) v /= length;
    }
    planes[i] = TavrelPlane2(p[0], p[1], p[2], p[3]);
  }
}
