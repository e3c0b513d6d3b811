// A display item: one control of a 2D menu, a textured quad in menu units that the menu's
// update hit-tests, clicks and activates. The base item is the plain quad ("Standard"); the
// labels, edit boxes, check boxes, buttons and the list items derive from it.
#pragma once

#include <cstdint>

#include "framework/TavrelDevObj.h"
#include "render/TavrelVertexBuffer.h"

class TavrelCommandLine;
class TavrelDisplayFile;
class TavrelFont;
class TavrelInput;
class TavrelTexture;

// What items draw with: the display's fonts and textures. Items name them by index; an index of
// -1, or one outside the arrays, draws no text and binds no texture.
struct TavrelDisplayAssets {
  TavrelFont* Fonts = nullptr;
  int32_t FontCount = 0;
  TavrelTexture* Textures = nullptr;
  int32_t TextureCount = 0;

  TavrelFont* FontAt(int32_t index) const;
  TavrelTexture* TextureAt(int32_t index) const;
};

// Text colours of the items (A8R8G8B8).
constexpr uint32_t kItemWhite = 0xFFFFFFFFu;
constexpr uint32_t kItemRed = 0xFFFF0000u;
constexpr uint32_t kItemGreen = 0xFF00FF00u;
constexpr uint32_t kItemMagenta = 0xFFFF00FFu;
constexpr uint32_t kItemDarkGrey = 0xFF191919u;

class TavrelDisplayItem : public TavrelDevObj {
 public:
  // Type codes.
  enum : int32_t {
    kStandard = 1,
    kButton = 3,
    kEditBox = 4,
    kLabel = 5,
    kListBox = 7,
    kScrollingListBox = 8,
    kCheckBox = 9,
    kHotMenu = 10,
    kDropListBox = 11,
    kButtonEx = 12,
    kLabelEx = 13,
    kCheckBoxEx = 14,
  };
  // The quad's vertices: position x, y, z, an A8R8G8B8 colour, texture u, v (24 bytes).
  static constexpr int32_t kQuadStride = 24;

  TavrelDisplayItem();
  ~TavrelDisplayItem() override;
  TavrelDisplayItem(const TavrelDisplayItem&) = delete;
  TavrelDisplayItem& operator=(const TavrelDisplayItem&) = delete;

  // Stores the device and makes the quad (W x H from the item's lower-left corner).
  void InitDev(platform::GraphicsDevice* device) override;
  void ReleaseDev() override;
  virtual void Unfocus();
  // Per-step work (clock and frame in seconds); nothing in the base.
  virtual void Update(TavrelInput* input, TavrelCommandLine* queue, float clock_seconds, float frame_seconds);
  // The common item record: name, scan successor, rectangle, draw order, font, texture, colour,
  // tool tip.
  virtual void Read(TavrelDisplayFile& file);
  // 1 when the point (menu units) lies on the item, edges included; kept in Hovered.
  virtual int32_t HitTest(float x, float y);
  // A click at a point: 1 when the item took it.
  virtual int32_t OnMouseDown(float x, float y, TavrelCommandLine* queue);
  // The left button held at a point.
  virtual int32_t OnMouseHeld(float x, float y, TavrelCommandLine* queue);
  // Activation by the scan or the select key.
  virtual void Activate(float x, float y, TavrelCommandLine* queue);
  // Draws the item in the menu's projection (nothing while invisible).
  virtual void Draw(const TavrelDisplayAssets& assets);

  // For items made at run time.
  void SetLayout(const char* name, float x, float y, float w, float h, int32_t draw_order, int32_t font,
                 int32_t texture, uint32_t color, int32_t tool_tip);
  // The quad's colour (rewritten in the quad when it exists).
  void SetColor(uint32_t color);
  // Whether a point lies on the item's rectangle (where it is drawn), edges included.
  bool Contains(float x, float y) const;

  char Name[32] = {};
  int32_t ItemType = kStandard;
  int32_t Font = -1;
  int32_t Texture = -1;
  uint32_t Color = 0;
  int32_t Hovered = 0;
  int32_t ToolTip = -1;
  int32_t Visible = 1;
  TavrelVertexBuffer Quad;
  TavrelTexture* OverrideTexture = nullptr;  // not owned; bound instead of Texture when set
  int32_t Index = 0;
  TavrelDisplayItem* Next = nullptr;  // the next dynamic item
  float X = 0.0f, Y = 0.0f, W = 0.0f, H = 0.0f;
  float DrawX = 0.0f, DrawY = 0.0f;
  int32_t Focus = 0;
  int32_t DrawOrder = 0;
  int32_t ScanNext = -1;

 protected:
  // Fills the quad with texture extents u, v (1 for the plain items).
  void FillQuad(float u_extent, float v_extent);
  // Draws the quad at (DrawX, DrawY) with the display texture `texture` (then OverrideTexture),
  // its vertices white when `whiten` is set, else Color.
  void DrawQuad(const TavrelDisplayAssets& assets, int32_t texture, bool whiten);
  // The same quad with its lower-left corner at a point.
  void DrawQuadAt(const TavrelDisplayAssets& assets, int32_t texture, bool whiten, float x, float y);
  // Text in the item's font (nothing when it has none).
  void DrawText(const TavrelDisplayAssets& assets, const char* text, float x, float y, uint32_t color,
                int32_t flags) const;

 private:
  void SetQuadColor(uint32_t color);
  uint32_t quad_color_ = 0;  // the colour the quad's vertices hold now
};

