/*
 * Switches a view's camera on and off and moves it between placements. The first-person variant
 * runs the base switch first, then sets its skeleton and meshes to match.
 */
#include "game/characters/fpp/CharacterView.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void CharacterView::Activate() {
  if (engine::Camera* camera = _viewCamera.Get()) camera->SetEnabled(true);
  // The flag follows the request even when no camera is set.
  _isActive = true;
}

void CharacterView::Deactivate() {
  if (engine::Camera* camera = _viewCamera.Get()) camera->SetEnabled(false);
  _isActive = false;
}

// Copies the placement's position and rotation once per call, and leaves the camera where it is if
// either is missing.
void CharacterView::Place(const engine::Transform* placement) {
  engine::Camera* camera = _viewCamera.Get();
  if (camera && placement) camera->transform().SetPositionAndRotation(placement->position(), placement->rotation());
}

void FPPCharacterView::Activate() {
  CharacterView::Activate();
  ShowArms(true);
}

void FPPCharacterView::Deactivate() {
  CharacterView::Deactivate();
  ShowArms(false);
}

void FPPCharacterView::ShowArms(bool show) {
  if (engine::GameObject* skeleton = _FPPSkeletonRoot.Get()) skeleton->SetActive(show);
  if (engine::GameObject* meshes = _FPPMeshesRoot.Get()) meshes->SetActive(show);
}

ENGINE_REGISTER_COMPONENT(CharacterView, "bonebox.CharacterView")
ENGINE_REGISTER_COMPONENT(FPPCharacterView, "bonebox.FPPCharacterView")

}  // namespace bonebox
