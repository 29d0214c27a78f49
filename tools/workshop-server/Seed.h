#pragma once
// Publishing: a seed folder in the layout of the game's own local cloud (Documents/<collection>/
// <ID>.json with plain JSON fields, Storage/<bucket>/<path>) is added to the server at start.
// What exists already is kept, so a restart never resets a vote count. Every name, document and
// file is checked as a player's write would be; the first one refused stops the seeding.
#include <filesystem>
#include <optional>
#include <string>

namespace workshop {

class DocumentStorage;
class FileStore;

// The reason the seed was refused, or none.
std::optional<std::string> Seed(const std::filesystem::path& folder, DocumentStorage& documents, const FileStore& files);

}  // namespace workshop
