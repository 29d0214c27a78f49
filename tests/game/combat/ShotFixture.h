#pragma once
// A headless world for shooting: a gun entity read from a template whose reactor list the test
// writes (as a weapon template would), the presets its reactors name, and targets to shoot at,
// stepped at 50 Hz. The gun sits at the origin aiming along +z.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Template.h"
#include "game/combat/firearms/Firearm.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox::test {

class ShotFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kDt);
  }

  // Makes an asset that the reactors name by `address`.
  template <class T>
  T* Preset(const std::string& address) {
    auto asset = std::make_unique<T>();
    T* raw = asset.get();
    presets[address] = std::move(asset);
    return raw;
  }

  // The gun entity with `reactors` (a JSON list) on its firearm; extra components of the root
  // may be given as JSON objects after the entity component.
  Firearm* Gun(const std::string& reactors, const std::string& extraComponents = "") {
    const std::string text = R"({"name": "Gun", "$id": 1, "components": [
        {"$type": "bonebox.InteractableObject", "Root": {"$ref": 1}, "Interactives": [
          {"$type": "bonebox.Firearm", "ShotPosition": {"$ref": 2}, "Reactors": )" +
                             reactors + "}]}" + (extraComponents.empty() ? "" : ", " + extraComponents) +
                             R"(], "children": [{"name": "Muzzle", "$id": 2}]})";
    auto result = engine::Template::FromText(text, "Gun.json",
                                             [this](const std::string& address, std::type_index, std::string& error) {
                                               auto found = presets.find(address);
                                               if (found != presets.end()) return found->second.get();
                                               error = "no preset " + address;
                                               return static_cast<engine::Asset*>(nullptr);
                                             });
    EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error());
    if (!result.ok()) return nullptr;
    gunTemplate = std::move(result).value();
    gunObject = engine::Instantiate(*gunTemplate);
    entity = gunObject->GetComponent<InteractableObject>();
    return entity->GetInteractive<Firearm>();
  }

  engine::GameObject* Wall(const std::string& name, float z, bool dynamic = false) {
    engine::GameObject* o = engine.CreateGameObject(name);
    o->transform().SetPosition(engine::Vector3(0, 0, z));
    o->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(2, 2, 0.5f));
    if (dynamic) o->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    return o;
  }

  engine::Engine engine;
  std::map<std::string, std::unique_ptr<engine::Asset>> presets;
  std::unique_ptr<engine::Template> gunTemplate;
  engine::GameObject* gunObject = nullptr;
  InteractableObject* entity = nullptr;
};

}  // namespace bonebox::test
