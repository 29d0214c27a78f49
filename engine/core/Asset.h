#pragma once
// A shared data asset (a material, a catalogue record, a parameter set). Loaded once per address
// and shared by every user; never copied when a template that names it is instantiated.
#include <string>

#include "engine/core/Object.h"

namespace engine {

class Asset : public Object {
 public:
  const std::string& address() const { return _address; }
  void SetAddress(std::string address) { _address = std::move(address); }
  // Called once after the asset's fields are read: apply defaults, clamp, validate.
  virtual void OnLoaded() {}

 private:
  std::string _address;
};

}  // namespace engine
