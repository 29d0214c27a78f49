/*
 * Carries one listed save and answers whether both its objects can be reached, by resolving their
 * download addresses without fetching the contents.
 */
#include "game/saves/workshop/WorkshopMapSavePreview.h"

#include <utility>

namespace bonebox {

namespace {

// Takes the references by value: the entry may be gone before the answers come.
engine::Task<bool> BothResolve(engine::StorageReference archive, engine::StorageReference preview) {
  // The requests run one after the other, so a StorageError from the archive ends the check
  // without asking for the preview.
  try {
    co_await archive.GetDownloadUrl();
    co_await preview.GetDownloadUrl();
  } catch (const engine::StorageError&) {
    co_return false;
  }
  co_return true;
}

}  // namespace

WorkshopMapSavePreview::WorkshopMapSavePreview(std::string saveName, bool reward,
                                               engine::StorageReference fileReference,
                                               engine::StorageReference previewReference)
    : _saveName(std::move(saveName)),
      _reward(reward),
      _fileReference(std::move(fileReference)),
      _previewReference(std::move(previewReference)) {}

engine::Task<bool> WorkshopMapSavePreview::IsSaveFileExist() const { return BothResolve(_fileReference, _previewReference); }

}  // namespace bonebox
