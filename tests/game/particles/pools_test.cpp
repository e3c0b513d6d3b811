// The game's particle pools: sizes by type code, the request, the free rule and the reset.
#include <gtest/gtest.h>

#include <memory>

#include "objects/particles/ZRParticleManager.h"

namespace {

// One row per pool: a type code and the number of generators the manager must give for it before
// it answers null.
struct PoolCase {
  int32_t code;
  int32_t size;
};

// All rows are drained in one manager, so two codes that shared a pool would show as an early null
// on the second of them.
const PoolCase kPools[] = {
    {kParticleBncSpark, 20},   {kParticleLaserSpark, 50}, {kParticleBreakSpark, 4}, {kParticleGreenStar, 4},
    {kParticleModSpark, 10},   {kParticleDBSpark, 5},     {kParticleCharge, 40},    {kParticleLightning, 200},
    {kParticleSticky, 200},    {kParticleFlamer, 20},     {kParticleGuyBlood, 30},  {kParticleGuyDust, 30},
    {kParticleGuyFire, 30},    {kParticleJetPack, 30},    {kParticleGunnerShot, 30}, {kParticlePortal, 20},
    {kParticleShockwave, 20},  {kParticleShockwave2, 20}, {kParticleSmoker, 20},    {kParticlePulsar1, 10},
    {kParticlePulsar2, 10},    {kParticleSteamer, 20},    {kParticleSuperDart, 20}, {kParticleVortex, 20},
    {kParticleSawSpark, 20},   {kParticleGate1, 10},      {kParticleGuyBorn, 10},
};

TEST(ParticlePools, EveryCodeHandsOutItsPoolSizeThenNull) {
  auto manager = std::make_unique<ZRParticleManager>();
  for (const PoolCase& pool : kPools) {
    SCOPED_TRACE(pool.code);
    // Nothing is updated in between, so a generator once given stays taken. With a size of 5,
    // requests 0 to 4 succeed and the sixth gives null.
    for (int32_t i = 0; i < pool.size; ++i) {
      // The head is read before the request, which moves it, so that the new generator's Next can
      // be compared with the old head.
      TavrelParticleGeneratorInstance* head = manager->Running;
      TavrelParticleGeneratorInstance* g = manager->GetFreeGenerator(pool.code);
      ASSERT_NE(g, nullptr) << "request " << i;
      EXPECT_EQ(g->TypeCode, pool.code);
      EXPECT_EQ(g->Manager, manager.get());
      EXPECT_EQ(manager->Running, g);  // linked at the head
      EXPECT_EQ(g->Next, head);
      EXPECT_EQ(g->Finished, 1);  // linked, but finished until started
    }
    EXPECT_EQ(manager->GetFreeGenerator(pool.code), nullptr);
  }
}

TEST(ParticlePools, CodesOutsideTheTableAndTheStockKindsGiveNull) {
  auto manager = std::make_unique<ZRParticleManager>();
  for (int32_t code : {0, 3, 999, 1021, 10015, -1}) EXPECT_EQ(manager->GetFreeGenerator(code), nullptr) << code;
  // The engine's stock kinds are not the game's to hand out.
  EXPECT_EQ(manager->GetFreeGenerator(1), nullptr);
  EXPECT_EQ(manager->GetFreeGenerator(2), nullptr);
}

TEST(ParticlePools, TypedRequestAndLowElementsFirst) {
  auto manager = std::make_unique<ZRParticleManager>();
  // Neither generator is started here: being handed out is enough to make element 0 taken, so the
  // second request moves on to element 1.
  ZRPG_DBSpark* first = manager->GetFree<ZRPG_DBSpark>();
  EXPECT_EQ(first, &manager->DBSparks[0]);
  EXPECT_EQ(manager->GetFree<ZRPG_DBSpark>(), &manager->DBSparks[1]);
}

TEST(ParticlePools, AStoppedGeneratorIsFreeOnlyAfterTheNextUpdate) {
  auto manager = std::make_unique<ZRParticleManager>();
  manager->CreatePool(1024);
  for (int i = 0; i < ZRParticleManager::kDBSparkCount; ++i) {
    auto* g = manager->GetFree<ZRPG_DBSpark>();
    g->Configure(6);
    ASSERT_EQ(g->Start(), 0);
  }
  EXPECT_EQ(manager->GetFree<ZRPG_DBSpark>(), nullptr);  // a sixth simultaneous burst is left out
  // An element from the middle is stopped, so the last request must find exactly this one among
  // four that still run.
  manager->DBSparks[2].Stop();
  EXPECT_EQ(manager->GetFree<ZRPG_DBSpark>(), nullptr);  // still on the running list
  manager->Update(0.01f);
  EXPECT_EQ(manager->GetFree<ZRPG_DBSpark>(), &manager->DBSparks[2]);
}

TEST(ParticlePools, ResetAllFreesEveryGeneratorAndParticle) {
  auto manager = std::make_unique<ZRParticleManager>();
  manager->CreatePool(2048);
  for (int i = 0; i < 4; ++i) {
    auto* g = manager->GetFree<ZRPG_Flamer>();
    g->Configure(13, nullptr);
    ASSERT_EQ(g->Start(), 0);
  }
  auto* shot = manager->GetFree<ZRPG_GunnerShot>();
  // The address is no real object, so the reset has to clear the pointer without following it.
  shot->ShotLight = reinterpret_cast<ZRLight*>(0x10);  // a light of a room that is gone
  manager->Update(0.01f);
  // The pool of 2048 has room for these 1200 particles, and the count above zero gives the zero
  // after the reset its meaning.
  ASSERT_EQ(manager->CountActiveParticles(), 4 * 300);
  manager->ResetAll();
  EXPECT_EQ(manager->Running, nullptr);
  EXPECT_EQ(manager->CountActiveParticles(), 0);
  EXPECT_EQ(shot->ShotLight, nullptr);
  // The whole pool is checked, not just the four flamers that ran.
  for (const ZRPG_Flamer& g : manager->Flamers) {
    EXPECT_EQ(g.FirstParticle, -1);
    EXPECT_EQ(g.Finished, 1);
  }
  // No update comes between the reset and these requests: the reset alone must make the four used
  // flamers free again.
  for (int i = 0; i < ZRParticleManager::kFlamerCount; ++i) EXPECT_NE(manager->GetFree<ZRPG_Flamer>(), nullptr);
}

}  // namespace
