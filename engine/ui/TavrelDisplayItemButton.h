// A button: a quad with a centred caption that, when clicked or activated, pushes its list of
// commands at the head of the command queue (so its last command is handled first).
#pragma once

#include "framework/TavrelCommandLine.h"
#include "ui/TavrelDisplayItem.h"

class TavrelDisplayItemButton : public TavrelDisplayItem {
 public:
  // Most commands one button holds (a larger count in a file is refused).
  static constexpr int32_t kCommandLimit = 256;

  TavrelDisplayItemButton();
  ~TavrelDisplayItemButton() override;
  // For buttons made at run time: the button takes over `commands` (an array made with new[],
  // `command_count` records); no tool tip.
  void SetLayout(const char* name, int32_t command_count, TavrelCommand* commands, const char* caption, float x,
                 float y, float w, float h, int32_t draw_order, int32_t font, int32_t texture, uint32_t color);
  // Every command of the list with that name gets `text` as its text.
  void SetCommandArgument(const char* command_name, const char* text);
  // The common record, then the caption (underscores are spaces), the command count and the
  // command lines up to "EndCmds". Throws TavrelError 3 "Failed to allocate command list" and
  // 2 for a command index outside the list.
  void Read(TavrelDisplayFile& file) override;
  // A click on the button toggles Focus and pushes the commands (1); elsewhere 0.
  int32_t OnMouseDown(float x, float y, TavrelCommandLine* queue) override;
  // Toggles Focus and pushes the commands.
  void Activate(float x, float y, TavrelCommandLine* queue) override;
  void Draw(const TavrelDisplayAssets& assets) override;

  char Caption[100] = {};
  int32_t CommandCount = 0;
  TavrelCommand* Commands = nullptr;  // owned array of CommandCount records

 protected:
  // The command count and the command lines behind it.
  void ReadCommands(TavrelDisplayFile& file);
  void DrawCaption(const TavrelDisplayAssets& assets);

 private:
  void FreeCommands();
};
