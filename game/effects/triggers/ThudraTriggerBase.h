/*
 * Carries a contact from the physics callback to the point where a derived class plays it. A
 * callback passes the gate once, then processCollision reduces the report to one or more contacts
 * according to the mode. processCollisionContact finds both objects, samples their velocities and
 * works out the other side's tags. The result goes to buildInteractionData, which derived classes
 * override to form the data, raise the event and call the manager. The main target and its flag
 * decide whether the own side is fixed or searched for at each contact.
 */
#pragma once
// What every contact trigger shares: which contacts of a report count (contact modes), finding the
// Thudra object on each side, the other side's materials and tags, the per-step limit gate, and
// the OnTriggered hook. Written once over the report type (a whole 3D report, or one synthetic
// contact of a trigger volume) and the contact type.
#include <cstdint>
#include <optional>
#include <span>

#include <glm/geometric.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/platform/Log.h"
#include "game/effects/core/IThudraObject.h"
#include "game/effects/core/InteractionData.h"
#include "game/effects/core/ThudraContacts.h"
#include "game/effects/core/ThudraManagerInstance.h"
#include "game/effects/core/ThudraMaterial.h"
#include "game/effects/core/ThudraObjectBase.h"
#include "game/effects/core/VelocityData.h"

namespace bonebox {

// Single takes contact 0, SingleAverage merges the contacts into one, and Multiple handles each
// contact separately, which can play several effects for one report.
enum class ThudraTriggerContactMode { Single = 0, SingleAverage = 1, Multiple = 2 };

template <class TCollision, class TContact>
class ThudraTriggerBase : public engine::Component {
 public:
  // Each built data with the object that plays it, just before it is processed.
  engine::Event<const InteractionData&, IThudraObject*> OnTriggered;

  // The trigger's own switch; contact callbacks reach disabled components too.
  bool Enabled() const { return _enabled; }
  void SetTriggerEnabled(bool enabled) { _enabled = enabled; }
  ThudraObjectBase* MainTarget() const { return _target.Get(); }
  // The flag must change together with the handle, because getThudraObject reads the flag first.
  void SetMainTarget(ThudraObjectBase* target) {
    _target = target;
    hasMainTarget = target != nullptr;
  }
  bool UseMaterialComposition() const { return _useMaterialComposition; }
  void SetUseMaterialComposition(bool v) { _useMaterialComposition = v; }
  ThudraTriggerContactMode ContactMode() const { return _contactMode; }
  void SetContactMode(ThudraTriggerContactMode mode) { _contactMode = mode; }
  bool HighPriority() const { return _highPriority; }
  void SetHighPriority(bool v) { _highPriority = v; }

  // A target filled in through DeclareFields does not go through SetMainTarget, so the flag is
  // derived here. An override that does not call this version leaves the flag false until
  // SetMainTarget runs.
  void Awake() override { hasMainTarget = _target.Get() != nullptr; }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("triggerEnabled", &ThudraTriggerBase::_enabled);
    f.Field("target", &ThudraTriggerBase::_target);
    f.Field("useMaterialComposition", &ThudraTriggerBase::_useMaterialComposition);
    f.Field("contactMode", &ThudraTriggerBase::_contactMode);
    f.Field("highPriority", &ThudraTriggerBase::_highPriority);
  }

 protected:
  // The empty default plays nothing. It is called once for a contact, or once for each usable
  // composition entry, and tagMask has no value when the other side's material is unknown.
  virtual void buildInteractionData(IThudraObject* target, const TCollision& collision, const TContact& contactPoint,
                                    const VelocityData& myVelocityData, const VelocityData& otherVelocityData,
                                    const std::optional<ThudraTagMask>& tagMask, float compositionValue) {}

  // The gate every callback passes first: the switch, the cooldown of the kinds that have one,
  // then the manager's per-step limit (which high-priority triggers skip but still count toward).
  bool PassesGate() {
    if (!_enabled) return false;
    if (CooldownBlocks()) return false;
    if (!_highPriority && ThudraManagerInstance::HasReachedPhysicsInteractionsLimit()) return false;
    // Runs only after the checks have succeeded, so a refused callback neither restarts a cooldown
    // nor uses up part of the limit.
    GatePassed();
    ThudraManagerInstance::IncrementPhysicsInteractionsLimit();
    return true;
  }
  // The base has no cooldown. A kind that has one overrides this test together with GatePassed,
  // which marks the moment a callback was let through.
  virtual bool CooldownBlocks() const { return false; }
  virtual void GatePassed() {}

  void processCollision(const TCollision& collision) {
    const int count = collision.ContactCount();
    // Contact 0 is read below without another check, so an empty report has to stop here.
    if (count <= 0) return;
    switch (_contactMode) {
      case ThudraTriggerContactMode::Single:
        processCollisionContact(collision, collision.GetContact(0));
        break;
      case ThudraTriggerContactMode::SingleAverage: {
        // Starting from contact 0 keeps its objects and material ids; only the point and normal
        // are replaced by averages.
        TContact average = collision.GetContact(0);
        engine::Vector3 pointSum(0), normalSum(0);
        for (int i = 0; i < count; ++i) {
          const TContact c = collision.GetContact(i);
          pointSum += c.Point;
          normalSum += c.Normal;
        }
        average.Point = pointSum / static_cast<float>(count);
        const float length = glm::length(normalSum);
        // Normals (1,0,0) and (0,1,0) sum to (1,1,0) with length 1.414, giving (0.707, 0.707, 0).
        // Opposite normals cancel out, and the zero vector is used instead of dividing by a length
        // near zero.
        average.Normal = length > 1e-5f ? normalSum / length : engine::Vector3(0);
        processCollisionContact(collision, average);
        break;
      }
      case ThudraTriggerContactMode::Multiple:
        for (int i = 0; i < count; ++i) processCollisionContact(collision, collision.GetContact(i));
        break;
    }
  }

  void processCollisionContact(const TCollision& collision, const TContact& contact) {
    IThudraObject* target = getThudraObject(contact.ThisObject.Get());
    if (!target) {
      engine::log::Error("[THUDRA] No Thudra object found for the trigger on " + gameObject().name() + ".");
      return;
    }
    IThudraObject* other = FindThudraObject(contact.OtherObject.Get());
    // The velocities are sampled once before the loop because the entries share the same point.
    // The branch returns even when no entry was usable, so there is no fallback to the primary
    // material.
    if (other && _useMaterialComposition) {
      std::span<ThudraMaterialComposition> buffer = ThudraManagerInstance::MaterialCompositionBuffer();
      const int n = other->GetMaterialCompositionNonAlloc(contact.Point, buffer);
      const VelocityData myVelocityData = target->GetVelocityDataAtPoint(contact.Point);
      const VelocityData otherVelocityData = other->GetVelocityDataAtPoint(contact.Point);
      for (int i = 0; i < n; ++i) {
        const ThudraMaterialComposition entry = buffer[static_cast<size_t>(i)];
        if (entry.CompositionValue <= 0 || !entry.Material) continue;
        buildInteractionData(target, collision, contact, myVelocityData, otherVelocityData,
                             entry.Material->MaterialTagsMask(), entry.CompositionValue);
      }
      return;
    }
    // Without a Thudra object the other side counts with default velocity data, and its tags can
    // still come from the physics material mapping.
    const VelocityData otherVelocityData = other ? other->GetVelocityDataAtPoint(contact.Point) : VelocityData();
    const VelocityData myVelocityData = target->GetVelocityDataAtPoint(contact.Point);
    const std::optional<ThudraTagMask> tagMask =
        getOtherObjectTagMask(other, contact.Point, contact.OtherPhysicsMaterialID, other != nullptr);
    buildInteractionData(target, collision, contact, myVelocityData, otherVelocityData, tagMask, 1);
  }

  // A flagged main target is final: if its handle gives null, the result is null and
  // processCollisionContact logs an error, with no search from the contact's object.
  IThudraObject* getThudraObject(const engine::GameObject* object) const {
    if (hasMainTarget) return _target.Get();
    return FindThudraObject(object);
  }

  // The object's own material at the point comes first and the mapping second. No value means that
  // neither gave a material, which is different from a material whose mask is empty.
  std::optional<ThudraTagMask> getOtherObjectTagMask(IThudraObject* thudraObject, const engine::Vector3& point,
                                                     int32_t otherPhysicsMaterialID, bool hasOtherObject) const {
    IThudraMaterial* material = hasOtherObject && thudraObject ? thudraObject->GetPrimaryMaterial(point) : nullptr;
    if (!material && ThudraManagerInstance::UseMaterialMapping())
      ThudraManagerInstance::TryGetThudraMaterialFromMapping(otherPhysicsMaterialID, material);
    if (!material) return std::nullopt;
    return material->MaterialTagsMask();
  }

  void invokeTriggeredEvent(const InteractionData& data, IThudraObject* target) {
    if (OnTriggered.HasSubscribers()) OnTriggered.Raise(data, target);
  }

  // Collision data: the relative velocity of the two surfaces at the contact.
  InteractionData collisionData(const TContact& contact, const engine::Vector3& velocity,
                                const std::optional<ThudraTagMask>& tagMask, float compositionValue) const {
    InteractionData data;
    data.InteractionType = InteractionData::InteractionTypeCollision;
    data.Velocity = velocity;
    data.Point = contact.Point;
    data.Normal = contact.Normal;
    data.TagMask = tagMask;
    data.CompositionValue = compositionValue;
    data.ThisObject = contact.ThisObject;
    data.OtherObject = contact.OtherObject;
    return data;
  }

  // Records that a target was assigned, not that it still exists; it is not cleared when the
  // handle later gives null.
  bool hasMainTarget = false;

 private:
  bool _enabled = true;
  engine::Handle<ThudraObjectBase> _target;
  bool _useMaterialComposition = false;
  ThudraTriggerContactMode _contactMode = ThudraTriggerContactMode::Single;
  bool _highPriority = false;
};

}  // namespace bonebox
