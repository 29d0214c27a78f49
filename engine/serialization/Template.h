#pragma once
// An object template: a tree of prototype objects read from JSON, instantiated by copying.
//
//   {
//     "name": "Crate", "tag": "Untagged", "layer": 0, "active": true, "$id": 1,
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ {"$type": "engine.Rigidbody", "$id": 2, "mass": 12} ],
//     "children": [ { "name": "Lid", ... } ]
//   }
//
// "rotation" is Euler degrees (or [x, y, z, w]). "$id" names an object or component so that
// fields of the same template can refer to it with {"$ref": id}; instantiation re-points those
// references at the copies. Reading is strict: an unknown key, type or field is an error naming
// the file and the JSON path.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Result.h"
#include "engine/serialization/Context.h"
#include "engine/serialization/Json.h"

namespace engine {

class DiContainer;
class Transform;

class Template : public Asset {
 public:
  Template() = default;
  ~Template() override;

  // Builds the prototype tree; `assets` resolves asset addresses named by fields.
  static Result<std::unique_ptr<Template>> FromJson(const Json& json, const std::string& file, AssetResolver assets);
  static Result<std::unique_ptr<Template>> FromText(std::string_view text, const std::string& file, AssetResolver assets);

  GameObject& root() const { return *_root; }
  const std::vector<std::string>& warnings() const { return _warnings; }

 private:
  std::vector<std::unique_ptr<GameObject>> _objects;  // prototypes, parents before children
  GameObject* _root = nullptr;
  std::vector<std::string> _warnings;
  friend struct TemplateReader;
};

struct InstantiateOptions {
  Transform* parent = nullptr;
  std::optional<glm::vec3> position;  // world pose of the copy's root; else the template's own
  std::optional<glm::quat> rotation;
  DiContainer* container = nullptr;   // when set, every component gets its Construct(...) first
};

// Copies a template (or any object tree, live or prototype) into the running engine: objects and
// components are built dormant, fields copied, references re-pointed, dependencies injected, then
// the tree is woken top-down. Returns null (and logs why) when injection fails.
GameObject* Instantiate(const Template& source, const InstantiateOptions& options = {});
GameObject* Instantiate(const GameObject& source, const InstantiateOptions& options = {});

// Copies several trees as one (references between them are re-pointed too), as scenes need.
// `beforeInject` runs once the dormant copies exist, before injection and waking: a scene binds
// its installers there. Returns the copied roots in order; empty when injection failed.
std::vector<GameObject*> InstantiateTrees(const std::vector<const GameObject*>& sources, const InstantiateOptions& options,
                                          const std::function<void(const std::vector<GameObject*>&)>& beforeInject = {});

// Writes an object tree in the template format (for saving scenes and for tests).
Json WriteTemplate(const GameObject& root);

}  // namespace engine
