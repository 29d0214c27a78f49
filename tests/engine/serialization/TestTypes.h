/*
 * Defines a component, an asset and plain records that the serialization tests fill from JSON.
 * Each type lists its members in DeclareFields, and the readers and writers work from that list
 * alone, so a member left out of it is neither read nor written.
 */
#pragma once
// Small types that exercise every kind of field a template can hold.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/serialization/FieldCodec.h"

namespace serialtest {

struct IReactor {
  virtual ~IReactor() = default;
  virtual std::string Describe() const = 0;
};

struct PushReactor : IReactor {
  float force = 1;
  // The cast drops the fraction, so 12 reads "push 12" and not "push 12.000000".
  std::string Describe() const override { return "push " + std::to_string(static_cast<int>(force)); }
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("force", &PushReactor::force);
  }
};

struct SoundReactor : IReactor {
  std::string clip;
  std::string Describe() const override { return "sound " + clip; }
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("clip", &SoundReactor::clip);
  }
};

struct Limits {
  float low = 0, high = 1;
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("low", &Limits::low).Field("high", &Limits::high);
  }
};

struct Material : engine::Asset {
  float friction = 0.6f;
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("friction", &Material::friction);
  }
};

struct Clock {
  int ticks = 0;
};

enum class Mode { Off = 0, On = 1, Auto = 2 };

class Weapon : public engine::Component {
 public:
  int ammo = 0;
  Mode mode = Mode::Off;
  glm::vec3 offset{0};
  Limits limits;
  std::vector<std::unique_ptr<IReactor>> reactors;
  engine::Handle<engine::Transform> muzzle;
  engine::Handle<Weapon> partner;
  engine::AssetRef<Material> material;

  Clock* clock = nullptr;
  bool clockSeenInAwake = false;
  void Construct(Clock* c) { clock = c; }
  // Records whether Construct had already delivered the Clock, which lets tests check that
  // injection comes before Awake.
  void Awake() override { clockSeenInAwake = clock != nullptr; }

  template <class L>
  static void DeclareFields(L& f) {
    // The base class declares its members first; "enabled" in a Weapon's JSON is read through this
    // call.
    engine::Component::DeclareFields(f);
    f.Field("ammo", &Weapon::ammo)
        .Field("mode", &Weapon::mode)
        .Field("offset", &Weapon::offset)
        .Field("limits", &Weapon::limits)
        .Field("reactors", &Weapon::reactors)
        .Field("muzzle", &Weapon::muzzle)
        .Field("partner", &Weapon::partner)
        .Field("material", &Weapon::material);
  }
};

}  // namespace serialtest
