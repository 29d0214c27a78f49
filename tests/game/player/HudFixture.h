#pragma once
// The shipped player window over the player object: built from its template by the UI factory
// (so every panel and view is injected as in a location) and opened, with the player's real
// controllers behind it. A character's weapons are test stand-ins on its combat part.
#include <gtest/gtest.h>

#include <string>

#include "game/core/ui/UIFactory.h"
#include "game/entities/interactive/MeleeContracts.h"
#include "game/player/ui/UIPlayerWindow.h"
#include "tests/game/player/PlayerFixture.h"

namespace bonebox::testing {

// A gun, or a melee weapon, as the character's combat part holds it.
class HeldWeapons : public FakeCombat, public IShootable, public IAimable, public IHittable {
 public:
  IAimable* CurentAimable() const override { return gun ? const_cast<HeldWeapons*>(this) : nullptr; }
  IShootable* CurentShootable() const override { return gun ? const_cast<HeldWeapons*>(this) : nullptr; }
  IHittable* CurentHittable() const override { return melee ? const_cast<HeldWeapons*>(this) : nullptr; }
  void Aim(bool aim) override {
    aiming = aim;
    Aimed.Raise(this, CurentAimable(), aim);
  }
  // IShootable, IAimable, IHittable: only being held matters here.
  bonebox::UIShotButtonViewType UIShotButtonViewType() const override { return bonebox::UIShotButtonViewType::Bullets; }
  engine::Transform* ShotPosition() const override { return nullptr; }
  const bonebox::FirearmParameters& FirearmParameters() const override { return _firearm; }
  void Shot(const engine::Vector3&, const engine::Vector3&) override {}
  void Restore() override {}
  const bonebox::AimableParameters& AimableParameters() const override { return _aimable; }
  engine::Rigidbody* Rigidbody() const override { return nullptr; }
  bool Hit(const CollidersContainer*) override { return false; }
  // One body for the combat part's and the gun's operations of the same name.
  void Shot() override { FakeCombat::Shot(); }
  void StopShooting() override { FakeCombat::StopShooting(); }

  bool gun = false;
  bool melee = false;

 private:
  bonebox::FirearmParameters _firearm;
  bonebox::AimableParameters _aimable;
};

class HudFixture : public PlayerFixture {
 protected:
  HudFixture() {
    _container.Bind<IPlayer>().FromInstance(static_cast<IPlayer*>(_player));
    _container.Bind<UIFactory>().FromInstance(&_uiFactory);
    _windows = _engine.CreateGameObject("Windows");
    engine::Task<UIPlayerWindow*> made = _uiFactory.CreateWindow<UIPlayerWindow>(&_windows->transform());
    EXPECT_TRUE(_engine.StepUntil([&] { return made.IsCompleted(); }, 60));
    _window = made.IsCompleted() ? made.Result() : nullptr;
  }
  ~HudFixture() override {
    if (_window && _window->IsOpen()) _window->Close();
  }

  void Open(const WindowParameters& parameters = {}) {
    ASSERT_NE(_window, nullptr);
    engine::Task<void> opening = _window->Open(parameters);
    ASSERT_TRUE(_engine.StepUntil([&] { return opening.IsCompleted(); }, 60));
  }
  // A character whose combat part is `weapons`, for the view to read what it holds.
  RagdollCharacterController* ArmedCharacter(HeldWeapons*& weapons, const engine::Vector3& at = engine::Vector3(0)) {
    RagdollCharacterController* character = Spawn(kDummyRecord, at);
    weapons = character->gameObject().AddComponent<HeldWeapons>();
    character->SetEnabled(false);
    character->SetCharacterCombat(weapons);
    character->SetEnabled(true);
    return character;
  }
  // The object at `path` below the window ("InputPanel/CharacterView/Root/JumpButton").
  engine::GameObject* Find(const std::string& path) const {
    engine::Transform* at = &_window->transform();
    size_t start = 0;
    while (at && start <= path.size()) {
      const size_t end = path.find('/', start);
      const std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
      engine::Transform* next = nullptr;
      for (size_t i = 0; engine::Transform* child = at->GetChild(i); ++i)
        if (child->gameObject().name() == name) next = child;
      at = next;
      if (end == std::string::npos) break;
      start = end + 1;
    }
    EXPECT_NE(at, nullptr) << path;
    return at ? &at->gameObject() : nullptr;
  }
  bool Shown(const std::string& path) const {
    engine::GameObject* object = Find(path);
    return object && object->activeInHierarchy();
  }

  UIFactory _uiFactory{_container, _assets, nullptr};
  engine::GameObject* _windows = nullptr;
  UIPlayerWindow* _window = nullptr;
};

}  // namespace bonebox::testing
