/*
 * Turns JSON text into an engine template, and a template into a live interactable. Either step
 * can yield null, and a failed parse only records a non-fatal expectation, so callers check both
 * results before using them.
 */
#pragma once
// Entity templates read from text for the combat tests, and their instances.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/serialization/Template.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox::test {

inline std::unique_ptr<engine::Template> TemplateFromText(const std::string& json, engine::AssetResolver resolver = {}) {
  auto result = engine::Template::FromText(json, "Test.json", std::move(resolver));
  EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error());
  return result.ok() ? std::move(result).value() : nullptr;
}

// An object that spawned without the component also gives null.
inline InteractableObject* SpawnFrom(const engine::Template& source) {
  engine::GameObject* object = engine::Instantiate(source);
  return object ? object->GetComponent<InteractableObject>() : nullptr;
}

}  // namespace bonebox::test
