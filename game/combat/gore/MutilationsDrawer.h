#pragma once
// Paints wounds onto the character's skins: a paint request on a body part goes to every skin of
// the look shown now whose paint material is the request's and that covers that part, so a shot
// in the left forearm bleeds on the bare forearm and not on the shirt of the chest.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/serialization/FieldCodec.h"
#include "game/characters/CharacterAppearance.h"
#include "game/combat/bodyparts/HumanBodyPart.h"

namespace bonebox {

class MutilationsDrawer : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override { Unsubscribe(); }
  void OnDestroy() override { Unsubscribe(); }

  void Configure(CharacterAppearance* appearance, const std::vector<HumanBodyPart*>& limbs);

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_characterAppearance", &MutilationsDrawer::_characterAppearance);
    f.Field("_limbs", &MutilationsDrawer::_limbs);
  }

 private:
  void Draw(const PaintData& data, const HumanBodyPart& part);
  void Unsubscribe();

  engine::Handle<CharacterAppearance> _characterAppearance;
  std::vector<engine::Handle<HumanBodyPart>> _limbs;
  struct Subscription {
    engine::Handle<HumanBodyPart> part;
    engine::SubscriptionToken token;
  };
  std::vector<Subscription> _tokens;
};

}  // namespace bonebox
