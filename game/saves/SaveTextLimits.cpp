/*
 * Runs over a save's JSON text as a stream of parser events, counting nesting, records and values
 * without building a document. CheckSaveTextLimits hands a Counter to the parser, which calls its
 * methods in text order. A method that returns false ends the parse, and the reason left in _error
 * becomes the returned error. The depth and the last root member name tell the counter where in
 * the save an event falls. The counts are not reset, so a Counter serves one parse.
 */
#include "game/saves/SaveTextLimits.h"

#include <string>

#include <nlohmann/json.hpp>

#include "game/saves/SaveLimits.h"

namespace bonebox::saves {

namespace {

using nlohmann::json;

// Counts what the text would build as the parser reads it, stopping at the first limit broken.
class Counter {
 public:
  bool null() { return Value(); }
  bool boolean(bool) { return Value(); }
  bool number_integer(json::number_integer_t) { return Value(); }
  bool number_unsigned(json::number_unsigned_t) { return Value(); }
  bool number_float(json::number_float_t, const json::string_t&) { return Value(); }
  bool string(json::string_t&) { return Value(); }
  bool binary(json::binary_t&) { return Value(); }
  bool key(json::string_t& name) {
    // Depth 1 is the inside of the root object, so keys of nested records never overwrite the name
    // of the root member being read.
    if (_depth == 1) _rootMember = name;
    return true;
  }
  bool start_object(std::size_t) {
    // An object straight inside one of the root's arrays is one record of that array.
    if (_depth == 2 && _inRootArray) {
      // In {"VehicleSaveData":[{"a":{}}]} the record opens at depth 2 and is counted, while the
      // object in "a" opens at depth 3 and is not. The three entity arrays share one total.
      if (IsEntityArray(_rootMember) && ++_entities > kMaxSavedEntities)
        return Fail("the save holds more than " + std::to_string(kMaxSavedEntities) +
                    " characters, props and vehicles");
      if (_rootMember == "PhysicalConnectionsSaveData" && ++_connections > kMaxSavedConnections)
        return Fail("the save holds more than " + std::to_string(kMaxSavedConnections) + " welds and ropes");
    }
    return Open();
  }
  bool start_array(std::size_t) {
    if (_depth == 1) _inRootArray = true;
    return Open();
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    return Fail("the save is not valid JSON");
  }

  const std::string& error() const { return _error; }

 private:
  static bool IsEntityArray(const std::string& member) {
    return member == "CharacterSaveDatas" || member == "InteractableObjectsSaveDatas" || member == "VehicleSaveData";
  }
  bool Fail(std::string why) {
    _error = std::move(why);
    return false;
  }
  bool Value() {
    if (++_values > kMaxSaveJsonValues)
      return Fail("the save holds more than " + std::to_string(kMaxSaveJsonValues) + " values");
    return true;
  }
  bool Open() {
    if (++_depth > kMaxSaveNesting)
      return Fail("the save is nested deeper than " + std::to_string(kMaxSaveNesting) + " levels");
    // Containers count as values too: [1,2] adds three.
    return Value();
  }
  bool Close() {
    // Back at depth 1 the root's array has ended. Without the reset, objects nested in a later
    // root member that is an object would pass for records.
    if (--_depth == 1) _inRootArray = false;
    return true;
  }

  int _depth = 0;
  std::string _rootMember;
  bool _inRootArray = false;
  std::size_t _values = 0;
  std::size_t _entities = 0;
  std::size_t _connections = 0;
  std::string _error;
};

}  // namespace

engine::Status CheckSaveTextLimits(std::string_view text) {
  if (text.size() > kMaxSaveFileBytes)
    return engine::Error{"the save is larger than " + std::to_string(kMaxSaveFileBytes) + " bytes"};
  Counter counter;
  if (!json::sax_parse(text.begin(), text.end(), &counter)) return engine::Error{counter.error()};
  return {};
}

}  // namespace bonebox::saves
