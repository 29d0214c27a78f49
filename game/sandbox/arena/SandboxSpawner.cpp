/*
 * Keeps two lists of dummies, told apart by the bool walking, so adding, removing and counting are
 * each written once. Spawn only places the request; the dummy joins its list in Added when the
 * factory's task succeeds. The lists are reached through ListOf, which first drops handles whose
 * dummy is gone, so the counts need no news of a removal made elsewhere.
 */
#include "game/sandbox/arena/SandboxSpawner.h"

#include <algorithm>

#include "engine/behaviour/BehaviourGraphOwner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/core/ui/items/ItemViews.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox {
namespace {

constexpr const char* kTag = "[ARENA DUMMIES] ";

const engine::Vector3 kDropPoint(0, 5, 0);

}  // namespace

void SandboxSpawner::Construct(engine::Optional<EntitiesFactory> entitiesFactory) { _entitiesFactory = entitiesFactory; }

void SandboxSpawner::SpawnStandingDummy() { Spawn(false); }
void SandboxSpawner::SpawnWalkingDummy() { Spawn(true); }
void SandboxSpawner::DestroyStandingDummy() { DestroyNewest(false); }
void SandboxSpawner::DestroyWalkingDummy() { DestroyNewest(true); }

const SandboxSpawner::Dummies& SandboxSpawner::StandingDummies() { return ListOf(false); }
const SandboxSpawner::Dummies& SandboxSpawner::WalkingDummies() { return ListOf(true); }

SandboxSpawner::Dummies& SandboxSpawner::ListOf(bool walking) {
  Dummies& list = walking ? _walkingDummies : _standingDummies;
  // The order of the rest is kept, so the newest stays at the back, where DestroyNewest takes it.
  std::erase_if(list, [](const engine::Handle<InteractableObject>& dummy) { return !dummy.Get(); });
  return list;
}

void SandboxSpawner::Spawn(bool walking) {
  if (!_entitiesFactory) {
    engine::log::Error(std::string(kTag) + "No entities factory: no dummy is made");
    return;
  }
  if (_dummy.empty()) {
    engine::log::Error(std::string(kTag) + "No dummy record is set: no dummy is made");
    return;
  }
  // The task can outlive this component, so the callback holds a handle and its own copies instead
  // of a bare this.
  engine::Handle<SandboxSpawner> self(this);
  const std::string record = _dummy;
  _entitiesFactory->CreateCharacter(record, kDropPoint, engine::Quaternion(1, 0, 0, 0), true)
      .Then([self, walking, record](const engine::Task<InteractableObject*>& created) {
        InteractableObject* dummy = created.IsCompletedSuccessfully() ? created.Result() : nullptr;
        SandboxSpawner* spawner = self.Get();
        if (!spawner || spawner->IsBeingDestroyed()) {
          // With the spawner gone nobody could list or remove this dummy, so it is destroyed as
          // soon as it arrives.
          if (dummy) dummy->Destroy();
          return;
        }
        if (!dummy) {
          engine::log::Error(std::string(kTag) + "The dummy \"" + record + "\" could not be made: " +
                             (created.IsFaulted() ? created.ErrorMessage() : std::string("no entity")));
          return;
        }
        spawner->Added(dummy, walking);
      });
}

void SandboxSpawner::Added(InteractableObject* dummy, bool walking) {
  ListOf(walking).emplace_back(dummy);
  if (!walking) {
    // The search starts at the dummy's Root, or at its own transform when it has none. A dummy
    // without a behaviour owner is listed all the same.
    engine::Transform* root = dummy->Root() ? dummy->Root() : &dummy->transform();
    if (auto* behaviour = root->gameObject().GetComponentInChildren<engine::BehaviourGraphOwner>(true))
      behaviour->SetEnabled(false);
  }
  ShowCount(walking);
}

void SandboxSpawner::DestroyNewest(bool walking) {
  Dummies& list = ListOf(walking);
  if (list.empty()) return;
  // ListOf has just dropped the empty handles, so the last one still has its dummy.
  InteractableObject* newest = list.back().Get();
  // Taken off the list before Destroy, so the count does not depend on when the handle goes empty:
  // with three listed, the label reads 2 at once.
  list.pop_back();
  newest->Destroy();
  ShowCount(walking);
}

void SandboxSpawner::ShowCount(bool walking) {
  const std::string count = std::to_string(ListOf(walking).size());
  items::SetText(walking ? _walkingDummiesText : _standingDummiesText, count);
  engine::log::Info(std::string(kTag) + (walking ? "Walking" : "Standing") + " dummies: " + count);
}

ENGINE_REGISTER_COMPONENT(SandboxSpawner, "bonebox.SandboxSpawner")

}  // namespace bonebox
