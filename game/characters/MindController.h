#pragma once
// The mind-control role of an entity that is not a ragdoll character: whether it may take over
// minds, and whose mind controls it now.
#include <string_view>

#include "game/entities/interactive/CharacterContracts.h"
#include "game/entities/interactive/PlainInteractive.h"

namespace bonebox {

class MindController : public PlainInteractive, public IMindController {
 public:
  std::string_view Name() const override { return "MIND CONTROLLER"; }
  bool CanControllMind() const override { return _canControllMind; }
  void SetCanControllMind(bool value) override { _canControllMind = value; }
  IMindController* OtherMindController() const override { return _otherMindController; }
  void SetMindController(IMindController* controller) { _otherMindController = controller; }
  void RemoveMindController() { _otherMindController = nullptr; }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("CanControllMind", &MindController::_canControllMind);
  }

 private:
  bool _canControllMind = false;
  IMindController* _otherMindController = nullptr;
};

// Keeps an entity out of the location clear and the sandbox tools' reach.
class Indestructible : public PlainInteractive, public IIndestructible {
 public:
  std::string_view Name() const override { return "INDESTRUCTIBLE"; }

  template <class L>
  static void DeclareFields(L&) {}
};

}  // namespace bonebox
