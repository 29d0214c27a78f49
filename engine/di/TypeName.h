#pragma once
// Readable C++ type names ("bonebox::EntitiesFactory"), for error messages that must say which
// binding is missing and who asked for it.
#include <string>
#include <typeinfo>

namespace engine {

namespace detail {
// The demangled form of a `typeid(...).name()`; the raw name when it cannot be demangled.
std::string Demangle(const char* mangledName);
}  // namespace detail

template <class T>
const std::string& TypeName() {
  // Demangling allocates, and the same names are asked for on every binding and every error.
  static const std::string name = detail::Demangle(typeid(T).name());
  return name;
}

}  // namespace engine
