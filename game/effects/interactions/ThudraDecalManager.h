#pragma once
// Added to an object the first time a decal attaches to it: when the object is destroyed, its
// decals go back to their pools instead of dying with it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace bonebox {

class ThudraDecalBase;

class ThudraDecalManager : public engine::Component {
 public:
  void AddDecal(ThudraDecalBase* decal);
  void RemoveDecal(ThudraDecalBase* decal);
  // Every attached decal that still exists goes back to its pool; the list ends empty.
  void ReleaseAllDecals();
  size_t AttachedDecalCount() const { return attachedDecals.size(); }

  void OnApplicationQuit() override { suppressDestroyEvent = true; }
  void OnDestroy() override;

 private:
  bool suppressDestroyEvent = false;
  std::vector<engine::Handle<ThudraDecalBase>> attachedDecals;
};

}  // namespace bonebox
