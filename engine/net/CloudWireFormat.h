#pragma once
// The workshop protocol's documents as JSON (docs/workshop-protocol.md): a document is
// {"id": text, "version": whole number >= 1, "fields": {name: {type: value}}} where the type is
// one of "boolean", "integer", "double" or "string", so a count can never be read back as a
// fraction. Answers come from a server the game does not control: anything off the format
// (another type, a missing key, a field name or ID that is not plain) refuses the whole answer.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/online/CloudDocument.h"

namespace engine::net {

struct WireDocument {
  DocumentSnapshot snapshot;
  std::int64_t version = 0;
};

inline constexpr std::size_t kMaxWireIdLength = 100;
inline constexpr std::size_t kMaxWireFields = 64;
inline constexpr std::size_t kMaxWireTextLength = 4096;

Result<WireDocument> ParseWireDocument(const std::string& text);
Result<std::vector<WireDocument>> ParseWireCollection(const std::string& text, std::size_t maxDocuments);
// The body of a conditional write: the fields and the version the writer read.
std::string WireWriteBody(const CloudFields& fields, std::int64_t ifVersion);
// The "error" text of a refusal, or the status alone when the body carries none.
std::string WireErrorMessage(long status, const std::string& body);

}  // namespace engine::net
