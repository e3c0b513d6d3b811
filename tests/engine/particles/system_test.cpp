// The particle system base: blocks of the pool, emission, ageing and frames, sorting, the
// running list, and the drawing in 512-vertex chunks on the fake device.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "framework/TavrelError.h"
#include "math/TavrelPlane2.h"
#include "particles/TavrelParticleManager.h"
#include "platform/fake/fake_graphics_device.h"
#include "platform/random.h"
#include "render/TavrelTexture.h"

using platform::FakeGraphicsDevice;

namespace {

// Emits from the stock PointEmit, then paints its particles with the colours given, in turn.
class PaintedEmit : public TavrelParticleGenerator_PointEmit {
 public:
  // The colour is overwritten after the stock emission, so place, speed and life stay as PointEmit
  // gave them. With an empty list the stock colour stays.
  void EmitParticle(TavrelParticle* p, float dt) override {
    TavrelParticleGenerator_PointEmit::EmitParticle(p, dt);
    if (colors.empty()) return;
    // The index runs on over all emissions and wraps by the list's length: with two colours the
    // third particle gets the first colour again.
    const Vec4& c = colors[next++ % colors.size()];
    p->Color[0] = c.x;
    p->Color[1] = c.y;
    p->Color[2] = c.z;
    p->Color[3] = c.w;
  }
  std::vector<Vec4> colors;
  size_t next = 0;
};

// Opens TakeIfFree to the tests, so that a generator declared in a test can join the running list
// like a stock one. Such a generator must be off the list before it goes out of scope, because the
// fixture's manager outlives it.
class TestManager : public TavrelParticleManager {
 public:
  TavrelParticleGeneratorInstance* Take(TavrelParticleGeneratorInstance* g) { return TakeIfFree(g); }
};

class ParticleSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed makes the random draws of an emission the same on each run. The pool of 1024
    // records is two chunks of 512.
    platform::Srand(7);
    manager.CreatePool(1024);
  }

  // A stock PointEmit generator set up and started: `count` records, lives of `life`, at rest.
  TavrelParticleGenerator_PointEmit* StartEmit(int32_t count, float rate, float life = 10.0f,
                                               float duration = -1.0f, TavrelTexture** slot = nullptr) {
    // Type 1 is PointEmit and type 2 PointConverge; the cast relies on that pairing.
    auto* g = static_cast<TavrelParticleGenerator_PointEmit*>(manager.GetFreeGenerator(1));
    // One life is given as both the smallest and the largest, so the particles of a block age and
    // die together.
    g->Setup(slot, count, 1.0f, 0, 0, duration, life, life, rate);
    g->SpeedMin = g->SpeedMax = 0.0f;
    // EXPECT and not ASSERT, since ASSERT returns without a value and so cannot stand in a
    // function that returns one.
    EXPECT_EQ(g->Start(), 0);
    return g;
  }

  // Counts the records of the generator's own block whose Dead flag is clear. The manager's
  // CountActiveParticles differs: it counts taken records, dead or not.
  int32_t Live(const TavrelParticleGeneratorInstance* g) const {
    int32_t n = 0;
    for (int32_t i = 0; i < g->BlockCount; ++i) n += g->GetParticle(i)->Dead ? 0 : 1;
    return n;
  }

  // At the default step, n updates make n / 100 seconds.
  void Steps(int n, float dt = 0.01f) {
    for (int i = 0; i < n; ++i) manager.Update(dt);
  }

  TestManager manager;
};

TEST_F(ParticleSystem, PoolHoldsWholeChunksAndTheLowestFreeRunIsTaken) {
  TavrelParticleManager m;
  // Sizes go up to the next multiple of 512: 1300 needs three chunks, 1536. Zero and negative
  // requests leave the pool empty. One manager is used for all five, so each call also replaces
  // the pool before it.
  for (auto [asked, made] : {std::pair{1300, 1536}, {512, 512}, {1, 512}, {0, 0}, {-5, 0}}) {
    m.CreatePool(asked);
    EXPECT_EQ(m.PoolSize, made) << asked;
  }
  m.CreatePool(1024);
  EXPECT_EQ(m.AllocateBlock(100), 0);
  EXPECT_EQ(m.AllocateBlock(200), 100);
  EXPECT_EQ(m.AllocateBlock(100), 300);
  // Opens a hole of 200 records at 100 to 299. The next 150 go into it and leave 50 free at 250.
  m.FreeBlock(100, 200);
  m.FreeBlock(-1, 50);  // no block: nothing
  EXPECT_EQ(m.AllocateBlock(150), 100);
  EXPECT_EQ(m.AllocateBlock(60), 400);  // the 50 left at 250 are too few
  // The failure value is -1, since 0 is a valid first record.
  EXPECT_EQ(m.AllocateBlock(1024), -1);
  EXPECT_EQ(m.CountActiveParticles(), 100 + 150 + 100 + 60);
  EXPECT_EQ(m.Pool[120].Dead, 1);  // taken records stay dead until emitted
}

TEST_F(ParticleSystem, RateMinusOneFillsTheBlockAtOnceAndFinishesWhenAllAreDead) {
  // A life of 0.045 ends between two steps of 0.01, so rounding cannot move the step of death:
  // after four updates 0.005 is left, after the fifth nothing. The update that emits a particle
  // also ages it.
  auto* g = StartEmit(40, -1.0f, 0.045f);
  manager.Update(0.01f);
  EXPECT_EQ(Live(g), 40);
  EXPECT_EQ(g->EmitDone, 1);
  Steps(4);  // the lives run out in the fifth step, which still counts them as live
  EXPECT_EQ(Live(g), 0);
  EXPECT_EQ(g->Finished, 0);
  // The end takes three updates: the fifth kills the particles, the sixth finds none alive and
  // sets Finished, the seventh unlinks the generator and gives its block back.
  manager.Update(0.01f);
  EXPECT_EQ(g->Finished, 1);
  EXPECT_EQ(g->Linked, 1);  // taken off the list by the next update
  manager.Update(0.01f);
  EXPECT_EQ(g->Linked, 0);
  EXPECT_EQ(g->FirstParticle, -1);
  EXPECT_EQ(manager.CountActiveParticles(), 0);
}

// An emission that brings nothing to life (its source gone) ends a whole-block emission
// instead of being offered the same dead record again and again.
TEST_F(ParticleSystem, AWholeBlockEmissionThatRevivesNothingEnds) {
  // Counts the offers and leaves the record dead, as an emission without a source would.
  struct Refusing : TavrelParticleGenerator_PointEmit {
    void EmitParticle(TavrelParticle*, float) override { ++offers; }
    int offers = 0;
  } g;
  manager.Take(&g);
  g.Setup(nullptr, 8, 1.0f, 0, 0, -1.0f, 1.0f, 1.0f, -1.0f);
  ASSERT_EQ(g.Start(), 0);
  manager.Update(0.01f);
  // Eight records, eight offers: each dead record is offered once, and the emission is then done
  // although nothing lives.
  EXPECT_EQ(g.offers, 8);
  EXPECT_EQ(g.EmitDone, 1);
  manager.Update(0.01f);  // finished with nothing alive, then swept
  manager.Update(0.01f);
  EXPECT_EQ(g.Linked, 0);
}

TEST_F(ParticleSystem, PositiveRatesEmitOnePerIntervalStrictlyPassed) {
  auto* zero = StartEmit(50, 0.0f);
  // At 100 a second one particle is due per 0.01 s, the same as the step, which puts the strict
  // comparison to the test in the first update.
  auto* hundred = StartEmit(200, 100.0f);
  manager.Update(0.01f);
  EXPECT_EQ(Live(hundred), 0);  // 0.01 is not more than the interval of 0.01
  Steps(49);
  // After 50 updates 0.5 s have passed and one emission is still owed from the first step. The
  // tolerance of 1 allows for rounding in the summed time.
  EXPECT_NEAR(Live(hundred), 49, 1);
  EXPECT_EQ(Live(zero), 0);
  EXPECT_EQ(zero->Finished, 0);  // nothing lives, but its emission is not done
  // Finishing needs both conditions, no live particle and a finished emission. Setting the flag by
  // hand supplies the one that a rate of 0 does not bring about.
  zero->EmitDone = 1;
  manager.Update(0.01f);
  EXPECT_EQ(zero->Finished, 1);
}

TEST_F(ParticleSystem, EmitDurationEndsEmissionOnlyWhenPositive) {
  // Blocks of 300 cannot fill up in the 152 steps of this test, and lives of 10 s do not run out,
  // so a count that stops growing can only come from the duration. The three blocks take 900 of
  // the 1024 records.
  auto* timed = StartEmit(300, 100.0f, 10.0f, 0.5f);
  auto* endless = StartEmit(300, 100.0f, 10.0f, -1.0f);
  auto* zero = StartEmit(300, 100.0f, 10.0f, 0.0f);
  // The checks stand on both sides of the 0.5 s limit, at 0.48 s and at 0.52 s, clear of rounding
  // in the summed time.
  Steps(48);
  EXPECT_EQ(timed->EmitDone, 0);
  Steps(4);
  EXPECT_EQ(timed->EmitDone, 1);
  int32_t emitted = Live(timed);
  Steps(100);
  EXPECT_EQ(Live(timed), emitted);
  EXPECT_EQ(endless->EmitDone, 0);
  EXPECT_EQ(zero->EmitDone, 0);
  EXPECT_GT(Live(endless), emitted);
}

TEST_F(ParticleSystem, StartRestartsTheAccumulatorAndFailsWithoutABlock) {
  auto* g = static_cast<TavrelParticleGenerator_PointEmit*>(manager.GetFreeGenerator(1));
  g->Setup(nullptr, 10, 1.0f, 0, 0, -1.0f, 1.0f, 1.0f, 100.0f);
  // At an interval of 0.01 s these 5 s would be worth 500 emissions in the first update if Start
  // kept them.
  g->EmitAccumulator = 5.0f;  // left from an earlier run
  ASSERT_EQ(g->Start(), 0);
  EXPECT_EQ(g->EmitAccumulator, 0.0f);

  auto* big = static_cast<TavrelParticleGenerator_PointEmit*>(manager.GetFreeGenerator(1));
  // With 10 records taken, 1014 are left, too few for 1020. The failed Start marks the generator
  // finished, and the next update takes it off the list while the other one keeps running.
  big->Setup(nullptr, 1020, 1.0f, 0, 0, -1.0f, 1.0f, 1.0f, -1.0f);
  EXPECT_EQ(big->Start(), -1);
  EXPECT_EQ(big->FirstParticle, -1);
  EXPECT_EQ(big->Finished, 1);
  manager.Update(0.01f);
  EXPECT_EQ(big->Linked, 0);
  EXPECT_EQ(g->Linked, 1);
}

TEST_F(ParticleSystem, StockEmissionsStartWhereTheirRulesSay) {
  auto* emit = static_cast<TavrelParticleGenerator_PointEmit*>(manager.GetFreeGenerator(1));
  emit->Setup(nullptr, 1, 1.0f, 0, 0, -1.0f, 2.0f, 2.0f, -1.0f);
  // Equal lower and upper limits leave nothing to chance, so the results can be compared exactly.
  emit->DirMin = emit->DirMax = {1.0f, 0.0f, 0.0f};
  emit->SpeedMin = emit->SpeedMax = 3.0f;
  emit->Velocity = {0.0f, 1.0f, 0.0f};
  emit->StartAt(5.0f, 0.0f, 0.0f);
  auto* converge = static_cast<TavrelParticleGenerator_PointConverge*>(manager.GetFreeGenerator(2));
  converge->Setup(nullptr, 1, 1.0f, 0, 0, -1.0f, 2.0f, 2.0f, -1.0f);
  converge->DirMin = converge->DirMax = {1.0f, 0.0f, 0.0f};
  converge->RadiusMin = converge->RadiusMax = 2.0f;
  converge->StartAt(0.0f, 0.0f, 0.0f);
  // A step of zero still emits a whole block but moves and ages nothing, so the records are read
  // just as they were emitted.
  manager.Update(0.0f);
  const TavrelParticle* e = emit->GetParticle(0);
  // Direction times speed, (3, 0, 0), plus the generator's own velocity (0, 1, 0).
  EXPECT_EQ(e->Velocity, Vec3(3.0f, 1.0f, 0.0f));
  EXPECT_EQ(e->Color[3], 1.0f);
  EXPECT_EQ(e->Scalar, 1.0f);
  const TavrelParticle* c = converge->GetParticle(0);
  // PointConverge starts its particle at the radius along the direction, 2 along x from the
  // source, and sends it back towards the source, hence the negative x velocity.
  EXPECT_EQ(c->Position, Vec3(2.0f, 0.0f, 0.0f));
  EXPECT_EQ(c->Velocity, Vec3(-15.0f, 0.0f, 0.0f));
  EXPECT_EQ(c->TotalLife, 2.0f);
}

TEST_F(ParticleSystem, FramesFollowTheAgeAndEndOrWrapAtTheLast) {
  TavrelTexture texture;
  texture.SequenceLength = 4;
  TavrelTexture* slot = &texture;
  // The generator is handed the address of the slot, so this is a slot that exists but holds no
  // texture.
  TavrelTexture* empty = nullptr;
  auto* once = StartEmit(1, -1.0f, 1.0f, -1.0f, &slot);
  auto* loop = StartEmit(1, -1.0f, 1.0f, -1.0f, &slot);
  auto* spread = StartEmit(1, -1.0f, 1.0f, -1.0f, &slot);
  auto* none = StartEmit(1, -1.0f, 1.0f, -1.0f, &empty);
  once->FrameRate = loop->FrameRate = none->FrameRate = 10.0f;
  loop->LoopFrames = 1;
  // A negative rate spreads the sequence over the whole life: the frame is the lived share times
  // the sequence length.
  spread->FrameRate = -1.0f;
  // At 10 frames a second 0.35 s gives 3.5, so frame 3. The times checked fall in the middle of a
  // frame, where small errors in the age do not change the result.
  Steps(35);  // 0.35 s of age
  EXPECT_EQ(once->GetParticle(0)->Frame, 3);
  EXPECT_EQ(spread->GetParticle(0)->Frame, 1);  // (1 - 0.65) x 4
  Steps(10);  // 0.45 s: frame 4 is past the last
  EXPECT_EQ(Live(once), 0);
  EXPECT_EQ(once->Finished, 1);
  EXPECT_EQ(loop->GetParticle(0)->Dead, 0);
  EXPECT_EQ(loop->GetParticle(0)->Frame, 0);
  // Frame 6 of a sequence of 4 wraps to 2 in the looping generator; the spread one is at 0.65 x 4
  // = 2.6, also 2.
  Steps(20);  // 0.65 s
  EXPECT_EQ(loop->GetParticle(0)->Frame, 2);
  EXPECT_EQ(spread->GetParticle(0)->Frame, 2);
  EXPECT_EQ(none->GetParticle(0)->Dead, 0);  // a slot without a texture has no frames to pass
  EXPECT_EQ(none->GetParticle(0)->Frame, 0);
}

// For each position in turn every later record with a smaller frame is swapped into it: equal
// frames do not keep their order (a, b, c with frames 1, 1, 0 become c, b, a).
TEST_F(ParticleSystem, SortExchangesWholeRecordsByFrame) {
  // No update runs here, so the frames set by hand are what the sort sees. Scalar serves as a
  // label that shows whether the whole record moved with its frame.
  auto* g = StartEmit(3, 0.0f);
  const int32_t frames[3] = {1, 1, 0};
  for (int32_t i = 0; i < 3; ++i) {
    g->GetParticle(i)->Frame = frames[i];
    g->GetParticle(i)->Scalar = static_cast<float>(i);  // a, b, c
  }
  g->SortParticles(0, 0.01f);
  EXPECT_EQ(g->GetParticle(0)->Scalar, 2.0f);
  EXPECT_EQ(g->GetParticle(1)->Scalar, 1.0f);
  EXPECT_EQ(g->GetParticle(2)->Scalar, 0.0f);
  EXPECT_EQ(g->GetParticle(0)->Frame, 0);
}

TEST_F(ParticleSystem, StreakCountsBySquaredSpeed) {
  TavrelParticleGenerator_PointEmit g;
  TavrelParticle p;
  EXPECT_EQ(g.GetStreakCount(&p, 100.0f), 1);  // without streaks
  g.Streaks = 1;
  struct Case {
    float s;
    int32_t count;
  };
  // In terms of speed the steps lie at 1, 2, 3, 3.5, 4 and 4.5, each lower limit belonging to the
  // higher count: 20.25 is 4.5 squared and gives 8, 20.24 still 7. Beyond that the count stays at
  // 8.
  for (Case c : {Case{0.0f, 2}, {0.99f, 2}, {1.0f, 3}, {3.99f, 3}, {4.0f, 4}, {9.0f, 5}, {12.25f, 6},
                 {16.0f, 7}, {20.24f, 7}, {20.25f, 8}, {1e9f, 8}}) {
    EXPECT_EQ(g.GetStreakCount(&p, c.s), c.count) << c.s;
  }
  // The step is velocity x -0.04 / count, here 2 x -0.01, so more points lie closer together.
  EXPECT_EQ(g.GetStreakStep(&p, {2.0f, 0.0f, 0.0f}, 4), Vec3(-0.02f, 0.0f, 0.0f));
}

TEST_F(ParticleSystem, FadedColoursAreQuantisedAndSaturate) {
  TavrelParticleGenerator_PointEmit g;
  TavrelParticle p;
  p.Color[0] = 1.2f;
  p.Color[1] = 0.5f;
  p.Color[2] = -0.1f;
  p.Color[3] = 1.0f;
  p.TotalLife = 2.0f;
  p.Life = 2.0f;
  Vec4 plain = g.GetColor(&p);
  EXPECT_EQ(plain.x, 1.2f);
  // With fading on, each channel is scaled by Life / TotalLife, limited to 0 to 1 and cut down to
  // a whole number of 255ths: 0.5 x 255 = 127.5 becomes 127. Without it the raw values come back,
  // even above 1.
  g.FadeByLife = 1;
  Vec4 full = g.GetColor(&p);
  EXPECT_EQ(full.x, 1.0f);  // not wrapped round to 50 / 255
  EXPECT_EQ(full.y, 127.0f / 255.0f);
  EXPECT_EQ(full.z, 0.0f);
  p.Life = 1.0f;
  EXPECT_EQ(g.GetColor(&p).w, 127.0f / 255.0f);
}

TEST_F(ParticleSystem, FindWalksTheRunningListByType) {
  EXPECT_EQ(manager.FindGenerator(1), nullptr);
  EXPECT_EQ(manager.FindNextGenerator(1), nullptr);
  auto* first = manager.GetFreeGenerator(1);
  manager.GetFreeGenerator(2);
  // New generators go in at the head, so a search meets the latest first. FindNextGenerator goes
  // on from LastFound and passes over the type 2 entry between the two.
  auto* second = manager.GetFreeGenerator(1);  // now the head
  EXPECT_EQ(manager.FindGenerator(1), second);
  EXPECT_EQ(manager.FindNextGenerator(1), first);
  EXPECT_EQ(manager.FindNextGenerator(1), nullptr);
  // A search that runs off the end leaves LastFound on the last match.
  EXPECT_EQ(manager.LastFound, first);
  EXPECT_EQ(manager.FindGenerator(7), nullptr);
  EXPECT_EQ(manager.FindNextGenerator(1), nullptr);
}

TEST_F(ParticleSystem, FreeMeansFinishedAndOffTheList) {
  for (int i = 0; i < TavrelParticleManager::kStockCount; ++i) ASSERT_NE(manager.GetFreeGenerator(2), nullptr);
  EXPECT_EQ(manager.GetFreeGenerator(2), nullptr);
  // Type 3 has no stock, which gives the same null as a stock that is used up.
  EXPECT_EQ(manager.GetFreeGenerator(3), nullptr);
  // The tail of the list has no Next, yet it is not free.
  TavrelParticleGeneratorInstance* tail = &manager.PointConvergeGenerators[0];
  EXPECT_EQ(tail->Next, nullptr);
  manager.Update(0.01f);  // never started: swept
  EXPECT_EQ(manager.GetFreeGenerator(2), &manager.PointConvergeGenerators[0]);
  manager.ResetAll();
  EXPECT_EQ(manager.Running, nullptr);
  // One chunk before the start of the buffer, so that moving on by 512 gives offset 0.
  EXPECT_EQ(manager.DrawCursor, -512);
  EXPECT_EQ(manager.GetFreeGenerator(2), &manager.PointConvergeGenerators[0]);
}

// --- drawing --------------------------------------------------------------------------------

class ParticleDraw : public ParticleSystem {
 protected:
  void SetUp() override {
    // The pool must exist before InitDev, which sizes the vertex buffer by it.
    ParticleSystem::SetUp();
    device = std::make_unique<FakeGraphicsDevice>(platform::PresentParameters{}, platform::DeviceCaps{}, 64, 48);
    manager.InitDev(device.get());
  }
  // The device belongs to this derived fixture and is destroyed before the manager in the base, so
  // the manager must let go of its buffer here.
  void TearDown() override { manager.ReleaseDev(); }

  struct Vertex {
    Vec3 position;
    uint32_t color;
  };
  static std::vector<Vertex> VerticesOf(const FakeGraphicsDevice::Draw& draw) {
    // A vertex is 16 bytes, 12 of position and 4 of colour. The draw holds them as raw bytes, so
    // they are copied out rather than cast.
    std::vector<Vertex> out(draw.vertices.size() / 16);
    for (size_t i = 0; i < out.size(); ++i) {
      std::memcpy(&out[i].position, &draw.vertices[i * 16], 12);
      std::memcpy(&out[i].color, &draw.vertices[i * 16 + 12], 4);
    }
    return out;
  }

  std::unique_ptr<FakeGraphicsDevice> device;
};

TEST_F(ParticleDraw, ChunksOf512WrapAndDiscardAtTheStart) {
  StartEmit(600, -1.0f);
  manager.Update(0.01f);
  manager.Draw(nullptr);
  // A chunk is opened for the generator and again for its first frame; 512 points fill one.
  ASSERT_EQ(device->draws.size(), 2u);
  EXPECT_EQ(device->draws[0].type, platform::Primitive::PointList);
  EXPECT_EQ(device->draws[0].start, 512u);
  EXPECT_EQ(device->draws[0].count, 512u);
  EXPECT_EQ(device->draws[1].start, 0u);
  EXPECT_EQ(device->draws[1].count, 88u);
  const auto& locks = *device->vertex_locks;
  // The buffer holds 1024 vertices. The generator's chunk at 0 is left unused, the first frame's
  // chunk at 512 takes 512 points, and the remaining 88 wrap to 0. Discard at the wrap keeps the
  // data of the draw before it intact.
  ASSERT_EQ(locks.size(), 3u);
  EXPECT_EQ(locks[0].offset, 0u);
  EXPECT_EQ(locks[0].flags, platform::lock::kDiscard);
  EXPECT_EQ(locks[1].offset, 512u * 16);
  EXPECT_EQ(locks[1].flags, platform::lock::kNoOverwrite);
  EXPECT_EQ(locks[1].size, 512u * 16);
  EXPECT_EQ(locks[2].flags, platform::lock::kDiscard);

  // The fake device keeps a copy of the state with each draw, so what held during the draw can be
  // told from what is put back afterwards.
  const platform::DeviceState& s = device->draws[0].state;
  auto render = [&s](platform::RenderState r) { return s.render[static_cast<int>(r)]; };
  EXPECT_EQ(render(platform::RenderState::PointSpriteEnable), 1u);
  EXPECT_EQ(render(platform::RenderState::PointScaleEnable), 1u);
  EXPECT_EQ(render(platform::RenderState::ZWriteEnable), 0u);
  EXPECT_EQ(render(platform::RenderState::AlphaBlendEnable), 1u);
  EXPECT_EQ(device->GetRenderStateFloat(platform::RenderState::PointScaleC), 1.0f);
  EXPECT_EQ(device->GetRenderState(platform::RenderState::ZWriteEnable), 1u);  // put back
  EXPECT_EQ(device->GetRenderState(platform::RenderState::PointSpriteEnable), 0u);
  EXPECT_EQ(device->GetRenderState(platform::RenderState::AlphaBlendEnable), 0u);
}

TEST_F(ParticleDraw, ColoursPackSaturatedAndStreaksTrailAlongTheVelocity) {
  PaintedEmit g;
  g.colors = {{0.5f, 1.2f, -0.1f, 1.0f}, {0.25f, 0.0f, 1.0f, 0.5f}};
  manager.Take(&g);
  g.Setup(nullptr, 2, 1.0f, 0, 1, -1.0f, 10.0f, 10.0f, -1.0f);
  g.DirMin = g.DirMax = {1.0f, 0.0f, 0.0f};
  g.SpeedMin = g.SpeedMax = 2.0f;  // squared speed 4: four points each
  g.StartAt(1.0f, 2.0f, 3.0f);
  manager.Update(0.0f);
  manager.Draw(nullptr);
  ASSERT_EQ(device->draws.size(), 1u);
  std::vector<Vertex> v = VerticesOf(device->draws[0]);
  ASSERT_EQ(v.size(), 8u);
  // Packed as alpha, red, green, blue. Here channels are rounded, 127.5 to 128, whereas the fading
  // in GetColor cuts down to 127.
  EXPECT_EQ(v[0].color, 0xFF80FF00u);  // 0.5 gives 128, 1.2 gives 255, -0.1 gives 0
  // Four points per particle, so the second particle and its colour begin at index 4.
  EXPECT_EQ(v[4].color, 0x804000FFu);
  EXPECT_EQ(v[0].position, Vec3(1.0f, 2.0f, 3.0f));
  EXPECT_FLOAT_EQ(v[1].position.x, 0.98f);  // step (-0.04 / 4) x velocity
  EXPECT_FLOAT_EQ(v[3].position.x, 0.94f);
  // The generator is a local still on the list with live particles, and TearDown runs after it is
  // gone. The list is emptied first so that the manager keeps no pointer to it.
  manager.Running = nullptr;
  g.Reset();
}

TEST_F(ParticleDraw, EachRunOfEqualFramesIsOneDrawAndCulledBlocksDrawNothing) {
  auto* g = StartEmit(5, -1.0f);
  manager.Update(0.01f);
  const int32_t frames[5] = {0, 0, 1, 1, 1};
  // Set after the update, which works out the frames itself, and already in ascending order, so
  // the runs are 0, 0 and 1, 1, 1.
  for (int32_t i = 0; i < 5; ++i) g->GetParticle(i)->Frame = frames[i];
  manager.Draw(nullptr);
  ASSERT_EQ(device->draws.size(), 2u);
  EXPECT_EQ(device->draws[0].count, 2u);
  EXPECT_EQ(device->draws[1].count, 3u);

  device->draws.clear();
  TavrelPlane2 frustum[6];
  frustum[0] = TavrelPlane2(1.0f, 0.0f, 0.0f, -100.0f);  // x above 100 is outside
  // A zero normal with -1 gives -1 for any point, which is inside, so only the first plane can
  // cull.
  for (int i = 1; i < 6; ++i) frustum[i] = TavrelPlane2(0.0f, 0.0f, 0.0f, -1.0f);
  manager.Draw(frustum);
  EXPECT_EQ(device->draws.size(), 2u);
  device->draws.clear();
  g->Position = {200.0f, 0.0f, 0.0f};
  g->Velocity = {};
  for (int32_t i = 0; i < 5; ++i) g->GetParticle(i)->Position = g->Position;
  // No update follows the move, so the bounds have to be worked out by hand before the culling can
  // see the new place.
  g->ComputeBounds();
  manager.Draw(frustum);
  EXPECT_TRUE(device->draws.empty());
}

TEST_F(ParticleDraw, NoPoolNoBufferAndAFailedBufferIsAnError) {
  TavrelParticleManager empty;
  empty.InitDev(device.get());  // nothing to size a buffer by
  EXPECT_EQ(empty.VertexBuffer, nullptr);
  // Drawing without a buffer has to be harmless, as a manager with an empty pool gets none.
  empty.Draw(nullptr);
  TavrelParticleManager failing;
  failing.CreatePool(512);
  // The pool is not empty, so InitDev does ask for a buffer, and the refusal must come out as an
  // exception and not as a null buffer.
  device->fail_buffers = true;
  try {
    failing.InitDev(device.get());
    FAIL() << "no error";
  } catch (const TavrelError& e) {
    EXPECT_EQ(e.Code, TavrelError::kFailed);
    EXPECT_STREQ(e.GetMessage(), "Failed to create particle system vertex buffer");
  }
}

}  // namespace
