/*
 * Keeps a line of text that passes the content type and limit. Typing and backspace build the
 * whole new string and send it through Set, which filters it, stores it, updates the shown text
 * and then notifies. Focus gates typing, and losing it raises onEndEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

std::string InputField::Filter(std::string_view text) const {
  std::string out;
  for (char c : text) {
    if (c == '\n' || c == '\r') continue;  // one line
    if (_contentType == ContentType::IntegerNumber) {
      // Tested against the kept output, so a minus typed after "12" is dropped.
      const bool sign = c == '-' && out.empty();
      if (!(c >= '0' && c <= '9') && !sign) continue;
    } else if (_contentType == ContentType::DecimalNumber) {
      const bool sign = c == '-' && out.empty();
      const bool point = c == '.' && out.find('.') == std::string::npos;
      if (!(c >= '0' && c <= '9') && !sign && !point) continue;
    }
    out.push_back(c);
  }
  if (_limit > 0 && static_cast<int>(out.size()) > _limit) {
    // Never cut a multi-byte character in half.
    size_t cut = static_cast<size_t>(_limit);
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
  }
  return out;
}

void InputField::Set(std::string_view text, bool notify) {
  std::string filtered = Filter(text);
  const bool changed = filtered != _text;
  _text = std::move(filtered);
  if (Text* t = _textComponent.Get()) t->SetText(_text);
  if (changed && notify) onValueChanged.Invoke(_text);
}

void InputField::SetText(std::string_view text) { Set(text, true); }
void InputField::SetTextWithoutNotify(std::string_view text) { Set(text, false); }

void InputField::SetTextComponent(Text* text) {
  _textComponent = text;
  if (text) text->SetText(_text);
}

void InputField::ActivateInputField() {
  if (IsInteractable()) _focused = true;
}

void InputField::DeactivateInputField() {
  if (!_focused) return;
  // Cleared before the event, so a listener that deactivates again returns at once.
  _focused = false;
  onEndEdit.Invoke(_text);
}

void InputField::ProcessText(std::string_view typed) {
  if (_focused && IsInteractable()) SetText(_text + std::string(typed));
}

void InputField::ProcessBackspace() {
  if (!_focused || !IsInteractable() || _text.empty()) return;
  // Steps back over UTF-8 continuation bytes to remove one whole code point.
  size_t cut = _text.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(_text[cut]) & 0xC0) == 0x80) --cut;
  SetText(std::string_view(_text).substr(0, cut));
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() { DeactivateInputField(); }

}  // namespace engine
