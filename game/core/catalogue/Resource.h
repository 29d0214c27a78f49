#pragma once
// The base of every keyed catalogue record: the ID under which the record is looked up, its
// progress is stored and, for a spawnable thing, saves name it.
#include <string>

#include "engine/core/Asset.h"

namespace bonebox {

class Resource : public engine::Asset {
 public:
  const std::string& ID() const { return _id; }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("ID", &Resource::_id);
  }

 protected:
  std::string _id;
};

}  // namespace bonebox
