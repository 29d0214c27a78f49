#pragma once
// Something drawn in a UI rectangle: the base of images and texts. Only graphics with
// `raycastTarget` catch pointers; the element that answers is found from the graphic upwards.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
 public:
  const Color& color() const { return _color; }
  void SetColor(const Color& color) { _color = color; }
  float alpha() const { return _color.a; }
  void SetAlpha(float alpha) { _color.a = alpha; }
  bool raycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool v) { _raycastTarget = v; }

  RectTransform& rectTransform() const;
  void Awake() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("color", &Graphic::_color);
    f.Field("raycastTarget", &Graphic::_raycastTarget);
  }

 private:
  Color _color = Color::white;
  bool _raycastTarget = true;
};

enum class FillMethod { Horizontal, Vertical };

// A sprite, a texture or, with neither, a plain coloured rectangle. `fillAmount` below 1 draws
// only that fraction, from the left (horizontal) or the bottom (vertical).
class Image : public Graphic {
 public:
  const std::string& sprite() const { return _sprite; }
  void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
  // A renderer texture handle; 0 for none.
  uint64_t textureId() const { return _textureId; }
  void SetTextureId(uint64_t id) { _textureId = id; }
  float fillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount) { _fillAmount = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }
  FillMethod fillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod m) { _fillMethod = m; }
  bool outline() const { return _outline; }
  void SetOutline(bool on) { _outline = on; }
  const Color& outlineColor() const { return _outlineColor; }
  void SetOutlineColor(const Color& c) { _outlineColor = c; }

  template <class L>
  static void DeclareFields(L& f) {
    Graphic::DeclareFields(f);
    f.Field("sprite", &Image::_sprite);
    f.Field("fillAmount", &Image::_fillAmount);
    f.Field("fillMethod", &Image::_fillMethod);
    f.Field("outline", &Image::_outline);
    f.Field("outlineColor", &Image::_outlineColor);
  }

 private:
  std::string _sprite;
  uint64_t _textureId = 0;
  float _fillAmount = 1;
  FillMethod _fillMethod = FillMethod::Horizontal;
  bool _outline = false;
  Color _outlineColor = Color::black;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A string drawn as it is: it is never read as a format. Line breaks in it start new lines; with
// `wrap` on, lines also break at spaces to stay inside the rectangle's width (TextLayout).
class Text : public Graphic {
 public:
  Text() { SetRaycastTarget(false); }
  const std::string& text() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  int fontSize() const { return _fontSize; }
  void SetFontSize(int size) { _fontSize = size < 1 ? 1 : size; }
  TextAnchor alignment() const { return _alignment; }
  void SetAlignment(TextAnchor a) { _alignment = a; }
  bool wrap() const { return _wrap; }
  void SetWrap(bool wrap) { _wrap = wrap; }

  template <class L>
  static void DeclareFields(L& f) {
    Graphic::DeclareFields(f);
    f.Field("text", &Text::_text);
    f.Field("fontSize", &Text::_fontSize);
    f.Field("alignment", &Text::_alignment);
    f.Field("wrap", &Text::_wrap);
  }

 private:
  std::string _text;
  int _fontSize = 14;
  TextAnchor _alignment = TextAnchor::UpperLeft;
  bool _wrap = false;
};

}  // namespace engine
