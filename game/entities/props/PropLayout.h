#pragma once
// Lays catalogue things out in a scene when it starts: each placement names a record and a pose,
// and is created through the factory (so it is injected, set up and recorded like anything the
// player spawns). A placement may also tie itself, as a balloon, to the body of an earlier one.
// Logs "[PROP YARD] Laid out N of M things" when done.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/di/Dependencies.h"
#include "engine/math/Types.h"
#include "engine/serialization/FieldCodec.h"

namespace bonebox {

class EntitiesFactory;
class IStaticDataService;
class InteractableObject;

struct PropPlacement {
  std::string id;
  engine::Vector3 position{0};
  engine::Vector3 rotation{0};  // Euler degrees
  std::string name;             // the created object's name, when set (scripts find it by name)
  int tieTo = -1;               // index of an earlier placement to tie this balloon to

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("id", &PropPlacement::id);
    f.Field("position", &PropPlacement::position);
    f.Field("rotation", &PropPlacement::rotation);
    f.Field("name", &PropPlacement::name);
    f.Field("tieTo", &PropPlacement::tieTo);
  }
};

class PropLayout : public engine::Component {
 public:
  void Construct(engine::Optional<EntitiesFactory> entitiesFactory, engine::Optional<IStaticDataService> staticDataService);
  void Start() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("placements", &PropLayout::placements);
  }

  std::vector<PropPlacement> placements;

 private:
  engine::Task<void> LayOut();

  EntitiesFactory* _entitiesFactory = nullptr;
  IStaticDataService* _staticDataService = nullptr;
  std::vector<engine::Handle<InteractableObject>> _placed;
};

}  // namespace bonebox
