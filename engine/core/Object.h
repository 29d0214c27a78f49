#pragma once
// Base of everything the engine hands out by identity: game objects, components and assets.
// Each object has a 32-bit instance id that is never reused during a run (game code keys maps
// on it) and a slot in the handle table, so weak handles can tell when it is gone.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t GetInstanceID() const { return _instanceId; }
  const std::string& name() const { return _name; }
  void SetName(std::string_view name) { _name = name; }

  uint32_t handleSlot() const { return _slot; }
  uint32_t handleGeneration() const { return _generation; }

 private:
  uint32_t _instanceId;
  uint32_t _slot;
  uint32_t _generation;
  std::string _name;
};

// The table behind weak handles: a slot per live object and a generation that changes when the
// slot is reused, so a stale handle never resolves to a newer object.
class ObjectTable {
 public:
  static uint32_t NextInstanceId();
  static uint32_t Acquire(Object* object, uint32_t& generation);
  static void Release(uint32_t slot);
  static Object* Resolve(uint32_t slot, uint32_t generation);
};

}  // namespace engine
