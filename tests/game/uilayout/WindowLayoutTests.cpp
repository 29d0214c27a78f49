// Every shipped window and list item, laid out headless on the windows' canvas with the ad
// banner shown at the top of the screen, at a few window sizes: nothing lies under the banner, no two
// controls overlap, and every text fits its rectangle with the font the game draws it in.
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/serialization/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/imgui/TextPlacement.h"
#include "game/telemetry/ads/PlaceholderBanner.h"

namespace bonebox {
namespace {

// Half a pixel of rounding either way is not an overlap.
constexpr float kSlack = 0.5f;

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width && a.y + kSlack < b.y + b.height &&
         b.y + kSlack < a.y + a.height;
}

// Active as the window shows it: the window's own switches, not the inactive holder above it.
bool ShownInWindow(const engine::GameObject& object, const engine::GameObject& window) {
  for (const engine::GameObject* o = &object; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    if (!o->activeSelf()) return false;
    if (o == &window) return true;
  }
  return true;
}

std::string PathOf(const engine::GameObject& object, const engine::GameObject& window) {
  if (&object == &window) return window.name();
  std::string path = object.name();
  for (const engine::Transform* t = object.transform().parent(); t && &t->gameObject() != &window; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return window.name() + "/" + path;
}

class WindowLayoutTest : public ::testing::Test {
 protected:
  WindowLayoutTest() {
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::GetIO().Fonts->Build();  // the game's font: ImGui's default, as the UI layer loads it
    _font = ImGui::GetIO().Fonts->Fonts[0];
    _banner = PlaceholderBanner::Create("0000000000000003", BannerPosition::TopCenter);
    _banner->Show();
    // The windows' canvas, as the project context makes it.
    engine::GameObject* windows = _engine.CreateGameObject("Windows");
    auto* canvas = windows->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(100);
    canvas->SetReferenceResolution({1280, 720});
    // Windows are built inactive, so that no behaviour wakes without its services: layout only.
    _holder = _engine.CreateGameObject("Holder", &windows->transform());
    _holder->AddComponent<engine::RectTransform>()->Stretch();
    _holder->SetActive(false);
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(BONEBOX_SOURCE_DIR) / "content")) {
      const std::string name = entry.path().stem().string();
      if (entry.path().extension() != ".json" || name.rfind("UI", 0) != 0) continue;
      std::string error;
      const engine::Template* source = _store.Load<engine::Template>(name, &error);
      EXPECT_NE(source, nullptr) << name << ": " << error;
      if (!source) continue;
      engine::InstantiateOptions options;
      options.parent = &_holder->transform();
      if (engine::GameObject* window = engine::Instantiate(*source, options)) _windows.push_back(window);
    }
    std::sort(_windows.begin(), _windows.end(), [](auto* a, auto* b) { return a->name() < b->name(); });
  }
  ~WindowLayoutTest() override { ImGui::DestroyContext(); }

  static bool IsWindow(const engine::GameObject& root) {
    const std::string& name = root.name();
    return name.size() > 6 && name.compare(name.size() - 6, 6, "Window") == 0;
  }

  engine::Engine _engine;
  engine::AssetStore _store{std::filesystem::path(BONEBOX_SOURCE_DIR) / "content"};
  ImFont* _font = nullptr;
  PlaceholderBanner* _banner = nullptr;
  engine::GameObject* _holder = nullptr;
  std::vector<engine::GameObject*> _windows;
};

struct ScreenSize {
  float width, height;
};
constexpr ScreenSize kSizes[] = {{1280, 720}, {1920, 1080}, {800, 600}};

TEST_F(WindowLayoutTest, WindowsKeepClearOfTheBannerAndTheirControlsOfEachOther) {
  ASSERT_GT(_windows.size(), 10u);
  for (const ScreenSize size : kSizes) {
    engine::EventSystem::Current().SetScreenSize({size.width, size.height});
    SCOPED_TRACE(std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height)));
    const engine::Rect strip = _banner->gameObject().GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_NEAR(strip.y + strip.height, size.height, kSlack);  // the banner sits at the top of the screen
    for (engine::GameObject* window : _windows) {
      if (!IsWindow(*window)) continue;
      std::vector<engine::GameObject*> controls;
      for (auto* graphic : window->GetComponentsInChildren<engine::Graphic>(true)) {
        engine::GameObject& object = graphic->gameObject();
        const engine::Rect r = graphic->rectTransform().screenRect();
        EXPECT_FALSE(Overlap(r, strip)) << PathOf(object, *window) << " lies under the banner";
        EXPECT_TRUE(r.x >= -kSlack && r.y >= -kSlack && r.x + r.width <= size.width + kSlack &&
                    r.y + r.height <= size.height + kSlack)
            << PathOf(object, *window) << " leaves the screen";
        if (object.GetComponent<engine::Selectable>() && ShownInWindow(object, *window)) controls.push_back(&object);
      }
      for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j)
          EXPECT_FALSE(Overlap(controls[i]->GetComponent<engine::RectTransform>()->screenRect(),
                               controls[j]->GetComponent<engine::RectTransform>()->screenRect()))
              << PathOf(*controls[i], *window) << " overlaps " << PathOf(*controls[j], *window);
    }
  }
}

TEST_F(WindowLayoutTest, EveryTextFitsItsRectangle) {
  for (const ScreenSize size : kSizes) {
    engine::EventSystem::Current().SetScreenSize({size.width, size.height});
    SCOPED_TRACE(std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height)));
    for (engine::GameObject* window : _windows) {
      for (auto* text : window->GetComponentsInChildren<engine::Text>(true)) {
        const engine::RectTransform& rect = text->rectTransform();
        const engine::Rect box = rect.screenRect();
        const engine::TextPlacement placement = engine::PlaceText(*text, *_font, rect.scaleFactor(), box);
        EXPECT_TRUE(placement.size.x <= box.width + kSlack && placement.size.y <= box.height + kSlack)
            << PathOf(text->gameObject(), *window) << ": \"" << text->text() << "\" needs " << placement.size.x << "x"
            << placement.size.y << " px, has " << box.width << "x" << box.height;
      }
    }
  }
}

}  // namespace
}  // namespace bonebox
