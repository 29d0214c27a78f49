/*
 * Builds the banner's objects and keeps the screen space reserved for it in step with its
 * visibility. Create makes an inactive object, then Build adds the strip, the creative and the
 * label. Show and Hide only switch the object's active flag; the reservation follows through
 * OnEnable and OnDisable, which both call Reserve.
 */
#include "game/telemetry/ads/PlaceholderBanner.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/serialization/Registration.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace bonebox {
namespace {

// In canvas units. Centred in the 60-unit strip, a height of 50 leaves 5 units of background above
// and below.
constexpr engine::Vector2 kCreativeSize{468.0f, 50.0f};

}  // namespace

PlaceholderBanner* PlaceholderBanner::Create(const std::string& unit, BannerPosition position) {
  engine::Engine& engine = engine::Engine::Current();
  engine::GameObject* object =
      engine.CreateGameObject("Banner " + unit, &engine::Canvas::WindowsRoot(engine).transform());
  // Switched off before the component is added, so that nothing is reserved while Build has yet to
  // set the position and the rect that Reserve reads.
  object->SetActive(false);
  auto* banner = object->AddComponent<PlaceholderBanner>();
  banner->Build(unit, position);
  return banner;
}

void PlaceholderBanner::Build(const std::string& unit, BannerPosition position) {
  _position = position;
  const bool top = position == BannerPosition::TopCenter;
  auto* strip = gameObject().AddComponent<engine::RectTransform>();
  // Both anchors share one y, so the width follows the parent and the height comes from the size
  // delta alone: a top banner spans (0,1) to (1,1), a bottom one (0,0) to (1,0).
  strip->SetAnchors({0.0f, top ? 1.0f : 0.0f}, {1.0f, top ? 1.0f : 0.0f});
  // The pivot lies on the same edge as the anchors, so the strip grows inwards from the screen
  // edge.
  strip->SetPivot({0.5f, top ? 1.0f : 0.0f});
  strip->SetAnchoredPosition({0.0f, 0.0f});
  strip->SetSizeDelta({0.0f, kHeight});
  _background = gameObject().AddComponent<engine::Image>();
  _background->SetColor(engine::Color(0.1f, 0.1f, 0.12f, 1.0f));
  _background->SetRaycastTarget(false);

  engine::GameObject* creative = engine::Engine::Current().CreateGameObject("Creative", &transform());
  auto* creativeRect = creative->AddComponent<engine::RectTransform>();
  creativeRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  creativeRect->SetSizeDelta(kCreativeSize);
  auto* face = creative->AddComponent<engine::Image>();
  face->SetColor(engine::Color(0.85f, 0.55f, 0.15f, 1.0f));
  face->SetRaycastTarget(false);

  engine::GameObject* label = engine::Engine::Current().CreateGameObject("Label", &creative->transform());
  label->AddComponent<engine::RectTransform>()->Stretch();
  auto* text = label->AddComponent<engine::Text>();
  text->SetText("Banner ad (placeholder) " + unit);
  text->SetFontSize(20);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetColor(engine::Color(0.1f, 0.1f, 0.1f, 1.0f));
}

void PlaceholderBanner::SetBackgroundColor(const engine::Color& color) {
  if (engine::Image* background = _background.Get()) background->SetColor(color);
}

// Returns a reference, so the transparent fallback for a missing image is static and outlives the
// call.
const engine::Color& PlaceholderBanner::backgroundColor() const {
  static const engine::Color kNone(0, 0, 0, 0);
  const engine::Image* background = _background.Get();
  return background ? background->color() : kNone;
}

void PlaceholderBanner::OnEnable() { Reserve(kHeight); }

void PlaceholderBanner::OnDisable() { Reserve(0.0f); }

// Passes the height for the banner's own edge and zero for the other: a shown top banner sends
// (60, 0), a hidden one (0, 0). OnDisable can also run during teardown, hence the early return
// without a canvas or an engine, or while the engine quits.
void PlaceholderBanner::Reserve(float height) {
  auto* strip = gameObject().GetComponent<engine::RectTransform>();
  engine::Canvas* canvas = strip ? strip->canvas() : nullptr;
  engine::Engine* engine = engine::Engine::TryCurrent();
  if (!canvas || !engine || engine->isQuitting()) return;
  const bool top = _position == BannerPosition::TopCenter;
  engine::EventSystem::Of(*engine).ReserveStrips(*canvas, top ? height : 0.0f, top ? 0.0f : height);
}

void PlaceholderBanner::Show() { gameObject().SetActive(true); }

void PlaceholderBanner::Hide() { gameObject().SetActive(false); }

bool PlaceholderBanner::IsShown() const { return gameObject().activeSelf(); }

ENGINE_REGISTER_COMPONENT(PlaceholderBanner, "bonebox.PlaceholderBanner")

}  // namespace bonebox
