#pragma once
// Takes the catalogue's icon pictures: each record's template is set up on a stand of its own far
// below the world, framed by a camera of the studio from the front-left and above, and drawn
// offscreen into a square picture with a clear background; a weapon standing upright is tipped
// over so that it lies across the picture. Placing and shooting are two steps
// with rendered frames between them, so animated characters stand in a pose when they are shot.
//
// A picture is written only under the icons folder and only under the last part of the record's
// icon address, checked to be a plain file name: catalogue data never leads a file elsewhere.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Result.h"
#include "engine/math/Bounds.h"

namespace engine {
class AssetStore;
class DiContainer;
}  // namespace engine

namespace bonebox {

class ResourceEntity;

class EntityIconStudio {
 public:
  static constexpr const char* kIconFolder = "Icons/Entities/";
  static constexpr float kStandSpacing = 1000.0f;
  static constexpr float kStandDepth = -2000.0f;

  // The file name an icon address gives, or an error when it is not a plain name in the icon folder.
  static engine::Result<std::string> IconFileName(const std::string& iconAddress);
  // The square view of `bounds`: the camera's position and its look, for a vertical field of view.
  static void Frame(const engine::Bounds& bounds, float fieldOfView, engine::Vector3& position, engine::Vector3& forward);

  // Instantiates the template of every record that has one and an icon address.
  engine::Status Place(engine::AssetStore& store, engine::DiContainer* container, const std::vector<ResourceEntity*>& records);
  // Draws each placed record into `folder`/<file name>.png at `size` pixels, then clears the studio.
  // Returns how many pictures were written.
  engine::Result<int> Shoot(const std::filesystem::path& folder, int size);
  void Clear();

 private:
  struct Stand {
    std::string name;
    std::string fileName;
    engine::Handle<engine::GameObject> object;
  };
  std::vector<Stand> _stands;
  engine::Handle<engine::GameObject> _camera;
  engine::Handle<engine::GameObject> _light;
};

}  // namespace bonebox
