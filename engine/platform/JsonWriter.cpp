/*
 * Serialises a JSON tree by recursive descent, appending to a single string that is passed down
 * through the helpers. Write picks the form by value type, NewLine handles the layout, and strings
 * go to nlohmann for quoting and escaping. Numbers are printed with std::to_chars, which ignores
 * the locale, so a decimal comma cannot slip in.
 */
#include "engine/platform/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

using nlohmann::ordered_json;

void NewLine(std::string& out, int indent, int level) {
  if (indent < 0) return;
  out += '\n';
  // Indent 2 at level 3 gives six spaces; a negative indent has already returned, so the cast
  // cannot wrap.
  out.append(static_cast<size_t>(indent) * static_cast<size_t>(level), ' ');
}

void WriteString(const std::string& text, std::string& out) {
  out += ordered_json(text).dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

template <class Number>
void WriteNumber(Number value, std::string& out) {
  // Wide enough for the longest results: 20 characters for a 64-bit integer and 24 for a double in
  // shortest form.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void WriteFloat(double value, std::string& out) {
  if (!std::isfinite(value)) {
    out += '0';
    return;
  }
  // The search below must start at this number, because text already in `out` may contain a '.' or
  // an 'e'. 1.0 prints as "1" and gains ".0", while "1e+22" stays as it is.
  const size_t start = out.size();
  WriteNumber(value, out);
  // "1.0", not "1": readers tell whole numbers from floats by the text.
  if (out.find_first_of(".e", start) == std::string::npos) out += ".0";
}

void Write(const ordered_json& json, int indent, int level, std::string& out) {
  switch (json.type()) {
    case ordered_json::value_t::object: {
      // Without this case an indented empty object would be split over two lines.
      if (json.empty()) {
        out += "{}";
        return;
      }
      out += '{';
      bool first = true;
      for (auto it = json.begin(); it != json.end(); ++it) {
        if (!first) out += ',';
        first = false;
        NewLine(out, indent, level + 1);
        WriteString(it.key(), out);
        out += indent < 0 ? ":" : ": ";
        Write(it.value(), indent, level + 1, out);
      }
      // The closing bracket goes one level further out than the members.
      NewLine(out, indent, level);
      out += '}';
      return;
    }
    case ordered_json::value_t::array: {
      if (json.empty()) {
        out += "[]";
        return;
      }
      out += '[';
      bool first = true;
      for (const ordered_json& item : json) {
        if (!first) out += ',';
        first = false;
        NewLine(out, indent, level + 1);
        Write(item, indent, level + 1, out);
      }
      NewLine(out, indent, level);
      out += ']';
      return;
    }
    case ordered_json::value_t::string: WriteString(json.get_ref<const std::string&>(), out); return;
    case ordered_json::value_t::boolean: out += json.get<bool>() ? "true" : "false"; return;
    case ordered_json::value_t::number_integer: WriteNumber(json.get<std::int64_t>(), out); return;
    case ordered_json::value_t::number_unsigned: WriteNumber(json.get<std::uint64_t>(), out); return;
    case ordered_json::value_t::number_float: WriteFloat(json.get<double>(), out); return;
    default:
      // null; binary and discarded values never reach a data file, but print as nlohmann does.
      out += json.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
      return;
  }
}

}  // namespace

std::string WriteJsonText(const ordered_json& json, int indent) {
  std::string out;
  Write(json, indent, 0, out);
  return out;
}

}  // namespace engine
