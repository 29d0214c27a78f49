#pragma once
// A scene's cast of NPCs and creatures, spawned from their catalogue records when the scene
// starts, each at its own place and facing its own way; the entities then play on their own
// graphs. It logs each arrival ("[ARENA] Zombie joins") and each death ("[ARENA] Zombie is
// dead"), which is how a watcher (or a session script) tells that the fight went on.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/di/Dependencies.h"
#include "engine/math/Types.h"

namespace bonebox {

class EntitiesFactory;
class IHealth;
class IStaticDataService;

struct ArenaEntry {
  std::string ID;        // the catalogue record
  std::string Name;      // the name the entity gets in the scene and the log (its record's if empty)
  engine::Vector3 Position{0.0f};
  float Yaw = 0;  // degrees about the vertical

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("ID", &ArenaEntry::ID);
    f.Field("Name", &ArenaEntry::Name);
    f.Field("Position", &ArenaEntry::Position);
    f.Field("Yaw", &ArenaEntry::Yaw);
  }
};

class ArenaLineUp : public engine::Component {
 public:
  void Construct(engine::Optional<EntitiesFactory> entitiesFactory, engine::Optional<IStaticDataService> staticData);

  int Deaths() const { return _deaths; }

  void Start() override;
  void OnDestroy() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("Entries", &ArenaLineUp::_entries);
  }

 private:
  void SpawnEntry(const ArenaEntry& entry);
  void Watch(IHealth& health, const std::string& name);

  std::vector<ArenaEntry> _entries;
  EntitiesFactory* _entitiesFactory = nullptr;
  IStaticDataService* _staticData = nullptr;
  struct Watched {
    engine::Handle<engine::Object> owner;  // the health's component, which may go first
    IHealth* health;
    engine::SubscriptionToken token;
  };
  std::vector<Watched> _watched;
  int _deaths = 0;
};

}  // namespace bonebox
