// The state cache every device shares, and the scripted fake device.
#include <gtest/gtest.h>

#include "platform/fake/fake_graphics_device.h"

using namespace platform;

namespace {

// Makes a device from the fake system, drives it through the GraphicsDevice interface and checks
// what it remembers or recorded. SetUp keeps two pointers for this: the interface the tests call,
// and the fake's own type, which exposes the recorded draws and the switches that lose the device.
// TearDown deletes through the first pointer, so the second must not be used or freed after that.
// The last test builds its own system instead, since it has to change what the system offers
// before asking for a device.
struct FakeDeviceTest : ::testing::Test {
  void SetUp() override {
    PresentParameters p;
    // The handle is the address of a local, so it no longer points to anything once SetUp returns
    // and must not be dereferenced.
    p.window = reinterpret_cast<WindowHandle>(&p);
    ASSERT_EQ(system.CreateDevice(0, VertexProcessing::Hardware, p, &device), DeviceResult::Ok);
    fake = system.last_device;
  }
  void TearDown() override { delete device; }
  FakeGraphicsSystem system;
  GraphicsDevice* device = nullptr;
  FakeGraphicsDevice* fake = nullptr;
};

TEST_F(FakeDeviceTest, StatesStartAtTheirDefaultsAndStaySetForLaterDraws) {
  EXPECT_EQ(device->GetRenderState(RenderState::CullMode), static_cast<uint32_t>(Cull::CounterClockwise));
  EXPECT_EQ(device->GetRenderState(RenderState::Lighting), 1u);
  EXPECT_EQ(device->GetRenderState(RenderState::ZEnable), 1u);
  EXPECT_EQ(device->GetSamplerState(0, SamplerState::MagFilter), static_cast<uint32_t>(Filter::Point));
  EXPECT_EQ(device->GetTextureStageState(0, StageState::ColorOp), static_cast<uint32_t>(TextureOp::Modulate));
  EXPECT_EQ(device->GetTextureStageState(1, StageState::ColorOp), static_cast<uint32_t>(TextureOp::Disable));
  EXPECT_EQ(device->GetViewport().width, 800u);

  device->SetRenderState(RenderState::AlphaBlendEnable, 1);
  device->SetRenderStateFloat(RenderState::PointSize, 2.5f);
  Mat4 world;
  world.m[3][0] = 7.0f;
  device->SetTransform(TransformType::World, world);
  uint8_t vertices[36] = {};
  device->SetVertexFormat(fvf::kPosition);
  device->DrawPrimitiveFromMemory(Primitive::TriangleList, 1, vertices, 12);
  device->DrawPrimitiveFromMemory(Primitive::TriangleList, 1, vertices, 12);
  ASSERT_EQ(fake->draws.size(), 2u);
  // The second draw is the one inspected, so a state that lasted for just one draw would be
  // noticed.
  const DeviceState& s = fake->draws[1].state;
  EXPECT_EQ(s.render[static_cast<int>(RenderState::AlphaBlendEnable)], 1u);
  EXPECT_FLOAT_EQ(device->GetRenderStateFloat(RenderState::PointSize), 2.5f);
  EXPECT_FLOAT_EQ(device->GetTransform(TransformType::World).m[3][0], 7.0f);
  // One triangle of three 12-byte positions: 3 * 12 = 36 bytes, kept with the draw.
  EXPECT_EQ(fake->draws[1].vertices.size(), 36u);

  // Out-of-range stages and lights are ignored rather than written past the tables.
  device->SetSamplerState(kMaxStages, SamplerState::MagFilter, Filter::Linear);
  device->SetTextureStageState(99, StageState::ColorOp, TextureOp::Add);
  device->LightEnable(kMaxLights, true);
  // Reads are bounded as well: kMaxStages is one past the last valid stage and answers 0.
  EXPECT_EQ(device->GetSamplerState(kMaxStages, SamplerState::MagFilter), 0u);
}

TEST_F(FakeDeviceTest, BoundResourcesAreHeldUntilUnbound) {
  // The third argument, 0 levels, asks for the whole mip chain.
  Texture* t = device->CreateTexture(4, 4, 0, 0, Format::A8R8G8B8, Pool::Managed);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetLevelCount(), 3u);  // 4, 2, 1
  device->SetTexture(0, t);
  // One reference belongs to the creator and one to the binding.
  EXPECT_EQ(t->References(), 2);
  Surface* level = t->GetSurfaceLevel(1);
  EXPECT_EQ(level->GetDesc().width, 2u);
  // A surface handed out for a level also counts on its texture: creator, binding and surface make
  // 3.
  EXPECT_EQ(t->References(), 3);
  level->Release();
  device->SetTexture(0, nullptr);
  // Release returns what is left. Reaching 0 here proves that both the surface and the binding
  // gave their references back.
  EXPECT_EQ(t->Release(), 0);
}

TEST_F(FakeDeviceTest, RenderTargetsResetTheViewportAndClearsFillThem) {
  Texture* rt = device->CreateTexture(16, 8, 1, usage::kRenderTarget, Format::A8R8G8B8, Pool::Default);
  Surface* s = rt->GetSurfaceLevel(0);
  ASSERT_TRUE(device->SetRenderTarget(0, s));
  EXPECT_EQ(device->GetViewport().width, 16u);
  device->Clear(clear::kTarget, 0xFF112233u, 1.0f, 0);
  std::vector<uint32_t> px;
  ASSERT_TRUE(device->ReadPixels(s, &px, nullptr, nullptr));
  EXPECT_EQ(px[5], 0xFF112233u);
  Texture* plain = device->CreateTexture(4, 4, 1, 0, Format::A8R8G8B8, Pool::Managed);
  Surface* ps = plain->GetSurfaceLevel(0);
  EXPECT_FALSE(device->SetRenderTarget(0, ps));  // not a render target
  ps->Release();
  plain->Release();
  // Null puts the back buffer in place again, and the viewport returns to its full width.
  ASSERT_TRUE(device->SetRenderTarget(0, nullptr));
  EXPECT_EQ(device->GetViewport().width, 800u);
  s->Release();
  rt->Release();
}

TEST_F(FakeDeviceTest, ALostDeviceReportsLostThenResettableUntilReset) {
  EXPECT_EQ(device->TestCooperativeLevel(), DeviceResult::Ok);
  fake->Lose();
  EXPECT_EQ(device->Present(), DeviceResult::DeviceLost);
  EXPECT_EQ(device->TestCooperativeLevel(), DeviceResult::DeviceLost);
  // A reset is refused while the device is merely lost. It succeeds only after the state has moved
  // on to DeviceNotReset.
  EXPECT_EQ(device->Reset(device->GetPresentParameters()), DeviceResult::DeviceLost);
  fake->MakeResettable();
  EXPECT_EQ(device->TestCooperativeLevel(), DeviceResult::DeviceNotReset);
  // Lighting is on by default, so it is switched off here to tell a restored default from a value
  // that was never touched.
  device->SetRenderState(RenderState::Lighting, 0);
  EXPECT_EQ(device->Reset(device->GetPresentParameters()), DeviceResult::Ok);
  EXPECT_EQ(device->TestCooperativeLevel(), DeviceResult::Ok);
  EXPECT_EQ(device->GetRenderState(RenderState::Lighting), 1u);  // a reset restores the defaults
  EXPECT_EQ(device->Present(), DeviceResult::Ok);
}

TEST(FakeGraphicsSystemTest, FormatsAndModesAreWhatTheTestOffers) {
  FakeGraphicsSystem system;
  system.adapters[0].depth_formats = {Format::D16};
  EXPECT_FALSE(system.CheckDepthFormat(0, Format::X8R8G8B8, Format::D24S8));
  EXPECT_TRUE(system.CheckDepthFormat(0, Format::X8R8G8B8, Format::D16));
  EXPECT_EQ(system.EnumAdapterModes(0, Format::X8R8G8B8).size(), 4u);
  EXPECT_TRUE(system.EnumAdapterModes(0, Format::R5G6B5).empty());
  EXPECT_EQ(system.GetAdapterDescription(1), "");
  // The failure is tied to one processing mode, so the same system can refuse Hardware and still
  // grant Mixed below.
  system.failing_processing = {VertexProcessing::Hardware};
  PresentParameters p;
  p.window = reinterpret_cast<WindowHandle>(&p);
  GraphicsDevice* d = nullptr;
  EXPECT_EQ(system.CreateDevice(0, VertexProcessing::Hardware, p, &d), DeviceResult::NotAvailable);
  // A failed creation leaves the caller's pointer null, so there is nothing to delete.
  EXPECT_EQ(d, nullptr);
  EXPECT_EQ(system.CreateDevice(0, VertexProcessing::Mixed, p, &d), DeviceResult::Ok);
  delete d;
}

}  // namespace
