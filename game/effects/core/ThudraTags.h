#pragma once
// Tags say what a material is ("metal", "flesh", "bullet"); a tag is an index 0..31 and a mask
// holds one bit per tag. The 32 names live in a tag library asset and only label tags while
// configuring; at run time only the bits matter.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace bonebox {

class ThudraTagLibraryBase;

struct ThudraTagLibraryConstants {
  static constexpr int TagCount = 32;
};

// A mask of tags: bit i set means tag i. An absent mask (std::nullopt where optional) and a mask
// of 0 differ: the first lets a material use its fallback mask, the second carries no tags.
struct ThudraTagMask {
  int32_t _value = 0;
  // Labels only; not owned and not stored in files.
  const ThudraTagLibraryBase* _tagLibrary = nullptr;

  ThudraTagMask() = default;
  explicit ThudraTagMask(int32_t maskValue, const ThudraTagLibraryBase* tagLibrary = nullptr)
      : _value(maskValue), _tagLibrary(tagLibrary) {}

  int32_t Value() const { return _value; }
  void SetValue(int32_t value) { _value = value; }
  bool operator==(const ThudraTagMask& other) const { return _value == other._value; }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("value", &ThudraTagMask::_value);
  }
};

// One tag by index. Indices wrap modulo 32, so a tag can never name a bit outside the mask.
struct ThudraTag {
  int32_t _value = 0;
  const ThudraTagLibraryBase* _tagLibrary = nullptr;

  ThudraTag() = default;
  explicit ThudraTag(int32_t tagValue, const ThudraTagLibraryBase* tagLibrary = nullptr)
      : _value(tagValue), _tagLibrary(tagLibrary) {}

  int32_t Value() const { return _value; }
  void SetValue(int32_t value) { _value = value; }
  ThudraTagMask GetTagMask() const {
    // Shifting in unsigned avoids the signed overflow of 1 << 31.
    return ThudraTagMask(static_cast<int32_t>(1u << (static_cast<uint32_t>(_value) & 31u)), _tagLibrary);
  }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("value", &ThudraTag::_value);
  }
};

class IThudraTagLibrary {
 public:
  virtual ~IThudraTagLibrary() = default;
  // Index 0..31 (taken modulo 32).
  virtual const std::string& operator[](int index) const = 0;
  virtual void SetTagName(int index, std::string name) = 0;
};

class ThudraTagLibraryBase : public engine::Asset, public IThudraTagLibrary {};

// The concrete library asset: 32 names, none set at first.
class ThudraTagLibrary : public ThudraTagLibraryBase {
 public:
  ThudraTagLibrary() { _tagNames.resize(ThudraTagLibraryConstants::TagCount); }

  const std::string& operator[](int index) const override { return _tagNames[static_cast<size_t>(index & 31)]; }
  void SetTagName(int index, std::string name) override { _tagNames[static_cast<size_t>(index & 31)] = std::move(name); }

  // A file may list fewer than 32 names; the list is padded (or cut) to 32 after reading.
  void OnLoaded() override;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("tagNames", &ThudraTagLibrary::_tagNames);
  }

 private:
  std::vector<std::string> _tagNames;
};

struct ThudraTagLibraryExtensions {
  // The first index whose name equals `tagName` exactly, or -1.
  static int IndexOf(const IThudraTagLibrary& tagLibrary, std::string_view tagName);
};

}  // namespace bonebox
