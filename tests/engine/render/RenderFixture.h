/*
 * Gives render tests a small scene whose results can be read back without a GPU. A test adds
 * objects, steps the engine or renders a camera, and then inspects what the recorder noted.
 */
#pragma once
// A headless engine with a renderer over the recording back end and a main camera at the
// origin looking along +Z.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine::test {

// Meant as a second base beside a gtest fixture, or as a plain local.
class HeadlessRender {
 public:
  HeadlessRender() {
    Screen::SetSize(320, 240);
    auto backend = std::make_unique<NullRenderBackend>();
    // Taken before the move, which empties backend. The renderer owns the object, so this pointer
    // is valid only while the renderer lives.
    recorder = backend.get();
    renderer = std::make_unique<Renderer>(engine, std::move(backend));
    auto* go = engine.CreateGameObject("Main Camera");
    go->SetTag("MainCamera");
    camera = go->AddComponent<Camera>();
  }

  MeshRenderer* AddBox(const char* name, const Vector3& position, std::vector<Material*> materials) {
    auto* go = engine.CreateGameObject(name);
    go->transform().SetPosition(position);
    go->AddComponent<MeshFilter>()->SetSharedMesh(cube);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterials(std::move(materials));
    return r;
  }

  // Declared before the renderer built on it, so it is destroyed after it.
  Engine engine;
  std::shared_ptr<Mesh> cube = Primitives::Cube();
  NullRenderBackend* recorder = nullptr;
  std::unique_ptr<Renderer> renderer;
  Camera* camera = nullptr;
};

}  // namespace engine::test
