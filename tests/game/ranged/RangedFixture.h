#pragma once
// A headless world for the ranged weapons: entity templates read from text (their presets and
// sub-templates resolved by address from the test's own table), walls and crates to shoot at,
// stepped at 50 Hz. Guns sit at the origin aiming along +z unless a test moves them.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/FieldList.h"
#include "engine/serialization/Template.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox::test {

class RangedFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kDt);
  }

  // A data asset read from `json` as the asset store would, named by `address`.
  template <class T>
  T* Preset(const std::string& address, const std::string& json) {
    auto asset = std::make_unique<T>();
    T* raw = asset.get();
    engine::ReadContext ctx(address + ".json", true);
    EXPECT_TRUE(engine::ReadFields(engine::RecordInfo<T>(), raw, engine::Json::parse(json), ctx)) << ctx.error();
    assets[address] = std::move(asset);
    return raw;
  }

  // Reads a template; the addresses it names must have been given as presets or templates first.
  engine::Template* Read(const std::string& address, const std::string& text) {
    auto result = engine::Template::FromText(text, address + ".json",
                                             [this](const std::string& name, std::type_index, std::string& error) {
                                               auto found = assets.find(name);
                                               if (found != assets.end()) return found->second.get();
                                               error = "no asset " + name;
                                               return static_cast<engine::Asset*>(nullptr);
                                             });
    EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error());
    if (!result.ok()) return nullptr;
    engine::Template* raw = result.value().get();
    assets[address] = std::move(result).value();
    return raw;
  }

  InteractableObject* Spawn(const engine::Template* source) {
    engine::GameObject* object = source ? engine::Instantiate(*source) : nullptr;
    return object ? object->GetComponent<InteractableObject>() : nullptr;
  }

  // A box 2 x 2 x 0.5 whose near face stands at `z`; with a body (weightless) when dynamic.
  engine::GameObject* Wall(const std::string& name, float z, bool dynamic = false) {
    engine::GameObject* o = engine.CreateGameObject(name);
    o->transform().SetPosition(engine::Vector3(0, 0, z + 0.25f));
    o->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(2, 2, 0.5f));
    if (dynamic) o->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    return o;
  }

  engine::Engine engine;
  std::map<std::string, std::unique_ptr<engine::Asset>> assets;
};

}  // namespace bonebox::test
