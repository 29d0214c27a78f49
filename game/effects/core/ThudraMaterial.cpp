/*
 * Turns the data of one contact into interaction results. A query takes a tag mask from the data,
 * or the material's fallback, tests it against each set's filters in list order, and asks the
 * interactions of passing sets until the caller's buffer is full. Interactions are held as asset
 * references that may be empty: queries and preloading skip those, and loading reports them.
 */
#include "game/effects/core/ThudraMaterial.h"

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

namespace bonebox {
namespace {

engine::AssetRef<ThudraInteractionBase> RefTo(ThudraInteractionBase* interaction) {
  return engine::AssetRef<ThudraInteractionBase>(interaction, interaction ? interaction->address() : std::string());
}

}  // namespace

// An index out of range, a negative one included, makes at() throw std::out_of_range, whereas
// RemoveInteraction ignores it.
void ThudraMaterialInteractionSet::SetInteraction(int index, ThudraInteractionBase* interaction) {
  _interactions.at(static_cast<size_t>(index)) = RefTo(interaction);
}

void ThudraMaterialInteractionSet::AddInteraction(ThudraInteractionBase* interaction) {
  _interactions.push_back(RefTo(interaction));
}

void ThudraMaterialInteractionSet::RemoveInteraction(int index) {
  if (index >= 0 && index < InteractionCount()) _interactions.erase(_interactions.begin() + index);
}

void ThudraMaterialInteractionSet::Preload() {
  for (auto& interaction : _interactions)
    if (interaction) interaction->Preload();
}

int ThudraMaterial::GetInteractionResultsNonAlloc(const IInteractionData& interactionData,
                                                  std::span<IInteractionResult*> results) {
  const std::optional<ThudraTagMask> dataMask = interactionData.GetTagMask();
  // A mask of 0 in the data is still used as it is; the fallback applies only when the data has no
  // mask.
  const ThudraTagMask tagMask = dataMask ? *dataMask : _fallbackTagMask;
  const int capacity = static_cast<int>(results.size());
  int count = 0;
  for (ThudraMaterialInteractionSet& set : _interactionSets) {
    if (count >= capacity) break;
    // Without ExactMatch, an include mask of 0 shares no bit with any tag mask, so its set never
    // passes, while an exclude mask of 0 rejects nothing.
    if (!set.CompareTagMaskFilters(tagMask)) continue;
    for (auto& interaction : set._interactions) {
      // Once the buffer is full no further interaction is asked, so nothing is taken from a pool
      // that could not be stored.
      if (count >= capacity) break;
      if (!interaction) continue;
      IInteractionResult* result = interaction->GetInteractionResult(interactionData);
      if (!result) continue;
      // Valid results go to the caller undisposed; an invalid one is disposed here and uses up no
      // slot.
      if (result->IsValid()) {
        results[static_cast<size_t>(count++)] = result;
      } else {
        result->Dispose();
      }
    }
  }
  return count;
}

void ThudraMaterial::Preload() {
  for (ThudraMaterialInteractionSet& set : _interactionSets) set.Preload();
}

void ThudraMaterial::RemoveInteractionSet(int index) {
  if (index >= 0 && index < InteractionSetCount()) _interactionSets.erase(_interactionSets.begin() + index);
}

void ThudraMaterial::OnLoaded() {
  for (size_t s = 0; s < _interactionSets.size(); ++s)
    for (size_t i = 0; i < _interactionSets[s]._interactions.size(); ++i)
      if (!_interactionSets[s]._interactions[i])
        engine::log::Error("[THUDRA] Material \"" + address() + "\" set " + std::to_string(s) + " has an empty interaction " +
                           std::to_string(i) + "; it is skipped.");
}

}  // namespace bonebox

ENGINE_REGISTER_ASSET(bonebox::ThudraMaterial, "bonebox.ThudraMaterial")
