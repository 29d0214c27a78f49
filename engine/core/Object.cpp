#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

// The table is never destroyed: objects held by statics (an asset store, a cache) are destroyed
// while the process exits, in an order nothing controls, and each one still releases its slot.
std::vector<Slot>& Slots() {
  static auto* slots = new std::vector<Slot>(1);  // slot 0 is never used, so a default handle is null
  return *slots;
}

std::vector<uint32_t>& FreeSlots() {
  static auto* free = new std::vector<uint32_t>();
  return *free;
}

}  // namespace

uint32_t ObjectTable::NextInstanceId() {
  static uint32_t next = 0;
  return ++next;
}

uint32_t ObjectTable::Acquire(Object* object, uint32_t& generation) {
  auto& slots = Slots();
  auto& free = FreeSlots();
  uint32_t slot;
  if (!free.empty()) {
    slot = free.back();
    free.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[slot].object = object;
  generation = slots[slot].generation;
  return slot;
}

void ObjectTable::Release(uint32_t slot) {
  auto& s = Slots()[slot];
  s.object = nullptr;
  ++s.generation;
  FreeSlots().push_back(slot);
}

Object* ObjectTable::Resolve(uint32_t slot, uint32_t generation) {
  auto& slots = Slots();
  if (slot == 0 || slot >= slots.size()) return nullptr;
  const Slot& s = slots[slot];
  return s.generation == generation ? s.object : nullptr;
}

Object::Object() : _instanceId(ObjectTable::NextInstanceId()) {
  _slot = ObjectTable::Acquire(this, _generation);
}

Object::~Object() { ObjectTable::Release(_slot); }

}  // namespace engine
