/*
 * Translates between JSON text and the typed documents of the store. Reading goes from text to a
 * JSON object, then to a document, then field by field to tagged values, and the first error at
 * any level is passed up as the result of the whole call. Writing wraps each value in the same
 * one-key tag that reading expects. Parsing runs without exceptions, so malformed text comes back
 * as an error value or, in WireErrorMessage, as a message without a reason.
 */
#include "engine/net/CloudWireFormat.h"

#include <nlohmann/json.hpp>

namespace engine::net {

namespace {

using json = nlohmann::json;

// The ranges are spelled out so that the answer does not depend on the locale. The cap counts
// bytes, and a name of exactly kMaxWireIdLength still passes.
bool IsPlainFieldName(const std::string& name) {
  if (name.empty() || name.size() > kMaxWireIdLength) return false;
  for (char c : name) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!plain) return false;
  }
  return true;
}

// The single key is the type tag and the JSON value has to match it: {"integer": 3} gives a whole
// 3, while {"integer": 3.0} is refused because the parser holds 3.0 as a floating-point number.
Result<CloudFieldValue> ParseValue(const std::string& name, const json& tagged) {
  auto wrong = [&name]() { return Error{"the field \"" + name + "\" is not one typed value"}; };
  if (!tagged.is_object() || tagged.size() != 1) return wrong();
  const std::string& type = tagged.begin().key();
  const json& value = tagged.begin().value();
  if (type == "boolean" && value.is_boolean()) return CloudFieldValue{value.get<bool>()};
  if (type == "integer" && value.is_number_integer()) {
    // The parser keeps large positive numbers as unsigned. 9223372036854775808 is one more than
    // int64 can hold and would turn negative in the conversion below, so it is refused first.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return wrong();
    return CloudFieldValue{value.get<std::int64_t>()};
  }
  // Whole numbers are accepted here too, so {"double": 2} reads as 2.0.
  if (type == "double" && value.is_number()) return CloudFieldValue{value.get<double>()};
  if (type == "string" && value.is_string() && value.get_ref<const std::string&>().size() <= kMaxWireTextLength)
    return CloudFieldValue{value.get<std::string>()};
  return wrong();
}

json TaggedValue(const CloudFieldValue& value) {
  return std::visit(
      [](const auto& v) -> json {
        using V = std::decay_t<decltype(v)>;
        // The nested braces form an object with one key, such as {"boolean": true}, which
        // ParseValue takes apart again.
        if constexpr (std::is_same_v<V, bool>) return {{"boolean", v}};
        else if constexpr (std::is_same_v<V, std::int64_t>) return {{"integer", v}};
        else if constexpr (std::is_same_v<V, double>) return {{"double", v}};
        else return {{"string", v}};
      },
      value);
}

Result<WireDocument> DocumentFrom(const json& object) {
  if (!object.is_object()) return Error{"a document is not an object"};
  const auto id = object.find("id");
  const auto version = object.find("version");
  const auto fields = object.find("fields");
  if (id == object.end() || !id->is_string()) return Error{"a document has no text ID"};
  const std::string& text = id->get_ref<const std::string&>();
  // The ID is checked before the other members because the messages below quote it.
  if (text.empty() || text.size() > kMaxWireIdLength) return Error{"a document ID is empty or too long"};
  // A version beyond the int64 range turns negative when converted, so the test against 1 refuses
  // it as well.
  if (version == object.end() || !version->is_number_integer() || version->get<std::int64_t>() < 1)
    return Error{"the document \"" + text + "\" has no valid version"};
  if (fields == object.end() || !fields->is_object()) return Error{"the document \"" + text + "\" has no fields"};
  if (fields->size() > kMaxWireFields) return Error{"the document \"" + text + "\" has too many fields"};
  CloudFields parsed;
  for (const auto& [name, tagged] : fields->items()) {
    if (!IsPlainFieldName(name)) return Error{"the document \"" + text + "\" has a field name that is not plain"};
    Result<CloudFieldValue> value = ParseValue(name, tagged);
    if (!value) return Error{"the document \"" + text + "\": " + value.error()};
    parsed.emplace(name, std::move(value).value());
  }
  return WireDocument{DocumentSnapshot(text, std::move(parsed)), version->get<std::int64_t>()};
}

Result<json> ParseObject(const std::string& text) {
  // The last argument turns exceptions off; malformed text then yields a discarded value, caught
  // on the next line.
  json parsed = json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return Error{"the answer is not a JSON object"};
  return parsed;
}

}  // namespace

Result<WireDocument> ParseWireDocument(const std::string& text) {
  Result<json> parsed = ParseObject(text);
  if (!parsed) return Error{parsed.error()};
  return DocumentFrom(*parsed);
}

Result<std::vector<WireDocument>> ParseWireCollection(const std::string& text, std::size_t maxDocuments) {
  Result<json> parsed = ParseObject(text);
  if (!parsed) return Error{parsed.error()};
  const auto documents = parsed->find("documents");
  if (documents == parsed->end() || !documents->is_array()) return Error{"the answer has no document list"};
  // The count is checked before memory is reserved and any document is converted.
  if (documents->size() > maxDocuments) return Error{"the answer lists too many documents"};
  std::vector<WireDocument> result;
  result.reserve(documents->size());
  for (const json& object : *documents) {
    Result<WireDocument> document = DocumentFrom(object);
    if (!document) return Error{document.error()};
    result.push_back(std::move(document).value());
  }
  return result;
}

// Two fields at version 7 give {"fields": {...}, "ifVersion": 7}. Starting from json::object()
// makes an empty field set {} where a default value would be null.
std::string WireWriteBody(const CloudFields& fields, std::int64_t ifVersion) {
  json tagged = json::object();
  for (const auto& [name, value] : fields) tagged[name] = TaggedValue(value);
  return json{{"fields", tagged}, {"ifVersion", ifVersion}}.dump();
}

// The body may be anything, even empty or no JSON at all; a discarded parse is not an object, so
// the message then ends after the status.
std::string WireErrorMessage(long status, const std::string& body) {
  json parsed = json::parse(body, nullptr, false);
  std::string message = "the server answered " + std::to_string(status);
  if (parsed.is_object()) {
    const auto error = parsed.find("error");
    if (error != parsed.end() && error->is_string()) {
      std::string text = error->get<std::string>();
      // The text is the server's own, so its share of the message is limited to 200 bytes.
      if (text.size() > 200) text.resize(200);
      message += ": " + text;
    }
  }
  return message;
}

}  // namespace engine::net
