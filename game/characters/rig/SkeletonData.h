#pragma once
// The bones of a rig, listed once on its template so the character controller and the driver
// seat find them without searching the hierarchy.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace bonebox {

class SkeletonData : public engine::Component {
 public:
  const std::vector<engine::Handle<engine::Transform>>& Bones() const { return _bones; }
  void SetBones(std::vector<engine::Handle<engine::Transform>> bones) { _bones = std::move(bones); }
  // Lists every transform under this object, itself first, in hierarchy order.
  void FoundBones();

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("Bones", &SkeletonData::_bones);
  }

 private:
  std::vector<engine::Handle<engine::Transform>> _bones;
};

// Every transform under `root`, root first, depth first in child order.
std::vector<engine::Transform*> TransformsUnder(engine::Transform& root);

}  // namespace bonebox
