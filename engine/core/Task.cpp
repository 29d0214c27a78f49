#include "engine/core/Task.h"

#include "engine/platform/Log.h"

namespace engine::detail {

void LogUnobservedTaskFault(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    log::Error(std::string("Unobserved task fault: ") + e.what());
  } catch (...) {
    log::Error("Unobserved task fault: unknown error");
  }
}

}  // namespace engine::detail
