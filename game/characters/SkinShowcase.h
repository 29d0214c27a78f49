#pragma once
// A row of humanoid characters, one in each skin kit of the catalogue, standing on their own
// balance in rows facing the camera, so every look can be seen side by side. It reports when all
// of them stand, so a session can wait for it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/characters/RagdollCharacterController.h"

namespace bonebox {

class SkinShowcase : public engine::Component {
 public:
  std::string character = "Entities/Characters/HumanoidCharacter";
  int perRow = 9;
  float spacing = 1.1f;     // m between neighbours in a row
  float rowSpacing = 1.8f;  // m between rows, away from the camera
  float reportAfter = 2;    // s before it counts who stands

  void Start() override;
  void Update() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("character", &SkinShowcase::character)
        .Field("perRow", &SkinShowcase::perRow)
        .Field("spacing", &SkinShowcase::spacing)
        .Field("rowSpacing", &SkinShowcase::rowSpacing)
        .Field("reportAfter", &SkinShowcase::reportAfter);
  }

 private:
  std::vector<engine::Handle<RagdollCharacterController>> _characters;
  float _age = 0;
  bool _reported = false;
};

}  // namespace bonebox
