#pragma once
// The GPU side of a mesh, texture or render target, owned by the CPU object it mirrors. A back
// end attaches its own subclass; destroying the CPU object frees the GPU copy with it.
#include <cstdint>
#include <memory>

namespace engine {

class GpuResource {
 public:
  virtual ~GpuResource() = default;
};

// What a CPU object keeps for its back end: the resource and the CPU version it was made from,
// so a change on the CPU side is uploaded on the next draw and only then.
struct GpuSlot {
  std::unique_ptr<GpuResource> resource;
  uint64_t uploadedVersion = 0;
};

}  // namespace engine
