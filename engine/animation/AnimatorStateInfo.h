#pragma once
// What an animator tells about the state a layer plays.
#include <string>

namespace engine {

struct AnimatorStateInfo {
  int nameHash = 0;      // Animator::StringToHash(state name)
  int fullPathHash = 0;  // Animator::StringToHash("Layer.State")
  int tagHash = 0;
  const std::string* tag = nullptr;
  float normalizedTime = 0;  // whole part counts loops
  float length = 0;          // seconds at speed 1
  float speed = 1;
  bool loop = false;

  bool IsName(const std::string& name) const;
  bool IsTag(const std::string& t) const { return tag && *tag == t; }
};

}  // namespace engine
