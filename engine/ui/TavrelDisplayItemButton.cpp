// Buttons.
#include "ui/TavrelDisplayItemButton.h"

#include <cstring>
#include <new>

#include "framework/TavrelError.h"
#include "framework/TextCopy.h"
#include "ui/TavrelDisplayFile.h"
#include "ui/TavrelFont.h"

// Holds an owned array of commands and hands it to the command queue when the button is clicked or
// activated. The array comes either from a file through ReadCommands or from a caller through
// SetLayout, and both release the previous one first. Drawing is the base quad with the caption on
// top.
TavrelDisplayItemButton::TavrelDisplayItemButton() { ItemType = kButton; }

TavrelDisplayItemButton::~TavrelDisplayItemButton() { FreeCommands(); }

void TavrelDisplayItemButton::FreeCommands() {
  delete[] Commands;
  Commands = nullptr;
  CommandCount = 0;
}

void TavrelDisplayItemButton::SetLayout(const char* name, int32_t command_count, TavrelCommand* commands,
                                        const char* caption, float x, float y, float w, float h,
                                        int32_t draw_order, int32_t font, int32_t texture, uint32_t color) {
  FreeCommands();
  Commands = commands;
  // A null array or a negative count gives an empty list, so loops over CommandCount never touch a
  // null pointer.
  CommandCount = commands ? (command_count < 0 ? 0 : command_count) : 0;
  CopyText(Caption, caption);
  TavrelDisplayItem::SetLayout(name, x, y, w, h, draw_order, font, texture, color, -1);
}

void TavrelDisplayItemButton::SetCommandArgument(const char* command_name, const char* text) {
  if (!command_name) return;
  for (int32_t i = 0; i < CommandCount; ++i) {
    if (std::strcmp(Commands[i].Name, command_name) == 0) CopyText(Commands[i].Argument, text);
  }
}

void TavrelDisplayItemButton::ReadCommands(TavrelDisplayFile& file) {
  FreeCommands();
  int32_t count = file.ReadInt();
  if (count <= 0) return;
  if (count > kCommandLimit) throw TavrelError(TavrelError::kOutOfMemory, "Failed to allocate command list");
  Commands = new (std::nothrow) TavrelCommand[count];
  if (!Commands) throw TavrelError(TavrelError::kOutOfMemory, "Failed to allocate command list");
  // Set only after the allocation has succeeded, so a throw above leaves an empty list.
  CommandCount = count;
  char keyword[TavrelDisplayFile::kKeywordSize];
  // The end of the file ends the list just as "EndCmds" does, and unknown keywords are skipped.
  while (file.NextKeyword(keyword) && std::strcmp(keyword, "EndCmds") != 0) {
    if (std::strcmp(keyword, "ButtonCmd") != 0) continue;
    int32_t index = file.ReadInt();
    // The file names the slot, so lines may come in any order and a repeated index overwrites the
    // earlier entry. With a count of 2, only 0 and 1 are accepted.
    if (index < 0 || index >= CommandCount) {
      throw TavrelError(TavrelError::kInvalidArgument, "Index for button command is not within valid range");
    }
    file.ReadWord(Commands[index].Name);
    file.ReadWord(Commands[index].Argument);
  }
}

void TavrelDisplayItemButton::Read(TavrelDisplayFile& file) {
  TavrelDisplayItem::Read(file);
  file.ReadWord(Caption);
  TavrelDisplayFile::Deunderscore(Caption, 100);
  ReadCommands(file);
}

int32_t TavrelDisplayItemButton::OnMouseDown(float x, float y, TavrelCommandLine* queue) {
  if (!Contains(x, y)) return 0;
  Activate(x, y, queue);
  return 1;
}

void TavrelDisplayItemButton::Activate(float /*x*/, float /*y*/, TavrelCommandLine* queue) {
  // Focus flips on each activation rather than being set, so a second one clears it again.
  Focus = !Focus;
  if (queue) queue->AddCommands(CommandCount, Commands);
}

void TavrelDisplayItemButton::DrawCaption(const TavrelDisplayAssets& assets) {
  // The anchor is the middle of the rectangle: an item drawn at x 10 with width 100 centres its
  // caption on x 110 / 2 = 60 when W / 2 is added to 10.
  DrawText(assets, Caption, DrawX + W / 2.0f, DrawY + H / 2.0f, Hovered ? kItemWhite : kItemDarkGrey,
           TavrelFont::kCenterVertical | TavrelFont::kCenterHorizontal);
}

void TavrelDisplayItemButton::Draw(const TavrelDisplayAssets& assets) {
  // The base Draw has its own check, but the caption needs this one.
  if (!Visible) return;
  TavrelDisplayItem::Draw(assets);
  DrawCaption(assets);
}
