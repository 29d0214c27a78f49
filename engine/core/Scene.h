#pragma once
// A loaded scene: the set of root objects created while it was active (or moved into it). The
// engine owns the objects; the scene only groups them so that it can be unloaded as one.
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Engine;

class Scene {
 public:
  Scene(int handle, std::string name, std::string address)
      : _handle(handle), _name(std::move(name)), _address(std::move(address)) {}

  int handle() const { return _handle; }
  const std::string& name() const { return _name; }
  const std::string& address() const { return _address; }
  bool isLoaded() const { return _loaded; }
  // True while the scene's objects get their disable and destroy callbacks; game code uses it to
  // tell an unload from a deliberate destroy.
  bool isUnloading() const { return _unloading; }
  // The objects without a parent, in creation order.
  std::vector<GameObject*> GetRootGameObjects() const;

 private:
  friend class Engine;
  int _handle;
  std::string _name;
  std::string _address;
  bool _loaded = true;
  bool _unloading = false;
  Engine* _engine = nullptr;
};

}  // namespace engine
