/*
 * Sets up Dear ImGui on the window's SDL2 and OpenGL handles and draws the game's UI through it. A
 * window event goes to ImGui, then the input system, then the UI event system; an overlay pass
 * runs one whole ImGui frame. The constructor hooks up both callbacks last and the destructor
 * takes them away first, so neither meets a missing context.
 */
#include "app/runtime/ImGuiLayer.h"

#include "app/runtime/UiSprites.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/imgui/UiImGuiRenderer.h"

namespace bonebox::app {

ImGuiLayer::ImGuiLayer(engine::Engine& engine, engine::Window& window, engine::Renderer& renderer)
    : _engine(engine), _window(window), _renderer(renderer) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini next to the player's working folder
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext());
  ImGui_ImplOpenGL3_Init("#version 330 core");

  // Later sizes come with the window's resize events; the first one is the window's own.
  engine::EventSystem::Of(_engine).SetScreenSize(
      {static_cast<float>(window.width()), static_cast<float>(window.height())});
  _listener = window.AddEventListener([this](const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    engine::InputSystem::Of(_engine).HandleSdlEvent(event);
    engine::EventSystem::Of(_engine).HandleSdlEvent(event);
  });
  _overlay = renderer.AddOverlayPass([this] { DrawOverlay(); });
}

ImGuiLayer::~ImGuiLayer() {
  _renderer.RemoveOverlayPass(_overlay);
  _window.RemoveEventListener(_listener);
  // The back ends keep their state in the ImGui context, so they shut down before it is destroyed.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

void ImGuiLayer::UseSprites(engine::AssetStore& assets) {
  _sprites = std::make_unique<UiSprites>(assets, _renderer.backend());
}

void ImGuiLayer::DrawOverlay() {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  engine::SpriteResolver sprites;
  // Until UseSprites has run, the resolver stays empty and the renderer is given no sprite lookup.
  // Capturing this is enough, as the renderer is a temporary of this one draw.
  if (_sprites) sprites = [this](const std::string& address) { return _sprites->Resolve(address); };
  engine::UiImGuiRenderer(engine::EventSystem::Of(_engine), std::move(sprites)).Draw();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace bonebox::app
