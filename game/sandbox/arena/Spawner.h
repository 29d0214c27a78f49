#pragma once
// The wave arena: plays a list of waves of enemies against the player. Each wave sends its
// enemies one per second from a random spawn position (turned to face back down the arena),
// keeping at most the wave's cap alive at once; a wave is cleared when its last enemy dies. Then a
// pause, three countdown beats a second apart and the next wave (with the default pause of 5 s the
// beats sound 2, 3 and 4 s after the clear and the wave starts at 5 s). After the last wave the
// between-waves music plays. At most two dead bodies are kept: the third death removes the oldest.
// All waits run in game time, so slow motion stretches them.
//
// Enemies come from the catalogue through the entities factory. An enemy that cannot be made, or
// that has no health (and so could never die), is logged and does not hold its wave up; a wave
// with no enemies at all is cleared as soon as it starts, and an arena with no waves starts
// nothing. InitiateSpawning starts the first wave; later calls do nothing.
//
// Enemy figures placed in the scene (the pool, a preview of what is coming) are switched off 3 s
// after the arena starts.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/di/Dependencies.h"
#include "engine/serialization/FieldCodec.h"
#include "game/sandbox/arena/EnemyDeath.h"
#include "game/sandbox/arena/Wave.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace bonebox {

class EntitiesFactory;
class IStaticDataService;
class InteractableObject;

class Spawner : public engine::Component {
 public:
  static constexpr float kSpawnInterval = 1;
  static constexpr int kCountdownBeats = 3;
  static constexpr float kFinalMusicDelay = 5;
  static constexpr size_t kKeptBodies = 2;
  static constexpr float kPoolShownSeconds = 3;

  // The wave number (from 1), how many of its enemies are alive and whether it is cleared, after
  // every change.
  engine::Event<int, int, bool> WaveChanged;

  void Construct(engine::Optional<EntitiesFactory> entitiesFactory, engine::Optional<IStaticDataService> staticData);

  void InitiateSpawning();

  bool SpawningInitiated() const { return spawningInitiated; }
  int WaveNumber() const { return _waveNumber; }
  size_t WavesLeft() const { return _waves.size(); }
  // The wave being played; none before the first and after the last.
  Wave* CurentWave() { return _waves.empty() || _waveNumber == 0 ? nullptr : &_waves.front(); }
  const std::deque<engine::Handle<InteractableObject>>& DeadEnemies() const { return _deadEnemies; }

  void Start() override;
  void OnDestroy() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_enemiesForPool", &Spawner::_enemiesForPool);
    f.Field("_waves", &Spawner::_waves);
    f.Field("_timeBetweenWaves", &Spawner::_timeBetweenWaves);
    f.Field("_positions", &Spawner::_positions);
    f.Field("_battleMusic", &Spawner::_battleMusic);
    f.Field("_wavesMusic", &Spawner::_wavesMusic);
    f.Field("_clearWaveMusic", &Spawner::_clearWaveMusic);
    f.Field("_betweenWavesMusic", &Spawner::_betweenWavesMusic);
    f.Field("_countDownAudio", &Spawner::_countDownAudio);
    f.Field("_countClip", &Spawner::_countClip);
  }

 private:
  engine::Sequence HidePool();
  void StartSpawn();
  engine::Sequence Spawning();
  void Spawn(const std::string& recordID);
  void Spawned(InteractableObject* enemy, const std::string& recordID);
  void ReactOnEnemyDead(InteractableObject* enemy);
  void CheckWaveCleared();
  engine::Sequence StartSpawning();
  engine::Sequence FinalSound();
  void PlayMusic(const engine::AssetRef<engine::AudioClip>& clip);
  int AliveCount() const;
  void Announce();

  std::vector<engine::Handle<engine::GameObject>> _enemiesForPool;
  std::vector<Wave> _waves;
  float _timeBetweenWaves = 5;
  std::vector<engine::Handle<engine::Transform>> _positions;
  engine::Handle<engine::AudioSource> _battleMusic;
  engine::AssetRef<engine::AudioClip> _wavesMusic;
  engine::AssetRef<engine::AudioClip> _clearWaveMusic;
  engine::AssetRef<engine::AudioClip> _betweenWavesMusic;
  engine::Handle<engine::AudioSource> _countDownAudio;
  engine::AssetRef<engine::AudioClip> _countClip;

  std::deque<engine::Handle<InteractableObject>> _deadEnemies;
  bool spawningInitiated = false;
  bool _spawningDone = false;  // the current wave's queue has run dry
  int _pendingSpawns = 0;      // asked of the factory, not made yet
  int _waveNumber = 0;
  std::vector<std::unique_ptr<EnemyDeath>> _deaths;
  EntitiesFactory* _entitiesFactory = nullptr;
  IStaticDataService* _staticData = nullptr;  // names the enemies after their records
};

}  // namespace bonebox
