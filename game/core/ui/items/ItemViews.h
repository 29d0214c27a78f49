#pragma once
// Small helpers the list items share to show their data: upper-case names, and objects or
// widgets that may be missing from a template (a missing one is simply not shown).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/UIHighlightedButton.h"

namespace bonebox::items {

std::string UpperCase(std::string text);

void SetText(const engine::Handle<engine::Text>& label, const std::string& text);
void SetTexts(const std::vector<engine::Handle<engine::Text>>& labels, const std::string& text);

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown);
void SetShown(const std::vector<engine::Handle<engine::GameObject>>& objects, bool shown);
// Highlights or unhighlights a button that may be missing from a template.
void SetHighlighted(const engine::Handle<UIHighlightedButton>& button, bool on);
// The object a widget sits on.
template <class T>
void SetShown(const engine::Handle<T>& widget, bool shown) {
  if (T* component = widget.Get()) component->gameObject().SetActive(shown);
}

}  // namespace bonebox::items
