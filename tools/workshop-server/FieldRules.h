#pragma once
// What a stored document may hold, and the one write players may make. Fields are typed on the
// wire ({"Count": {"integer": 3}}), at most 64, with plain names and texts of at most 4096 bytes.
//
// Players write only to counter collections, and only a vote: a document whose single field
// "Count" is the stored count plus one. Every other collection (the manifests) is published by
// whoever runs the server (its seed folder) and read-only over HTTP, since the ad gate and every
// other check in the game can be skipped by a modified client.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace workshop {

inline constexpr std::size_t kMaxFields = 64;
inline constexpr std::size_t kMaxTextBytes = 4096;
inline constexpr const char* kCountField = "Count";

// The reason `fields` is not a valid typed field object, or none.
std::optional<std::string> CheckFields(const nlohmann::json& fields);
// Untyped JSON fields (the seed folder's and the game's stand-in form: true, 3, 1.5, "text") in
// typed form, or the reason they cannot be stored.
std::optional<nlohmann::json> TypedFromPlain(const nlohmann::json& plain, std::string& why);

bool IsCounterCollection(const std::string& collection);
// The reason writing `next` over `current` is not one vote, or none.
std::optional<std::string> CheckVote(const nlohmann::json& current, const nlohmann::json& next);

}  // namespace workshop
