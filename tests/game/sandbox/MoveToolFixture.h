/*
 * Gives the move tool tests a running sandbox, its move tool and an eye they can place freely.
 * SetUp() loads and instantiates the rig and takes these from it, and its asserts stop a test
 * before it could use a null one. A test then creates things, aims with Look(), steps with
 * Frames() and checks looks with Painted() and MaterialNamed().
 */
#pragma once
// The shipped "SandboxController" rig with its move tool over the shipped catalogue: crates and
// characters made by the entities factory on a flat ground, the tools' eye placed by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/math/VectorMath.h"
#include "engine/render/RendererComponent.h"
#include "engine/serialization/Template.h"
#include "game/sandbox/mode/Sandbox.h"
#include "game/sandbox/tools/MoveTool.h"
#include "tests/game/characters/CharacterFixture.h"

namespace bonebox::sandboxtests {

inline constexpr const char* kShippedCrateID = "f691dca3f69988ce1c0cc2d0cdbe0b72";

class MoveToolFixture : public ::testing::Test, public testing::CharacterFixture {
 protected:
  void SetUp() override {
    std::string error;
    engine::Template* source = _store.Load<engine::Template>("SandboxController", &error);
    ASSERT_NE(source, nullptr) << error;
    engine::GameObject* controller = engine::Instantiate(*source);
    ASSERT_NE(controller, nullptr);
    _sandbox = controller->GetComponent<Sandbox>();
    ASSERT_NE(_sandbox, nullptr);
    _mover = _sandbox->GetSandboxToolByType<MoveTool>();
    ASSERT_NE(_mover, nullptr);
    _eye = _sandbox->Player() ? _sandbox->Player()->CameraRoot() : nullptr;
    ASSERT_NE(_eye, nullptr);
  }
  InteractableObject* Crate(const engine::Vector3& at) {
    return Await(_factory.CreateProp(kShippedCrateID, at, engine::Quaternion(1, 0, 0, 0), nullptr));
  }
  void Look(const engine::Vector3& from, const engine::Vector3& to) {
    // The two points must differ, or there is no direction to look in.
    _eye->SetPositionAndRotation(from, engine::math::LookRotation(to - from));
  }
  void Frames(int count = 1) {
    // A frame is a fiftieth of a second, so Frames(60) is 1.2 seconds.
    for (int i = 0; i < count; ++i) _engine.Step(0.02f);
  }
  // Whether every renderer of the entity carries the material.
  static bool Painted(InteractableObject& entity, const engine::Material* material) {
    // Stays false when the entity has no renderer, so an entity with nothing to paint does not
    // count as painted.
    bool any = false;
    for (const auto& container : entity.MeshRenderersContainers()) {
      if (!container) continue;
      for (const auto& renderer : container->Renderers()) {
        if (!renderer) continue;
        any = true;
        const auto& materials = renderer->sharedMaterials();
        // Materials are compared by pointer, so this relies on the store handing out the same
        // material object that the tool paints with.
        if (std::find(materials.begin(), materials.end(), material) == materials.end()) return false;
      }
    }
    return any;
  }
  const engine::Material* MaterialNamed(const char* address) {
    return _store.Load<engine::Material>(address);
  }

  Sandbox* _sandbox = nullptr;
  MoveTool* _mover = nullptr;
  engine::Transform* _eye = nullptr;
};

}  // namespace bonebox::sandboxtests
