#pragma once
// A one-line text box. A click focuses it; while focused, typed text goes into it (the event
// system forwards text, backspace and submit). Content types refuse characters that do not fit.
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber };

  const std::string& text() const { return _text; }
  // Raises onValueChanged when the text changes; the limit and content type apply.
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);
  // 0: no limit. Counted in bytes of UTF-8 text.
  int characterLimit() const { return _limit; }
  void SetCharacterLimit(int limit) { _limit = limit < 0 ? 0 : limit; }
  ContentType contentType() const { return _contentType; }
  void SetContentType(ContentType t) { _contentType = t; }
  // The text that shows the content; it is kept equal to it.
  void SetTextComponent(Text* text);

  bool isFocused() const { return _focused; }
  void ActivateInputField();
  // Unfocuses and raises onEndEdit.
  void DeactivateInputField();

  // Typing, while focused.
  void ProcessText(std::string_view typed);
  void ProcessBackspace();

  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  void OnPointerClick(PointerEventData& data) override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    Selectable::DeclareFields(f);
    f.Field("text", &InputField::_text);
    f.Field("characterLimit", &InputField::_limit);
    f.Field("contentType", &InputField::_contentType);
  }

 private:
  std::string Filter(std::string_view text) const;
  void Set(std::string_view text, bool notify);

  std::string _text;
  int _limit = 0;
  ContentType _contentType = ContentType::Standard;
  Handle<Text> _textComponent;
  bool _focused = false;
};

}  // namespace engine
