#pragma once
// What a collector's sensor holds of each thing it collects. The sensor reports engine objects
// (one per rigid body), and a ragdoll or a car is several of them: the thing stays caught while
// any of its parts is detected, and is lost only when the last one goes.
//
// Parts are remembered by their own object, not looked up again when lost, so a part that has
// since been moved to another entity (a torn-off limb) or destroyed still counts off its owner.
#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace bonebox {

template <class Owner>
class DetectedParts {
 public:
  // Records that `object`, a part of `owner`, is detected; true when it is the owner's first part.
  bool Add(engine::GameObject& object, Owner* owner) {
    const engine::Handle<engine::GameObject> part(&object);
    bool known = false;
    for (const Part& p : _parts) {
      if (p.object == part) return false;
      known = known || p.owner == owner;
    }
    _parts.push_back({part, owner});
    return !known;
  }

  // Forgets `object` (null when the sensor lost a part that was destroyed) and every part or
  // owner that has gone; returns the living owners none of whose parts remains detected.
  std::vector<Owner*> Remove(engine::GameObject* object) {
    const engine::Handle<engine::GameObject> lost(object);
    std::vector<engine::Handle<Owner>> touched;
    std::erase_if(_parts, [&](const Part& p) {
      const bool drop = (object && p.object == lost) || !p.object || !p.owner;
      if (drop && std::find(touched.begin(), touched.end(), p.owner) == touched.end()) touched.push_back(p.owner);
      return drop;
    });
    std::vector<Owner*> orphans;
    for (const auto& owner : touched)
      if (owner && !IsDetected(owner.Get())) orphans.push_back(owner.Get());
    return orphans;
  }

  bool IsDetected(const Owner* owner) const {
    return std::any_of(_parts.begin(), _parts.end(), [owner](const Part& p) { return p.owner.Get() == owner; });
  }

  void Clear() { _parts.clear(); }

 private:
  struct Part {
    engine::Handle<engine::GameObject> object;
    engine::Handle<Owner> owner;
  };
  std::vector<Part> _parts;
};

}  // namespace bonebox
