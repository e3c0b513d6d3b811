// One owner's playing state of a mesh's named animations: time, rate, stopped flag and the
// current frame of each. Animations are addressed by name; an operation affects every
// animation of that exact name.
#pragma once

#include <cstdint>
#include <vector>

class TavrelMayaMesh;

class TavrelAnimationSet {
 public:
  TavrelAnimationSet() = default;

  // Null: nothing. Otherwise takes the model's animations: time 0, the record's speed,
  // stopped unless the record plays at start, frame 1. Rebinding replaces what was there.
  void Bind(TavrelMayaMesh* model);
  // Drops the animations (Count 0); the bound model stays.
  void Clear();
  // Time += dt x Speed for every animation that is not stopped.
  void Advance(float dt);
  void Play(const char* name);     // time 0, running
  void Resume(const char* name);   // running
  void Stop(const char* name);     // stopped, time 0
  void StopAll();
  void Reverse(const char* name);  // Speed = -Speed
  // 1 when the first animation of that name runs; 0 when it is stopped or there is none.
  int32_t IsPlaying(const char* name) const;
  // Frame of the first animation of that name; 0 when there is none.
  int32_t GetFrame(const char* name) const;

  int32_t Count = 0;
  std::vector<float> Time;      // seconds played
  std::vector<float> Speed;     // playback rate; negative plays backwards
  std::vector<int32_t> Stopped; // 1: not advancing
  std::vector<int32_t> Frame;   // current frame, written by the drawing
  TavrelMayaMesh* Mesh = nullptr;  // the bound model; not owned

 private:
  // Indices of the animations named `name` that this set holds.
  template <typename Fn>
  void ForEachNamed(const char* name, Fn&& fn);
  int32_t FirstNamed(const char* name) const;
};
