#pragma once
// A headless world for explosions: an explosive entity read from a template whose reactor list
// the test writes (as a prop's template would), the presets its reactors name, and boxes to put
// in its reach, stepped at 50 Hz. The explosive's centre is at `centre`.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Template.h"
#include "game/combat/explosions/ExplosionKinds.h"
#include "game/entities/interactive/InteractableObject.h"
#include "tests/game/combat/TemplateSupport.h"
#include "tests/game/entities/EntityTestSupport.h"

namespace bonebox::test {

class ExplosionFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kDt);
  }

  template <class T>
  T* Preset(const std::string& address, const std::string& json) {
    auto asset = std::make_unique<T>();
    T* raw = asset.get();
    ReadAssetFields(*raw, json);
    presets[address] = std::move(asset);
    return raw;
  }

  // The explosive entity with `reactors` (a JSON list) and the "Reach" parameters; `kind` names
  // the explosive's type, `extra` more root components (JSON objects).
  InteractableObject* Explosive(const std::string& reactors, const std::string& kind = "bonebox.SphericalExplosion",
                                const std::string& extra = "") {
    if (!presets.count("Reach")) Preset<ExplosionParameters>("Reach", R"({"ExplodeRadius": 3, "CheckLandDistance": 1})");
    const std::string text = R"({"name": "Charge", "$id": 1, "position": [)" + Vec(centre) + R"(], "components": [
        {"$type": "bonebox.InteractableObject", "Root": {"$ref": 1}, "Interactives": [
          {"$type": ")" + kind + R"(", "_explodePosition": {"$ref": 2}, "_explosionParameters": "Reach",
           "Reactors": )" + reactors + "}]}" + (extra.empty() ? "" : ", " + extra) +
                             R"(], "children": [{"name": "Centre", "$id": 2}]})";
    templates.push_back(TemplateFromText(text, [this](const std::string& address, std::type_index, std::string& error) {
      auto found = presets.find(address);
      if (found != presets.end()) return found->second.get();
      error = "no preset " + address;
      return static_cast<engine::Asset*>(nullptr);
    }));
    if (!templates.back()) return nullptr;
    return SpawnFrom(*templates.back());
  }

  IExplodeable* ExplosiveOf(InteractableObject* entity) { return entity ? entity->GetInteractive<IExplodeable>() : nullptr; }

  // A box of `size` at `at`; with a body when `dynamic` (no gravity, so it stays put).
  engine::GameObject* Box(const std::string& name, const engine::Vector3& at, bool dynamic = true,
                          const engine::Vector3& size = engine::Vector3(0.5f)) {
    engine::GameObject* o = engine.CreateGameObject(name);
    o->transform().SetPosition(at);
    o->AddComponent<engine::BoxCollider>()->SetSize(size);
    if (dynamic) o->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    return o;
  }

  static std::string Vec(const engine::Vector3& v) {
    return std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z);
  }

  engine::Engine engine;
  engine::Vector3 centre{0, 5, 0};
  std::map<std::string, std::unique_ptr<engine::Asset>> presets;
  std::vector<std::unique_ptr<engine::Template>> templates;
};

}  // namespace bonebox::test
