/*
 * Copies a seed folder into the server's stores, documents first and then bucket files. Seed walks
 * the two trees, SeedDocument turns one JSON file into a stored document, and bucket files go
 * through FileStore::Publish. These report a refusal as text and success as an empty optional, so
 * the first text ends the walk. What was added before a refusal stays added.
 */
#include "tools/workshop-server/Seed.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "tools/workshop-server/DocumentStorage.h"
#include "tools/workshop-server/FieldRules.h"
#include "tools/workshop-server/FileStore.h"
#include "tools/workshop-server/Names.h"

namespace workshop {

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kMaxSeedDocumentBytes = 64 * 1024;

// The file name without its last extension becomes the ID: castle.json is stored as "castle".
std::optional<std::string> SeedDocument(const fs::path& file, const std::string& collection, DocumentStorage& documents) {
  const std::string id = file.stem().string();
  if (!IsPlainName(id)) return "\"" + file.string() + "\" is not named with a plain document ID";
  std::error_code ec;
  // The size is checked before the read, so an oversized file is not loaded into memory.
  if (fs::file_size(file, ec) > kMaxSeedDocumentBytes || ec) return "\"" + file.string() + "\" is too large or unreadable";
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, malformed JSON comes back as a discarded value, which is handed on to
  // TypedFromPlain instead of throwing here.
  const nlohmann::json plain = nlohmann::json::parse(text.str(), nullptr, false);
  std::string why;
  const std::optional<nlohmann::json> typed = TypedFromPlain(plain, why);
  if (!typed) return "\"" + file.string() + "\": " + why;
  // Insert returns false for an ID already stored; that is no refusal, and the walk goes on.
  documents.Insert(collection, id, typed->dump());
  return std::nullopt;
}

}  // namespace

std::optional<std::string> Seed(const fs::path& folder, DocumentStorage& documents, const FileStore& files) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return "the seed folder \"" + folder.string() + "\" does not exist";
  // Either part may be absent; a folder that is there but cannot be read refuses the seed.
  const fs::path documentRoot = folder / "Documents";
  if (fs::is_directory(documentRoot)) {
    for (const fs::directory_entry& collection : fs::directory_iterator(documentRoot, ec)) {
      const std::string name = collection.path().filename().string();
      if (!collection.is_directory() || !IsPlainName(name)) return "\"" + collection.path().string() + "\" is not a collection folder";
      for (const fs::directory_entry& file : fs::directory_iterator(collection.path(), ec)) {
        if (!file.is_regular_file() || file.path().extension() != ".json")
          return "\"" + file.path().string() + "\" is not a document file";
        if (std::optional<std::string> refused = SeedDocument(file.path(), name, documents)) return refused;
      }
    }
  }
  const fs::path storageRoot = folder / "Storage";
  if (fs::is_directory(storageRoot)) {
    for (const fs::directory_entry& bucket : fs::directory_iterator(storageRoot, ec)) {
      if (!bucket.is_directory()) return "\"" + bucket.path().string() + "\" is not a bucket folder";
      for (auto it = fs::recursive_directory_iterator(bucket.path(), ec); it != fs::recursive_directory_iterator(); ++it) {
        // This test comes before is_regular_file, which follows links and would accept a link to a
        // file.
        if (it->is_symlink()) return "\"" + it->path().string() + "\" is a link";
        if (!it->is_regular_file()) continue;
        // The object path is relative to its bucket, with forward slashes on every platform:
        // Storage/maps/a/b.bin becomes "a/b.bin" in bucket "maps".
        const std::string path = it->path().lexically_relative(bucket.path()).generic_string();
        if (std::optional<std::string> refused = files.Publish(bucket.path().filename().string(), path, it->path()))
          return refused;
      }
    }
  }
  if (ec) return "cannot read the seed folder: " + ec.message();
  return std::nullopt;
}

}  // namespace workshop
