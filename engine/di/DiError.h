#pragma once
// The one error the container throws: a composition mistake (a missing or duplicate binding, a
// cycle). It is thrown while installers run, so start-up fails with a message that names the types.
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class DiError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;

  // "No binding for 'T' (needed by 'R')"; without a requester, just "No binding for 'T'".
  static DiError MissingBinding(std::string_view type, std::string_view requester);
  static DiError AlreadyBound(std::string_view type);
  static DiError NotBound(std::string_view type);
  // `chain` lists the types being created, e.g. "'A' -> 'B' -> 'A'".
  static DiError CircularDependency(std::string_view chain);
  static DiError NullInstance(std::string_view type);
  static DiError NullFromFactory(std::string_view type, std::string_view requester);
};

}  // namespace engine
