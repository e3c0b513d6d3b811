// Edit boxes.
#include "ui/TavrelDisplayItemEditBox.h"

#include <cstring>
#include <new>

#include "framework/TavrelError.h"
#include "input/TavrelInput.h"
#include "ui/TavrelDisplayFile.h"
#include "ui/TavrelFont.h"

// Keeps a line of typed text in InputText and builds what is drawn, text plus cursor, in
// ShownText. SetupInput, which Read calls, has to run first: until then InputText is null and
// SetText, Update and UpdateShownText return at once. Length stays between 0 and MaxLength and
// marks both the end of the text and the place of the cursor.
TavrelDisplayItemEditBox::TavrelDisplayItemEditBox() { ItemType = kEditBox; }

TavrelDisplayItemEditBox::~TavrelDisplayItemEditBox() { FreeBuffers(); }

// Nulls both pointers so that a second call, or the destructor after a failed SetupInput, deletes
// nothing twice.
void TavrelDisplayItemEditBox::FreeBuffers() {
  delete[] InputText;
  delete[] ShownText;
  InputText = nullptr;
  ShownText = nullptr;
}

void TavrelDisplayItemEditBox::SetupInput(float text_offset, int32_t max_length, char cursor_char) {
  FreeBuffers();
  TextOffset = text_offset;
  MaxLength = max_length < 0 ? 0 : (max_length > kLengthLimit ? kLengthLimit : max_length);
  CursorChar[0] = cursor_char;
  Length = 0;
  // Two more than the text: with MaxLength 8 the text fills 0 to 7, the cursor goes to 8 and 9
  // stays zero as the terminator.
  size_t size = static_cast<size_t>(MaxLength) + 2;
  InputText = new (std::nothrow) char[size]();
  if (!InputText) throw TavrelError(TavrelError::kOutOfMemory, "Failed to allocate input text");
  ShownText = new (std::nothrow) char[size]();
  if (!ShownText) throw TavrelError(TavrelError::kOutOfMemory, "Failed to allocate draw input text");
}

// The text must not point into InputText, which is zeroed before the text is measured. Null
// empties the box.
void TavrelDisplayItemEditBox::SetText(const char* text) {
  if (!InputText) return;
  size_t size = static_cast<size_t>(MaxLength) + 2;
  std::memset(InputText, 0, size);
  std::memset(ShownText, 0, size);
  size_t n = text ? std::strlen(text) : 0;
  if (n > static_cast<size_t>(MaxLength)) n = static_cast<size_t>(MaxLength);
  if (n) std::memcpy(InputText, text, n);
  Length = static_cast<int32_t>(n);
}

void TavrelDisplayItemEditBox::Update(TavrelInput* input, TavrelCommandLine* /*queue*/, float clock_seconds,
                                      float /*frame_seconds*/) {
  if (!InputText) return;
  if (Focus) {
    // BlinkOn and BlinkTime start at zero, so the first focused step later than 0.4 seconds on the
    // clock shows the cursor.
    if (clock_seconds - BlinkTime > kBlinkSeconds) {
      BlinkTime = clock_seconds;
      BlinkOn = !BlinkOn;
    }
    if (input) {
      char typed = input->GetTypedChar();
      if (Length < MaxLength && typed != '\0') InputText[Length++] = typed;
      // Backspace just shortens Length; the clearing at the end of the step erases the character
      // itself.
      if (input->IsKeyPressed(kBackspaceKey) && Length > 0) --Length;
    }
  }
  size_t from = static_cast<size_t>(Length);
  // Reaches the end of the buffer: MaxLength 8 and Length 3 clear the 7 characters from 3 to 9.
  size_t count = static_cast<size_t>(MaxLength) + 2 - from;
  std::memset(InputText + from, 0, count);
  std::memset(ShownText + from, 0, count);
}

void TavrelDisplayItemEditBox::Read(TavrelDisplayFile& file) {
  TavrelDisplayItem::Read(file);
  float offset = file.ReadFloat();
  int32_t max_length = file.ReadInt();
  char cursor = file.ReadChar();
  SetupInput(offset, max_length, cursor);
}

int32_t TavrelDisplayItemEditBox::OnMouseDown(float x, float y, TavrelCommandLine* /*queue*/) {
  if (!Contains(x, y)) return 0;
  Focus = 1;
  return 1;
}

void TavrelDisplayItemEditBox::UpdateShownText() {
  if (!InputText) return;
  // Copies the whole buffer, zeros included, so the character after the cursor is a terminator
  // even when the text is full.
  std::memcpy(ShownText, InputText, static_cast<size_t>(MaxLength) + 2);
  ShownText[Length] = Focus && BlinkOn ? CursorChar[0] : '\0';
}

void TavrelDisplayItemEditBox::Draw(const TavrelDisplayAssets& assets) {
  if (!Visible) return;
  TavrelDisplayItem::Draw(assets);
  UpdateShownText();
  DrawText(assets, ShownText, DrawX + TextOffset, DrawY + H / 2.0f, kItemWhite, TavrelFont::kCenterVertical);
}
