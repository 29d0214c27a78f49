/*
 * Collects label texts by walking the tree depth first, a parent before its children, without
 * asking whether an object is active, so the texts of hidden badges are listed as well.
 */
#include "tests/game/core/UIItemTexts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

namespace bonebox::testing {
namespace {

void Collect(const engine::GameObject& object, std::vector<std::string>& texts) {
  if (auto* text = object.GetComponent<engine::Text>(); text && !text->text().empty()) texts.push_back(text->text());
  for (engine::Transform* child : object.transform().children()) Collect(child->gameObject(), texts);
}

}  // namespace

std::vector<std::string> TextsUnder(const engine::GameObject& object) {
  std::vector<std::string> texts;
  Collect(object, texts);
  return texts;
}

}  // namespace bonebox::testing
