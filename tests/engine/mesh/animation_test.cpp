// Animation sets and animation timing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "mesh/TavrelAnimationSample.h"
#include "mesh/TavrelAnimationSet.h"
#include "mesh/TavrelMayaMesh.h"

namespace {

TavrelMayaAnimation Anim(const char* name, float speed, int32_t play_at_start) {
  TavrelMayaAnimation a;
  std::strcpy(a.Name, name);
  a.Speed = speed;
  a.PlayAtStart = play_at_start;
  return a;
}

void SetAnimations(TavrelMayaMesh* mesh, std::vector<TavrelMayaAnimation> animations) {
  mesh->Animations = std::move(animations);
  mesh->AnimationCount = static_cast<int32_t>(mesh->Animations.size());
}

TEST(AnimationSet, BindAndTheOperationsByName) {
  TavrelMayaMesh mesh;
  SetAnimations(&mesh, {Anim("Idle", 1.0f, 1), Anim("Spin", 2.0f, 0), Anim("Spin", -1.0f, 0)});
  TavrelAnimationSet set;
  set.Bind(nullptr);
  EXPECT_EQ(set.Count, 0);
  EXPECT_EQ(set.Mesh, nullptr);
  set.Bind(&mesh);
  ASSERT_EQ(set.Count, 3);
  EXPECT_EQ(set.Stopped, (std::vector<int32_t>{0, 1, 1}));
  EXPECT_EQ(set.Frame, (std::vector<int32_t>{1, 1, 1}));
  EXPECT_EQ(set.Speed, (std::vector<float>{1.0f, 2.0f, -1.0f}));

  set.Advance(0.5f);
  EXPECT_EQ(set.Time, (std::vector<float>{0.5f, 0.0f, 0.0f}));
  set.Play("Spin");  // both of that name
  set.Advance(0.25f);
  EXPECT_EQ(set.Time, (std::vector<float>{0.75f, 0.5f, -0.25f}));
  EXPECT_EQ(set.IsPlaying("Spin"), 1);
  set.Reverse("Spin");
  EXPECT_EQ(set.Speed[1], -2.0f);
  EXPECT_EQ(set.Speed[2], 1.0f);
  set.Stop("Idle");
  EXPECT_EQ(set.IsPlaying("Idle"), 0);
  EXPECT_EQ(set.Time[0], 0.0f);
  set.Resume("Idle");
  EXPECT_EQ(set.IsPlaying("Idle"), 1);
  set.Frame[1] = 7;
  set.Frame[2] = 9;
  EXPECT_EQ(set.GetFrame("Spin"), 7);  // the first of the name
  EXPECT_EQ(set.GetFrame("None"), 0);
  EXPECT_EQ(set.IsPlaying("None"), 0);
  set.StopAll();
  EXPECT_EQ(set.Stopped, (std::vector<int32_t>{1, 1, 1}));
  EXPECT_EQ(set.Time, (std::vector<float>{0, 0, 0}));

  // Rebinding to another model replaces the arrays; a cleared set does nothing.
  TavrelMayaMesh other;
  SetAnimations(&other, {Anim("Wave", 3.0f, 1)});
  set.Bind(&other);
  EXPECT_EQ(set.Count, 1);
  EXPECT_EQ(set.Time.size(), 1u);
  set.Clear();
  EXPECT_EQ(set.Count, 0);
  set.Advance(1.0f);
  set.Play("Wave");
  EXPECT_EQ(set.IsPlaying("Wave"), 0);
}

TEST(AnimationTiming, FramesOverARepeatAndWithout) {
  const float t0 = 1.0f / 30.0f;
  TavrelMayaAnimation a;
  a.StartFrame = 10;
  a.EndFrame = 20;
  struct Case {
    int32_t repeat;
    int32_t start, end;
    float played;
    float sample;      // expected track time
    int32_t frame;
    float played_after;
  } cases[] = {
      // Repeat: samples 1/3 s to 2/3 s and wraps every 1/3 s.
      {1, 10, 20, 0.105f, 10 * t0 + 0.105f, 13, 0.105f},
      {1, 10, 20, 0.41f, 10 * t0 + std::fmod(0.41f, 10 * t0), 12, 0.41f},
      {1, 10, 20, -0.095f, 20 * t0 - 0.095f, 17, -0.095f},  // backwards past the start: from the end
      // Without: holds the last pose and the time stops growing.
      {0, 10, 20, 0.5f, 20 * t0, 20, 10 * t0},
      {0, 10, 20, -0.2f, 10 * t0, 10, 0.0f},
      // End below start plays the range backwards.
      {0, 20, 10, 0.105f, 20 * t0 - 0.105f, 16, 0.105f},
      // The frame is truncated: 14.9995 frames in is frame 14, not 15.
      {1, 10, 20, 4.9995f * t0, 14.9995f * t0, 14, 4.9995f * t0},
      // A range of no length samples its start.
      {1, 15, 15, 0.3f, 15 * t0, 15, 0.3f},
      {0, 15, 15, 0.3f, 15 * t0, 15, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.repeat << " " << c.start << "-" << c.end << " at " << c.played);
    a.Repeat = c.repeat;
    a.StartFrame = c.start;
    a.EndFrame = c.end;
    float played = c.played;
    TavrelAnimationSample s = SampleAnimation(a, t0, &played);
    EXPECT_NEAR(s.Time, c.sample, 1e-5f);
    EXPECT_EQ(s.Frame, c.frame);
    EXPECT_NEAR(played, c.played_after, 1e-6f);
  }

  // A first key at time 0 leaves nothing to measure frames by: no NaN, the start frame.
  a.Repeat = 1;
  a.StartFrame = 10;
  a.EndFrame = 20;
  float played = 2.5f;
  TavrelAnimationSample s = SampleAnimation(a, 0.0f, &played);
  EXPECT_EQ(s.Time, 0.0f);
  EXPECT_EQ(s.Frame, 10);
  EXPECT_FALSE(std::isnan(s.FrameValue));
}

TEST(AnimationTiming, TrackEvaluation) {
  TavrelMayaTrack track;
  EXPECT_EQ(track.Evaluate(1.0f), 0.0f);
  track.Times = {1.0f, 2.0f, 4.0f};
  track.Values = {10.0f, 20.0f, -20.0f};
  EXPECT_EQ(track.Evaluate(0.0f), 10.0f);   // before the first key
  EXPECT_EQ(track.Evaluate(2.0f), 20.0f);   // exactly at a key
  EXPECT_EQ(track.Evaluate(4.0f), -20.0f);
  EXPECT_EQ(track.Evaluate(1.5f), 15.0f);
  EXPECT_EQ(track.Evaluate(3.0f), 0.0f);
  EXPECT_EQ(track.Evaluate(9.0f), -20.0f);  // after the last
}

}  // namespace
