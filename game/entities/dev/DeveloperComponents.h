#pragma once
// Components the developers place in test scenes. They exist only in a developer build: a
// release build compiles none of them, so no shipped scene can carry one.
//
// - SpawnTester: copies a template at its pose at once and every period, each copy removed 2 s
//   later.
// - MoveCamera: puts its object at a target plus an offset, at the moment chosen (each physics
//   step, each frame, or after each frame).
// - Minimap: places a player icon on a map image from the player's x and z in a world rectangle.
// - Move: an endless-runner track: lays tiles 50 m apart ahead and slides along; never the same
//   tile twice in a row when there is a choice, the one tile again when there is not, nothing
//   when there is none.
// - ScreenshotMaker: the 0 key of the main row saves "scr.png", twice the screen's size, in the
//   game's data folder.
// - TestGrab: makes one entity's grabber grab another entity's grabbable, and lets go.
// - TestInjectSpawner: creates a catalogue character through the factory under the entities root.
// - CameraProjectionTest: keeps a UI rectangle over a target's place on screen.
// - activateOnPlay: switches on the UI text of its object when it starts.
#if !defined(BONEBOX_RELEASE)

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/core/Task.h"
#include "engine/render/Camera.h"
#include "engine/math/Types.h"
#include "engine/core/Result.h"
#include "engine/di/Dependencies.h"
#include "engine/serialization/FieldCodec.h"
#include "engine/serialization/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox {

class EntitiesFactory;
class IScreenshotTaker;
class SceneRootsProvider;

class SpawnTester : public engine::Component {
 public:
  static constexpr float kCopyLifetime = 2.0f;

  void Start() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_spawnTemplate", &SpawnTester::_spawnTemplate);
    f.Field("_spawnOnEnable", &SpawnTester::_spawnOnEnable);
    f.Field("_spawnPeriod", &SpawnTester::_spawnPeriod);
  }

 private:
  engine::Sequence Spawning();
  void SpawnOnce();

  engine::AssetRef<engine::Template> _spawnTemplate;
  bool _spawnOnEnable = false;
  float _spawnPeriod = 1;
};

enum class CameraUpdate : int { FixedUpdate = 0, Update = 1, LateUpdate = 2 };

class MoveCamera : public engine::Component {
 public:
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("cameraPosition", &MoveCamera::cameraPosition);
    f.Field("_offset", &MoveCamera::_offset);
    f.Field("_updateTime", &MoveCamera::_updateTime);
  }

  engine::Handle<engine::Transform> cameraPosition;

 private:
  void Follow(CameraUpdate moment);

  engine::Vector3 _offset{0};
  CameraUpdate _updateTime = CameraUpdate::LateUpdate;
};

// Where on a map of `size` the player at world x, z stands, with the map's centre at 0; the map's
// centre when the rectangle has no extent on an axis.
engine::Vector2 MinimapPoint(const engine::Vector2& minPos, const engine::Vector2& maxPos, const engine::Vector2& size,
                             float x, float z);

class Minimap : public engine::Component {
 public:
  void Awake() override;
  void Update() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("minPos", &Minimap::minPos);
    f.Field("maxPos", &Minimap::maxPos);
    f.Field("player", &Minimap::player);
    f.Field("playerIcon", &Minimap::playerIcon);
  }

  engine::Vector2 minPos{0};
  engine::Vector2 maxPos{0};
  engine::Handle<engine::GameObject> player;
  engine::Handle<engine::Image> playerIcon;

 private:
  engine::Vector2 _size{0};
};

class Move : public engine::Component {
 public:
  static constexpr float kTileLength = 50;
  static constexpr float kLayAhead = 100;
  static constexpr int kCopiesPerTile = 2;

  void Start() override;
  void Update() override;
  // The template of the last tile laid; -1 before the first.
  int LastTile() const { return _prevRand; }
  float ZPos() const { return zPos; }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("speed", &Move::speed);
    f.Field("forward", &Move::forward);
    f.Field("Tiles", &Move::Tiles);
    f.Field("zPos", &Move::zPos);
    f.Field("starTiles", &Move::starTiles);
  }

  float speed = 0;
  engine::Vector3 forward{0, 0, 1};
  std::vector<engine::AssetRef<engine::Template>> Tiles;
  float zPos = 0;
  int starTiles = 2;

 private:
  void LayTile();
  engine::GameObject* TakeCopy(size_t tile);

  int _prevRand = -1;
  // The reusable copies of each tile, oldest first.
  std::vector<std::deque<engine::Handle<engine::GameObject>>> _copies;
};

class ScreenshotMaker : public engine::Component {
 public:
  static constexpr const char* kFileName = "scr.png";

  void Construct(engine::Optional<IScreenshotTaker> screenshotTaker) { _screenshotTaker = screenshotTaker; }
  void Update() override;
  // Renders and writes the picture now; what went wrong, if anything.
  engine::Status Save();

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
  }

 private:
  IScreenshotTaker* _screenshotTaker = nullptr;
};

class TestGrab : public engine::Component {
 public:
  void Grab();
  void Ungrab();

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("Grabber", &TestGrab::Grabber);
    f.Field("Grabbable", &TestGrab::Grabbable);
  }

  engine::Handle<InteractableObject> Grabber;
  engine::Handle<InteractableObject> Grabbable;
};

class TestInjectSpawner : public engine::Component {
 public:
  void Construct(engine::Optional<EntitiesFactory> entitiesFactory, engine::Optional<SceneRootsProvider> sceneRootsProvider) {
    _entitiesFactory = entitiesFactory;
    _sceneRootsProvider = sceneRootsProvider;
  }
  // Completes with the character, or faults with why it could not be made.
  engine::Task<InteractableObject*> SpawnEntity(std::string ID);

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
  }

 private:
  EntitiesFactory* _entitiesFactory = nullptr;
  SceneRootsProvider* _sceneRootsProvider = nullptr;
};

class CameraProjectionTest : public engine::Component {
 public:
  void Update() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_canvasRect", &CameraProjectionTest::_canvasRect);
    f.Field("_camera", &CameraProjectionTest::_camera);
    f.Field("_target", &CameraProjectionTest::_target);
    f.Field("_rectTransform", &CameraProjectionTest::_rectTransform);
  }

 private:
  engine::Handle<engine::RectTransform> _canvasRect;
  engine::Handle<engine::Camera> _camera;
  engine::Handle<engine::Transform> _target;
  engine::Handle<engine::RectTransform> _rectTransform;
};

class activateOnPlay : public engine::Component {
 public:
  void Start() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
  }
};

}  // namespace bonebox

#endif
