#pragma once
// The reason a finished cloud request failed, shared by the services that talk to the cloud.
#include <string>

#include "engine/core/Task.h"

namespace bonebox {

// Any failure of a request as one reason text.
template <class T>
std::string FailureOf(const engine::Task<T>& request) {
  if (request.IsCanceled()) return "The request was cancelled";
  return request.ErrorMessage();
}

}  // namespace bonebox
