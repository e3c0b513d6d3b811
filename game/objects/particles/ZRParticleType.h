// The type codes of the game's particle generator classes: each class's constructor stores its
// code in TypeCode, and the particle manager hands generators out by code.
#pragma once

#include <cstdint>

enum ZRParticleType : int32_t {
  kParticleBncSpark = 1000,
  kParticleLaserSpark = 1420,
  kParticleBreakSpark = 1019,
  kParticleGreenStar = 1100,
  kParticleModSpark = 1018,
  kParticleDBSpark = 1300,
  kParticleCharge = 1001,
  kParticleLightning = 10014,  // has a pool; nothing requests it
  kParticleSticky = 10020,     // has a pool; nothing requests it
  kParticleFlamer = 1002,
  kParticleGuyBlood = 1003,
  kParticleGuyDust = 1004,
  kParticleGuyFire = 1005,
  kParticleJetPack = 1069,
  kParticleGunnerShot = 1017,
  kParticlePortal = 1006,
  kParticleShockwave = 1007,
  kParticleShockwave2 = 1020,
  kParticleSmoker = 1008,
  kParticlePulsar1 = 1014,
  kParticlePulsar2 = 1015,
  kParticleSteamer = 1009,
  kParticleSuperDart = 1010,
  kParticleVortex = 1011,
  kParticleSawSpark = 1012,
  kParticleGate1 = 1013,
  kParticleGuyBorn = 1016,
};
