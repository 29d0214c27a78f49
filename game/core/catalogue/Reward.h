#pragma once
// A mission reward, keyed in the catalogue by its integer ID.
#include <string>

#include "engine/core/Asset.h"
#include "engine/serialization/FieldCodec.h"
#include "game/core/catalogue/ResourceEntity.h"

namespace bonebox {

class Reward : public engine::Asset {
 public:
  int ID() const { return _id; }
  bonebox::ResourceEntity* GetResourceEntity() const { return ResourceEntity.get(); }
  bool IsCompleted() const { return _completed; }
  void SetStatus(bool completed) { _completed = completed; }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("ID", &Reward::_id);
    f.Field("ResourceEntity", &Reward::ResourceEntity);
    f.Field("Completed", &Reward::_completed);
    f.Field("Condition", &Reward::Condition);
  }

  engine::AssetRef<bonebox::ResourceEntity> ResourceEntity;
  // A description of the condition, carried with the record.
  std::string Condition;

 private:
  int _id = 0;
  bool _completed = false;
};

}  // namespace bonebox
