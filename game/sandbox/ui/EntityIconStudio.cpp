/*
 * Turns catalogue records into icon pictures in two calls that share the list of stands and the
 * camera and light handles. Place empties the studio, instantiates and poses the templates and
 * creates the camera and light last; Shoot then walks the stands, measures each object, lets Frame
 * work out the view and writes the picture. Shoot needs a completed Place before it and clears the
 * studio when it succeeds. An error from either call leaves what was placed so far in the scene
 * until the next Clear or Place.
 */
#include "game/sandbox/ui/EntityIconStudio.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/Euler.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Screenshot.h"
#include "engine/serialization/Template.h"
#include "game/characters/ChangeSkin.h"
#include "game/core/catalogue/CharacterEntity.h"
#include "game/core/catalogue/ResourceEntity.h"

namespace bonebox {
namespace {

// Seen from the front-left and above, as a shop picture shows a thing.
const engine::Vector3 kViewDirection = glm::normalize(engine::Vector3(-0.55f, 0.45f, -1.0f));
constexpr float kFieldOfView = 30.0f;
// The share of the picture the thing's bounding sphere fills.
constexpr float kFill = 0.9f;
// How far a long upright thing is tipped over for its picture.
constexpr float kTiltDegrees = -55.0f;

// Accepts only ASCII letters, digits, underscore and hyphen. Separators and dots are refused, so
// the name can neither step into another folder nor bring an extension of its own; "Bat_1" passes,
// "a/b" and "bat.png" do not.
bool PlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// Joins the boxes of the object's renderers into one. Returns false and leaves bounds untouched
// when there is no renderer, so callers must check the result before using the box.
bool BoundsOf(engine::GameObject& object, engine::Bounds& bounds) {
  bool any = false;
  for (engine::RendererComponent* renderer : object.GetComponentsInChildren<engine::RendererComponent>()) {
    const engine::Bounds part = renderer->bounds();
    // The first box replaces the incoming value instead of growing it, otherwise whatever the
    // caller's bounds held would be part of the result.
    if (!any) bounds = part;
    else {
      bounds.Encapsulate(part.min());
      bounds.Encapsulate(part.max());
    }
    any = true;
  }
  return any;
}

}  // namespace

engine::Result<std::string> EntityIconStudio::IconFileName(const std::string& iconAddress) {
  const std::string folder = kIconFolder;
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  if (iconAddress.rfind(folder, 0) != 0)
    return engine::Error{"the icon address \"" + iconAddress + "\" is not in \"" + folder + "\""};
  // "Icons/Entities/Bat_1" leaves "Bat_1"; the bare folder leaves an empty name, which the next
  // check refuses.
  std::string name = iconAddress.substr(folder.size());
  if (!PlainFileName(name)) return engine::Error{"the icon address \"" + iconAddress + "\" does not end in a plain file name"};
  return name;
}

// Works from the box alone and touches no scene object. The field of view is in degrees and must
// be above 0 and below 180, since the distance divides by the tangent of its half.
void EntityIconStudio::Frame(const engine::Bounds& bounds, float fieldOfView, engine::Vector3& position,
                             engine::Vector3& forward) {
  forward = -kViewDirection;
  const engine::Quaternion look = engine::math::LookRotation(forward);
  const engine::Vector3 right = look * engine::Vector3(1, 0, 0);
  const engine::Vector3 up = look * engine::Vector3(0, 1, 0);
  // The corners as the camera sees them: the widest one across the picture sets the distance,
  // the nearest one along the view keeps that distance in front of the lens.
  float across = 0.01f, nearest = 0.0f;
  // Bits 0, 1 and 2 of the counter choose the sign of x, y and z, which gives the eight corners;
  // corner 5 is +x, -y, +z.
  for (int corner = 0; corner < 8; ++corner) {
    const engine::Vector3 offset((corner & 1 ? 1.0f : -1.0f) * bounds.extents.x, (corner & 2 ? 1.0f : -1.0f) * bounds.extents.y,
                                 (corner & 4 ? 1.0f : -1.0f) * bounds.extents.z);
    across = std::max({across, std::abs(glm::dot(offset, right)), std::abs(glm::dot(offset, up))});
    nearest = std::max(nearest, glm::dot(offset, kViewDirection));
  }
  // With a 30 degree view, across 1 and nearest 0.5, this is 1 / (0.268 * 0.9) + 0.5, about 4.65.
  // Adding nearest measures the fit from the front of the box, where perspective makes things look
  // largest.
  const float distance = across / (std::tan(glm::radians(fieldOfView) * 0.5f) * kFill) + nearest;
  position = bounds.center + kViewDirection * distance;
}

engine::Status EntityIconStudio::Place(engine::AssetStore& store, engine::DiContainer* container,
                                       const std::vector<ResourceEntity*>& records) {
  // Stands from an earlier call would otherwise be shot again beside the new ones.
  Clear();
  engine::Engine& engine = engine::Engine::Current();
  int index = 0;
  for (ResourceEntity* record : records) {
    if (!record || record->InteractableObjectReference().empty() || record->UIIcon().empty()) continue;
    // Icons kept elsewhere are drawn by their own generator (the props' front views).
    if (record->UIIcon().rfind(kIconFolder, 0) != 0) continue;
    // The folder is already checked above, so only a bad last part can fail here. Such a record
    // ends the whole placing instead of being skipped.
    auto fileName = IconFileName(record->UIIcon());
    if (!fileName) return engine::Error{fileName.error()};
    std::string error;
    engine::Template* source = store.Load<engine::Template>(record->InteractableObjectReference(), &error);
    if (!source) return engine::Error{"the template of \"" + record->ResourceName() + "\" cannot be loaded: " + error};
    engine::InstantiateOptions options;
    options.container = container;
    // The index grows only for records that reach this point, so skipped ones leave no gap: the
    // first stand is at x 1000, the second at 2000. The wide spacing keeps neighbours apart in the
    // pictures.
    options.position = engine::Vector3(kStandSpacing * static_cast<float>(++index), kStandDepth, 0.0f);
    engine::GameObject* object = engine::Instantiate(*source, options);
    if (!object) return engine::Error{"the template of \"" + record->ResourceName() + "\" cannot be instantiated"};
    // A character wears its record's skin, as the entities factory dresses it.
    if (auto* character = dynamic_cast<CharacterEntity*>(record))
      if (auto* changer = object->GetComponentInChildren<ChangeSkin>(true)) changer->SetSkinByNumber(character->SkinID);
    // Held still on its stand while it waits for its picture.
    for (engine::Rigidbody* body : object->GetComponentsInChildren<engine::Rigidbody>()) body->SetIsKinematic(true);
    // A weapon standing upright (a blade, a bat) lies across the picture instead.
    const bool weapon = record->Type() == EntityType::Firearm || record->Type() == EntityType::MeleeWeapon;
    engine::Bounds upright;
    // Only a box more than twice as tall as its wider side is tipped: half sizes 0.5 high and 0.1
    // wide qualify, 0.3 high and 0.2 wide do not.
    if (weapon && BoundsOf(*object, upright) && upright.extents.y > 2.0f * std::max(upright.extents.x, upright.extents.z))
      object->transform().SetRotation(engine::EulerToQuaternion(engine::Vector3(0, 0, kTiltDegrees)));
    // Recorded straight after the object is set up, so Clear can find it even if a later record
    // fails.
    _stands.push_back({record->ResourceName(), *fileName, object});
  }
  // Created only once all records are placed, so Shoot finds no camera after a failed Place and
  // refuses to run.
  engine::GameObject* camera = engine.CreateGameObject("IconStudioCamera");
  auto* lens = camera->AddComponent<engine::Camera>();
  lens->fieldOfView = kFieldOfView;
  lens->clearFlags = engine::CameraClearFlags::SolidColor;
  lens->clearColor = engine::Color(0, 0, 0, 0);
  // Drawn only when a picture is taken, never on the screen.
  lens->SetEnabled(false);
  _camera = camera;
  engine::GameObject* light = engine.CreateGameObject("IconStudioLight");
  light->transform().SetRotation(engine::math::LookRotation(glm::normalize(engine::Vector3(0.4f, -1.0f, 0.6f))));
  light->AddComponent<engine::Light>()->intensity = 0.6f;
  _light = light;
  return {};
}

// Stops at the first picture that cannot be drawn or written; files already saved stay on disk. A
// stand without an object or renderers is only logged and is not counted.
engine::Result<int> EntityIconStudio::Shoot(const std::filesystem::path& folder, int size) {
  engine::GameObject* cameraObject = _camera.Get();
  engine::Camera* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
  if (!camera) return engine::Error{"the icon studio has no camera: place the records first"};
  int written = 0;
  for (const Stand& stand : _stands) {
    engine::GameObject* object = stand.object.Get();
    engine::Bounds bounds;
    // Measured now and not kept from Place, because tipping the object or animating it in the
    // frames between can change its box.
    if (!object || !BoundsOf(*object, bounds)) {
      engine::log::Warning("[ICONS] \"" + stand.name + "\" draws nothing: no picture");
      continue;
    }
    engine::Vector3 position, forward;
    Frame(bounds, camera->fieldOfView, position, forward);
    cameraObject->transform().SetPosition(position);
    cameraObject->transform().SetRotation(engine::math::LookRotation(forward));
    camera->nearClipPlane = 0.01f;
    // The first term reaches the centre and the box ends at most one extents length behind it, so
    // twice that length leaves room to spare.
    camera->farClipPlane = glm::length(position - bounds.center) + glm::length(bounds.extents) * 2.0f;
    auto picture = engine::Screenshot::CaptureCamera(*camera, size, size, 4);
    if (!picture) return engine::Error{"\"" + stand.name + "\" could not be drawn: " + picture.error()};
    const std::filesystem::path path = folder / (stand.fileName + ".png");
    if (engine::Status saved = engine::Screenshot::WritePng(*picture, path); !saved)
      return engine::Error{"the icon of \"" + stand.name + "\" could not be written: " + saved.error()};
    ++written;
  }
  Clear();
  return written;
}

// Can be called at any time, also on an empty studio. Objects that are already gone are skipped
// through their handles, and without a running engine the handles are just dropped.
void EntityIconStudio::Clear() {
  engine::Engine* engine = engine::Engine::TryCurrent();
  if (engine) {
    for (const Stand& stand : _stands)
      if (engine::GameObject* object = stand.object.Get()) engine->Destroy(object);
    if (engine::GameObject* camera = _camera.Get()) engine->Destroy(camera);
    if (engine::GameObject* light = _light.Get()) engine->Destroy(light);
  }
  _stands.clear();
  _camera = nullptr;
  _light = nullptr;
}

}  // namespace bonebox
