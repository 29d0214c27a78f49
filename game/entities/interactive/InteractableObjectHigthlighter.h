#pragma once
// Lays any material over every renderer of an entity and takes it off again (the sandbox tools'
// highlight). Stateless.
namespace engine {
class Material;
}

namespace bonebox {

class InteractableObject;

class InteractableObjectHigthlighter {
 public:
  // Appends the material to every renderer of every renderers container; a gone entity: nothing.
  static void HighlightInteraciveObject(InteractableObject* interactiveObject, engine::Material* material);
  // Removes every copy of the material from every renderer.
  static void UnhighlightInteractiveObject(InteractableObject* interactiveObject, engine::Material* material);
};

}  // namespace bonebox
