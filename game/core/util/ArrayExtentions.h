#pragma once
// A copy of an array with one more element; the input is left as it was.
#include <vector>

namespace bonebox::ArrayExtentions {

template <class T>
std::vector<T> Add(const std::vector<T>& array, T item) {
  std::vector<T> out;
  out.reserve(array.size() + 1);
  out.insert(out.end(), array.begin(), array.end());
  out.push_back(std::move(item));
  return out;
}

}  // namespace bonebox::ArrayExtentions
