#pragma once
// The parameters a window is opened with. Each window picks what it expects by kind (an int, a
// bool, a catalogue record pointer) and ignores the rest.
#include <any>
#include <vector>

namespace bonebox {

using WindowParameters = std::vector<std::any>;

// The first parameter of kind T, or null.
template <class T>
const T* FindParameter(const WindowParameters& parameters) {
  for (const std::any& parameter : parameters)
    if (const T* value = std::any_cast<T>(&parameter)) return value;
  return nullptr;
}

}  // namespace bonebox
