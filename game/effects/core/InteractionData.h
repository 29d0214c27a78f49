#pragma once
// One hit, slide, roll or ray hit, as the triggers hand it to the manager and the manager to the
// touched material. A plain value record; `IInteractionData` is the same nine properties as an
// interface for callers that bring their own record type.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"
#include "game/effects/core/ThudraTags.h"

namespace bonebox {

class IInteractionData {
 public:
  virtual ~IInteractionData() = default;
  virtual int32_t GetInteractionType() const = 0;
  virtual void SetInteractionType(int32_t value) = 0;
  virtual engine::Vector3 GetVelocity() const = 0;
  virtual void SetVelocity(const engine::Vector3& value) = 0;
  virtual engine::Vector3 GetPoint() const = 0;
  virtual void SetPoint(const engine::Vector3& value) = 0;
  virtual engine::Vector3 GetNormal() const = 0;
  virtual void SetNormal(const engine::Vector3& value) = 0;
  virtual std::optional<ThudraTagMask> GetTagMask() const = 0;
  virtual void SetTagMask(const std::optional<ThudraTagMask>& value) = 0;
  virtual float GetCompositionValue() const = 0;
  virtual void SetCompositionValue(float value) = 0;
  virtual std::optional<int32_t> GetPriorityOverride() const = 0;
  virtual void SetPriorityOverride(const std::optional<int32_t>& value) = 0;
  virtual engine::GameObject* GetThisObject() const = 0;
  virtual void SetThisObject(engine::GameObject* value) = 0;
  virtual engine::GameObject* GetOtherObject() const = 0;
  virtual void SetOtherObject(engine::GameObject* value) = 0;
  virtual std::unique_ptr<IInteractionData> Clone() const = 0;
};

struct InteractionData final : IInteractionData {
  static constexpr int32_t InteractionTypeCollision = 0;
  static constexpr int32_t InteractionTypeSlide = 1;
  static constexpr int32_t InteractionTypeRoll = 2;
  static constexpr int32_t InteractionTypeSimple = 3;

  int32_t InteractionType = InteractionTypeCollision;
  engine::Vector3 Velocity{0};  // relative velocity at the contact; its length is the raw strength
  engine::Vector3 Point{0};
  engine::Vector3 Normal{0};    // zero: there is no normal
  std::optional<ThudraTagMask> TagMask;
  float CompositionValue = 0;   // share of the touched material at the point; scales the volume
  std::optional<int32_t> PriorityOverride;
  engine::Handle<engine::GameObject> ThisObject;
  engine::Handle<engine::GameObject> OtherObject;  // decals attach to it

  int32_t GetInteractionType() const override { return InteractionType; }
  void SetInteractionType(int32_t value) override { InteractionType = value; }
  engine::Vector3 GetVelocity() const override { return Velocity; }
  void SetVelocity(const engine::Vector3& value) override { Velocity = value; }
  engine::Vector3 GetPoint() const override { return Point; }
  void SetPoint(const engine::Vector3& value) override { Point = value; }
  engine::Vector3 GetNormal() const override { return Normal; }
  void SetNormal(const engine::Vector3& value) override { Normal = value; }
  std::optional<ThudraTagMask> GetTagMask() const override { return TagMask; }
  void SetTagMask(const std::optional<ThudraTagMask>& value) override { TagMask = value; }
  float GetCompositionValue() const override { return CompositionValue; }
  void SetCompositionValue(float value) override { CompositionValue = value; }
  std::optional<int32_t> GetPriorityOverride() const override { return PriorityOverride; }
  void SetPriorityOverride(const std::optional<int32_t>& value) override { PriorityOverride = value; }
  engine::GameObject* GetThisObject() const override { return ThisObject.Get(); }
  void SetThisObject(engine::GameObject* value) override { ThisObject = value; }
  engine::GameObject* GetOtherObject() const override { return OtherObject.Get(); }
  void SetOtherObject(engine::GameObject* value) override { OtherObject = value; }
  std::unique_ptr<IInteractionData> Clone() const override { return std::make_unique<InteractionData>(*this); }

  std::string ToString() const;
};

struct InteractionDataUtilities {
  // A field-by-field copy of all nine properties.
  static InteractionData ToInteractionData(const IInteractionData& data);
  static const InteractionData& ToInteractionData(const InteractionData& data) { return data; }
};

}  // namespace bonebox
