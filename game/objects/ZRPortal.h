// A vortex that opens and closes on the trigger actions "Open" and "Close"; while open it pulls
// the avatar and the guys towards it (template 27's behaviour). Its pull strength is the
// object's PullStrength: 0 closed, 1 open, ramping in between over an opening or a closing.
// Stored as the plain object record; it uses the object's contact rules and drawing.
#pragma once

#include <cstdint>

#include "room/ZRObject.h"

class ZRPG_Portal;

enum ZRPortalState : int32_t {
  kPortalClosing = 1,
  kPortalOpening = 2,
  kPortalClosed = 3,
  kPortalOpen = 4,
};

class ZRPortal : public ZRObject {
 public:
  // Seconds an opening or a closing ramps the pull (one step more passes before it ends).
  static constexpr float kTransitionSeconds = 1.25f;
  // The texture slot of its swirl.
  static constexpr int32_t kSwirlTextures = 23;
  // The portal's speed limit.
  static constexpr float kMaxSpeed = 50.0f;

  // Kind 5, closed, alpha 1.
  ZRPortal();
  ~ZRPortal() override;

  // The object's Reset; then an open or opening portal gets its swirl: the one it already
  // has, while that still runs for it, or else a new one from the particle manager, kept in
  // EffectGenerator so that the behaviour switches it off when the portal closes.
  void Reset() override;
  // "Open" once open, "Close" once closed; any other name never.
  bool IsActionComplete(const char* name) override;
  // "Open" and "Close" (exact names) start the ramp from its beginning and play their
  // animation from its start, stopping the other one. Any other name does nothing.
  void DoAction(const char* name) override;
  // The flamer's Init: the template and the start position; the rotation is left as it was.
  void Init(int32_t template_index, float px, float py, float pz, float rx, float ry, float rz) override;
  // The pull by state (the transition ends when its timer has gone below 0), the motion at
  // most 50 units a second, the animation, and then the timer.
  void Update(float dt) override;
  // "Close", then "Open" (the list box shows the last added first).
  void ListActions(TavrelDisplayItemListBox* list) override;

  int32_t PortalState = kPortalClosed;

 private:
  // EffectGenerator when it is a swirl that still runs for this portal; null otherwise.
  ZRPG_Portal* OwnSwirl() const;
};
