// Animation playing state.
#include "mesh/TavrelAnimationSet.h"

#include <algorithm>
#include <cstring>

#include "mesh/TavrelMayaMesh.h"

// Keeps the playing state of a model's animations in parallel arrays, where slot i belongs to the
// model's animation i. Bind sizes and seeds the slots, Advance moves the time of the running ones,
// and the named operations reach their slots by comparing names held by the bound model. Name
// searches stop at the shorter of Count and the model's current list, so neither side is indexed
// past its end.
void TavrelAnimationSet::Bind(TavrelMayaMesh* model) {
  if (!model) return;
  Mesh = model;
  Count = std::max<int32_t>(0, std::min<int32_t>(model->AnimationCount,
                                                 static_cast<int32_t>(model->Animations.size())));
  size_t n = static_cast<size_t>(Count);
  Time.assign(n, 0.0f);
  Speed.assign(n, 0.0f);
  Stopped.assign(n, 1);
  Frame.assign(n, 1);
  for (size_t i = 0; i < n; ++i) {
    Speed[i] = model->Animations[i].Speed;
    Stopped[i] = model->Animations[i].PlayAtStart ? 0 : 1;
  }
}

void TavrelAnimationSet::Clear() {
  Count = 0;
  Time.clear();
  Speed.clear();
  Stopped.clear();
  Frame.clear();
}

void TavrelAnimationSet::Advance(float dt) {
  // Time is neither wrapped nor clamped here; SampleAnimation does that when a driven node is
  // drawn. With dt 0.5 and Speed -2 a time of 3 becomes 2.
  for (int32_t i = 0; i < Count; ++i)
    if (!Stopped[i]) Time[i] += dt * Speed[i];
}

template <typename Fn>
void TavrelAnimationSet::ForEachNamed(const char* name, Fn&& fn) {
  if (!Mesh || !name) return;
  int32_t n = std::min<int32_t>(Count, static_cast<int32_t>(Mesh->Animations.size()));
  for (int32_t i = 0; i < n; ++i)
    if (std::strcmp(Mesh->Animations[i].Name, name) == 0) fn(static_cast<size_t>(i));
}

int32_t TavrelAnimationSet::FirstNamed(const char* name) const {
  if (!Mesh || !name) return -1;
  int32_t n = std::min<int32_t>(Count, static_cast<int32_t>(Mesh->Animations.size()));
  for (int32_t i = 0; i < n; ++i)
    if (std::strcmp(Mesh->Animations[i].Name, name) == 0) return i;
  return -1;
}

void TavrelAnimationSet::Play(const char* name) {
  ForEachNamed(name, [&](size_t i) {
    Time[i] = 0.0f;
    Stopped[i] = 0;
  });
}

void TavrelAnimationSet::Resume(const char* name) {
  ForEachNamed(name, [&](size_t i) { Stopped[i] = 0; });
}

void TavrelAnimationSet::Stop(const char* name) {
  ForEachNamed(name, [&](size_t i) {
    Stopped[i] = 1;
    Time[i] = 0.0f;
  });
}

void TavrelAnimationSet::StopAll() {
  for (int32_t i = 0; i < Count; ++i) {
    Stopped[i] = 1;
    Time[i] = 0.0f;
  }
}

void TavrelAnimationSet::Reverse(const char* name) {
  // Time is kept, so playback turns round where it stands.
  ForEachNamed(name, [&](size_t i) { Speed[i] = -Speed[i]; });
}

int32_t TavrelAnimationSet::IsPlaying(const char* name) const {
  int32_t i = FirstNamed(name);
  // The index is tested first because FirstNamed gives -1 for no match.
  return i >= 0 && !Stopped[i] ? 1 : 0;
}

int32_t TavrelAnimationSet::GetFrame(const char* name) const {
  int32_t i = FirstNamed(name);
  return i >= 0 ? Frame[i] : 0;
}
