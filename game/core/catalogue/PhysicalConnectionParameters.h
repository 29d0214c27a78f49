#pragma once
// A kind of weld or rope joint. The joint settings asset, the connection template and the line
// material are named by address: their types arrive with the entity and rendering modules.
#include <string>

#include "game/core/catalogue/Resource.h"

namespace bonebox {

class PhysicalConnectionParameters : public Resource {
 public:
  template <class L>
  static void DeclareFields(L& f) {
    Resource::DeclareFields(f);
    f.Field("PhysicalConnectionPrefab", &PhysicalConnectionParameters::PhysicalConnectionPrefab);
    f.Field("ConfigurableJointParameters", &PhysicalConnectionParameters::ConfigurableJointParameters);
    f.Field("Material", &PhysicalConnectionParameters::Material);
  }

  std::string PhysicalConnectionPrefab;
  std::string ConfigurableJointParameters;
  std::string Material;
};

}  // namespace bonebox
