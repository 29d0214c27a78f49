#pragma once
// The outcomes a test scripts for a fake's next requests, one per request in order; once the
// script is used up every request succeeds.
#include <deque>
#include <string>
#include <utility>

namespace engine {

enum class ScriptedOutcome { Succeed, Fail, Cancel };

class ScriptedOutcomes {
 public:
  struct Next {
    ScriptedOutcome outcome = ScriptedOutcome::Succeed;
    std::string message;
  };

  void Push(ScriptedOutcome outcome, std::string message) { _script.push_back({outcome, std::move(message)}); }
  Next Pop() {
    if (_script.empty()) return {};
    Next next = std::move(_script.front());
    _script.pop_front();
    return next;
  }
  void Clear() { _script.clear(); }

 private:
  std::deque<Next> _script;
};

}  // namespace engine
