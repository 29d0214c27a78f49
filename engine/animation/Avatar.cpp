/*
 * Keeps a table from humanoid bone to skeleton bone name, rebuilt from the serialized list on load
 * and after each added mapping.
 */
#include "engine/animation/Avatar.h"

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

namespace engine {

const std::string& Avatar::BoneName(HumanBodyBones bone) const {
  // Static, so the returned reference outlives the call.
  static const std::string kNone;
  const int i = static_cast<int>(bone);
  return i >= 0 && i < kHumanBoneCount ? _byHuman[i] : kNone;
}

void Avatar::Map(HumanBodyBones human, std::string bone) {
  _bones.push_back({human, std::move(bone)});
  OnLoaded();
}

void Avatar::OnLoaded() {
  for (auto& name : _byHuman) name.clear();
  for (const auto& m : _bones) {
    const int i = static_cast<int>(m.human);
    if (i < 0 || i >= kHumanBoneCount) continue;
    // The later entry wins: Hips mapped to "a", then "b", gives "b".
    if (!_byHuman[i].empty() && _byHuman[i] != m.bone)
      log::Warning("Avatar \"" + address() + "\" maps " + std::string(HumanBoneName(m.human)) + " twice; keeping \"" +
                   m.bone + "\"");
    _byHuman[i] = m.bone;
  }
}

}  // namespace engine

ENGINE_REGISTER_ASSET(engine::Avatar, "engine.Avatar")
