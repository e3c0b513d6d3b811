// The 3D menu set: its file, the pick ray, hover, selection, the clicked sub-item's command,
// the scan, and the drawing of the current menu.
#include "ui/Tavrel3DMenuSet.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "framework/TavrelCommandLine.h"
#include "framework/TavrelError.h"
#include "framework/TavrelGameResources.h"
#include "framework/TavrelGlobals.h"
#include "graphics/TavrelGraphics.h"
#include "input/TavrelInput.h"
#include "math/Matrix.h"
#include "platform/graphics_device.h"
#include "platform/window.h"
#include "ui/TavrelDisplayFile.h"
#include "ui/TavrelDisplayItemRaySphere.h"

float Tavrel3DMenuSet::LastCursorX = 0.0f;
float Tavrel3DMenuSet::LastCursorY = 0.0f;

namespace {

// Whether the select key of the settings ("SPACE" without settings) was pressed in this poll.
bool SelectKeyPressed(const TavrelInput& input) {
  const TavrelGameResources* settings = GetGameResources();
  const char* name = settings && settings->SelectKey[0] ? settings->SelectKey : "SPACE";
  const int32_t code = TavrelInput::KeyCodeFromName(name);
  if (code >= 0) return input.IsKeyPressed(code) != 0;
  return input.IsMouseButtonPressed(TavrelInput::MouseButtonFromName(name)) != 0;
}

bool LeftPressed(const TavrelInput* input) { return input && input->IsMouseButtonPressed(0) != 0; }

bool OneSwitchMode() {
  const TavrelGameResources* settings = GetGameResources();
  return settings && settings->OneSwitch != 0;
}

// Items the mouse may pick (and the scan step to): a pick sphere and the full fade.
bool Pickable(const Tavrel3DMenuItem* item) { return item && item->Radius != -1.0f && item->Fade >= 1.0f; }
bool Scannable(const Tavrel3DMenuItem* item) { return item && item->Radius != -1.0f && item->Fade == 1.0f; }

bool Hits(const Vec3& origin, const Vec3& direction, float x, float y, float radius) {
  return RayHitsSphere(origin.x, origin.y, origin.z, direction.x, direction.y, direction.z, x, y, 0.0f, radius) != 0;
}

// Steps `index` to the next place at or after it (wrapping at `count`) that `ok` accepts;
// -1 when none does.
template <typename Ok>
int32_t NextAccepted(int32_t index, int32_t count, Ok&& ok) {
  for (int32_t tries = 0; tries <= count; ++tries, ++index) {
    if (index < 0 || index >= count) index = 0;
    if (ok(index)) return index;
  }
  return -1;
}

}  // namespace

Tavrel3DMenuSet::~Tavrel3DMenuSet() { Free(); }

void Tavrel3DMenuSet::Free() {
  delete[] Menus;
  Menus = nullptr;
  MenuCount = 0;
  CurrentMenu = -1;
}

int32_t Tavrel3DMenuSet::Load(const char* file, TavrelMesh* meshes) {
  Free();
  IdleTimer = kIdleSeconds;
  TavrelDisplayFile reader;
  if (!reader.Open(file)) return 0;
  return Read(reader, meshes, file);
}

int32_t Tavrel3DMenuSet::LoadText(const char* text, TavrelMesh* meshes, const char* name) {
  Free();
  IdleTimer = kIdleSeconds;
  TavrelDisplayFile reader;
  if (!text || !reader.OpenText(text)) return 0;
  return Read(reader, meshes, name);
}

int32_t Tavrel3DMenuSet::Read(TavrelDisplayFile& file, TavrelMesh* meshes, const char* name) {
  auto damaged = [&]() {
    Free();
    char message[100];
    std::snprintf(message, sizeof message, "Damaged 3D menu file %s", name ? name : "");
    throw TavrelError(TavrelError::kFailed, message);
  };
  char keyword[TavrelDisplayFile::kKeywordSize];
  while (file.NextKeyword(keyword)) {
    if (std::strcmp(keyword, "MenuCount") == 0) {
      const int32_t count = file.ReadInt();
      if (count > kMenuLimit) damaged();
      Free();
      if (count > 0) {
        Menus = new Tavrel3DMenu[count];
        MenuCount = count;
      }
    } else if (std::strcmp(keyword, "ScreenSizeW") == 0) {
      ScreenSizeW = file.ReadFloat();
    } else if (std::strcmp(keyword, "Menu") == 0) {
      const int32_t index = file.ReadInt();
      // A menu the count does not hold is skipped: none of its records is a keyword here.
      if (index < 0 || index >= MenuCount) continue;
      if (!Menus[index].Read(file, meshes)) damaged();
    }
  }
  return 1;
}

void Tavrel3DMenuSet::InitDev(platform::GraphicsDevice* device) {
  TavrelDevObj::InitDev(device);
  if (!device) return;
  const platform::PresentParameters p = device->GetPresentParameters();
  if (p.back_buffer_width == 0 || p.back_buffer_height == 0) return;
  const float width = static_cast<float>(p.back_buffer_width);
  const float height = static_cast<float>(p.back_buffer_height);
  Aspect = width / height;
  ScreenSizeH = ScreenSizeW * height / width;
}

void Tavrel3DMenuSet::SelectMenu(const char* name) {
  for (int32_t i = 0; Menus && name && i < MenuCount; ++i)
    if (std::strcmp(Menus[i].Name, name) == 0) {
      CurrentMenu = i;
      return;
    }
}

Tavrel3DMenu* Tavrel3DMenuSet::FindMenu(const char* name) const {
  for (int32_t i = 0; Menus && name && i < MenuCount; ++i)
    if (std::strcmp(Menus[i].Name, name) == 0) return &Menus[i];
  return nullptr;
}

Tavrel3DMenuSubItem* Tavrel3DMenuSet::FindSubItem(const char* name) const {
  for (int32_t i = 0; Menus && i < MenuCount; ++i)
    if (Tavrel3DMenuSubItem* s = Menus[i].FindSubItem(name)) return s;
  return nullptr;
}

bool Tavrel3DMenuSet::CursorPosition(float* cx, float* cy) const {
  *cx = 0.0f;
  *cy = 0.0f;
  platform::WindowHandle window = Device ? Device->GetPresentParameters().window : nullptr;
  if (!window && GetGraphics()) window = GetGraphics()->Window;
  if (!window) return false;
  platform::WindowSystem& windows = platform::GetWindowSystem();
  int sx = 0, sy = 0;
  if (!windows.GetCursorPos(&sx, &sy)) return false;
  const platform::Rect frame = windows.WindowRect(window);
  *cx = static_cast<float>(sx - frame.left);
  *cy = static_cast<float>(sy - frame.top);
  return true;
}

bool Tavrel3DMenuSet::PickRay(float cx, float cy, Vec3* origin, Vec3* direction) const {
  if (!Device || !Menus || CurrentMenu < 0 || CurrentMenu >= MenuCount) return false;
  const platform::Viewport viewport = Device->GetViewport();
  if (viewport.width == 0 || viewport.height == 0) return false;
  const float w = static_cast<float>(viewport.width), h = static_cast<float>(viewport.height);
  const Mat4 projection = MatrixPerspectiveFovLH(kFieldOfView, w / h, kNear, kFar);
  const float dx = (2.0f * cx / w - 1.0f) / projection(0, 0);
  const float dy = -(2.0f * cy / h - 1.0f) / projection(1, 1);
  const TavrelTransform& camera = Menus[CurrentMenu].Camera;
  Mat4 view, inverse;
  camera.GetViewMatrix(&view);
  if (!MatrixInverse(view, &inverse)) return false;
  *direction = Vec3(dx * inverse(0, 0) + dy * inverse(1, 0) + inverse(2, 0),
                    dx * inverse(0, 1) + dy * inverse(1, 1) + inverse(2, 1),
                    dx * inverse(0, 2) + dy * inverse(1, 2) + inverse(2, 2));
  *origin = camera.Position;
  return true;
}

void Tavrel3DMenuSet::Scan(Tavrel3DMenu& menu, float frame_seconds, bool* hovered_by_scan) {
  if (ScanIndex == -1) {
    ScanIndex = 0;
    ScanTimer = kScanSeconds;
  }
  ScanTimer -= frame_seconds;
  if (ScanTimer <= 0.0f) {
    ++ScanIndex;
    ScanTimer = kScanSeconds;
  }
  if (!menu.Zoomed) {
    ScanIndex = NextAccepted(ScanIndex, menu.ItemCount, [&](int32_t i) { return Scannable(menu.Items[i]); });
    if (ScanIndex < 0) return;
    menu.SetHovered(menu.Items[ScanIndex]);
    *hovered_by_scan = true;
    return;
  }
  Tavrel3DMenuItem* item = menu.SelectedItem;
  // Nothing to step through: the scan waits.
  if (!item || !item->HasPickableSubItem()) {
    ScanIndex = -1;
    return;
  }
  for (int32_t s = 0; s < item->SubItemCount; ++s) item->SubItems[s].Hovered = 0;
  ScanIndex = NextAccepted(ScanIndex, item->SubItemCount,
                           [&](int32_t s) { return item->SubItems[s].Radius != -1.0f; });
  if (ScanIndex >= 0) item->SubItems[ScanIndex].Hovered = 1;
}

void Tavrel3DMenuSet::Update(TavrelInput* input, TavrelCommandLine* queue, float clock_seconds,
                             float frame_seconds) {
  if (!Menus || CurrentMenu < 0 || CurrentMenu >= MenuCount) return;
  Tavrel3DMenu& menu = Menus[CurrentMenu];
  menu.Update(input, queue, clock_seconds, frame_seconds);
  if (menu.Idle || !menu.Items) return;

  // A selection made while nothing is selected forgets the press that made it.
  auto select = [&](Tavrel3DMenuItem* item) {
    if (!menu.SelectedItem && input) input->ClearState();
    menu.Select(item);
    ScanIndex = -1;
    ScanTimer = kScanSeconds;
  };
  auto push = [&](const Tavrel3DMenuSubItem& sub) {
    if (queue) queue->AddCommand(kPickCommand, sub.Name);
    ScanTimer = kScanSeconds;
    ScanIndex = -1;
  };

  float cx = 0.0f, cy = 0.0f;
  const bool cursor = CursorPosition(&cx, &cy);
  Vec3 origin, direction;
  const bool ray = cursor && PickRay(cx, cy, &origin, &direction);

  if (menu.SelectedItem) menu.HoveredItem = menu.SelectedItem;

  // Items under the ray: the first hit is hovered (and, clicked, selected).
  bool lose_hover = false;
  if (ray) {
    Tavrel3DMenuItem* hit = nullptr;
    for (int32_t i = 0; i < menu.ItemCount && !hit; ++i) {
      Tavrel3DMenuItem* item = menu.Items[i];
      if (Pickable(item) && Hits(origin, direction, item->X, item->Y, item->Radius)) hit = item;
    }
    if (hit && !menu.SelectedItem) {
      menu.SetHovered(hit);
      if (LeftPressed(input)) select(hit);
    } else if (!hit && !menu.SelectedItem) {
      // Left until the scan has had its say, so that an item it holds keeps its hover time.
      lose_hover = true;
    }
  }

  // The selected item's sub-items under the ray; a click sends the first one hit.
  bool sent = false;
  if (ray && menu.SelectedItem) {
    Tavrel3DMenuItem& item = *menu.SelectedItem;
    for (int32_t s = 0; item.SubItems && s < item.SubItemCount; ++s) item.SubItems[s].Hovered = 0;
    for (int32_t s = 0; item.SubItems && s < item.SubItemCount; ++s) {
      Tavrel3DMenuSubItem& sub = item.SubItems[s];
      if (sub.Radius == -1.0f || !Hits(origin, direction, item.X + sub.PickX, item.Y + sub.PickY, sub.Radius))
        continue;
      sub.Hovered = 1;
      if (LeftPressed(input)) {
        push(sub);
        sent = true;
        break;
      }
    }
  }

  // The scan, after ten seconds of mouse rest or always in one-switch mode.
  bool hovered_by_scan = false;
  bool scannable = false;
  for (int32_t i = 0; i < menu.ItemCount && !scannable; ++i) scannable = Scannable(menu.Items[i]);
  if (scannable) {
    if (cursor) {
      if (std::fabs(cx - LastCursorX) > kMouseRest || std::fabs(cy - LastCursorY) > kMouseRest)
        IdleTimer = kIdleSeconds;
      LastCursorX = cx;
      LastCursorY = cy;
    }
    IdleTimer -= frame_seconds;
    if (IdleTimer <= 0.0f || OneSwitchMode()) {
      Scan(menu, frame_seconds, &hovered_by_scan);
    } else {
      // The mouse is awake: what the scan last held is no longer the player's choice.
      ScanIndex = -1;
    }
  }
  if (lose_hover && !hovered_by_scan) menu.SetHovered(nullptr);

  // The select key (or the left button) picks what the scan or the mouse holds; a press that
  // already sent a sub-item's command sends nothing more.
  if (sent || !input || !(SelectKeyPressed(*input) || LeftPressed(input))) return;
  if (menu.HoveredItem && !menu.SelectedItem) {
    select(menu.HoveredItem);
  } else if (Tavrel3DMenuItem* item = menu.SelectedItem;
             item && item->SubItems && ScanIndex >= 0 && ScanIndex < item->SubItemCount) {
    push(item->SubItems[ScanIndex]);
  }
}

void Tavrel3DMenuSet::Draw() {
  if (!Device || !Menus || CurrentMenu < 0 || CurrentMenu >= MenuCount) return;
  const platform::Viewport viewport = Device->GetViewport();
  if (viewport.width == 0 || viewport.height == 0) return;
  const float aspect = static_cast<float>(viewport.width) / static_cast<float>(viewport.height);
  Device->SetTransform(platform::TransformType::Projection,
                       MatrixPerspectiveFovLH(kFieldOfView, aspect, kNear, kFar));
  Menus[CurrentMenu].Draw(Device);
}
