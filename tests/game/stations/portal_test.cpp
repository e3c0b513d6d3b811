// The portal: the ramp of its pull over an opening and a closing, when its actions are
// complete, exact action names, the list of its actions, the animations they play, the swirl a
// reset gives an open portal, and a portal opening in a room that runs.
#include <gtest/gtest.h>

#include <string>

#include "StationFixtures.h"
#include "mesh/TavrelMayaMesh.h"
#include "objects/ZRPortal.h"
#include "objects/particles/ZRPGSwirls.h"
#include "objects/particles/ZRParticleManager.h"
#include "ui/TavrelDisplayItemListBox.h"

namespace stationtest {
namespace {

class Portals : public StationTest {
 protected:
  void SetUp() override {
    StationTest::SetUp();
    portal.Init(27, 50, 50, 0, 0, 0, 0);
  }
  // Swirls of the pool that run, and of those the ones that follow the portal.
  int Running(const ZRObject* source = nullptr) const {
    int n = 0;
    for (const ZRPG_Portal& g : f.resources.ParticleManager.Portals)
      if (!g.Finished && (!source || g.Source == source)) ++n;
    return n;
  }
  ZRPortal portal;
};

TEST_F(Portals, OpeningRampsThePullUpAndEndsOneStepAfterItsTime) {
  portal.DoAction("open");  // names match exactly
  portal.DoAction("Open ");
  EXPECT_EQ(portal.PortalState, kPortalClosed);
  portal.Update(0.01f);
  EXPECT_EQ(portal.PullStrength, 0.0f);

  portal.DoAction("Open");
  EXPECT_EQ(portal.PortalState, kPortalOpening);
  float last = -1.0f;
  int steps = 0;
  while (portal.PortalState == kPortalOpening && steps < 200) {
    EXPECT_FALSE(portal.IsActionComplete("Open")) << steps;
    portal.Update(0.01f);
    ++steps;
    if (steps == 1) EXPECT_NEAR(portal.PullStrength, 0.0f, 1e-6f);  // the first step sees the whole 1.25 s
    if (steps == 125) {  // after 1.25 s it is still opening, nearly at full pull
      EXPECT_EQ(portal.PortalState, kPortalOpening);
      EXPECT_NEAR(portal.PullStrength, 0.992f, 1e-4f);
    }
    EXPECT_GE(portal.PullStrength, last) << steps;
    last = portal.PullStrength;
  }
  EXPECT_GE(steps, 126);
  EXPECT_LE(steps, 127);
  EXPECT_EQ(portal.PortalState, kPortalOpen);
  EXPECT_TRUE(portal.IsActionComplete("Open"));
  EXPECT_FALSE(portal.IsActionComplete("Close"));
  EXPECT_FALSE(portal.IsActionComplete("open"));
  EXPECT_NEAR(portal.Timer, 1.99f, 1e-5f);
  portal.Update(0.01f);
  EXPECT_EQ(portal.PullStrength, 1.0f);
}

TEST_F(Portals, ClosingRampsItDownAndEitherActionRestartsTheRamp) {
  portal.PortalState = kPortalOpen;
  portal.DoAction("Close");
  portal.Update(0.01f);
  EXPECT_NEAR(portal.PullStrength, 1.0f, 1e-6f);
  for (int i = 0; i < 60; ++i) portal.Update(0.01f);
  EXPECT_NEAR(portal.PullStrength, 0.8f * 0.65f, 1e-4f);
  EXPECT_FALSE(portal.IsActionComplete("Close"));

  portal.DoAction("Open");  // halfway: the opening starts from nothing
  EXPECT_EQ(portal.Timer, 1.25f);
  portal.Update(0.01f);
  EXPECT_NEAR(portal.PullStrength, 0.0f, 1e-6f);
  portal.DoAction("Close");
  for (int i = 0; i < 127 && portal.PortalState == kPortalClosing; ++i) portal.Update(0.01f);
  EXPECT_EQ(portal.PortalState, kPortalClosed);
  EXPECT_TRUE(portal.IsActionComplete("Close"));
  EXPECT_FALSE(portal.IsActionComplete("Wobble"));
}

TEST_F(Portals, ActionsListedOpenAboveCloseAndPlayTheirAnimations) {
  TavrelDisplayItemListBox list;
  list.Sorted = 0;  // keep the order of adding: each new entry goes first
  portal.ListActions(&list);
  portal.ListActions(nullptr);
  ASSERT_EQ(list.CountItems(), 2);
  EXPECT_STREQ(list.EntryAt(0)->Text, "Open");
  EXPECT_STREQ(list.EntryAt(1)->Text, "Close");

  TavrelMayaMesh model;
  for (const char* name : {"Open", "Close"}) {
    TavrelMayaAnimation a;
    std::snprintf(a.Name, sizeof a.Name, "%s", name);
    model.Animations.push_back(a);
  }
  model.AnimationCount = 2;
  portal.Animation.Bind(&model);
  portal.DoAction("Open");
  portal.Animation.Advance(0.5f);
  EXPECT_TRUE(portal.Animation.IsPlaying("Open"));
  portal.DoAction("Close");
  EXPECT_FALSE(portal.Animation.IsPlaying("Open"));
  EXPECT_TRUE(portal.Animation.IsPlaying("Close"));
  EXPECT_EQ(portal.Animation.Time[1], 0.0f);  // from its start
  portal.DoAction("Open");
  EXPECT_FALSE(portal.Animation.IsPlaying("Close"));
  EXPECT_EQ(portal.Animation.Time[0], 0.0f);
}

// An open or opening portal that is reset gets a swirl and keeps it: a second reset takes no
// second one (each reset used to take another from the pool and leave it running), and one the
// pool has since given to something else is not taken back.
TEST_F(Portals, ResetGivesAnOpenPortalOneSwirlAndKeepsIt) {
  portal.Reset();
  EXPECT_EQ(portal.EffectGenerator, nullptr);  // closed: none
  EXPECT_EQ(Running(), 0);

  portal.DoAction("Open");
  portal.Reset();
  ASSERT_NE(portal.EffectGenerator, nullptr);
  auto* swirl = static_cast<ZRPG_Portal*>(portal.EffectGenerator);
  EXPECT_EQ(swirl->TypeCode, kParticlePortal);
  EXPECT_EQ(swirl->Source, &portal);
  EXPECT_EQ(swirl->TextureSet, &f.resources.ParticleTextures[23].Texture);
  for (int i = 0; i < 5; ++i) portal.Reset();
  EXPECT_EQ(portal.EffectGenerator, swirl);
  EXPECT_EQ(Running(), 1);

  // The room starts again: the pool is wiped and the swirl goes to another portal.
  f.resources.ParticleManager.ResetAll();
  ZRPortal other;
  auto* taken = f.resources.ParticleManager.GetFree<ZRPG_Portal>();
  ASSERT_EQ(taken, swirl);
  taken->Configure(23, &other);
  ASSERT_EQ(taken->Start(), 0);
  portal.PortalState = kPortalOpen;
  portal.Reset();
  ASSERT_NE(portal.EffectGenerator, nullptr);
  EXPECT_NE(portal.EffectGenerator, taken);
  EXPECT_EQ(taken->Source, &other);
  EXPECT_EQ(Running(&portal), 1);
  EXPECT_EQ(Running(), 2);

  // Without a free swirl it has none.
  for (int i = 2; i < ZRParticleManager::kPortalCount; ++i) {
    auto* g = f.resources.ParticleManager.GetFree<ZRPG_Portal>();
    g->Configure(23, &other);
    g->Start();
  }
  ZRPortal third;
  third.PortalState = kPortalOpening;
  third.Reset();
  EXPECT_EQ(third.EffectGenerator, nullptr);
}

// In a running room the walk steps the portal: opened by its action, it is open a little
// more than 1.25 s later, and the room's digest shows it.
TEST_F(Portals, OpensInARunningRoom) {
  auto* placed = static_cast<ZRPortal*>(f.AddObject(27, {80, 80, 0}, kKindPortal));
  f.StartRoom({20, 20, 0});
  placed->DoAction("Open");
  f.Step(60);
  EXPECT_EQ(placed->PortalState, kPortalOpening);
  EXPECT_NEAR(placed->PullStrength, 1.0f - 0.8f * 0.66f, 1e-4f);  // the 60th step saw 0.66 s left
  EXPECT_NE(f.StateText().find("portal state 2 pull 0.47"), std::string::npos) << f.StateText();
  f.Step(70);
  EXPECT_EQ(placed->PortalState, kPortalOpen);
  EXPECT_NE(f.StateText().find("portal state 4 pull 1\n"), std::string::npos) << f.StateText();
}

}  // namespace
}  // namespace stationtest
