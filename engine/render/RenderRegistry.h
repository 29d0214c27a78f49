#pragma once
// The enabled cameras, renderers, lights, lines and particle systems of one engine, in the order
// they were enabled. Components join in OnEnable and leave in OnDisable, so the renderer walks
// short lists instead of searching the scene every frame. One registry per Engine, made on
// first use and kept (empty) after that engine is gone.
#include <algorithm>
#include <vector>

namespace engine {

class Engine;
class Camera;
class RendererComponent;
class Light;
class LineRenderer;
class ParticleSystem;

class RenderRegistry {
 public:
  // The registry of the current engine.
  static RenderRegistry& Current();
  static RenderRegistry& For(const Engine& engine);

  std::vector<Camera*> cameras;
  std::vector<RendererComponent*> renderers;
  std::vector<Light*> lights;
  std::vector<LineRenderer*> lines;
  std::vector<ParticleSystem*> particleSystems;

  template <class T>
  static void Add(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  }
  template <class T>
  static void Remove(std::vector<T*>& list, T* item) {
    std::erase(list, item);
  }
};

}  // namespace engine
