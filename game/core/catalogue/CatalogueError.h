#pragma once
// A catalogue that cannot be used (two records with one ID, a broken file, a dangling
// reference). Thrown by the loader: the composition does not catch it, so start-up fails with the
// message.
#include <stdexcept>
#include <string>

namespace bonebox {

class CatalogueError : public std::runtime_error {
 public:
  explicit CatalogueError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace bonebox
