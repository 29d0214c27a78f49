#pragma once
// A real OpenGL renderer under the offscreen video driver (skipped, with the reason, where no
// context can be made), a main camera, and helpers to find a world point in a shot.
#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"

namespace engine::test {

class GlFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    RenderSettings::Reset();
    QualitySettings::Reset();
    Result<std::unique_ptr<Window>> w = Window::Create("render test", 64, 64, 0);
    if (!w) GTEST_SKIP() << "no OpenGL context: " << w.error();
    window = std::move(w.value());
    Result<std::unique_ptr<GlRenderBackend>> b = GlRenderBackend::Create();
    ASSERT_TRUE(b.ok()) << b.error();
    gl = b.value().get();
    renderer = std::make_unique<Renderer>(engine, std::move(b.value()));

    auto* cameraObject = engine.CreateGameObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<Camera>();
    camera->clearColor = Color(0, 0, 1, 1);
  }

  void TearDown() override {
    // GPU copies go before the context does.
    renderer.reset();
    meshes.clear();
    QualitySettings::Reset();
    RenderSettings::Reset();
  }

  // An orthographic camera at z = -2 looking along +Z, `halfHeight` metres up from the centre.
  void LookStraightAhead(float halfHeight) {
    camera->transform().SetPosition({0, 0, -2});
    camera->transform().SetRotation(glm::quat(1, 0, 0, 0));
    camera->orthographic = true;
    camera->orthographicSize = halfHeight;
  }

  GameObject* Add(const char* name, std::shared_ptr<Mesh> mesh, const Vector3& at, std::vector<Material*> materials) {
    auto* go = engine.CreateGameObject(name);
    go->transform().SetPosition(at);
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    go->AddComponent<MeshRenderer>()->SetSharedMaterials(std::move(materials));
    meshes.push_back(std::move(mesh));
    return go;
  }

  // One frame, then a shot of the main camera as the game takes one (empty if it failed).
  PixelImage Shot(int w, int h) {
    engine.Step(0.02f);
    Result<PixelImage> shot = Screenshot::CaptureCamera(*camera, w, h);
    EXPECT_TRUE(shot.ok()) << shot.error();
    return shot.ok() ? *shot : PixelImage{};
  }

  // The pixel where a world point lands in a shot (image rows run top-down).
  static const uint8_t* PixelAt(const PixelImage& image, Camera& camera, const Vector3& world) {
    // The shot's aspect, not the window's.
    RenderTexture sized(image.width, image.height);
    RenderTexture* previous = camera.targetTexture;
    camera.targetTexture = &sized;
    const Vector3 s = camera.WorldToScreenPoint(world);
    camera.targetTexture = previous;
    const int x = static_cast<int>(s.x);
    const int y = image.height - 1 - static_cast<int>(s.y);
    return &image.pixels[(static_cast<size_t>(y) * image.width + x) * image.channels];
  }

  Engine engine;
  std::unique_ptr<Window> window;
  GlRenderBackend* gl = nullptr;
  std::unique_ptr<Renderer> renderer;
  Camera* camera = nullptr;
  std::vector<std::shared_ptr<Mesh>> meshes;  // kept until the renderer is gone
};

}  // namespace engine::test
