#pragma once
// The platform's file picker: lets the player choose a file to import, or a place to export a
// file to. Answers come later, on the main thread.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bonebox {

class ISystemFilePicker {
 public:
  virtual ~ISystemFilePicker() = default;
  virtual bool IsBusy() const = 0;
  // Answers with the chosen file's path, or nothing when the player cancels.
  virtual void PickFile(const std::vector<std::string>& mimeTypes,
                        std::function<void(std::optional<std::string>)> answer) = 0;
  // Answers whether the file was exported.
  virtual void ExportFile(const std::string& path, std::function<void(bool)> answer) = 0;
};

}  // namespace bonebox
