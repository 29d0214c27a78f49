/*
 * Applies text, visibility and highlighting through handles, skipping those that no longer
 * resolve. The list versions repeat the single one, so one missing element does not stop the rest.
 */
#include "game/core/ui/items/ItemViews.h"

#include <cctype>

namespace bonebox::items {

std::string UpperCase(std::string text) {
  // The cast keeps negative char values out of toupper, where they are undefined. Conversion goes
  // byte by byte: "ab1" becomes "AB1".
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void SetText(const engine::Handle<engine::Text>& label, const std::string& text) {
  if (engine::Text* target = label.Get()) target->SetText(text);
}

void SetTexts(const std::vector<engine::Handle<engine::Text>>& labels, const std::string& text) {
  for (const auto& label : labels) SetText(label, text);
}

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

void SetShown(const std::vector<engine::Handle<engine::GameObject>>& objects, bool shown) {
  for (const auto& object : objects) SetShown(object, shown);
}

void SetHighlighted(const engine::Handle<UIHighlightedButton>& button, bool on) {
  if (UIHighlightedButton* live = button.Get()) {
    if (on) live->Highlight();
    else live->Unhighlight();
  }
}

}  // namespace bonebox::items
