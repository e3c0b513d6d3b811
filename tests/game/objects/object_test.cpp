// Room objects: construction, Init from a template, Reset, contacts and trigger actions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "ObjectFixtures.h"
#include "platform/random.h"
#include "room/ZRObject.h"
#include "room/ZRObjectTemplate.h"
#include "room/ZRPath.h"

namespace objtest {
namespace {

// Drives ZRObject one call at a time: Init binds an object to a template number, the test sets
// fields by hand, then calls Reset, OnCollide or DoAction and reads the fields back. Those calls
// choose their behaviour by template number, so several tests are tables of such numbers. The
// platform random generator is shared state: where a drawn value is expected, the test seeds it,
// takes the numbers itself in the same order, seeds it again alike and only then calls the object.
TEST(ZRObjectConstruction, AFreshObjectIsShownAsleepAndSilent) {
  ZRObject o;
  EXPECT_EQ(o.Kind, kKindObject);
  EXPECT_EQ(o.Name[0], '\0');
  EXPECT_EQ(o.FadeState, kFadeShown);
  EXPECT_EQ(o.ActionState, kActionAsleep);
  EXPECT_EQ(o.Alpha, 1.0f);
  EXPECT_EQ(o.Glow, 1.0f);
  EXPECT_EQ(o.Alpha255, 255.0f);
  EXPECT_EQ(o.PulseRate, 30.0f);
  EXPECT_EQ(o.TemplateIndex, 0);
  EXPECT_EQ(o.Template, nullptr);
  EXPECT_EQ(o.Mesh, nullptr);
  EXPECT_EQ(o.Path, nullptr);
  EXPECT_EQ(o.LoopSound.Copy, -1);
  EXPECT_EQ(o.LoopSound.Sound, -1);
  EXPECT_EQ(o.LoopSound2.Copy, -1);
  EXPECT_EQ(o.LoopSound2.Sound, -1);
  EXPECT_EQ(o.Next, nullptr);
  EXPECT_TRUE(o.IsActionComplete("Anything"));
}

TEST_F(ObjectTest, InitTakesTheTemplatesBodyHealthAndMesh) {
  ZRObject o;
  o.Init(12, 1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 90.0f);
  EXPECT_EQ(o.TemplateIndex, 12);
  EXPECT_EQ(o.Template, &templates[12]);
  EXPECT_EQ(o.Mesh, mesh);  // "Ball.tvm" found as "ball.tvm"
  EXPECT_EQ(o.Animation.Mesh, &mesh->Model);
  EXPECT_EQ(o.Health, 50.0f);
  EXPECT_EQ(o.Body.Radius, 2.0f);
  EXPECT_EQ(o.Body.Mass, 3.0f);
  EXPECT_EQ(o.Body.Fixed, 0);
  EXPECT_EQ(o.Static, 0);
  EXPECT_TRUE(o.Body.Position == Vec3(1, 2, 3));
  EXPECT_TRUE(o.Body.PreviousPosition == Vec3(1, 2, 3));
  EXPECT_TRUE(o.StartRotation == Vec3(0, 0, 90));
  EXPECT_NEAR(std::fabs(o.Transform.Right.y), 1.0f, 1e-6f);  // a quarter turn about its look axis

  // Turning into another template keeps the mesh when the new one names none that is loaded.
  o.Init(20, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(o.Mesh, mesh);
  EXPECT_EQ(o.Body.Fixed, 1);
  EXPECT_EQ(o.Static, 1);
  // Star belongs to the mesh, not to the object, so one object's Init with number 116 marks it for
  // every object that uses this mesh.
  EXPECT_EQ(mesh->Star, 0);
  ZRObject star;
  // Slot 116 needs a template naming the loaded mesh, or Init would have no mesh to mark.
  templates[116] = templates[12];
  star.Init(116, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(mesh->Star, 1);
}

TEST_F(ObjectTest, NumbersOutsideTheTableGetTheOutOfTableTemplate) {
  // kTemplates is the first number past the table and -1 lies before it. TemplateIndex keeps the
  // number as given, while Template falls back to one shared entry.
  for (int32_t t : {kTemplates, 1200, 1500, 1900, 3100, -1}) {
    ZRObject o;
    o.Init(t, 4.0f, 5.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(o.TemplateIndex, t);
    ASSERT_EQ(o.Template, OutOfTableTemplate()) << t;
    EXPECT_EQ(o.Mesh, nullptr);
    EXPECT_EQ(o.Health, 0.0f);
    EXPECT_EQ(o.Body.Radius, 1.0f);
    EXPECT_EQ(o.Body.Mass, 1.0f);
    EXPECT_TRUE(o.Body.Position == Vec3(4, 5, 0));
  }
  EXPECT_EQ(OutOfTableTemplate()->HaloType, -1);
  EXPECT_EQ(OutOfTableTemplate()->MaxHP, 0);
}

TEST_F(ObjectTest, ResetByTemplate) {
  struct Case {
    int32_t templ;
    int32_t kind;
    float health_before;
    int32_t fade_before;
    int32_t action;  // ActionState after Reset
    float health;    // Health after Reset
    float timer;     // Timer after Reset (it starts at 9)
    int32_t fade;
    // Restoring health costs one draw: template 5 takes one at health 0 and none at 7. Template
    // 1200 takes three, one for health and two for its drift. Template 95 ends at 0 either way, so
    // its single draw is what shows the restore before the clearing.
    int draws;       // numbers taken from the generator
  } cases[] = {
      {5, kKindObject, 0.0f, kFadeShown, 3, 50.0f, 9.0f, kFadeShown, 1},   // hit points back, launcher reloads
      {5, kKindObject, 7.0f, kFadeShown, 3, 7.0f, 9.0f, kFadeShown, 0},    // alive: nothing drawn
      {4, kKindObject, 7.0f, kFadeShown, kActionRandom, 7.0f, 9.0f, kFadeShown, 0},
      {151, kKindObject, 7.0f, kFadeShown, kActionRandom, 7.0f, 9.0f, kFadeShown, 0},
      {115, kKindObject, 7.0f, kFadeHidden, 0, 7.0f, 9.0f, kFadeShown, 0},  // shown again
      {21, kKindObject, 0.0f, kFadeShown, 0, 0.0f, 9.0f, kFadeShown, 0},
      {116, kKindObject, 0.0f, kFadeHidden, 0, 0.0f, 9.0f, kFadeHidden, 0},  // a star keeps its health
      {11, kKindObject, 7.0f, kFadeShown, 4, 7.0f, 9.0f, kFadeShown, 0},
      {31, kKindObject, 7.0f, kFadeShown, 100, 7.0f, 9.0f, kFadeShown, 0},
      {36, kKindObject, 7.0f, kFadeShown, kActionAsleep, 7.0f, 9.0f, kFadeShown, 0},
      {95, kKindObject, 0.0f, kFadeShown, kActionAsleep, 0.0f, 9.0f, kFadeShown, 1},  // restored, then 0
      {10, kKindObject, 7.0f, kFadeShown, 0, 0.0f, 9.0f, kFadeShown, 0},
      {32, kKindObject, 7.0f, kFadeShown, 0, 0.0f, 1.0f, kFadeShown, 0},
      {6, kKindObject, 7.0f, kFadeShown, 0, 7.0f, 0.83f, kFadeShown, 0},
      {78, kKindObject, 7.0f, kFadeShown, 0, 7.0f, 0.83f, kFadeShown, 0},
      {50, kKindBarrier, 0.0f, kFadeShown, 77, 0.0f, 9.0f, kFadeShown, 0},  // barriers keep state and health
      {1200, kKindObject, 0.0f, kFadeShown, 0, 0.0f, 9.0f, kFadeShown, 3},  // health (none) + velocity
      {3100, kKindObject, 0.0f, kFadeShown, 0, 0.0f, 9.0f, kFadeShown, 1},
  };
  for (const Case& c : cases) {
    ZRObject o;
    o.Init(c.templ, 0, 0, 0, 0, 0, 0);
    o.Kind = c.kind;
    // Set after Init, which fills Health from the template and would overwrite the row's value.
    o.Health = c.health_before;
    o.FadeState = c.fade_before;
    // 77 here and 9 in Timer are markers: a row that expects them back shows that Reset left the
    // field alone.
    o.ActionState = 77;
    o.Timer = 9.0f;
    platform::Srand(321);
    o.Reset();
    EXPECT_EQ(DrawsSince(321), c.draws) << c.templ;
    EXPECT_EQ(o.ActionState, c.action) << c.templ;
    EXPECT_FLOAT_EQ(o.Health, c.health) << c.templ;
    EXPECT_FLOAT_EQ(o.Timer, c.timer) << c.templ;
    EXPECT_EQ(o.FadeState, c.fade) << c.templ;
  }
}

TEST_F(ObjectTest, ResetPutsTheObjectBackAtItsStartUnlessOnAPath) {
  ZRObject o;
  o.Init(12, 5.0f, 6.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  o.Body.Position = Vec3(50, 50, 0);
  o.Body.Velocity = Vec3(3, 0, 0);
  o.CollisionCount = 4;
  o.LoopSound = {2, 9};
  o.LoopSound2 = {1, 3};
  o.Reset();
  EXPECT_TRUE(o.Body.Position == Vec3(5, 6, 0));
  EXPECT_TRUE(o.LastPosition == Vec3(5, 6, 0));
  EXPECT_TRUE(o.Body.Velocity == Vec3());
  EXPECT_EQ(o.CollisionCount, 0);
  EXPECT_EQ(o.LoopSound.Copy, -1);
  EXPECT_EQ(o.LoopSound.Sound, -1);
  EXPECT_EQ(o.LoopSound2.Sound, -1);

  ZRPath path;
  // An attached path is enough to hold the object where it is: the body stays at (50, 50, 0)
  // instead of returning to (5, 6, 0).
  o.Path = &path;
  o.Body.Position = Vec3(50, 50, 0);
  o.Reset();
  EXPECT_TRUE(o.Body.Position == Vec3(50, 50, 0));

  ZRObject tumbler;  // template 7 keeps its velocity
  tumbler.Init(7, 0, 0, 0, 0, 0, 0);
  tumbler.Body.Velocity = Vec3(1, 2, 3);
  tumbler.Reset();
  EXPECT_TRUE(tumbler.Body.Velocity == Vec3(1, 2, 3));

  ZRObject vortex;  // template 1200 starts drifting: x drawn before y
  vortex.Init(1200, 0, 0, 0, 0, 0, 0);
  platform::Srand(8);
  // The vortex has health 0 after Init, so Reset spends its first number on health before the two
  // for the drift. Leaving this draw out would shift x and y by one.
  int health_draw = platform::Rand();
  int x = platform::Rand(), y = platform::Rand();
  (void)health_draw;
  platform::Srand(8);
  vortex.Reset();
  // Each axis starts between 10 and 29: a draw of 37 gives 10 + 17 = 27.
  EXPECT_TRUE(vortex.Body.Velocity == Vec3(10 + x % 20, 10 + y % 20, 0));
  EXPECT_EQ(vortex.ActionLatch, -1);
}

TEST_F(ObjectTest, ContactsByTemplate) {
  ZRObject player, dart, bumper, loose, anchored;
  player.Init(0, 0, 0, 0, 0, 0, 0);
  dart.Init(3100, 0, 0, 0, 0, 0, 0);
  bumper.Init(118, 0, 0, 0, 0, 0, 0);
  loose.Init(40, 0, 0, 0, 0, 0, 0);
  anchored.Init(20, 0, 0, 0, 0, 0, 0);

  struct Case {
    int32_t templ;
    // Null stands for a wall. Template 21 trips on the player only; 95 reacts to walls and loose
    // objects but not to the player or the bumper.
    ZRObject* other;
    int32_t action;  // ActionState afterwards (it starts at 1)
    float timer;     // Timer afterwards (it starts at 9)
  } cases[] = {
      {21, &player, kActionTripped, 0.5f}, {21, &loose, 1, 9.0f},     {21, nullptr, 1, 9.0f},
      {95, nullptr, 5, 0.25f},             {95, &loose, 5, 0.25f},    {95, &player, 1, 9.0f},
      {95, &bumper, 1, 9.0f},              {106, nullptr, 5, 0.25f},  {12, &player, 1, 9.0f},
  };
  for (const Case& c : cases) {
    ZRObject o;
    o.Init(c.templ, 0, 0, 0, 0, 0, 0);
    o.ActionState = 1;
    o.Timer = 9.0f;
    o.OnCollide(c.other, nullptr);
    EXPECT_EQ(o.ActionState, c.action) << c.templ;
    EXPECT_FLOAT_EQ(o.Timer, c.timer) << c.templ;
  }

  // A dart dies on anything but another dart, walls included.
  ZRObject d1, d2;
  d1.Init(3100, 0, 0, 0, 0, 0, 0);
  d2.Init(3100, 0, 0, 0, 0, 0, 0);
  // Init leaves a dart at health 0, as 3100 is outside the table; 1 makes the drop to 0 visible.
  d1.Health = d2.Health = 1.0f;
  d1.OnCollide(&dart, nullptr);
  EXPECT_EQ(d1.Dead, 0);
  d1.OnCollide(nullptr, nullptr);
  EXPECT_EQ(d1.Dead, 1);
  EXPECT_EQ(d1.Health, 0.0f);
  d2.OnCollide(&player, nullptr);
  EXPECT_EQ(d2.Dead, 1);

  // The bumper pushes loose objects along its up axis, never fixed ones or walls.
  bumper.OnCollide(&loose, nullptr);
  // The loose object was at rest, so this velocity is the whole push.
  EXPECT_TRUE(loose.Body.Velocity == Vec3(0, -2, 0));
  bumper.OnCollide(&anchored, nullptr);
  EXPECT_TRUE(anchored.Body.Velocity == Vec3());
  bumper.OnCollide(nullptr, nullptr);
}

TEST_F(ObjectTest, AHabitatTakesDamageFromHitsAndDarts) {
  ZRObject player, dart;
  player.Init(0, 0, 0, 0, 0, 0, 0);
  dart.Init(3100, 0, 0, 0, 0, 0, 0);
  // A broken habitat takes over the latch of the player that hit it; the loop below looks for this
  // 6.
  player.ActionLatch = 6;

  ZRObject habitat;
  habitat.Init(31, 0, 0, 0, 0, 0, 0);
  habitat.Body.Velocity = Vec3(60, 0, 0);  // s = 0.75
  habitat.OnCollide(&player, nullptr);
  // A hit costs 10 x s, with s counted as 1 at most: 50 - 7.5 = 42.5 here, then 10 rather than
  // 12.5 at s = 1.25.
  EXPECT_FLOAT_EQ(habitat.Health, 42.5f);
  habitat.Body.Velocity = Vec3(100, 0, 0);  // s = 1.25
  habitat.OnCollide(&player, nullptr);
  EXPECT_FLOAT_EQ(habitat.Health, 32.5f);
  // At rest, so that the losses below come from the dart alone: 5 unarmed, 25 armed.
  habitat.Body.Velocity = Vec3();
  habitat.OnCollide(&dart, nullptr);
  EXPECT_FLOAT_EQ(habitat.Health, 27.5f);
  dart.Armed = 1;
  habitat.OnCollide(&dart, nullptr);
  EXPECT_FLOAT_EQ(habitat.Health, 2.5f);
  habitat.OnCollide(nullptr, nullptr);
  EXPECT_FLOAT_EQ(habitat.Health, 2.5f);

  // Broken by the player: with 800 in 1000 it turns into template 17 or 18 at its place.
  for (unsigned seed = 1; seed < 40; ++seed) {
    ZRObject h;
    h.Init(31, 7, 8, 0, 0, 0, 0);
    // One full hit of 10 breaks it. If it does not change template, health stays at 1 - 10 = -9
    // and is not raised to 0.
    h.Health = 1.0f;
    h.Body.Velocity = Vec3(100, 0, 0);
    platform::Srand(seed);
    // Same order as in OnCollide: the first number decides whether it changes, the second into
    // what. A chance of 799 changes it, 800 does not.
    int chance = platform::Rand() % 1000;
    int which = platform::Rand() % 100;
    platform::Srand(seed);
    h.OnCollide(&player, nullptr);
    if (chance < 800) {
      EXPECT_EQ(h.TemplateIndex, which < 50 ? 17 : 18) << seed;
      EXPECT_EQ(h.Health, 50.0f);
      EXPECT_EQ(h.ActionLatch, 6);
      EXPECT_TRUE(h.StartPosition == Vec3(7, 8, 0));
    } else {
      EXPECT_EQ(h.TemplateIndex, 31) << seed;
      EXPECT_EQ(h.Health, -9.0f);
    }
  }
}

TEST_F(ObjectTest, TriggerActions) {
  struct Case {
    int32_t templ;
    const char* action;
    // A result of 1 means the action was ignored. Names must match exactly, so "on" and "On " do
    // nothing, and "Awake" works on 36 and 39 but not on 5.
    int32_t state;  // starts at 1
  } cases[] = {
      {5, "Awake", 1},           {36, "Awake", kActionAwake},  {39, "Awake", kActionAwake},
      {5, "Asleep", kActionAsleep}, {12, "Tripped", kActionTripped}, {4, "Suck", kActionSuck},
      {4, "Push", kActionPush},  {4, "Random", kActionRandom}, {23, "Automatic", kActionAutomatic},
      {23, "Off", kActionOff},   {23, "On", kActionOn},       {23, "on", 1},
      {23, "On ", 1},            {23, "", 1},
  };
  for (const Case& c : cases) {
    ZRObject o;
    o.Init(c.templ, 0, 0, 0, 0, 0, 0);
    o.ActionState = 1;
    o.DoAction(c.action);
    EXPECT_EQ(o.ActionState, c.state) << c.templ << " " << c.action;
  }
  ZRObject creature;
  creature.Init(36, 0, 0, 0, 0, 0, 0);
  platform::Srand(4);
  int r = platform::Rand();
  platform::Srand(4);
  creature.DoAction("Awake");
  // Waking draws a delay from 0 to 10: a draw of 32767 gives the full 10.
  EXPECT_FLOAT_EQ(creature.Timer, r * 10.0f / 32767.0f);
  creature.DoAction("Tripped");
  EXPECT_FLOAT_EQ(creature.Timer, 0.5f);
  creature.DoAction(nullptr);

  const char* names[4];
  ASSERT_EQ(ZRObject::ActionNames(151, names), 4);
  EXPECT_STREQ(names[0], "Suck");
  EXPECT_STREQ(names[3], "Asleep");
  ASSERT_EQ(ZRObject::ActionNames(23, names), 3);
  EXPECT_STREQ(names[2], "Automatic");
  ASSERT_EQ(ZRObject::ActionNames(48, names), 2);
  EXPECT_STREQ(names[0], "Awake");
  ASSERT_EQ(ZRObject::ActionNames(21, names), 1);
  EXPECT_STREQ(names[0], "Tripped");
  ASSERT_EQ(ZRObject::ActionNames(12, names), 1);
  // With nothing to offer the count is still 1, for this placeholder text, so a caller cannot test
  // for 0. The list does not limit DoAction either: "Tripped" works on template 12 above.
  EXPECT_STREQ(names[0], "-No Actions Available-");
}

}  // namespace
}  // namespace objtest
