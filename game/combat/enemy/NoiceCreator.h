#pragma once
// Makes noises with a small pool of noise objects (each plays its sound and switches itself off):
// MakeNoise moves the oldest one here and switches it on, so calls faster than the pool is large
// reuse the oldest noise. The pool leaves its parent when the maker is enabled, so moving the
// maker does not drag a playing noise along.
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/serialization/FieldCodec.h"

namespace bonebox {

class NoiceCreator : public engine::Component {
 public:
  void OnEnable() override;
  void MakeNoise();
  size_t QueuedNoises() const { return noisesQueue.size(); }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_noises", &NoiceCreator::_noises);
  }

 private:
  std::vector<engine::Handle<engine::GameObject>> _noises;
  std::deque<engine::Handle<engine::GameObject>> noisesQueue;
};

}  // namespace bonebox
