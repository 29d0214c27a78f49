#pragma once
// A camera preset: what the player camera follows, where the camera sits behind it and how it
// turns with it. Things carry them on their templates; the player's controllers hand them to the
// player camera whenever the view changes.
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"

namespace bonebox {

enum class ObserveMode : int { FPP = 0, TPP = 1 };

struct ObserveSetup {
  ObserveMode Mode = ObserveMode::TPP;
  // The followed point; its world x scale scales the offset (a giant gets a farther camera).
  engine::Handle<engine::Transform> Root;
  engine::Vector3 Offset{0};          // metres at scale 1, under the rig's rotating part
  engine::Vector3 RotationOffset{0};  // degrees on top of the root's facing when following it
  float Duration = 0.5f;              // seconds of real time for the camera to slide there
  bool FolowTargetRotation = false;
  bool FolowFullTargetRotation = false;
  float FolowTargetRotationSpeed = 0;
  bool Blocked = false;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("ObserveMode", &ObserveSetup::Mode);
    f.Field("Root", &ObserveSetup::Root);
    f.Field("Offset", &ObserveSetup::Offset);
    f.Field("RotationOffset", &ObserveSetup::RotationOffset);
    f.Field("Duration", &ObserveSetup::Duration);
    f.Field("FolowTargetRotation", &ObserveSetup::FolowTargetRotation);
    f.Field("FolowFullTargetRotation", &ObserveSetup::FolowFullTargetRotation);
    f.Field("FolowTargetRotationSpeed", &ObserveSetup::FolowTargetRotationSpeed);
    f.Field("Blocked", &ObserveSetup::Blocked);
  }
};

}  // namespace bonebox
