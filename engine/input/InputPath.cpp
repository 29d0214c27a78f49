/*
 * Turns the text of bindings into structures the rest of the input code can match. ParseInputPath
 * splits a control path into layout and lower-case control name, while ParseNamedList cuts a list
 * into entries and hands each one to ParseEntry for its name and numeric parameters. Nothing here
 * keeps state between calls. Parse failures come back as results (`valid` false, or an entry left
 * out), not as exceptions.
 */
#include "engine/input/InputPath.h"

#include <cctype>
#include <charconv>

#include "engine/platform/Log.h"

namespace engine {

// Compares byte by byte. The cast matters because std::tolower is undefined for negative char
// values.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string ToLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// "<Gamepad>/leftStick/up" gives layout "Gamepad" and control "leftstick/up"; the layout keeps its
// case, so compare it with EqualsIgnoreCase. An unclosed '<' or a path with no control part
// returns with `valid` still false, even though `layout` may already be filled.
InputPath ParseInputPath(std::string_view path) {
  InputPath out;
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return out;
  if (path.front() == '<') {
    const size_t close = path.find('>');
    if (close == std::string_view::npos) return out;
    out.layout = std::string(path.substr(1, close - 1));
    path.remove_prefix(close + 1);
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  }
  if (path.empty()) return out;
  out.control = ToLower(path);
  out.valid = true;
  return out;
}

// The first match wins when a key is repeated.
float NamedParameters::Get(std::string_view key, float fallback) const {
  for (const auto& [k, v] : parameters)
    if (EqualsIgnoreCase(k, key)) return v;
  return fallback;
}

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// On false, `out` may be half filled, so the caller must drop it.
bool ParseEntry(std::string_view text, NamedParameters& out) {
  const size_t open = text.find('(');
  out.name = std::string(Trim(text.substr(0, open)));
  if (out.name.empty()) return false;
  if (open == std::string_view::npos) return true;
  if (text.back() != ')') return false;
  // For "Scale(factor=2)" the size is 15 and `open` is 5, so this takes the 8 characters
  // "factor=2". The check for ')' above guarantees that the length cannot go below zero.
  std::string_view inner = text.substr(open + 1, text.size() - open - 2);
  while (!inner.empty()) {
    const size_t comma = inner.find(',');
    std::string_view pair = Trim(inner.substr(0, comma));
    inner = comma == std::string_view::npos ? std::string_view{} : inner.substr(comma + 1);
    // Stray commas are tolerated, but a pair without '=' rejects the whole entry.
    if (pair.empty()) continue;
    const size_t eq = pair.find('=');
    if (eq == std::string_view::npos) return false;
    std::string_view key = Trim(pair.substr(0, eq)), value = Trim(pair.substr(eq + 1));
    float number = 0;
    if (value == "true") number = 1;
    else if (value == "false") number = 0;
    else if (auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
             ec != std::errc() || p != value.data() + value.size())
      return false;
    out.parameters.emplace_back(std::string(key), number);
  }
  return true;
}

}  // namespace

std::vector<NamedParameters> ParseNamedList(std::string_view text, std::string_view what) {
  std::vector<NamedParameters> out;
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    // A virtual comma one past the end closes the last entry. Commas inside parentheses sit at
    // depth 1, so "Invert,Clamp(min=0,max=1)" yields two entries.
    const char c = i < text.size() ? text[i] : ',';
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if ((c == ',' || c == ';') && depth == 0) {
      std::string_view entry = Trim(text.substr(start, i - start));
      start = i + 1;
      if (entry.empty()) continue;
      NamedParameters parsed;
      if (ParseEntry(entry, parsed)) out.push_back(std::move(parsed));
      else log::Warningf("Ignoring malformed {} entry \"{}\"", what, entry);
    }
  }
  return out;
}

}  // namespace engine
