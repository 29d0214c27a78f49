#pragma once
// Shared by the entity tests: a journal that test behaviours write into (a static, so it outlives
// each test's engine, whose teardown still disposes), recording interactives and actions, and
// building entities from template text the way content is built.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialization/FieldList.h"
#include "engine/serialization/Template.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/entities/interactive/PlainInteractive.h"

namespace bonebox::test {

std::vector<std::string>& Journal();

// A marker interface for lookups by interface.
class ITestMarker {
 public:
  virtual ~ITestMarker() = default;
};

// Writes "<Event> <label>" for each call it receives.
class Recorder : public PlainInteractive, public ITestMarker {
 public:
  std::string_view Name() const override { return "RECORDER"; }
  void Init(IInteractable* interactable) override;
  void Dispose() override;
  void StopInteract() override;
  const std::string& label() const { return _label; }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("label", &Recorder::_label);
  }

 private:
  std::string _label;
};

class TickingRecorder : public Recorder, public IUpdateable, public IFixedUpdateable {
 public:
  void Tick() override;
  void FixedTick() override;
};

class RecordingAction : public IInteractiveAction {
 public:
  void Init() override;
  void Dispose() override;
  ActionState CurrentState() const override { return ActionState::Allowed; }
  std::string_view ActionName() const override { return _label; }
  void DoAction() override {}

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("label", &RecordingAction::_label);
  }

 private:
  std::string _label;
};

// An interactive that is a component of the template, listed by reference.
class RecordingComponentInteractive : public engine::Component, public IInteractive<IInteractable> {
 public:
  std::string_view Name() const override { return "RECORDING COMPONENT"; }
  IInteractable* Interactable() const override { return _interactable; }
  void Init(IInteractable* interactable) override;
  void Dispose() override;
  void StopInteract() override;

 private:
  IInteractable* _interactable = nullptr;
};

// Reads a template from text (assets resolve through `resolver`, if any); fails the test on error.
std::unique_ptr<engine::Template> ReadTemplate(const std::string& json, engine::AssetResolver resolver = {});

// Instantiates the template and returns its entity component.
InteractableObject* Spawn(const engine::Template& source);

// Reads a data asset's fields from JSON, as the asset store would.
template <class T>
void ReadAssetFields(T& asset, const std::string& json) {
  engine::ReadContext ctx("Asset.json", true);
  EXPECT_TRUE(engine::ReadFields(engine::RecordInfo<T>(), &asset, engine::Json::parse(json), ctx)) << ctx.error();
}

// Journal entries that begin with `prefix`, in order.
std::vector<std::string> JournalWith(const std::string& prefix);

}  // namespace bonebox::test
