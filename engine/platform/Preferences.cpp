/*
 * Keeps typed settings in a map that is loaded from and saved to one JSON file. Load accepts a
 * file whole or not at all: Parse either returns a complete set of values or a reason, and with a
 * reason MoveAside renames the file and the store stays empty. The setters go through Set, which
 * marks the store dirty only on a real change; a successful Save or a Load clears that mark.
 */
#include "engine/platform/Preferences.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/math/TextFormat.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonNesting.h"
#include "engine/platform/JsonWriter.h"
#include "engine/platform/Log.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The file is two levels deep; anything much deeper is not ours and is refused before parsing.
constexpr int kMaxDepth = 8;

// On disk each key holds one typed value: {"volume": {"float": 0.5}, "launches": {"int": 3}}.
constexpr const char* kIntTag = "int";
constexpr const char* kFloatTag = "float";
constexpr const char* kStringTag = "string";

// The failing paths of Parse return an empty map with the reason, so a half-read file never
// reaches the store.
struct Parsed {
  std::map<std::string, std::variant<int, float, std::string>> values;
  std::string error;  // empty when the file was read as preferences
};

Parsed Parse(const std::string& text) {
  Parsed parsed;
  if (JsonNestsDeeperThan(text, kMaxDepth)) return {{}, "nested too deeply"};
  // With exceptions off, a syntax error gives a discarded value, which the next line tests.
  json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return {{}, "not valid JSON"};
  if (!root.is_object()) return {{}, "not a JSON object"};

  for (const auto& [key, entry] : root.items()) {
    auto wrong = [&key = key](const char* what) { return Parsed{{}, fmt::format("key '{}' {}", key, what)}; };
    // Exactly one member is required, so begin() below is valid and unambiguous; {"int": 1,
    // "float": 2} is refused.
    if (!entry.is_object() || entry.size() != 1) return wrong("is not one typed value");
    const std::string& tag = entry.begin().key();
    const json& value = entry.begin().value();
    if (tag == kIntTag) {
      // The parser stores non-negative integers as unsigned and negative ones as signed, so each
      // kind has its own range test. Reading 18446744073709551615 as int64 first would turn it
      // into -1 and let it through. A value written as 3.0 is a float to the parser and is
      // refused.
      bool fits = (value.is_number_integer() && !value.is_number_unsigned() && value.get<std::int64_t>() >= INT_MIN &&
                   value.get<std::int64_t>() <= INT_MAX) ||
                  (value.is_number_unsigned() && value.get<std::uint64_t>() <= INT_MAX);
      if (!fits) return wrong("holds an int that is not a 32-bit integer");
      parsed.values[key] = static_cast<int>(value.get<std::int64_t>());
    } else if (tag == kFloatTag) {
      // A value that is no number becomes NaN and fails the test below with the rest. Whole
      // numbers are fine here: {"float": 1} gives 1.0. The range is tested before the cast to
      // float, so 1e39 is refused.
      double number = value.is_number() ? value.get<double>() : std::nan("");
      if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        return wrong("holds a float that is not a finite number");
      }
      parsed.values[key] = static_cast<float>(number);
    } else if (tag == kStringTag) {
      if (!value.is_string()) return wrong("holds a string that is not a string");
      parsed.values[key] = value.get<std::string>();
    } else {
      return wrong("has an unknown type");
    }
  }
  return parsed;
}

// Casting a float outside the int range is undefined, hence the two limits. INT_MAX has no exact
// float, but 2147483648.0f does, and the next float below it, 2147483520, fits an int. NaN would
// pass both tests; Parse and SetFloat keep it out of the store. 2.7 gives 2 and -2.7 gives -2.
int FloatToInt(float value) {
  // Truncate toward zero, saturating where an int cannot hold the value.
  if (value >= 2147483648.0f) return INT_MAX;
  if (value <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

Preferences::Preferences(fs::path file) : _file(std::move(file)) {}

void Preferences::Load() {
  // Cleared before anything can fail, so each early return leaves an empty store with nothing to
  // save.
  _values.clear();
  _dirty = false;
  // A missing file is the normal first launch and gives no warning.
  if (!files::Exists(_file)) return;

  Result<std::string> text = files::ReadText(_file, kMaxFileBytes);
  if (!text) {
    MoveAside(text.error());
    return;
  }
  Parsed parsed = Parse(*text);
  if (!parsed.error.empty()) {
    MoveAside(parsed.error);
    return;
  }
  _values = std::move(parsed.values);
}

// Moving the file away keeps its content from being overwritten by the next Save.
void Preferences::MoveAside(const std::string& reason) {
  // The first free number keeps every earlier copy for whoever wants to look at them.
  for (int n = 1; n <= 1000; ++n) {
    fs::path aside = _file;
    // += extends the file name itself, giving "prefs.json.corrupt-1"; /= would add a path
    // component instead.
    aside += fmt::format(".corrupt-{}", n);
    // rename() silently replaces an existing file, so taken numbers have to be skipped first.
    if (files::Exists(aside)) continue;
    if (std::rename(_file.c_str(), aside.c_str()) == 0) {
      log::Warningf("Preferences file '{}' is unusable ({}); moved it to '{}' and starting empty", _file.string(), reason,
                    aside.string());
      return;
    }
    // A failed rename is not retried with another number; the warning below reports it.
    break;
  }
  log::Warningf("Preferences file '{}' is unusable ({}) and could not be moved aside; starting empty", _file.string(),
                reason);
}

Status Preferences::Save() {
  // Keys go out in the store's (sorted) order.
  nlohmann::ordered_json root = nlohmann::ordered_json::object();
  for (const auto& [key, value] : _values) {
    if (const int* number = std::get_if<int>(&value)) {
      // The JSON library reads a list holding one string-and-value pair as an object, so this
      // gives {"int": 3} for 3.
      root[key] = {{kIntTag, *number}};
    } else if (const float* real = std::get_if<float>(&value)) {
      root[key] = {{kFloatTag, math::ShortestDouble(*real)}};
    } else {
      root[key] = {{kStringTag, std::get<std::string>(value)}};
    }
  }
  // The writer replaces invalid UTF-8, so a bad string cannot make the whole store unwritable.
  std::string text = WriteJsonText(root, 2) + "\n";

  // A bare file name has no parent folder, so there is nothing to create.
  Status status = _file.has_parent_path() ? files::MakeDirs(_file.parent_path()) : Status{};
  if (status) status = files::WriteTextAtomic(_file, text);
  // The store stays dirty after a failure, so a caller that checks IsDirty can try again.
  if (!status) {
    log::Errorf("Cannot save preferences: {}", status.error());
    return status;
  }
  _dirty = false;
  return status;
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  if (const int* number = std::get_if<int>(&it->second)) return *number;
  if (const float* real = std::get_if<float>(&it->second)) return FloatToInt(*real);
  return defaultValue;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  if (const float* real = std::get_if<float>(&it->second)) return *real;
  // A float has 24 bits of precision, so larger ints may be rounded: 16777217 reads as 16777216.
  if (const int* number = std::get_if<int>(&it->second)) return static_cast<float>(*number);
  return defaultValue;
}

std::string Preferences::GetString(const std::string& key, std::string defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  if (const std::string* text = std::get_if<std::string>(&it->second)) return *text;
  return defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) { Set(key, value); }

void Preferences::SetFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {
    log::Warningf("Preference '{}' was given a non-finite float; storing 0", key);
    value = 0.0f;
  }
  Set(key, value);
}

void Preferences::SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }

void Preferences::Set(const std::string& key, Value value) {
  // try_emplace gets a copy of value, so the original can still be compared and moved below when
  // the key exists.
  auto [it, inserted] = _values.try_emplace(key, value);
  if (!inserted) {
    // Variants are equal only if they hold the same type, so replacing int 1 with float 1.0 counts
    // as a change, while storing the same value again leaves the store as clean as it was.
    if (it->second == value) return;
    it->second = std::move(value);
  }
  _dirty = true;
}

bool Preferences::HasKey(const std::string& key) const { return _values.contains(key); }

void Preferences::DeleteKey(const std::string& key) {
  // Deleting an absent key changes nothing and so needs no save.
  if (_values.erase(key) > 0) _dirty = true;
}

void Preferences::DeleteAll() {
  // Always dirty: the file may hold keys even when this store was never loaded.
  _values.clear();
  _dirty = true;
}

}  // namespace engine
