/*
 * Turns a mangled type name into readable text through the C++ ABI, falling back to the name it
 * was given.
 */
#include "engine/di/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine::detail {

std::string Demangle(const char* mangledName) {
  int status = 0;
  // The ABI call allocates with malloc, so the buffer needs free, not delete.
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), &std::free);
  if (status != 0 || !demangled) return mangledName;
  return demangled.get();
}

}  // namespace engine::detail
