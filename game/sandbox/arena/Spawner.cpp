/*
 * Runs the waves from the front of _waves; a cleared one is erased and the next takes its place.
 * StartSpawn fills the front wave's queue, Spawning feeds it to the factory while there is room,
 * Spawned lists each enemy and watches for its death, and ReactOnEnemyDead takes it off. These
 * paths meet in CheckWaveCleared, which starts the countdown to the next wave or, after the last,
 * the closing music. Sequences and factory callbacks run later, so they look up the current state
 * again instead of keeping it.
 */
#include "game/sandbox/arena/Spawner.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/catalogue/ResourceEntity.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox {
namespace {

constexpr const char* kTag = "[ARENA WAVES] ";

// Clips from the asset store live for the run: the sources only borrow them.
std::shared_ptr<engine::AudioClip> Borrow(const engine::AssetRef<engine::AudioClip>& clip) {
  return clip ? std::shared_ptr<engine::AudioClip>(clip.get(), [](engine::AudioClip*) {}) : nullptr;
}

}  // namespace

void Spawner::Construct(engine::Optional<EntitiesFactory> entitiesFactory, engine::Optional<IStaticDataService> staticData) {
  _entitiesFactory = entitiesFactory;
  _staticData = staticData;
}

void Spawner::Start() {
  if (!_enemiesForPool.empty()) StartSequence(HidePool());
}

engine::Sequence Spawner::HidePool() {
  co_await engine::WaitForSeconds(kPoolShownSeconds);
  // The handles are read after the wait, so an enemy destroyed in the meantime is passed over.
  for (const auto& handle : _enemiesForPool)
    if (engine::GameObject* enemy = handle.Get()) enemy->SetActive(false);
}

void Spawner::InitiateSpawning() {
  // The flag stays set: a second call would queue the running wave again and raise its number.
  if (spawningInitiated) return;
  spawningInitiated = true;
  StartSpawn();
}

void Spawner::PlayMusic(const engine::AssetRef<engine::AudioClip>& clip) {
  engine::AudioSource* music = _battleMusic.Get();
  if (!music) return;
  music->Stop();
  music->clip = Borrow(clip);
  // With no clip set the arena falls silent, as the previous music has already been stopped.
  if (music->clip) music->Play();
}

void Spawner::StartSpawn() {
  if (_waves.empty()) {
    engine::log::Warning(std::string(kTag) + "The arena has no waves: nothing is sent");
    return;
  }
  PlayMusic(_wavesMusic);
  Wave& wave = _waves.front();
  ++_waveNumber;
  // The queue is a copy that Spawning uses up; Enemies keeps the full list.
  wave.QueuePoolEnemies.assign(wave.Enemies.begin(), wave.Enemies.end());
  wave.AliveEnemies.clear();
  _spawningDone = false;
  engine::log::Info(std::string(kTag) + "Wave " + std::to_string(_waveNumber) + " starts: " +
                    std::to_string(wave.Enemies.size()) + " enemies, at most " + std::to_string(wave.MaxOnArena) +
                    " at once");
  Announce();
  StartSequence(Spawning());
}

engine::Sequence Spawner::Spawning() {
  while (!_waves.empty() && !_waves.front().QueuePoolEnemies.empty()) {
    co_await engine::WaitForSeconds(kSpawnInterval);
    // Looked up again after each wait: a reference held across it could outlast the wave, which
    // CheckWaveCleared erases.
    Wave& wave = _waves.front();
    // A full arena only skips this turn, and the queue is tried again after the next interval.
    // With MaxOnArena at 3, two alive and one pending make 3, so nobody is sent until one of them
    // dies or fails to arrive.
    if (AliveCount() < wave.MaxOnArena && !wave.QueuePoolEnemies.empty()) {
      std::string next = std::move(wave.QueuePoolEnemies.front());
      wave.QueuePoolEnemies.pop_front();
      Spawn(next);
    }
  }
  _spawningDone = true;
  CheckWaveCleared();  // a wave of no enemies, or of enemies that could not be made
}

int Spawner::AliveCount() const {
  if (_waves.empty()) return 0;
  // An enemy on its way from the factory counts: it will be alive in a frame or two.
  return static_cast<int>(_waves.front().AliveEnemies.size()) + _pendingSpawns;
}

void Spawner::Spawn(const std::string& recordID) {
  if (!_entitiesFactory) {
    engine::log::Error(std::string(kTag) + "The arena has no entities factory: \"" + recordID + "\" is not sent");
    return;
  }
  // The spawner's own position serves when no points are set or the picked one is gone.
  engine::Vector3 position = transform().position();
  if (!_positions.empty()) {
    const int pick = engine::GlobalRandom().Range(0, static_cast<int>(_positions.size()));
    if (engine::Transform* point = _positions[pick].Get()) position = point->position();
  }
  const engine::Quaternion facing = glm::angleAxis(glm::radians(180.0f), engine::Vector3(0, 1, 0));
  // Counted before the request is made, so that even a task that completes at once has its own
  // count to take off.
  ++_pendingSpawns;
  engine::Handle<Spawner> self(this);
  const int wave = _waveNumber;
  _entitiesFactory->CreateCharacter(recordID, position, facing, true)
      .Then([self, recordID, wave](const engine::Task<InteractableObject*>& created) {
        Spawner* spawner = self.Get();
        InteractableObject* enemy = created.IsCompletedSuccessfully() ? created.Result() : nullptr;
        if (!spawner || spawner->IsBeingDestroyed()) {
          if (enemy) enemy->Destroy();
          return;
        }
        // Taken off before Spawned runs, or its CheckWaveCleared would still see this request as
        // an enemy on its way.
        --spawner->_pendingSpawns;
        if (created.IsFaulted())
          engine::log::Error(std::string(kTag) + "\"" + recordID + "\" could not be sent: " + created.ErrorMessage());
        if (enemy && wave != spawner->_waveNumber) enemy->Destroy();  // its wave is over
        else spawner->Spawned(enemy, recordID);
      });
}

void Spawner::Spawned(InteractableObject* enemy, const std::string& recordID) {
  // A request that brought no enemy may have been the last of the wave, and no death will follow
  // to check whether the wave is over.
  if (!enemy || _waves.empty()) {
    CheckWaveCleared();
    return;
  }
  auto death = std::make_unique<EnemyDeath>();
  // Listing an enemy whose death is not reported would hold AliveCount above zero, and the wave
  // could not end.
  if (!death->Watch(*enemy, [this](InteractableObject* dead) { ReactOnEnemyDead(dead); })) {
    engine::log::Error(std::string(kTag) + "\"" + recordID + "\" has no health system and can never die: it does not count");
    CheckWaveCleared();
    return;
  }
  // Only the name depends on the catalogue: without a record the enemy enters under the name it
  // already has.
  if (ResourceEntity* record = _staticData ? _staticData->GetEntityData(recordID) : nullptr)
    enemy->gameObject().SetName(record->ResourceName());
  _deaths.push_back(std::move(death));
  _waves.front().AliveEnemies.emplace_back(enemy);
  engine::log::Info(std::string(kTag) + enemy->gameObject().name() + " enters the arena");
  Announce();
}

void Spawner::ReactOnEnemyDead(InteractableObject* enemy) {
  std::erase_if(_deaths, [enemy](const std::unique_ptr<EnemyDeath>& watch) { return watch->Entity() == enemy; });
  if (!_waves.empty()) {
    auto& alive = _waves.front().AliveEnemies;
    std::erase_if(alive, [enemy](const engine::Handle<InteractableObject>& live) { return live.Get() == enemy; });
  }
  _deadEnemies.emplace_back(enemy);
  engine::log::Info(std::string(kTag) + enemy->gameObject().name() + " is dead");
  // One body is added per death, so removing one is enough to keep the limit. If kKeptBodies were
  // 2, the third death would destroy the first body. A body already gone just leaves the queue.
  if (_deadEnemies.size() > kKeptBodies) {
    if (InteractableObject* oldest = _deadEnemies.front().Get()) oldest->Destroy();
    _deadEnemies.pop_front();
  }
  // Announced before the check, which may erase this wave: the last death raises the wave with 0
  // alive, and then the same wave as cleared.
  Announce();
  CheckWaveCleared();
}

void Spawner::CheckWaveCleared() {
  // Number 0 means that no wave has started yet.
  if (_waves.empty() || _waveNumber == 0) return;
  const Wave& wave = _waves.front();
  // An empty queue is not enough: a name leaves it before its enemy is made. The pending count
  // covers that gap, and the flag tells that Spawning has finished its loop.
  if (!_spawningDone || !wave.QueuePoolEnemies.empty() || AliveCount() > 0) return;
  // This ends the reference taken above, so what follows uses _waveNumber, which keeps the cleared
  // wave's number until StartSpawn raises it.
  _waves.erase(_waves.begin());
  _spawningDone = false;
  engine::log::Info(std::string(kTag) + "Wave " + std::to_string(_waveNumber) + " cleared");
  WaveChanged.Raise(_waveNumber, 0, true);
  if (engine::AudioSource* music = _battleMusic.Get()) {
    music->Stop();
    if (auto sting = Borrow(_clearWaveMusic)) music->PlayOneShot(sting);
  }
  if (_waves.empty()) StartSequence(FinalSound());
  else StartSequence(StartSpawning());
}

engine::Sequence Spawner::StartSpawning() {
  // The countdown is part of the time between waves and not added to it: with 10 seconds and 3
  // beats, 7 seconds pass in silence and 3 are counted. When the time is shorter than the beats
  // the wait is skipped, but every beat is still counted.
  const float pause = _timeBetweenWaves - kCountdownBeats;
  engine::log::Info(std::string(kTag) + "Next wave in " + std::to_string(static_cast<int>(_timeBetweenWaves)) + " s");
  if (pause > 0) co_await engine::WaitForSeconds(pause);
  for (int beat = kCountdownBeats; beat > 0; --beat) {
    if (engine::AudioSource* count = _countDownAudio.Get())
      if (auto clip = Borrow(_countClip)) count->PlayOneShot(clip);
    engine::log::Info(std::string(kTag) + "Countdown " + std::to_string(beat));
    co_await engine::WaitForSeconds(1);
  }
  StartSpawn();
}

engine::Sequence Spawner::FinalSound() {
  engine::log::Info(std::string(kTag) + "Every wave is cleared");
  co_await engine::WaitForSeconds(kFinalMusicDelay);
  PlayMusic(_betweenWavesMusic);
}

void Spawner::Announce() {
  // Reports the enemies listed in the arena; unlike AliveCount, it leaves out those still being
  // made.
  if (!_waves.empty()) WaveChanged.Raise(_waveNumber, static_cast<int>(_waves.front().AliveEnemies.size()), false);
}

// Each watch unsubscribes as it is deleted. Its handler holds a bare this, so an enemy that
// outlives the spawner must not call back.
void Spawner::OnDestroy() { _deaths.clear(); }

ENGINE_REGISTER_COMPONENT(Spawner, "bonebox.Spawner")

}  // namespace bonebox
