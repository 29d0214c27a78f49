#pragma once
// The shared files: <root>/<bucket>/<path>, served read-only. Bucket and path are checked as plain
// names before any file is looked at, and links are never followed, so a request reaches nothing
// outside the root. Files larger than the cap are refused rather than served.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace workshop {

class FileStore {
 public:
  FileStore(std::filesystem::path root, std::uint64_t maxFileBytes);

  enum class Lookup { Found, Invalid, Missing, TooLarge };
  struct Object {
    Lookup lookup = Lookup::Missing;
    std::filesystem::path file;
    std::uint64_t size = 0;
  };
  Object Find(const std::string& bucket, const std::string& path) const;

  // Copies `source` to the object's place unless the object exists; the reason it cannot, or none.
  std::optional<std::string> Publish(const std::string& bucket, const std::string& path,
                                     const std::filesystem::path& source) const;


 private:
  std::filesystem::path _root;
  std::uint64_t _maxFileBytes;
};

}  // namespace workshop
