// The portal: its states and trigger actions, the ramp of its pull, and its swirl.
#include "objects/ZRPortal.h"

#include <cstring>

#include "app/ZRGameResources.h"
#include "objects/ZRFlamer.h"
#include "objects/particles/ZRPGSwirls.h"
#include "objects/particles/ZRParticleManager.h"
#include "ui/TavrelDisplayItemListBox.h"

namespace {

// Runs the portal as a four-state machine on a countdown. DoAction matches the action name
// exactly, enters a moving state and loads the timer; Update turns state and timer into
// PullStrength and settles in open or closed once the timer is below zero, which is what
// IsActionComplete reports. Reset separately gives an open or opening portal its particle swirl,
// shared through EffectGenerator.
bool Is(const char* name, const char* action) { return name && std::strcmp(name, action) == 0; }

}  // namespace

ZRPortal::ZRPortal() {
  Kind = kKindPortal;
  Alpha = 1.0f;
}

ZRPortal::~ZRPortal() = default;

// The type code is checked before the static cast, which does no checking itself. Source is
// compared last, because a running swirl may belong to another portal.
ZRPG_Portal* ZRPortal::OwnSwirl() const {
  TavrelParticleGeneratorInstance* g = EffectGenerator;
  if (!g || g->TypeCode != kParticlePortal || g->Finished || !g->Linked) return nullptr;
  auto* swirl = static_cast<ZRPG_Portal*>(g);
  return swirl->Source == this ? swirl : nullptr;
}

void ZRPortal::Reset() {
  // A swirl is taken once and kept: a reset while the room runs (the trigger reaction "Reset
  // Object") must not leave one running that nothing can switch off, nor take a pool's worth.
  ZRPG_Portal* swirl = OwnSwirl();
  // The swirl was looked up before this call, so it is kept whatever the base reset does to
  // EffectGenerator.
  ZRObject::Reset();
  if (!swirl && (PortalState == kPortalOpen || PortalState == kPortalOpening)) {
    ZRGameResources* res = GetZRGameResources();
    swirl = res ? res->ParticleManager.GetFree<ZRPG_Portal>() : nullptr;
    if (swirl) {
      swirl->Configure(kSwirlTextures, this);
      // A nonzero result means the swirl did not start; EffectGenerator then becomes null.
      if (swirl->Start() != 0) swirl = nullptr;
    }
  }
  EffectGenerator = swirl;
}

bool ZRPortal::IsActionComplete(const char* name) {
  if (Is(name, "Open")) return PortalState == kPortalOpen;
  if (Is(name, "Close")) return PortalState == kPortalClosed;
  return false;
}

void ZRPortal::DoAction(const char* name) {
  if (Is(name, "Close")) {
    Timer = kTransitionSeconds;
    PortalState = kPortalClosing;
    Animation.Stop("Open");
    Animation.Play("Close");
  } else if (Is(name, "Open")) {
    Timer = kTransitionSeconds;
    PortalState = kPortalOpening;
    Animation.Stop("Close");
    Animation.Play("Open");
  }
}

void ZRPortal::Init(int32_t template_index, float px, float py, float pz, float /*rx*/, float /*ry*/, float /*rz*/) {
  InitAtStartPosition(*this, template_index, Vec3(px, py, pz));
}

void ZRPortal::Update(float dt) {
  switch (PortalState) {
    case kPortalClosed:
      PullStrength = 0.0f;
      break;
    case kPortalOpen:
      PullStrength = 1.0f;
      break;
    case kPortalClosing:
      // The factor 0.8 is 1 / 1.25, so the pull falls from 1 at the full 1.25 seconds through 0.5
      // at 0.625 to 0. Changing kTransitionSeconds means changing this factor here and in the
      // opening ramp.
      PullStrength = 0.8f * Timer;
      if (Timer < 0.0f) {
        PortalState = kPortalClosed;
        Timer = 2.0f;
      }
      break;
    case kPortalOpening:
      PullStrength = 1.0f - 0.8f * Timer;
      if (Timer < 0.0f) {
        PortalState = kPortalOpen;
        Timer = 2.0f;
      }
      break;
    default:
      break;
  }
  Transform.Velocity = Body.Velocity;
  Transform.ClampSpeed(kMaxSpeed);
  // The limited velocity is copied back before the move, so the position never advances faster
  // than the limit.
  Body.Velocity = Transform.Velocity;
  Body.Position += Body.Velocity * dt;
  Animation.Advance(dt);
  // Lowered last, so the first step after an action still sees the full 1.25 seconds.
  Timer -= dt;
}

void ZRPortal::ListActions(TavrelDisplayItemListBox* list) {
  if (!list) return;
  list->AddItem("Close", nullptr);
  list->AddItem("Open", nullptr);
}
