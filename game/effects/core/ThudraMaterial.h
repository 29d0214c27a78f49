#pragma once
// A material says what happens when its surface is hit, slid on or rolled on: its own tags, a
// fallback mask for data without one, and ordered interaction sets, each filtered by the tags of
// the other side.
#include <span>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/serialization/FieldCodec.h"
#include "game/effects/core/InteractionData.h"
#include "game/effects/core/InteractionResult.h"
#include "game/effects/core/ThudraInteraction.h"
#include "game/effects/core/ThudraTags.h"

namespace bonebox {

class IThudraMaterial {
 public:
  virtual ~IThudraMaterial() = default;
  virtual ThudraTagMask MaterialTagsMask() const = 0;
  // Writes results from index 0 and returns how many it wrote.
  virtual int GetInteractionResultsNonAlloc(const IInteractionData& interactionData,
                                            std::span<IInteractionResult*> results) = 0;
  virtual void Preload() = 0;
};

class ThudraMaterialBase : public engine::Asset, public IThudraMaterial {
 public:
  ThudraTagMask MaterialTagsMask() const override { return _materialTagsMask; }
  void SetMaterialTagsMask(ThudraTagMask mask) { _materialTagsMask = mask; }
  ThudraTagLibraryBase* TagLibrary() const { return _tagLibrary.get(); }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("tagLibrary", &ThudraMaterialBase::_tagLibrary);
    f.Field("materialTagsMask", &ThudraMaterialBase::_materialTagsMask);
  }

 protected:
  engine::AssetRef<ThudraTagLibraryBase> _tagLibrary;
  ThudraTagMask _materialTagsMask;
};

struct TagMaskFilter {
  ThudraTagMask TagMask;
  bool ExactMatch = false;

  // Exact: the values are equal. Otherwise they share at least one bit.
  bool CompareTagMask(const ThudraTagMask& tagMask) const {
    return ExactMatch ? TagMask.Value() == tagMask.Value() : (TagMask.Value() & tagMask.Value()) != 0;
  }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("tagMask", &TagMaskFilter::TagMask);
    f.Field("exactMatch", &TagMaskFilter::ExactMatch);
  }
};

class ThudraMaterialInteractionSet {
 public:
  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  TagMaskFilter& IncludeTagsFilter() { return _includeTagsFilter; }
  TagMaskFilter& ExcludeTagsFilter() { return _excludeTagsFilter; }

  int InteractionCount() const { return static_cast<int>(_interactions.size()); }
  ThudraInteractionBase* operator[](int index) const { return _interactions.at(static_cast<size_t>(index)).get(); }
  void SetInteraction(int index, ThudraInteractionBase* interaction);
  void AddInteraction(ThudraInteractionBase* interaction);
  void RemoveInteraction(int index);

  // The include filter accepts the mask and the exclude filter does not.
  bool CompareTagMaskFilters(const ThudraTagMask& tagMask) const {
    return _includeTagsFilter.CompareTagMask(tagMask) && !_excludeTagsFilter.CompareTagMask(tagMask);
  }
  void Preload();

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("name", &ThudraMaterialInteractionSet::_name);
    f.Field("includeTagsFilter", &ThudraMaterialInteractionSet::_includeTagsFilter);
    f.Field("excludeTagsFilter", &ThudraMaterialInteractionSet::_excludeTagsFilter);
    f.Field("interactions", &ThudraMaterialInteractionSet::_interactions);
  }

 private:
  friend class ThudraMaterial;
  std::string _name;
  TagMaskFilter _includeTagsFilter;
  TagMaskFilter _excludeTagsFilter;
  std::vector<engine::AssetRef<ThudraInteractionBase>> _interactions;
};

class ThudraMaterial : public ThudraMaterialBase {
 public:
  int GetInteractionResultsNonAlloc(const IInteractionData& interactionData,
                                    std::span<IInteractionResult*> results) override;
  void Preload() override;

  ThudraTagMask FallbackTagMask() const { return _fallbackTagMask; }
  void SetFallbackTagMask(ThudraTagMask mask) { _fallbackTagMask = mask; }

  int InteractionSetCount() const { return static_cast<int>(_interactionSets.size()); }
  ThudraMaterialInteractionSet& operator[](int index) { return _interactionSets.at(static_cast<size_t>(index)); }
  void AddInteractionSet(ThudraMaterialInteractionSet item) { _interactionSets.push_back(std::move(item)); }
  void RemoveInteractionSet(int index);
  void ClearInteractionSets() { _interactionSets.clear(); }

  // Names every interaction slot that names no asset, so a broken file is seen at load.
  void OnLoaded() override;

  template <class L>
  static void DeclareFields(L& f) {
    ThudraMaterialBase::DeclareFields(f);
    f.Field("interactionSets", &ThudraMaterial::_interactionSets);
    f.Field("fallbackTagMask", &ThudraMaterial::_fallbackTagMask);
  }

 private:
  std::vector<ThudraMaterialInteractionSet> _interactionSets;
  ThudraTagMask _fallbackTagMask;
};

}  // namespace bonebox
