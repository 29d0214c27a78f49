#pragma once
// The recipe of one stump mesh, kept on the stump's hidden renderer until a limb actually comes
// off: only then are the character's pieces copied (in the look and pose they have at that
// moment, bound to the bones as they stand then), so a crowd nobody cuts keeps no copies of its
// limbs. Building twice is a no-op: a limb cut a second time keeps the stump it already shows.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace bonebox {

class StumpBuilder : public engine::Component {
 public:
  // A primitive (a wound cap, an entrail) placed on bone `at`, `offset` along that bone's axes,
  // turned like it and bound to bone `to`.
  struct Primitive {
    std::shared_ptr<engine::Mesh> mesh;
    int at = 0;
    engine::Vector3 offset{0};
    engine::Vector3 scale{1};
    engine::Material* material = nullptr;
    int to = 0;
  };

  // `boneList` holds the character's bone list; `pieces` are (bone whose pieces are copied, bone
  // they are bound to). The renderer on this object gets that bone list now and its mesh later.
  void Configure(engine::SkinnedMeshRenderer* boneList, std::vector<std::pair<int, int>> pieces,
                 std::vector<Primitive> primitives);
  // Gives this object's skinned renderer its mesh, once.
  void Build();
  // Builds every stump on `object` and below it, hidden ones included.
  static void BuildAllIn(engine::GameObject& object);

 private:
  engine::Handle<engine::SkinnedMeshRenderer> _boneList;
  std::vector<std::pair<int, int>> _pieces;
  std::vector<Primitive> _primitives;
  bool _built = false;
};

}  // namespace bonebox
