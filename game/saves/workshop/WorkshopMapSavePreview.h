#pragma once
// One shared map save of the workshop as listed: its save name (the manifest document ID),
// whether playing it asks for a rewarded ad, and the storage references of its archive and its
// preview image.
#include <string>

#include "engine/core/Task.h"
#include "engine/online/StorageReference.h"

namespace bonebox {

class WorkshopMapSavePreview {
 public:
  WorkshopMapSavePreview(std::string saveName, bool reward, engine::StorageReference fileReference,
                         engine::StorageReference previewReference);

  const std::string& SaveName() const { return _saveName; }
  bool Reward() const { return _reward; }
  const engine::StorageReference& FileReference() const { return _fileReference; }
  const engine::StorageReference& PreviewReference() const { return _previewReference; }

  // True when both objects resolve to download addresses (archive first, then preview); a storage
  // error from either gives false, any other error fails the task.
  engine::Task<bool> IsSaveFileExist() const;

 private:
  std::string _saveName;
  bool _reward;
  engine::StorageReference _fileReference;
  engine::StorageReference _previewReference;
};

}  // namespace bonebox
