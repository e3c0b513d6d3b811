// Vertex buffers of the engine.
#include "render/TavrelVertexBuffer.h"

#include "framework/TavrelError.h"

// Keeps the description of a vertex buffer apart from the device buffer built from it. Setup only
// records numbers, InitDev turns them into a managed-pool buffer, and ReleaseDev drops that buffer
// but leaves the numbers, so a later InitDev can build it again. A new Setup therefore changes an
// existing buffer only at the next InitDev.
TavrelVertexBuffer::TavrelVertexBuffer() = default;

TavrelVertexBuffer::~TavrelVertexBuffer() {
  if (Buffer) Buffer->Release();
}

void TavrelVertexBuffer::Setup(uint32_t vertex_format, uint32_t usage, int32_t vertex_count, int32_t stride) {
  VertexFormat = vertex_format;
  Usage = usage;
  VertexCount = vertex_count;
  Stride = stride;
}

void TavrelVertexBuffer::InitDev(platform::GraphicsDevice* device) {
  TavrelDevObj::InitDev(device);
  if (VertexCount == 0) return;
  if (Buffer) {
    Buffer->Release();
    Buffer = nullptr;
  }
  // Multiplied in 64 bits so that the product cannot wrap before the range test: 70000 vertices of
  // 65536 bytes give 4587520000, above 0xFFFFFFFF, so no buffer is made and the throw below
  // follows.
  uint64_t bytes = static_cast<uint64_t>(VertexCount) * static_cast<uint64_t>(Stride);
  if (device && VertexCount > 0 && Stride > 0 && bytes <= 0xFFFFFFFFu) {
    Buffer = device->CreateVertexBuffer(static_cast<uint32_t>(bytes), Usage, VertexFormat,
                                        platform::Pool::Managed);
  }
  if (!Buffer) throw TavrelError(TavrelError::kFailed, "Failed to create vertex buffer");
}

void TavrelVertexBuffer::ReleaseDev() {
  if (Buffer) Buffer->Release();
  Buffer = nullptr;
  TavrelDevObj::ReleaseDev();
}

void* TavrelVertexBuffer::Lock() {
  void* data = Buffer ? Buffer->Lock(0, 0, 0) : nullptr;
  if (!data) throw TavrelError(TavrelError::kFailed, "Failed to lock vertex buffer");
  return data;
}

void TavrelVertexBuffer::Unlock() {
  if (Buffer) Buffer->Unlock();
}

void TavrelVertexBuffer::Bind() {
  if (!Device) return;
  Device->SetStreamSource(0, Buffer, 0, Stride > 0 ? static_cast<uint32_t>(Stride) : 0);
  Device->SetVertexFormat(VertexFormat);
}
