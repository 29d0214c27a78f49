#pragma once
// The words a class uses to declare what it needs from the container. C++ has no reflection, so
// each injectable class states its dependencies once: as the parameters of its `Construct(...)`
// member, or as `using InjectConstructor = engine::Deps<A*, B*>;` for constructor injection.
//
// A parameter is either `T*` (required: resolving fails when nothing is bound) or
// `engine::Optional<T>` (null when nothing is bound).

namespace engine {

// The constructor parameter list of a container-built class, in order.
template <class... Params>
struct Deps {};

// A dependency that may be absent: a nullable `T*` that converts to `T*`.
template <class T>
class Optional {
 public:
  using element_type = T;

  Optional(T* pointer = nullptr) : _pointer(pointer) {}

  operator T*() const { return _pointer; }
  T* operator->() const { return _pointer; }
  T* Get() const { return _pointer; }

 private:
  T* _pointer;
};

}  // namespace engine
