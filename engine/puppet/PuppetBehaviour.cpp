/*
 * Passes activation to the puppet; without a puppet, Activate does nothing.
 */
#include "engine/puppet/PuppetBehaviour.h"

#include "engine/puppet/PuppetMaster.h"

namespace engine {

void PuppetBehaviour::Activate() {
  if (PuppetMaster* p = puppet()) p->Activate(*this);
}

}  // namespace engine
