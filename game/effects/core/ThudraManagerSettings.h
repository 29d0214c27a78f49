/*
 * Describes the data a manager is configured with and how it is read from files.
 * ThudraManagerValues is shared by the manager component and the settings asset, so both declare
 * the same fields in one place. The manager checks the sizes and turns the two mapping lists into
 * one lookup by instance id when it initializes; later edits to the lists have no effect until it
 * does so again.
 */
#pragma once
// The manager's settings as a data asset ("Effects/ThudraManagerSettings"), applied to a manager
// created on demand; a manager placed in a scene carries the same fields itself.
#include <cstdint>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/serialization/FieldCodec.h"

namespace bonebox {

// A forward declaration is enough for the references below; code that converts one to
// IThudraMaterial needs the full type.
class ThudraMaterialBase;

struct ThudraPhysicMaterialMapping {
  // An entry without this material is skipped when the map is built.
  engine::AssetRef<engine::PhysicMaterial> PhysicMaterial;
  engine::AssetRef<ThudraMaterialBase> ThudraMaterial;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("physicMaterial", &ThudraPhysicMaterialMapping::PhysicMaterial);
    f.Field("thudraMaterial", &ThudraPhysicMaterialMapping::ThudraMaterial);
  }
};

// These entries are added after the 3D ones, into the same map.
struct ThudraPhysicsMaterial2DMapping {
  engine::AssetRef<engine::PhysicsMaterial2D> PhysicsMaterial2D;
  engine::AssetRef<ThudraMaterialBase> ThudraMaterial;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("physicsMaterial2D", &ThudraPhysicsMaterial2DMapping::PhysicsMaterial2D);
    f.Field("thudraMaterial", &ThudraPhysicsMaterial2DMapping::ThudraMaterial);
  }
};

struct ThudraManagerValues {
  int32_t _physicsInteractionsLimit = 0;  // per physics step; 0 or less: no limit
  // Sets how many results one interaction can collect, at every nesting depth.
  int32_t _interactionResultBufferSize = 8;
  // When all slots are taken, a continuous result with a new key is disposed of instead of played.
  int32_t _activeContinuousInteractions = 16;
  int32_t _materialCompositionBufferSize = 8;
  // The map is built even while this is off, so it can be switched on at run time without
  // rebuilding.
  bool _usePhysicMaterialMapping = false;
  // This flag and the next are read in Awake only; ApplySettings does not act on them again.
  bool _dontDestroyOnLoad = true;
  bool _setAsActiveInstance = true;
  std::vector<ThudraPhysicMaterialMapping> _physicMaterialMap;
  std::vector<ThudraPhysicsMaterial2DMapping> _physicsMaterial2DMap;

  template <class L>
  static void DeclareFields(L& f) {
    // The quoted names belong to the stored data, so renaming a C++ member must leave its string
    // unchanged.
    f.Field("physicsInteractionsLimit", &ThudraManagerValues::_physicsInteractionsLimit);
    f.Field("interactionResultBufferSize", &ThudraManagerValues::_interactionResultBufferSize);
    f.Field("activeContinuousInteractions", &ThudraManagerValues::_activeContinuousInteractions);
    f.Field("materialCompositionBufferSize", &ThudraManagerValues::_materialCompositionBufferSize);
    f.Field("usePhysicMaterialMapping", &ThudraManagerValues::_usePhysicMaterialMapping);
    f.Field("dontDestroyOnLoad", &ThudraManagerValues::_dontDestroyOnLoad);
    f.Field("setAsActiveInstance", &ThudraManagerValues::_setAsActiveInstance);
    f.Field("physicMaterialMap", &ThudraManagerValues::_physicMaterialMap);
    f.Field("physicsMaterial2DMap", &ThudraManagerValues::_physicsMaterial2DMap);
  }
};

class ThudraManagerSettings : public engine::Asset {
 public:
  // GetInstance checks that this address resolves to a .json file before loading, so the asset is
  // optional.
  static constexpr const char* kAddress = "Effects/ThudraManagerSettings";
  ThudraManagerValues values;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("values", &ThudraManagerSettings::values);
  }
};

}  // namespace bonebox
