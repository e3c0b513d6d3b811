// The kinds of trigger conditions and reactions: their codes, the labels the trigger editor
// shows, and the parameter template each kind is given when a condition or reaction is set to it.
#pragma once

#include <cstdint>
#include <span>

#include "triggers/TavrelTriggerParam.h"

// Condition kind codes (stored in ZRTriggerCondition::Kind).
enum class ZRTriggerConditionType : int32_t {
  None = -1,
  SwitchActive = 1000,
  SwitchInactive = 1200,
  PlayerInArea = 2000,
  PlayerCharged = 2001,
  PlayerTripWire = 2002,
  PlayerCollision = 3000,
  PlayerCollisionWall = 3001,
  PlayerEnterGate = 3002,
  ActionStateIs = 4000,
  RoomStart = 5000,
  SwitchSeqComplete = 6000,
  SwitchSeqFail = 6001,
  EnemyDestroyed = 7000,
  AnyKeyPressed = 8000,
  GravityPressed = 8100,
  AntiGravityPressed = 8200,
  TriggerFinished = 9000,
  PlayerCollisionCountObject = 10000,
  PlayerCollisionCountWall = 11000,
  TriggerCount = 12000,
};

// Reaction kind codes (stored in ZRTriggerReaction::Kind).
enum class ZRTriggerReactionType : int32_t {
  None = -1,
  OpenGate = 1000,
  BreakWall = 1001,
  ChangeRoomStart = 2000,
  PlayerExitGate = 2001,
  ChangeRoomStartSilent = 2002,
  ActivateObject = 3000,
  DeactivateObject = 3001,
  ActivateWall = 3002,
  DeactivateWall = 3003,
  ActivateGuideWire = 3004,
  DeactivateGuideWire = 3005,
  SwitchGreenBlueBarriers = 4000,
  SwitchOrangeBlueBarriers = 4001,
  SwitchBlueBarriers = 4002,
  SwitchGreenBarriers = 4003,
  SwitchOrangeBarriers = 4004,
  BarrierBlueUp = 4010,
  BarrierBlueDown = 4011,
  BarrierGreenUp = 4020,
  BarrierGreenDown = 4021,
  BarrierOrangeUp = 4030,
  BarrierOrangeDown = 4031,
  BarrierPurpleUp = 4040,
  BarrierPurpleDown = 4041,
  SetObjectActionState = 5000,
  ResetSwitchSeq = 7000,
  ChangeLevelStart = 8000,
  ChangeLevelWall = 8001,
  EndArcadeLevel = 8002,
  EndAdventureZone = 8003,
  WaitSeconds = 9000,
  DeactivateTrigger = 10000,
  ResetSwitch = 11000,
  ActivateTrigger = 12000,
  BarGate = 13000,
  BlinkObjectStart = 14000,
  BlinkObjectStop = 14001,
  ShowTextBox = 15000,
  HideTextBox = 15001,
  BlinkAvatarStart = 16000,
  BlinkAvatarStop = 16001,
  BlinkWallStart = 16010,
  BlinkWallStop = 16011,
  PauseObjects = 17000,
  UnpauseObjects = 17001,
  ZoomOut = 18000,
  ZoomIn = 18001,
  ZoomAuto = 18002,
  UpdateCheckpoint = 19000,
  FadeObject = 20000,
  FadeWall = 21000,
  SetObjectGlow = 30000,
  SetWallGlow = 31000,
  SetGuideWireGlow = 32000,
  SetAllObjectsGlow = 40000,
  SetAllWallsGlow = 41000,
  SetAllGuideWiresGlow = 42000,
  DeactivateLight = 50000,
  ActivateLight = 51000,
  SetLightColor = 52000,
  SetLightIntensity = 53000,
  SetEnvLightColor = 54000,
  SetEnvLightDirection = 55000,
  MoveCameraDown = 60000,
  MoveCameraUp = 60001,
  ResetObject = 70000,
  ResetTriggerCount = 90000,
  PauseTrack = 100000,
  UnpauseTrack = 110000,
  StopMusic = 120000,
  StartMusic = 120001,
  EndGameMode = 130000,
  ShowNextCredit = 140000,
  FlameRoomMode = 150000,
  ResetTracks = 160000,
  RewardPlayer = 170000,
};

// One parameter of a kind's template: a TavrelTriggerParam type (int, float, bool or a name)
// and, for a name, the list it is chosen from ("Walls", "Objects" ...).
struct ZRTriggerParamTemplate {
  int32_t Type = TavrelTriggerParam::kNone;
  const char* ListName = nullptr;  // type kName only
};

// One row of a kind table.
struct ZRTriggerKind {
  static constexpr int32_t kMaxParams = 4;

  int32_t Code = -1;
  const char* Label = "";
  int32_t ParamCount = 0;
  ZRTriggerParamTemplate Params[kMaxParams] = {};
  // A kind without parameters normally drops the ones an element had when it is set to this
  // kind; a kind with this flag leaves the parameter list as it was.
  bool KeepsParams = false;
};

// The 21 condition kinds and the 77 reaction kinds, in code order.
std::span<const ZRTriggerKind> ZRConditionKinds();
std::span<const ZRTriggerKind> ZRReactionKinds();

// The row with that code, or null when the code is in no row.
const ZRTriggerKind* ZRFindConditionKind(int32_t code);
const ZRTriggerKind* ZRFindReactionKind(int32_t code);
// The row whose label equals `label` whole and case-sensitively, or null (also for null).
const ZRTriggerKind* ZRFindConditionKindByLabel(const char* label);
const ZRTriggerKind* ZRFindReactionKindByLabel(const char* label);
