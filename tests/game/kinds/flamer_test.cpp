// The flamer: when it fires, its fade, turning, a touch that stops it, its flickering light,
// a reset that stops its jets, its editor panel, the rotation it keeps, and rooms with more
// flamers than jets.
#include <gtest/gtest.h>

#include <cmath>

#include "KindFixtures.h"
#include "objects/ZRFlamer.h"
#include "objects/particles/ZRParticleManager.h"
#include "room/ZRLight.h"
#include "ui/TavrelDisplayItemCheckBox.h"
#include "ui/TavrelDisplayItemEditBox.h"
#include "ui/TavrelDisplayItemLabel.h"
#include "ui/TavrelDisplayMenu.h"

namespace kindtest {
namespace {

class Flamers : public KindTest {
 protected:
  void SetUp() override {
    KindTest::SetUp();
    UseMesh(23, "Flamer.tvm");
    AddMesh("FLAMER.tvm", 1);
    flamer.Init(23, 0, 0, 0, 0, 0, 0);
  }
  ZRFlamer* AddFlamer(Vec3 at) { return static_cast<ZRFlamer*>(f.AddObject(23, at, kKindFlamer)); }
  ZRFlamer flamer;
};

TEST_F(Flamers, FiresWithin30UnitsWhenAutomaticAndShownOrWhenOn) {
  struct Case {
    int32_t action, fade;
    Vec3 aim;
    int32_t active;
  };
  const Case cases[] = {
      {kActionAutomatic, kFadeShown, {30, 0, 0}, 1},    // d2 900
      {kActionAutomatic, kFadeShown, {30, 0.1f, 0}, 0}, // d2 900.01
      {kActionAutomatic, kFadeIn, {1, 0, 0}, 0},
      {kActionAutomatic, kFadeOut, {1, 0, 0}, 0},
      {kActionOn, kFadeHidden, {500, 0, 0}, 1},
      {kActionOff, kFadeShown, {1, 0, 0}, 0},
      {0, kFadeShown, {1, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    flamer.ActionState = c.action;
    flamer.FadeState = c.fade;
    flamer.Timer = 1.0f;
    flamer.AimPoint = c.aim;
    flamer.Update(0.01f);
    EXPECT_EQ(flamer.Active, c.active) << c.action << " " << c.fade << " " << c.aim.y;
  }
}

TEST_F(Flamers, FadesKeepTheActionStateAndTurnOnlyWithTurn) {
  flamer.ActionState = kActionOn;
  flamer.FadeState = kFadeIn;
  flamer.Timer = 0.005f;
  flamer.Update(0.01f);
  EXPECT_EQ(flamer.FadeState, kFadeShown);
  EXPECT_EQ(flamer.ActionState, kActionOn);  // unlike a plain object's fade
  EXPECT_EQ(flamer.Alpha255, 255.0f);

  flamer.Body.Spin = Vec3(0, 0, 90);
  flamer.Update(1.0f);
  EXPECT_NEAR(std::fabs(flamer.Transform.Up.x), 1.0f, 1e-5f);
  flamer.Turn = 0;
  const Vec3 up = flamer.Transform.Up;
  flamer.Update(0.5f);
  EXPECT_EQ(flamer.Transform.Up, up);

  flamer.Body.Velocity = Vec3(100, 0, 0);  // no speed limit of its own
  flamer.Update(0.1f);
  EXPECT_FLOAT_EQ(flamer.Body.Position.x, 10.0f);
  flamer.OnCollide(nullptr, &f.queue);  // a touch stops it dead
  EXPECT_EQ(flamer.Body.Velocity, Vec3());
}

TEST_F(Flamers, ItsLightFlickersFifteenUnitsAlongItsUpAxis) {
  flamer.Update(0.01f);  // without a light there is nothing to move
  ZRLight light;
  light.Color[3] = 0.7f;
  flamer.Light = &light;
  flamer.Body.Position = Vec3(10, 10, 0);
  for (int i = 0; i < 20; ++i) {
    flamer.Update(0.01f);
    EXPECT_EQ(light.Position[0], 10.0f);
    EXPECT_EQ(light.Position[1], 25.0f);
    for (int c = 0; c < 2; ++c) {
      EXPECT_GE(light.Color[c], 8.6f);
      EXPECT_LE(light.Color[c], 13.0f);
    }
    EXPECT_EQ(light.Color[2], 0.0f);
    EXPECT_EQ(light.Color[3], 0.7f);
  }
}

TEST_F(Flamers, ResetStopsItsOwnJetsAndBecomesAutomatic) {
  ZRPG_Flamer* fire = f.resources.ParticleManager.GetFree<ZRPG_Flamer>();
  fire->Configure(13, &flamer);
  ASSERT_EQ(fire->Start(), 0);
  ZRObject other;
  ZRPG_Smoker* smoke = f.resources.ParticleManager.GetFree<ZRPG_Smoker>();
  smoke->Configure(14, &other);  // the pool gave it to another object meanwhile
  ASSERT_EQ(smoke->Start(), 0);
  flamer.FlameGenerator = fire;
  flamer.SmokeGenerator = smoke;
  flamer.ActionState = kActionOff;

  flamer.Reset();
  EXPECT_EQ(flamer.ActionState, kActionAutomatic);
  EXPECT_EQ(flamer.FlameGenerator, nullptr);
  EXPECT_EQ(flamer.SmokeGenerator, nullptr);
  EXPECT_EQ(fire->Finished, 1);  // no jet left burning that nothing could switch off
  EXPECT_EQ(smoke->Finished, 0);
}

TEST_F(Flamers, EditorPanelHasNoColoursAndATurnBox) {
  std::snprintf(flamer.Name, sizeof flamer.Name, "Torch");
  flamer.FadeState = kFadeHidden;
  flamer.Body.Fixed = 1;
  flamer.Turn = 0;
  TavrelDisplayMenu menu;
  flamer.AddEditorControls(&menu);
  flamer.AddEditorControls(nullptr);

  auto* label = dynamic_cast<TavrelDisplayItemLabel*>(menu.FindDynamicItem("Label1"));
  ASSERT_NE(label, nullptr);
  EXPECT_STREQ(label->Text, "Name");
  EXPECT_EQ(label->Y, 800.0f);
  auto* name = dynamic_cast<TavrelDisplayItemEditBox*>(menu.FindDynamicItem("NameEB"));
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name->InputText, "Torch");
  struct Box {
    const char* name;
    const char* label;
    float y;
    int32_t checked;
  };
  for (const Box& b : {Box{"CheckActive", "Active", 660, 0}, Box{"CheckFixed", "Fixed", 600, 1},
                       Box{"CheckTurn", "Turn", 540, 0}}) {
    auto* box = dynamic_cast<TavrelDisplayItemCheckBox*>(menu.FindDynamicItem(b.name));
    ASSERT_NE(box, nullptr) << b.name;
    EXPECT_STREQ(box->Label, b.label);
    EXPECT_EQ(box->X, 750.0f);
    EXPECT_EQ(box->Y, b.y);
    EXPECT_EQ(box->W, 200.0f);
    EXPECT_EQ(box->H, 50.0f);
    EXPECT_EQ(box->Checked, b.checked) << b.name;
  }
  EXPECT_EQ(menu.FindDynamicItem("CheckRed"), nullptr);
  int n = 0;
  for (TavrelDisplayItem* i = menu.DynamicItems; i; i = i->Next) ++n;
  EXPECT_EQ(n, 5);
}

// The room's start turns a flamer by its stored rotation.
TEST_F(Flamers, StandsTurnedByItsStoredRotationAtRoomStart) {
  ZRFlamer* read = AddFlamer({40, 40, 0});
  read->StartRotation = Vec3(0, 0, 90);
  read->Init(23, 40, 40, 0, 0, 0, 0);  // as the reader does: the rotation is kept
  EXPECT_EQ(read->StartRotation, Vec3(0, 0, 90));
  f.StartRoom();
  EXPECT_NEAR(std::fabs(read->Transform.Up.x), 1.0f, 1e-5f);
}

// Twenty jets for twenty-one flamers: the last one gets none and plays on without; a second
// start gives every jet out again and stops none of the new ones.
TEST_F(Flamers, MoreFlamersThanJets) {
  std::vector<ZRFlamer*> flamers;
  for (int i = 0; i <= ZRParticleManager::kFlamerCount; ++i) flamers.push_back(AddFlamer({5.0f + 4 * i, 20, 0}));
  for (int start = 0; start < 2; ++start) {
    f.StartRoom();
    f.Step(3);
    int without = 0;
    for (ZRFlamer* fl : flamers) {
      EXPECT_NE(fl->Light, nullptr);
      if (!fl->FlameGenerator) {
        ++without;
        continue;
      }
      EXPECT_EQ(fl->FlameGenerator->Source, fl);
      EXPECT_EQ(fl->FlameGenerator->Finished, 0) << start;
    }
    EXPECT_EQ(without, 1) << start;
  }
}

}  // namespace
}  // namespace kindtest
