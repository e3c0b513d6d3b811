// The player's avatar.
#include "room/ZRAvatar.h"

ZRAvatar::ZRAvatar() { Kind = kKindAvatar; }

ZRAvatar::~ZRAvatar() = default;

void ZRAvatar::OnCollide(ZRObject* other, TavrelCommandLine* queue) { ZRObject::OnCollide(other, queue); }

void ZRAvatar::StorePreviousPosition() { ZRObject::StorePreviousPosition(); }

void ZRAvatar::Update(float dt) { ZRObject::Update(dt); }

void ZRAvatar::Render(TavrelTransform* camera, const TavrelPlane2* frustum, ZRLight** lights) {
  ZRObject::Render(camera, frustum, lights);
}

void ZRAvatar::Start(int32_t /*tint*/, int32_t template_index, float px, float py, float pz, float rx, float ry,
                     float rz, const char* /*name*/) {
  Init(template_index, px, py, pz, rx, ry, rz);
}

void ZRAvatar::SetAvatarType(int32_t type) { AvatarType = type; }

bool ZRAvatar::IsDamageAllowed() const { return false; }

void ZRAvatar::TakeDamage(float /*amount*/) {}
