#pragma once
// A value or an error message, for operations that outside input can make fail (files,
// archives, parsing). Callers test `ok()`; errors carry a message fit for the log.
#include <optional>
#include <string>
#include <utility>

namespace engine {

struct Error {
  std::string message;
};

template <class T>
class Result {
 public:
  Result(T value) : _value(std::move(value)) {}
  Result(Error error) : _error(std::move(error.message)) {}

  bool ok() const { return _value.has_value(); }
  explicit operator bool() const { return ok(); }
  const T& value() const& { return *_value; }
  T& value() & { return *_value; }
  T&& value() && { return std::move(*_value); }
  const T* operator->() const { return &*_value; }
  T* operator->() { return &*_value; }
  const T& operator*() const { return *_value; }
  const std::string& error() const { return _error; }

 private:
  std::optional<T> _value;
  std::string _error;
};

template <>
class Result<void> {
 public:
  Result() = default;
  Result(Error error) : _failed(true), _error(std::move(error.message)) {}

  bool ok() const { return !_failed; }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return _error; }

 private:
  bool _failed = false;
  std::string _error;
};

using Status = Result<void>;

}  // namespace engine
