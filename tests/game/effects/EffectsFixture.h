/*
 * Base class that gives each test its own engine and the assets made for it. A test builds a
 * template object, wraps it in an interaction, puts that in a material and the material on a
 * surface; then it sends an InteractionData from Hit through the manager and steps the engine to
 * see the outcome. Materials and interactions are passed around as raw pointers, so the assets
 * list has to outlive whatever uses them.
 */
#pragma once
// A running engine with helpers to build what the effects library plays: materials, interactions,
// effect templates and Thudra objects, all made in code.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/core/ThudraManagerInstance.h"
#include "game/effects/core/ThudraMaterial.h"
#include "game/effects/core/ThudraObjectRigidbody.h"
#include "game/effects/core/ThudraObjectSingleMaterial.h"
#include "game/effects/interactions/ThudraAudioInteraction.h"
#include "game/effects/interactions/ThudraAudioSource.h"
#include "game/effects/interactions/ThudraDecal.h"
#include "game/effects/interactions/ThudraDecalInteraction.h"
#include "game/effects/interactions/ThudraParticleInteraction.h"
#include "game/effects/interactions/ThudraParticles.h"

namespace bonebox::test {

class EffectsFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;  // one physics step per frame

  // At 0.02 s a frame, Step(40) runs 0.8 s of engine time.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kDt);
  }

  ThudraManager& Manager() { return *ThudraManagerInstance::GetInstance(true); }

  template <class T>
  T* Own(std::unique_ptr<T> asset) {
    // Taken before the move, which leaves asset null. The pointer holds for the life of the
    // fixture: when the vector grows it moves the owners, not the assets.
    T* raw = asset.get();
    assets.push_back(std::move(asset));
    return raw;
  }

  // A material whose one set accepts every tag and holds the given interactions.
  ThudraMaterial* Material(std::vector<ThudraInteractionBase*> interactions, int32_t ownTags = 1) {
    auto* material = Own(std::make_unique<ThudraMaterial>());
    material->SetMaterialTagsMask(ThudraTagMask(ownTags));
    material->SetFallbackTagMask(ThudraTagMask(1));
    ThudraMaterialInteractionSet set;
    // A mask of -1 has all 32 bits set. A filter left at its default would accept no tag, and the
    // material would play nothing.
    set.IncludeTagsFilter().TagMask = ThudraTagMask(-1);
    for (ThudraInteractionBase* i : interactions) set.AddInteraction(i);
    material->AddInteractionSet(std::move(set));
    return material;
  }

  // Templates are kept inactive so they never play themselves.
  engine::GameObject* ParticleTemplate(int poolSize = 50,
                                       ObjectPoolFallbackMode mode = ObjectPoolFallbackMode::LowerPriority) {
    engine::GameObject* t = engine.CreateGameObject("Dust");
    t->SetActive(false);
    auto* system = t->AddComponent<engine::ParticleSystem>();
    system->loop = false;
    system->playOnAwake = false;
    system->duration = 0.2f;
    // With no steady rate the burst is the one source of particles. Emission lasts at most 0.2 s
    // and a particle 0.3 s, so a copy is done after about 0.5 s.
    system->rateOverTime = 0;
    system->startLifetime = 0.3f;
    system->bursts = {engine::ParticleBurst{0, 5, 1, 0.01f}};
    auto* particles = t->AddComponent<ThudraParticles>();
    particles->SetPoolSize(poolSize);
    particles->SetPoolFallbackMode(mode);
    return t;
  }

  // Marks recycle the oldest copy by default, while particle and audio templates give up a busy
  // copy only to a higher priority.
  engine::GameObject* DecalTemplate(int poolSize = 50, ObjectPoolFallbackMode mode = ObjectPoolFallbackMode::Oldest) {
    engine::GameObject* t = engine.CreateGameObject("Mark");
    t->SetActive(false);
    auto* decal = t->AddComponent<ThudraDecal>();
    // Equal ends fix the scale at 0.3, so a test can check the size exactly.
    decal->SetDecalScaleRange(engine::Vector2(0.3f, 0.3f));
    decal->SetPoolSize(poolSize);
    decal->SetPoolFallbackMode(mode);
    return t;
  }

  engine::GameObject* AudioTemplate(int poolSize = 20, float volume = 1,
                                    ObjectPoolFallbackMode mode = ObjectPoolFallbackMode::LowerPriority) {
    engine::GameObject* t = engine.CreateGameObject("Source");
    t->SetActive(false);
    auto* source = t->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->volume = volume;
    auto* pooled = t->AddComponent<ThudraAudioSource>();
    pooled->SetPoolSize(poolSize);
    pooled->SetPoolFallbackMode(mode);
    return t;
  }

  static std::shared_ptr<engine::AudioClip> Clip(std::string name, float seconds = 0.5f) {
    // Half a second at 8000 samples per second gives 4000 samples, all with the value 100.
    return std::make_shared<engine::AudioClip>(name, std::vector<int16_t>(static_cast<size_t>(seconds * 8000), 100), 1, 8000);
  }

  ThudraParticleInteraction* ParticleInteraction(engine::GameObject* prefab) {
    auto* i = Own(std::make_unique<ThudraParticleInteraction>());
    i->SetParticlePrefab(prefab);
    return i;
  }
  ThudraDecalInteraction* DecalInteraction(engine::GameObject* prefab) {
    auto* i = Own(std::make_unique<ThudraDecalInteraction>());
    i->SetDecalPrefab(prefab);
    return i;
  }
  ThudraAudioInteraction* AudioInteraction(engine::GameObject* prefab) {
    auto* i = Own(std::make_unique<ThudraAudioInteraction>());
    i->SetAudioSourceTemplate(prefab);
    return i;
  }

  // A fixed object of one material.
  ThudraObjectSingleMaterial* Surface(const std::string& name, ThudraMaterialBase* material, int32_t priority = 0) {
    engine::GameObject* o = engine.CreateGameObject(name);
    auto* t = o->AddComponent<ThudraObjectSingleMaterial>();
    t->SetMaterial(material);
    t->SetPriority(priority);
    return t;
  }

  static InteractionData Hit(float speed, int32_t type = InteractionData::InteractionTypeCollision) {
    InteractionData d;
    d.InteractionType = type;
    // The velocity points against the collision normal, so a hit's intensity equals the speed
    // passed in. Other types get a zero normal.
    d.Velocity = engine::Vector3(0, -speed, 0);
    d.Normal = type == InteractionData::InteractionTypeCollision ? engine::Vector3(0, 1, 0) : engine::Vector3(0);
    // A full share: 1 leaves the volume of a sound as it is, where a small value such as 0.005
    // scales it down.
    d.CompositionValue = 1;
    return d;
  }

  // Declared before the engine: the engine's teardown still reaches what these own.
  engine::log::LogCapture logs;
  std::vector<std::unique_ptr<engine::Asset>> assets;
  // Members are destroyed in reverse order of declaration, so this one has to stay last.
  engine::Engine engine;
};

}  // namespace bonebox::test
