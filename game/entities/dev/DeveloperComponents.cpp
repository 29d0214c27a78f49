/*
 * Holds small helper components for trying things out in a scene, compiled only when
 * BONEBOX_RELEASE is not defined. They work independently of one another: timed spawning, camera
 * following, a minimap, an endless row of tiles, screenshots, grabbing, character creation and
 * projection onto a canvas. Most of the work hangs on the engine's Start and update callbacks, and
 * missing references usually make a step do nothing.
 */
#include "game/entities/dev/DeveloperComponents.h"

#if !defined(BONEBOX_RELEASE)

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Png.h"
#include "engine/render/Camera.h"
#include "engine/serialization/Registration.h"
#include "game/saves/IScreenshotTaker.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/core/installers/SceneRootsProvider.h"
#include "game/entities/interactive/GrabContracts.h"

namespace bonebox {

// The flag is read only here, so changing it later neither starts nor stops the sequence.
void SpawnTester::Start() {
  if (_spawnOnEnable) StartSequence(Spawning());
}

// Spawns at once and then after each period; the loop has no end of its own.
engine::Sequence SpawnTester::Spawning() {
  while (true) {
    SpawnOnce();
    co_await engine::WaitForSeconds(_spawnPeriod);
  }
}

void SpawnTester::SpawnOnce() {
  const engine::Template* source = _spawnTemplate.get();
  if (!source) return;
  engine::InstantiateOptions options;
  options.position = transform().position();
  options.rotation = transform().rotation();
  // Each copy is given a limited lifetime, so that repeated spawning does not pile up objects.
  if (engine::GameObject* copy = engine::Instantiate(*source, options)) engine::Engine::Current().Destroy(copy, kCopyLifetime);
}

// The three callbacks below each pass their own moment, and only the one equal to _updateTime
// moves the camera, so it is placed in one phase and not three.
void MoveCamera::Follow(CameraUpdate moment) {
  if (moment == _updateTime && cameraPosition) transform().SetPosition(cameraPosition->position() + _offset);
}
void MoveCamera::FixedUpdate() { Follow(CameraUpdate::FixedUpdate); }
void MoveCamera::Update() { Follow(CameraUpdate::Update); }
void MoveCamera::LateUpdate() { Follow(CameraUpdate::LateUpdate); }

// Maps a world position to an offset from the map's centre: the minimum edge gives minus half the
// size and the maximum edge plus half. With bounds 0 to 100 and size 200, a world value of 25
// gives 200 * (0.25 - 0.5) = -50. Positions outside the bounds are not clamped.
engine::Vector2 MinimapPoint(const engine::Vector2& minPos, const engine::Vector2& maxPos, const engine::Vector2& size,
                             float x, float z) {
  engine::Vector2 point(0);
  const float world[2] = {x, z};
  for (int axis = 0; axis < 2; ++axis) {
    const float extent = maxPos[axis] - minPos[axis];
    if (extent == 0) continue;  // no rectangle on this axis: the centre
    const float delta = minPos[axis] / extent + 0.5f;
    point[axis] = size[axis] * (world[axis] / extent - delta);
  }
  return point;
}

void Minimap::Awake() {
  // The size is read once, so a later change of the map's rectangle is not followed.
  if (auto* rect = GetComponent<engine::RectTransform>()) _size = {rect->rect().width, rect->rect().height};
  if (playerIcon) playerIcon->gameObject().SetActive(true);
}

void Minimap::Update() {
  if (!player || !playerIcon) return;
  const engine::Vector3 at = player->transform().position();
  if (auto* icon = playerIcon->GetComponent<engine::RectTransform>()) icon->SetAnchoredPosition(MinimapPoint(minPos, maxPos, _size, at.x, at.z));
}

void Move::Start() {
  // TakeCopy indexes this list by tile, so it needs one queue per tile before the first LayTile,
  // and Tiles must not grow afterwards.
  _copies.assign(Tiles.size(), {});
  for (int i = 0; i < starTiles; ++i) LayTile();
}

void Move::Update() {
  // At most one tile is laid per update, so the row advances by no more than one tile length each
  // time.
  if (zPos < transform().position().z + kLayAhead) LayTile();
  transform().Translate(forward * speed * engine::Time::deltaTime(), engine::Space::World);
}

// Each queue runs from the oldest copy to the newest. Once it is full, the oldest is moved to the
// back and handed out again; if that object no longer exists, its entry is dropped and a new copy
// is made.
engine::GameObject* Move::TakeCopy(size_t tile) {
  auto& copies = _copies[tile];
  if (copies.size() >= kCopiesPerTile) {
    engine::Handle<engine::GameObject> reused = copies.front();
    copies.pop_front();
    if (reused) {
      copies.push_back(reused);
      return reused.Get();
    }
  }
  const engine::Template* source = Tiles[tile].get();
  engine::GameObject* copy = source ? engine::Instantiate(*source) : nullptr;
  if (copy) copies.push_back(copy);
  return copy;
}

void Move::LayTile() {
  if (Tiles.empty()) return;
  // A single tile has to repeat, since leaving out the last one would leave nothing to draw from.
  int pick = 0;
  if (Tiles.size() > 1) {
    // Any tile but the last one laid: draw from the others.
    pick = engine::GlobalRandom().Range(0, static_cast<int>(Tiles.size()) - (_prevRand >= 0 ? 1 : 0));
    // Closes the gap left by the excluded tile. With four tiles and 1 laid last, the draw is 0, 1
    // or 2, and moving 1 and 2 up gives 0, 2 or 3.
    if (_prevRand >= 0 && pick >= _prevRand) ++pick;
  }
  if (engine::GameObject* copy = TakeCopy(static_cast<size_t>(pick)))
    copy->transform().SetPositionAndRotation({0, 0, zPos}, engine::Quaternion(1, 0, 0, 0));
  // Both values advance even when no copy could be made, so a tile without a template leaves a gap
  // in the row.
  _prevRand = pick;
  zPos += kTileLength;
}

void ScreenshotMaker::Update() {
  if (!engine::Input::GetKeyDown("digit0")) return;
  if (engine::Status saved = Save(); !saved) engine::log::Warning("Screenshot not saved: " + saved.error());
}

engine::Status ScreenshotMaker::Save() {
  engine::Camera* camera = engine::Camera::main();
  if (!_screenshotTaker || !camera) return engine::Error{"no screenshot taker or no main camera"};
  // Both dimensions are doubled, so a 1920 by 1080 camera asks for 3840 and 2160 pixels.
  const engine::PixelImage image = _screenshotTaker->TakeScreenshot(camera->pixelHeight() * 2, camera->pixelWidth() * 2);
  const auto path = engine::Paths::DataDir() / kFileName;
  engine::Status written = engine::WritePngFile(path, image);
  if (written) engine::log::Info("Screenshot saved: " + path.string());
  return written;
}

// Both sides must resolve to their interfaces before anything happens, whereas Ungrab needs only
// the grabber.
void TestGrab::Grab() {
  auto* grabber = Grabber ? Grabber->GetInteractive<IGrabber>() : nullptr;
  auto* grabbable = Grabbable ? Grabbable->GetInteractive<IGrabbable>() : nullptr;
  if (grabber && grabbable) grabber->Grab(grabbable);
}

void TestGrab::Ungrab() {
  if (auto* grabber = Grabber ? Grabber->GetInteractive<IGrabber>() : nullptr) grabber->Ungrab();
}

// The ID is taken by value so that the coroutine owns it while it waits for the factory.
engine::Task<InteractableObject*> TestInjectSpawner::SpawnEntity(std::string ID) {
  if (!_entitiesFactory) throw std::runtime_error("no entities factory in this scene");
  InteractableObject* entity =
      co_await _entitiesFactory->CreateCharacter(ID, engine::Vector3(0), engine::Quaternion(1, 0, 0, 0), true);
  // Without a roots provider the character keeps the parent it was created with, and a null result
  // is passed on to the caller.
  if (entity && _sceneRootsProvider) entity->transform().SetParent(_sceneRootsProvider->EntitiesRoot(), true);
  co_return entity;
}

void CameraProjectionTest::Update() {
  if (!_canvasRect || !_camera || !_target || !_rectTransform) return;
  const engine::Vector3 viewport = _camera->WorldToViewportPoint(_target->position());
  const engine::Vector2 size = _canvasRect->sizeDelta();
  // Moves the viewport origin from the corner to the canvas centre. On an 800 by 600 canvas,
  // viewport (0.75, 0.5) becomes (200, 0).
  _rectTransform->SetAnchoredPosition({viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f});
}

void activateOnPlay::Start() {
  if (auto* text = GetComponent<engine::Text>()) text->SetEnabled(true);
}

// The registrations sit inside the release guard with the classes they name, so these names exist
// only in builds that contain the components.
ENGINE_REGISTER_COMPONENT(SpawnTester, "bonebox.SpawnTester")
ENGINE_REGISTER_COMPONENT(TestInjectSpawner, "bonebox.TestInjectSpawner")
ENGINE_REGISTER_COMPONENT(CameraProjectionTest, "bonebox.CameraProjectionTest")
ENGINE_REGISTER_COMPONENT(activateOnPlay, "bonebox.activateOnPlay")
ENGINE_REGISTER_COMPONENT(MoveCamera, "bonebox.MoveCamera")
ENGINE_REGISTER_COMPONENT(Minimap, "bonebox.Minimap")
ENGINE_REGISTER_COMPONENT(Move, "bonebox.Move")
ENGINE_REGISTER_COMPONENT(ScreenshotMaker, "bonebox.ScreenshotMaker")
ENGINE_REGISTER_COMPONENT(TestGrab, "bonebox.TestGrab")

}  // namespace bonebox

#endif
