#pragma once
// The light puppet: the muscle core alone, for characters that run their own balance logic. It
// always shows the physical pose in Active mode and calls one after-write callback each frame.
// Each muscle's positionOffset is (target centre of mass − body centre of mass) ÷ the step while
// the muscle is pinned, in m/s.
#include <functional>

#include "engine/puppet/PuppetCore.h"

namespace engine {

class LightPuppet : public PuppetCore {
 public:
  // Replaces any callback set before; an empty function clears it.
  void SetPostWrite(std::function<void()> callback) { _postWrite = std::move(callback); }

  template <class L>
  static void DeclareFields(L& f) {
    PuppetCore::DeclareFields(f);
  }

 protected:
  void RaisePostWrite() override {
    if (_postWrite) _postWrite();
  }

 private:
  std::function<void()> _postWrite;
};

}  // namespace engine
