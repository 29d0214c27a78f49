#pragma once
// The target role for any entity that NPC target collectors should find (a practice dummy, a
// prop to attack): where to aim, its root, its tags, and whether it may be detected, which it may
// from `Init` until `Dispose`. Ragdoll characters are targets by themselves.
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/entities/interactive/EntityCapabilities.h"
#include "game/entities/interactive/PlainInteractive.h"

namespace bonebox {

class Target : public PlainInteractive, public ITarget {
 public:
  std::string_view Name() const override { return "TARGET"; }
  void Init(IInteractable* interactable) override;
  void Dispose() override { _detectable = false; }

  engine::Transform* TargetAimRoot() const override { return _targetAimRoot.Get(); }
  engine::Transform* TargetRoot() const override { return _targetRoot.Get(); }
  bool Detectable() const override { return _detectable; }
  void SetDetectable(bool detectable) { _detectable = detectable; }
  const std::vector<TargetTag>& TargetTags() const override { return _targetTags; }
  void SetTargetTags(std::vector<TargetTag> tags) override { _targetTags = std::move(tags); }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("TargetRoot", &Target::_targetRoot);
    f.Field("TargetTags", &Target::_targetTags);
    f.Field("Detectable", &Target::_detectable);
    f.Field("TargetAimRoot", &Target::_targetAimRoot);
  }

 private:
  engine::Handle<engine::Transform> _targetRoot;
  std::vector<TargetTag> _targetTags;
  bool _detectable = false;
  engine::Handle<engine::Transform> _targetAimRoot;
};

}  // namespace bonebox
