#pragma once
// A helium balloon: tied to a body by a rope joint of random length, it pulls the body up with
// its tied lift; free, it rises with its free lift. Popped (its health ends) it is removed, and a
// tied balloon that rises above `_destroyHeight` is removed too. When what it is tied to goes
// (destroyed, or no longer colliding), it flies off.
//
// Tied to a humanoid of normal size, it relaxes the ragdoll so that the character dangles: the
// puppet shows its physical pose always and its pin weight drops by the relax value. What was
// changed is recorded and undone exactly once when the balloon lets go.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/PuppetTypes.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/serialization/FieldCodec.h"
#include "game/entities/interactive/ConfigurableJointParameters.h"
#include "game/entities/interactive/EntityCapabilities.h"
#include "game/entities/interactive/MeshRenderersContainer.h"
#include "game/entities/interactive/PlainInteractive.h"

namespace engine {
class PuppetMaster;
}

namespace bonebox {

class ConstantForce;
class HealthContainer;

class Balloon : public PlainInteractive, public IAttacheable, public IUpdateable {
 public:
  // Humanoids at least this big (titans) are not relaxed by a balloon.
  static constexpr float kTitanScale = 2.0f;

  engine::Event<> AttachedToCharacter;

  std::string_view Name() const override { return "BALLOON"; }
  void Init(IInteractable* interactable) override;
  void Dispose() override;
  void StopInteract() override { Detach(); }

  void AttachTo(engine::Rigidbody* rigidbodyToAttach) override;
  void AttachTo(engine::Rigidbody*, const ConfigurableJointParameters&) override {}
  void Detach() override;
  void Tick() override;

  bool IsAttached() const { return _tied; }
  engine::Rigidbody* AttachedBody() const { return _attachetBody.Get(); }
  engine::ConfigurableJoint* AttachJoint() const { return _attachJoint.Get(); }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_selfRigidbody", &Balloon::_selfRigidbody);
    f.Field("_healthContainer", &Balloon::_healthContainer);
    f.Field("_randomLength", &Balloon::_randomLength);
    f.Field("_randomMaterials", &Balloon::_randomMaterials);
    f.Field("_meshRenderersContainer", &Balloon::_meshRenderersContainer);
    f.Field("_balloonSource", &Balloon::_balloonSource);
    f.Field("_inflateClip", &Balloon::_inflateClip);
    f.Field("_snapClip", &Balloon::_snapClip);
    f.Field("_heliumForce", &Balloon::_heliumForce);
    f.Field("_forceWhenFree", &Balloon::_forceWhenFree);
    f.Field("_forceWhenAttach", &Balloon::_forceWhenAttach);
    f.Field("_destroyHeight", &Balloon::_destroyHeight);
    f.Field("_characterRagdollRelaxValue", &Balloon::_characterRagdollRelaxValue);
    f.Field("_ropeRenderer", &Balloon::_ropeRenderer);
    f.Field("_attachParameters", &Balloon::_attachParameters);
  }

 private:
  // What tying changed on a character's puppet, to be put back at the detach.
  struct RelaxedPuppet {
    engine::Handle<engine::PuppetMaster> puppet;
    engine::PuppetNormalMode normalMode;
    float pinWeight;
  };

  void SetLift(float up);
  void RelaxCharacterOf(engine::Rigidbody& body);
  void PlayOnce(const engine::AssetRef<engine::AudioClip>& clip);
  void Pop();

  engine::Handle<engine::Rigidbody> _selfRigidbody;
  engine::Handle<HealthContainer> _healthContainer;
  engine::Vector2 _randomLength{1, 2};
  std::vector<engine::AssetRef<engine::Material>> _randomMaterials;
  engine::Handle<MeshRenderersContainer> _meshRenderersContainer;
  engine::Handle<engine::AudioSource> _balloonSource;
  engine::AssetRef<engine::AudioClip> _inflateClip;
  engine::AssetRef<engine::AudioClip> _snapClip;
  engine::Handle<ConstantForce> _heliumForce;
  float _forceWhenFree = 0;
  float _forceWhenAttach = 0;
  float _destroyHeight = 100;
  float _characterRagdollRelaxValue = 0;
  engine::Handle<engine::LineRenderer> _ropeRenderer;
  engine::AssetRef<ConfigurableJointParameters> _attachParameters;
  engine::Handle<engine::Rigidbody> _attachetBody;
  engine::Handle<engine::ConfigurableJoint> _attachJoint;
  std::optional<RelaxedPuppet> _relaxed;
  // Tied until Detach: the joint can go without a call (it dies with the body it holds).
  bool _tied = false;
  engine::SubscriptionToken _healthEnded;
};

}  // namespace bonebox
