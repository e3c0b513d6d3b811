// A creature that clings to the avatar by a stretching connector. It is a breakable object
// that never breaks. Its record is the plain object record from room file version 1024 on,
// and the short placement record before.
#pragma once

#include <cstdint>

#include "objects/ZRObjectTriShatter.h"

class ZRSticky : public ZRObjectTriShatter {
 public:
  // First version whose sticky record is the plain object record.
  static constexpr int32_t kFullRecordVersion = 1024;

  // Kind 50, shown, action state 1.
  ZRSticky();
  ~ZRSticky() override;

  // Before version 1024 the record is Name, TemplateIndex, StartPosition, FadeState and, from
  // 1001, StartRotation; after such a record the sticky is initialised unrotated (the stored
  // rotation is not used). From 1024 on: the plain object record.
  void Read(TavrelBinaryReader& file, int32_t version) override;
  void Write(TavrelBinaryWriter& file, int32_t version) override;

  TavrelMesh* ConnectorMesh = nullptr;  // "Fodder_Sticky_Connector.tvm"; not owned
  TavrelMesh* GooberMesh = nullptr;     // "Drone_Goober.tvm"; not owned
  ZRObject* Links[2] = {nullptr, nullptr};  // what it clings to; only the first is filled
};
