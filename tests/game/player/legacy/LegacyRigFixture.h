#pragma once
// The older rig put together as its template has it (the follow camera with a camera for each
// controller, the two controllers, the player object) over the shipped input-actions document,
// so tests drive it by injected keys; Entity builds a small entity with test roles.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/serialization/Template.h"
#include "game/core/services/InputService.h"
#include "game/core/services/PlayerInputData.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/player/legacy/OldPlayer.h"
#include "tests/game/player/legacy/LegacyRigRoles.h"

namespace bonebox::testing {

class LegacyRigFixture : public ::testing::Test {
 protected:
  LegacyRigFixture() {
    engine::GameObject* rig = _engine.CreateGameObject("OldPlayer");
    engine::GameObject* follow = _engine.CreateGameObject("FollowCamera", &rig->transform());
    _camera = follow->AddComponent<legacy::PlayerCamera>();
    _camera->Construct(nullptr, &_input);
    engine::GameObject* arm = _engine.CreateGameObject("TPPArm", &follow->transform());
    arm->transform().SetLocalPosition(engine::Vector3(0.5f, 0.4f, -3.6f));
    _tppCamera = _engine.CreateGameObject("TPPCamera", &arm->transform())->AddComponent<engine::Camera>();
    _fppCamera = _engine.CreateGameObject("FPPCamera", &follow->transform())->AddComponent<engine::Camera>();
    _tpp = _engine.CreateGameObject("TPPController", &rig->transform())->AddComponent<legacy::TPPController>();
    _tpp->SetParts(_tppCamera, nullptr);
    _fpp = _engine.CreateGameObject("FPPArms", &_fppCamera->transform())->AddComponent<legacy::FPPController>();
    _fpp->SetParts(_fppCamera, nullptr, nullptr, engine::Physics::kDefaultRaycastLayers);
    _player = rig->AddComponent<legacy::OldPlayer>();
    _player->Construct(&_input);
    _player->SetParts(_camera, nullptr, _tpp, _fpp, _tpp);
    _player->CameraModeChanged.Subscribe([this](ObserveMode mode) { _modes.push_back(mode); });
  }
  // The input service goes before the engine here (in the game it outlives every scene), so the
  // player lets go of its actions first.
  ~LegacyRigFixture() override { _player->Dispose(); }

  // An entity with a 0.5 m box and the given roles, at `at`.
  InteractableObject* Entity(const std::string& name, const std::string& roles, const engine::Vector3& at = engine::Vector3(0)) {
    auto source = engine::Template::FromText(
        R"({"name": ")" + name + R"(", "$id": 1, "components": [{"$type": "bonebox.InteractableObject", "Root": {"$ref": 1},
            "Interactives": [)" + roles + R"(]}, {"$type": "engine.BoxCollider", "size": [0.5, 0.5, 0.5]}]})",
        "Test.json", {});
    EXPECT_TRUE(source.ok()) << (source.ok() ? "" : source.error());
    if (!source.ok()) return nullptr;
    auto* entity = engine::Instantiate(*source.value())->GetComponent<InteractableObject>();
    entity->Root()->SetPosition(at);
    _templates.push_back(std::move(source).value());
    return entity;
  }
  InteractableObject* Walker(const std::string& name = "Walker") {
    return Entity(name, R"({"$type": "bonebox.legacy_test.TestWalker"})");
  }
  static legacy_test::TestWalker* RolesOf(InteractableObject* entity) {
    return entity ? entity->GetInteractive<legacy_test::TestWalker>() : nullptr;
  }

  engine::InputSystem& Keys() { return engine::InputSystem::Of(_engine); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) _engine.Step(0.02f);
  }
  void Press(const char* key) {
    Keys().QueueKey(key, true);
    Step(5);
    Keys().QueueKey(key, false);
    Step(5);
  }

  engine::log::LogCapture _log;
  engine::Engine _engine;
  InputService _input{PlayerInputData::FromFile(std::filesystem::path(BONEBOX_SOURCE_DIR) / "content" /
                                                PlayerInputData::kDocumentPath)};
  legacy::PlayerCamera* _camera = nullptr;
  engine::Camera* _tppCamera = nullptr;
  engine::Camera* _fppCamera = nullptr;
  legacy::TPPController* _tpp = nullptr;
  legacy::FPPController* _fpp = nullptr;
  legacy::OldPlayer* _player = nullptr;
  std::vector<ObserveMode> _modes;
  std::vector<std::unique_ptr<engine::Template>> _templates;
};

}  // namespace bonebox::testing
