#pragma once
// The player's settings and small flags: a flat store of int32, float and string values kept
// as JSON in the config folder. An absent key is not 0 (first-launch and review flags rely on
// that). Changes stay in memory until Save.
//
// Reading a key as another number type converts: an int read as float is exact where it
// can be, a float read as int is truncated toward zero and clamped to the int32 range. A
// string is never read as a number nor a number as a string: those reads return the default.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "engine/core/Result.h"

namespace engine {

class Preferences {
 public:
  explicit Preferences(std::filesystem::path file);

  // Replaces the store with the file's content. A missing file gives an empty store; a file
  // that cannot be read as preferences is moved aside to "<file>.corrupt-<n>", a warning is
  // logged and the store starts empty.
  void Load();
  // Writes the store atomically (creating the folder); logs and returns the error on failure.
  Status Save();

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, std::string defaultValue = "") const;

  void SetInt(const std::string& key, int value);
  // A NaN or infinite value is stored as 0 with a warning: the file must stay valid JSON.
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, std::string value);

  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Whether the store holds changes not yet saved.
  bool IsDirty() const { return _dirty; }

  static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

 private:
  using Value = std::variant<int, float, std::string>;

  void Set(const std::string& key, Value value);
  void MoveAside(const std::string& reason);

  std::filesystem::path _file;
  std::map<std::string, Value> _values;
  bool _dirty = false;
};

}  // namespace engine
