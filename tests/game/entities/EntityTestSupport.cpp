/*
 * Test behaviours append short text entries to one journal shared by the whole process, and tests
 * compare that list to check which calls arrived and in what order. ReadTemplate turns JSON into a
 * template, Spawn instantiates it and hands back the entity component, and the registrations at
 * the end supply the names that template text uses in "$type". Because entries outlive a test, one
 * that compares the whole journal has to start from a cleared one.
 */
#include "EntityTestSupport.h"

#include "engine/serialization/Registration.h"

namespace bonebox::test {

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

void Recorder::Init(IInteractable* interactable) {
  PlainInteractive::Init(interactable);
  Journal().push_back("Init " + _label);
}
void Recorder::Dispose() { Journal().push_back("Dispose " + _label); }
void Recorder::StopInteract() { Journal().push_back("StopInteract " + _label); }
// Goes through label() because _label is private to Recorder.
void TickingRecorder::Tick() { Journal().push_back("Tick " + label()); }
void TickingRecorder::FixedTick() { Journal().push_back("FixedTick " + label()); }

void RecordingAction::Init() { Journal().push_back("Action Init " + _label); }
void RecordingAction::Dispose() { Journal().push_back("Action Dispose " + _label); }

void RecordingComponentInteractive::Init(IInteractable* interactable) {
  _interactable = interactable;
  Journal().push_back("Init component");
}
void RecordingComponentInteractive::Dispose() { Journal().push_back("Dispose component"); }
void RecordingComponentInteractive::StopInteract() { Journal().push_back("StopInteract component"); }

std::unique_ptr<engine::Template> ReadTemplate(const std::string& json, engine::AssetResolver resolver) {
  auto result = engine::Template::FromText(json, "Test.json", std::move(resolver));
  // A failed read marks the test as failed but does not stop it, so the caller gets null and has
  // to check.
  EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error());
  return result.ok() ? std::move(result).value() : nullptr;
}

InteractableObject* Spawn(const engine::Template& source) {
  engine::GameObject* object = engine::Instantiate(source);
  return object ? object->GetComponent<InteractableObject>() : nullptr;
}

std::vector<std::string> JournalWith(const std::string& prefix) {
  std::vector<std::string> matches;
  // rfind at position 0 can match only at the start: "Tick" finds "Tick B" but not "FixedTick B".
  for (const std::string& entry : Journal())
    if (entry.rfind(prefix, 0) == 0) matches.push_back(entry);
  return matches;
}

ENGINE_REGISTER_TYPE(Recorder, "bonebox.test.Recorder", IInteractive<IInteractable>)
ENGINE_REGISTER_TYPE(TickingRecorder, "bonebox.test.TickingRecorder", IInteractive<IInteractable>)
ENGINE_REGISTER_TYPE(RecordingAction, "bonebox.test.RecordingAction", IInteractiveAction)
ENGINE_REGISTER_COMPONENT(RecordingComponentInteractive, "bonebox.test.RecordingComponentInteractive")

}  // namespace bonebox::test
