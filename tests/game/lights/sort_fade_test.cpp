// Ordering a room's lights by influence, and the fade of a light.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "room/ZRLight.h"

namespace {

// A list of lights, each at (x, 0, 0) with an intensity and a fade state, linked in order.
class LightList {
 public:
  struct Spec {
    float x, intensity;
    int32_t fade = kFadeShown;
  };
  explicit LightList(std::initializer_list<Spec> specs) {
    for (const Spec& s : specs) {
      auto light = std::make_unique<ZRLight>();
      light->Position[0] = s.x;
      light->Intensity = s.intensity;
      light->FadeState = s.fade;
      if (!lights_.empty()) lights_.back()->Next = light.get();
      lights_.push_back(std::move(light));
    }
  }
  ZRLight* head() { return lights_.empty() ? nullptr : lights_.front().get(); }
  ZRLight* at(size_t i) { return lights_[i].get(); }
  // The order of the list from `head`, as indices of the lights.
  std::vector<int> Order(ZRLight* from) const {
    std::vector<int> out;
    for (ZRLight* l = from; l; l = l->NextLight()) {
      for (size_t i = 0; i < lights_.size(); ++i)
        if (lights_[i].get() == l) out.push_back(static_cast<int>(i));
      if (out.size() > lights_.size()) break;  // a loop in the list
    }
    return out;
  }

 private:
  std::vector<std::unique_ptr<ZRLight>> lights_;
};

TEST(SortLightsByInfluence, EmptyListAnswersNull) {
  EXPECT_EQ(SortLightsByInfluence(0, 0, 0, nullptr), nullptr);
}

TEST(SortLightsByInfluence, HighestScoreFirstAndEqualScoresKeepTheirOrder) {
  // Scores at the origin: |I| / x^2 = 9, 10, 10, 10, 100, 10, 1. Lights 1, 2, 3 and 5 tie; a
  // negative intensity counts by its size.
  LightList list({{2, 36}, {1, 10}, {10, 1000}, {-1, 10}, {3, -900}, {1, 10}, {4, 16}});
  ZRLight* head = SortLightsByInfluence(0, 0, 0, list.head());
  EXPECT_EQ(list.Order(head), (std::vector<int>{4, 1, 2, 3, 5, 0, 6}));
  EXPECT_EQ(list.at(4)->Score, 100);
  EXPECT_EQ(list.at(6)->Score, 1);
  // The sort of a sorted list changes nothing.
  EXPECT_EQ(list.Order(SortLightsByInfluence(0, 0, 0, head)), (std::vector<int>{4, 1, 2, 3, 5, 0, 6}));
}

TEST(SortLightsByInfluence, MatchesAStableSortOnLongerLists) {
  // 37 lights with many ties: the merge of uneven runs must agree with a stable sort.
  std::vector<std::unique_ptr<ZRLight>> owned;
  ZRLight* head = nullptr;
  std::vector<ZRLight*> in_order;
  for (int i = 36; i >= 0; --i) {
    auto light = std::make_unique<ZRLight>();
    light->Position[0] = 1.0f;
    light->Intensity = static_cast<float>((i * 7) % 5);
    light->Next = head;
    head = light.get();
    owned.push_back(std::move(light));
  }
  for (ZRLight* l = head; l; l = l->NextLight()) in_order.push_back(l);
  std::vector<ZRLight*> expected = in_order;
  std::stable_sort(expected.begin(), expected.end(),
                   [](ZRLight* a, ZRLight* b) { return a->Intensity > b->Intensity; });
  std::vector<ZRLight*> got;
  for (ZRLight* l = SortLightsByInfluence(0, 0, 0, head); l && got.size() <= 37; l = l->NextLight()) got.push_back(l);
  EXPECT_EQ(got, expected);
}

TEST(SortLightsByInfluence, HiddenLightsSortBelowLitOnesHoweverClose) {
  // Light 0 is hidden but so close and bright that its raw score would be far above the others.
  LightList list({{0.01f, 140, kFadeHidden}, {50, 1}, {2, 4, kFadeHidden}, {100, 1}});
  ZRLight* head = SortLightsByInfluence(0, 0, 0, list.head());
  EXPECT_EQ(list.Order(head), (std::vector<int>{1, 3, 0, 2}));
  EXPECT_LT(list.at(0)->Score, 0);
  EXPECT_EQ(list.at(2)->Score, 1 - 99999);
  EXPECT_EQ(list.at(3)->Score, 0);  // 1 / 10000 truncates to 0: still a light that is on
}

TEST(SortLightsByInfluence, LightOnThePointSortsLastBehindHiddenLights) {
  LightList list({{0, 50}, {5, 1, kFadeHidden}, {0, 0}, {3, 9}});
  ZRLight* head = SortLightsByInfluence(0, 0, 0, list.head());
  EXPECT_EQ(list.Order(head), (std::vector<int>{3, 1, 0, 2}));
  EXPECT_EQ(list.at(0)->Score, std::numeric_limits<int32_t>::min());
  EXPECT_EQ(list.at(2)->Score, std::numeric_limits<int32_t>::min());  // 0 / 0 as well
}

TEST(SortLightsByInfluence, ScoresOutsideTheIntegerRangeSaturate) {
  EXPECT_EQ(LightInfluence(1e30f, 1e-6f, false), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(LightInfluence(std::numeric_limits<float>::infinity(), 4.0f, false), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(LightInfluence(std::numeric_limits<float>::quiet_NaN(), 4.0f, false), 0);
  EXPECT_EQ(LightInfluence(10.0f, std::numeric_limits<float>::quiet_NaN(), false), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(LightInfluence(9.0f, 2.0f, false), 4);
  EXPECT_EQ(LightInfluence(9.0f, 2.0f, true), -99994);  // 4.5 - 99999, truncated toward zero
}

TEST(SortLightsByInfluence, DrawsTakeTheFirstFourShownLights) {
  LightList list({{1, 1, kFadeHidden}, {1, 1}, {1, 1}, {1, 1, kFadeHidden}, {1, 1}, {1, 1}, {1, 1}});
  TavrelLight* out[4] = {};
  EXPECT_EQ(TakeShownLights(list.head(), out), 4);
  EXPECT_EQ(out[0], list.at(1));
  EXPECT_EQ(out[2], list.at(4));
  EXPECT_EQ(out[3], list.at(5));
  LightList few({{1, 1}, {1, 1, kFadeHidden}});
  EXPECT_EQ(TakeShownLights(few.head(), out), 1);
  EXPECT_EQ(out[0], few.at(0));
  EXPECT_EQ(out[1], nullptr);
  EXPECT_EQ(out[3], nullptr);
}

TEST(Fades, LightLevelFollowsItsTimer) {
  // Steps of 0.25 s from a one-second fade: the level after each step, then the final state.
  struct Case {
    int32_t start;
    float levels[5];
    int32_t end;
  } cases[] = {
      {kFadeIn, {0.25f, 0.5f, 0.75f, 1.0f, 1.0f}, kFadeShown},
      {kFadeOut, {0.75f, 0.5f, 0.25f, 0.0f, 0.0f}, kFadeHidden},
      {kFadeShown, {1, 1, 1, 1, 1}, kFadeShown},
      {kFadeHidden, {0, 0, 0, 0, 0}, kFadeHidden},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    ZRLight light;
    light.FadeState = c.start;
    light.Timer = 1.0f;
    light.FadeLevel = 0.5f;
    for (float level : c.levels) {
      light.UpdateFade(0.25f);
      EXPECT_FLOAT_EQ(light.FadeLevel, level);
    }
    // At 0 the fade still runs (level 1 - 0 or 0); it ends in the step the timer goes below 0.
    EXPECT_EQ(light.FadeState, c.end);
  }
  ZRLight light;
  light.FadeState = kFadeOut;
  light.Timer = 0.1f;
  light.UpdateFade(0.1f);
  EXPECT_EQ(light.FadeState, kFadeOut);  // timer exactly 0
  light.UpdateFade(0.01f);
  EXPECT_EQ(light.FadeState, kFadeHidden);
}

}  // namespace
