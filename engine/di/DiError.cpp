/*
 * Composes the container's error texts; each factory returns the DiError and leaves the throw to
 * its caller. Names are copied into the message, so the views need not outlive it.
 */
#include "engine/di/DiError.h"

namespace engine {

namespace {

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '\'';
  quoted += text;
  quoted += '\'';
  return quoted;
}

// Brings its own leading space and is empty without a requester, so callers append it
// unconditionally: "R" gives " (needed by 'R')".
std::string NeededBy(std::string_view requester) {
  return requester.empty() ? std::string() : " (needed by " + Quoted(requester) + ")";
}

}  // namespace

DiError DiError::MissingBinding(std::string_view type, std::string_view requester) {
  return DiError("No binding for " + Quoted(type) + NeededBy(requester));
}

DiError DiError::AlreadyBound(std::string_view type) {
  return DiError(Quoted(type) + " is already bound in this container");
}

DiError DiError::NotBound(std::string_view type) {
  return DiError("Cannot unbind " + Quoted(type) + ": it is not bound in this container");
}

// The chain goes in unquoted because `CycleThrough` has already quoted each name in it.
DiError DiError::CircularDependency(std::string_view chain) {
  return DiError("Circular dependency: " + std::string(chain));
}

DiError DiError::NullInstance(std::string_view type) {
  return DiError("Cannot bind " + Quoted(type) + " to a null instance");
}

DiError DiError::NullFromFactory(std::string_view type, std::string_view requester) {
  return DiError("The factory for " + Quoted(type) + " returned null" + NeededBy(requester));
}

}  // namespace engine
