// The damage values of Damage.tvi, one per cause, and the damage switch: published globals
// that the room reads whenever something hurts the avatar.
#pragma once

#include <cstdint>

struct ZRDamageTable {
  float Flame = 0.0f;
  float Shockwave = 0.0f;
  float Slashblade = 0.0f;
  float Lightning = 0.0f;
  float Aggressor = 0.0f;
  float Lightning_Solid = 0.0f;
  float DoomBallLauncher = 0.0f;
  float Buzzsaw = 0.0f;
  float Fdr_Blade = 0.0f;
  float Gunner = 0.0f;
  float SpikedWall = 0.0f;
  float Gravitar = 0.0f;
  float Laser = 0.0f;
};

// The table the world read (not owned here); until one is published every value reads 0.
const ZRDamageTable& GetDamageTable();
void SetDamageTable(const ZRDamageTable* table);

// The damage switch: 0 means nothing hurts the avatar.
int32_t GetDamageOn();
void SetDamageOn(int32_t on);
