/*
 * Supplies the shared steps between a physics contact and the effects manager. A derived component
 * passes its collision wrapper to processCollision, or to processSpeculativeCollision when
 * repeated contacts must be filtered out; buildInteractionData then turns a contact and the two
 * sides' velocities into interaction data, raises the triggered event and passes the data to the
 * manager. Hits go through ProcessInteraction, slides and rolls through
 * ProcessContinuousInteraction. The speculative base also carries state from step to step: a list
 * of known contacts, which reports refresh and FixedUpdate ages.
 */
#pragma once
// The bases that turn a contact into data: a one-shot hit, a hit only for contacts not seen
// before (speculative), and continuous slide and roll data.
#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "game/effects/triggers/ThudraTriggerBase.h"

namespace bonebox {

template <class TCollision, class TContact>
class ThudraCollisionTriggerBase : public ThudraTriggerBase<TCollision, TContact> {
 protected:
  void buildInteractionData(IThudraObject* target, const TCollision&, const TContact& contact,
                            const VelocityData& myVelocityData, const VelocityData& otherVelocityData,
                            const std::optional<ThudraTagMask>& tagMask, float compositionValue) override {
    // The velocity is this side's minus the other's: (0, -5, 0) against (0, -1, 0) gives (0, -4,
    // 0), so two bodies moving together hit with nothing.
    const InteractionData data = this->collisionData(
        contact, myVelocityData.TotalPointVelocity() - otherVelocityData.TotalPointVelocity(), tagMask, compositionValue);
    this->invokeTriggeredEvent(data, target);
    ThudraManagerInstance::ProcessInteraction(data, target);
  }
};

struct SpeculativeCollisionContact {
  int Lifetime = 0;  // physics steps left
  // Measured by the touched object itself through GetContactPointRelativePosition, and compared
  // with later contacts in that same form.
  engine::Vector3 RelativeContactPoint{0};

  bool IsAlive() const { return Lifetime > 0; }
  // Exact equality; the search in processSpeculativeCollision allows a tolerance instead.
  bool Equals(const SpeculativeCollisionContact& other) const { return RelativeContactPoint == other.RelativeContactPoint; }
};

template <class TCollision, class TContact>
class ThudraSpeculativeCollisionTriggerBase : public ThudraCollisionTriggerBase<TCollision, TContact> {
 public:
  // Room for 16 contacts up front, so the list does not reallocate until it grows past that.
  ThudraSpeculativeCollisionTriggerBase() { continousCollisionContacts.reserve(16); }

  int MaxCollisionsPerFrame() const { return _maxCollisionsPerFrame; }
  void SetMaxCollisionsPerFrame(int v) { _maxCollisionsPerFrame = v; }
  float ContactPointComparisonThreshold() const { return _contactPointComparisonThreshold; }
  void SetContactPointComparisonThreshold(float v) { _contactPointComparisonThreshold = v; }
  int ContactPointLifetime() const { return _contactPointLifetime; }
  void SetContactPointLifetime(int v) { _contactPointLifetime = v; }
  size_t KnownContactCount() const { return continousCollisionContacts.size(); }

  // Ages the known contacts once per physics step; a contact at 0 leaves.
  void FixedUpdate() override {
    for (size_t i = 0; i < continousCollisionContacts.size();) {
      SpeculativeCollisionContact& c = continousCollisionContacts[i];
      if (c.Lifetime > 0) {
        // With a lifetime of 2 and no new report, the first step leaves 1, the second 0, and the
        // third removes the entry. Until that third step the contact still counts as known.
        --c.Lifetime;
        ++i;
      } else {
        // The index stays put here, because the next entry has moved into this slot and would
        // otherwise be skipped.
        continousCollisionContacts.erase(continousCollisionContacts.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }

  template <class L>
  static void DeclareFields(L& f) {
    ThudraTriggerBase<TCollision, TContact>::DeclareFields(f);
    // These three are settings; the list of known contacts is run-time state and is not declared.
    f.Field("maxCollisionsPerFrame", &ThudraSpeculativeCollisionTriggerBase::_maxCollisionsPerFrame);
    f.Field("contactPointComparisonThreshold", &ThudraSpeculativeCollisionTriggerBase::_contactPointComparisonThreshold);
    f.Field("contactPointLifetime", &ThudraSpeculativeCollisionTriggerBase::_contactPointLifetime);
  }

 protected:
  void processSpeculativeCollision(const TCollision& collision) {
    // Starts at zero for each report, so the limit applies to one collision report and not to
    // several together.
    int played = 0;
    for (int i = 0, n = collision.ContactCount(); i < n; ++i) {
      const TContact contact = collision.GetContact(i);
      IThudraObject* object = this->getThudraObject(contact.ThisObject.Get());
      // A contact without an object is neither stored nor counted against the limit.
      if (!object) continue;
      const engine::Vector3 relative = object->GetContactPointRelativePosition(contact.Point);
      auto known = std::find_if(continousCollisionContacts.begin(), continousCollisionContacts.end(),
                                [&](const SpeculativeCollisionContact& c) {
                                  const engine::Vector3 d = c.RelativeContactPoint - relative;
                                  // This compares the squared distance, so the threshold is
                                  // squared too: 0.001 matches points less than about 0.032 units
                                  // apart.
                                  return glm::dot(d, d) < _contactPointComparisonThreshold;
                                });
      if (known != continousCollisionContacts.end()) {
        // A contact that keeps being reported gets its full lifetime back, so it stays silent for
        // as long as it lasts and for a short gap after it.
        known->Lifetime = _contactPointLifetime;
        continue;
      }
      // Stored even beyond the limit, so it is not played later while it stays known.
      continousCollisionContacts.push_back({_contactPointLifetime, relative});
      // With a limit of 2, a report of five new contacts plays the first two in report order and
      // stores all five.
      if (played < _maxCollisionsPerFrame) {
        this->processCollisionContact(collision, contact);
        ++played;
      }
    }
  }

 private:
  int _maxCollisionsPerFrame = 2;
  float _contactPointComparisonThreshold = 0.001f;
  int _contactPointLifetime = 2;
  std::vector<SpeculativeCollisionContact> continousCollisionContacts;
};

enum class SlideMode { Normal = 0, None = 1 };
enum class RollMode { Normal = 0, None = 1 };

template <class TCollision, class TContact>
class ThudraSlideAndRollTriggerBase : public ThudraTriggerBase<TCollision, TContact> {
 public:
  bonebox::SlideMode SlideMode() const { return _slideMode; }
  void SetSlideMode(bonebox::SlideMode mode) { _slideMode = mode; }
  bonebox::RollMode RollMode() const { return _rollMode; }
  void SetRollMode(bonebox::RollMode mode) { _rollMode = mode; }

  template <class L>
  static void DeclareFields(L& f) {
    ThudraTriggerBase<TCollision, TContact>::DeclareFields(f);
    f.Field("slideMode", &ThudraSlideAndRollTriggerBase::_slideMode);
    f.Field("rollMode", &ThudraSlideAndRollTriggerBase::_rollMode);
  }

 protected:
  // The trigger-volume stay components play slides only, whatever was configured.
  void processSlidesOnly(const TCollision& collision) {
    // Overwrites the configured modes on the component itself, so the getters return these values
    // afterwards. It has to happen before processCollision, which reaches buildInteractionData,
    // where the modes are read.
    _slideMode = bonebox::SlideMode::Normal;
    _rollMode = bonebox::RollMode::None;
    this->processCollision(collision);
  }

  void buildInteractionData(IThudraObject* target, const TCollision&, const TContact& contact,
                            const VelocityData& myVelocityData, const VelocityData& otherVelocityData,
                            const std::optional<ThudraTagMask>& tagMask, float compositionValue) override {
    // This is the slip at the contact point: it is the slide's velocity, and its length weakens
    // the roll.
    const engine::Vector3 relative = myVelocityData.TotalPointVelocity() - otherVelocityData.TotalPointVelocity();
    if (_slideMode != bonebox::SlideMode::None) {
      // Slide and roll each build their own data, since one contact may play both and they differ
      // in type and velocity.
      InteractionData data = this->collisionData(contact, relative, tagMask, compositionValue);
      data.InteractionType = InteractionData::InteractionTypeSlide;
      this->invokeTriggeredEvent(data, target);
      ThudraManagerInstance::ProcessContinuousInteraction(data, target);
    }
    if (_rollMode != bonebox::RollMode::None) {
      // Strongest when the surfaces do not slide against each other; gone from 10 m/s of slip.
      const float r = 1 - std::min(glm::length(relative) * 0.1f, 1.0f);
      if (r <= 0) return;
      // The roll uses this side's own tangential velocity, not the slip: (5, 0, 0) at a factor of
      // 0.6 becomes (3, 0, 0).
      InteractionData data = this->collisionData(contact, myVelocityData.TangentialVelocity * r, tagMask, compositionValue);
      data.InteractionType = InteractionData::InteractionTypeRoll;
      this->invokeTriggeredEvent(data, target);
      ThudraManagerInstance::ProcessContinuousInteraction(data, target);
    }
  }

 private:
  bonebox::SlideMode _slideMode = bonebox::SlideMode::Normal;
  bonebox::RollMode _rollMode = bonebox::RollMode::Normal;
};

}  // namespace bonebox
