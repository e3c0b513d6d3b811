// A vertex buffer of the engine: configured without a device, made when the device comes.
#pragma once

#include <cstdint>

#include "framework/TavrelDevObj.h"
#include "platform/graphics_device.h"

class TavrelVertexBuffer : public TavrelDevObj {
 public:
  TavrelVertexBuffer();
  ~TavrelVertexBuffer() override;
  TavrelVertexBuffer(const TavrelVertexBuffer&) = delete;
  TavrelVertexBuffer& operator=(const TavrelVertexBuffer&) = delete;

  // The vertex format (platform::fvf bits), usage bits, number of vertices and bytes per vertex.
  void Setup(uint32_t vertex_format, uint32_t usage, int32_t vertex_count, int32_t stride);
  // Makes the buffer of VertexCount x Stride bytes (nothing when VertexCount is 0). Throws
  // TavrelError 5 "Failed to create vertex buffer".
  void InitDev(platform::GraphicsDevice* device) override;
  void ReleaseDev() override;
  // The whole buffer mapped for writing. Throws TavrelError 5 "Failed to lock vertex buffer".
  void* Lock();
  void Unlock();
  // Stream 0 with Stride, and VertexFormat as the device's vertex format.
  void Bind();

  platform::VertexBuffer* Buffer = nullptr;  // owned
  int32_t Stride = 0;
  int32_t VertexCount = 0;
  uint32_t VertexFormat = 0;
  uint32_t Usage = 0;
};
