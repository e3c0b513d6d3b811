// An edit box: a line of typed text with a blinking cursor character, taking keys while it has
// the focus (a click on it gives the focus; a click on another item takes it away).
#pragma once

#include "ui/TavrelDisplayItem.h"

class TavrelDisplayItemEditBox : public TavrelDisplayItem {
 public:
  // Backspace removes the last character.
  static constexpr int32_t kBackspaceKey = 14;
  // The cursor character shows and hides every this many seconds.
  static constexpr float kBlinkSeconds = 0.4f;
  // Longest text an edit box holds (a larger maximum from a file is cut to it).
  static constexpr int32_t kLengthLimit = 4096;

  TavrelDisplayItemEditBox();
  ~TavrelDisplayItemEditBox() override;
  // Stores the three values and makes both buffers of max_length + 2 zero characters. Throws
  // TavrelError 3 "Failed to allocate input text" or "Failed to allocate draw input text".
  void SetupInput(float text_offset, int32_t max_length, char cursor_char);
  // The text (cut to MaxLength characters) as the box's contents.
  void SetText(const char* text);
  // Typing, backspace and the blink while focused.
  void Update(TavrelInput* input, TavrelCommandLine* queue, float clock_seconds, float frame_seconds) override;
  // The common record, then the text offset, the maximum length and the cursor character.
  void Read(TavrelDisplayFile& file) override;
  // A click on the box gives it the focus (1); elsewhere 0.
  int32_t OnMouseDown(float x, float y, TavrelCommandLine* queue) override;
  void Draw(const TavrelDisplayAssets& assets) override;
  // ShownText: the input with the cursor character at its end while focused and blinked on.
  void UpdateShownText();

  int32_t MaxLength = 0;
  int32_t Length = 0;
  char* InputText = nullptr;  // owned, MaxLength + 2 characters
  char* ShownText = nullptr;  // owned, MaxLength + 2 characters
  char CursorChar[2] = {' ', '\0'};
  int32_t BlinkOn = 0;
  float BlinkTime = 0.0f;
  float TextOffset = 0.0f;

 private:
  void FreeBuffers();
};
