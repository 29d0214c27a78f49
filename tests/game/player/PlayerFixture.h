#pragma once
// The player object over real characters made by the factory, with the shipped input-actions
// document, so that tests drive it by injected keys and buttons. AddView gives it the camera rig
// and the detector as the "Player" template does; Entity builds a small entity with test roles.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/sensors/RangeSensor.h"
#include "engine/serialization/Template.h"
#include "game/core/services/InputService.h"
#include "game/core/services/PlayerInputData.h"
#include "game/entities/interactive/InteractableObjectCollector.h"
#include "game/entities/interactive/InteractiveObjectCollector.h"
#include "game/entities/interactive/RaycastSensor.h"
#include "game/player/Player.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/detection/PlayerDetector.h"
#include "tests/game/characters/CharacterFixture.h"
#include "tests/game/player/DetectorCollectors.h"
#include "tests/game/characters/RecordingCharacterParts.h"

namespace bonebox::testing {

class PlayerFixture : public ::testing::Test, public CharacterFixture {
 protected:
  PlayerFixture() {
    _player = _engine.CreateGameObject("Player")->AddComponent<Player>();
    _player->Construct(&_input, nullptr);
    _player->BindedInteractableChanged.Subscribe([this](IInteractable* e) { _changes.push_back(e); });
    _player->ControlledInteractableDead.Subscribe([this] { ++_deaths; });
  }
  // The input service goes before the engine here (in the game it outlives every scene), so the
  // player lets go of its actions first.
  ~PlayerFixture() override { _player->Dispose(); }

  InteractableObject* Entity(RagdollCharacterController* character) {
    return character ? character->gameObject().GetComponent<InteractableObject>() : nullptr;
  }
  RagdollCharacterController* SpawnWithParts(const engine::Vector3& at = engine::Vector3(0)) {
    return AttachRecordingParts(Spawn(kDummyRecord, at), _calls);
  }
  InteractableObject* SpawnProp() { return _engine.CreateGameObject("Crate")->AddComponent<InteractableObject>(); }
  engine::InputSystem& Keys() { return engine::InputSystem::Of(_engine); }
  void Press(const char* key) {
    Keys().QueueKey(key, true);
    RunFor(0.1f);
    Keys().QueueKey(key, false);
    RunFor(0.1f);
  }

  // The camera rig and the detector with its two collectors, as the template has them.
  void AddView() {
    _camera = _player->gameObject().AddComponent<PlayerCamera>();
    _detector = _player->gameObject().AddComponent<PlayerDetector>();
    const DetectorCollectors collectors = AddDetectorCollectors(_engine, _player->transform());
    _detector->SetParts(_camera, _player, collectors.entities, collectors.interactives);
    _player->Awake();
  }
  // Looks down at the ground a couple of metres ahead of the followed character.
  void LookDown() { _camera->LookInput(engine::Vector2(0, -10)); }

  // An entity with a 0.5 m box and the given roles (test types or shipped ones), at `at`.
  InteractableObject* Entity(const std::string& name, const std::string& roles, const engine::Vector3& at) {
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

  InputService _input{PlayerInputData::FromFile(std::filesystem::path(BONEBOX_SOURCE_DIR) / "content" /
                                                PlayerInputData::kDocumentPath)};
  Player* _player = nullptr;
  PlayerCamera* _camera = nullptr;
  PlayerDetector* _detector = nullptr;
  std::vector<IInteractable*> _changes;
  int _deaths = 0;
  std::shared_ptr<std::vector<std::string>> _calls = std::make_shared<std::vector<std::string>>();
  std::vector<std::unique_ptr<engine::Template>> _templates;
};

}  // namespace bonebox::testing
