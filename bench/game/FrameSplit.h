#pragma once
// Where a frame goes, by system: a timing sink of the engine's frame loop that sorts every tick
// and phase callback into physics, animation, puppets, characters, NPC logic, effects, the
// renderer's CPU side or the rest, summed per frame.
#include <array>
#include <cstddef>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/FrameTimingSink.h"

namespace bonebox::bench {

enum class Share { Physics, Animation, Puppet, Characters, Npcs, Effects, Render, Other, Count };
constexpr size_t kShares = static_cast<size_t>(Share::Count);
const char* ShareName(Share share);

class FrameSplit final : public engine::IFrameTimingSink {
 public:
  using Seconds = std::array<double, kShares>;

  void OnTick(const engine::Component& component, double seconds) override;
  void OnPhaseCallback(engine::FramePhase phase, int order, double seconds) override;

  // The sums since the last call, which starts the next frame's.
  Seconds TakeFrame();
  // The component types that ticked, slowest first, with their share and total seconds: what the
  // sorting rules were written from, printed with --list-types.
  std::vector<std::string> TypeReport() const;

 private:
  struct TypeShare {
    Share share;
    double seconds = 0;
  };
  TypeShare& TypeOf(const engine::Component& component);
  Share EntityShare(const engine::Component& component) const;

  Seconds _frame{};
  std::unordered_map<std::type_index, TypeShare> _types;
  // Each ticking component's sorting, kept so that a tick costs one lookup. The entity component
  // ticks its interactives, so its time belongs to what the entity is, not to its type.
  struct Sorted {
    std::type_index type;
    Share share;
    TypeShare* stats;
  };
  std::unordered_map<const engine::Component*, Sorted> _components;
};

}  // namespace bonebox::bench
