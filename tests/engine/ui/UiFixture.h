// What the text and loading-screen tests share: a fake device, the fixed-cell font system, a
// working folder, and readers for the glyph quads the device was asked to draw.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "framework/TavrelGlobals.h"
#include "platform/fake/fake_fonts.h"
#include "platform/fake/fake_graphics_device.h"
#include "support/TempFolder.h"
#include "ui/TavrelFont.h"

namespace zrtest {

// One vertex of a glyph quad or a text-box quad.
using TextVertex = TavrelFont::Vertex;

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    SaveWorkingDirectory();
    platform::PresentParameters p;
    p.window = reinterpret_cast<platform::WindowHandle>(&p);
    platform::GraphicsDevice* d = nullptr;
    system.window_width = 800;
    system.window_height = 600;
    EXPECT_EQ(system.CreateDevice(0, platform::VertexProcessing::Hardware, p, &d), platform::DeviceResult::Ok);
    device = system.last_device;
  }
  ~UiTest() override { delete device; }

  // A font of the fixed cells (10 x 12 pixels) with its sheet built.
  void MakeFont(TavrelFont& font, const char* face = "Arial", int32_t size = 12) {
    font.SetFont(face, size, 0);
    font.InitDev(device);
  }

  static std::vector<TextVertex> Vertices(const platform::FakeGraphicsDevice::Draw& draw) {
    std::vector<TextVertex> v(draw.vertices.size() / sizeof(TextVertex));
    if (!v.empty()) std::memcpy(v.data(), draw.vertices.data(), v.size() * sizeof(TextVertex));
    return v;
  }

  // The characters that the triangle-list draws from `first` on show, read back from their
  // texture coordinates, in drawing order.
  std::string DrawnText(const TavrelFont& font, size_t first = 0) {
    std::string text;
    for (size_t d = first; d < device->draws.size(); ++d) {
      const auto& draw = device->draws[d];
      if (draw.type != platform::Primitive::TriangleList) continue;
      std::vector<TextVertex> v = Vertices(draw);
      for (size_t i = 0; i + 5 < v.size(); i += 6) text += CharAt(font, v[i].u, v[i + 2].v);
    }
    return text;
  }
  static char CharAt(const TavrelFont& font, float left, float top) {
    for (int c = TavrelFont::kFirstChar; c <= TavrelFont::kLastChar; ++c) {
      const float* g = font.Glyphs[c - TavrelFont::kFirstChar];
      if (std::fabs(g[0] - left) < 1e-6f && std::fabs(g[1] - top) < 1e-6f) return static_cast<char>(c);
    }
    return '?';
  }

  TempFolder folder;
  platform::ScopedFixedFonts fonts;
  platform::FakeGraphicsSystem system;
  platform::FakeGraphicsDevice* device = nullptr;
};

}  // namespace zrtest
