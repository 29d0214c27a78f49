#pragma once
#include <gtest/gtest.h>

#include "engine/di/DiContainer.h"
#include "tests/engine/di/TestServices.h"

namespace di_test {

// A container with the EventLog bound, declared before it so that it outlives the deletions it
// records.
class ContainerFixture : public ::testing::Test {
 protected:
  ContainerFixture() { container.Bind<EventLog>().FromInstance(&log); }

  EventLog log;
  engine::DiContainer container;
};

}  // namespace di_test
