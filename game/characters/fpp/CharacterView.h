#pragma once
// A view camera on a character with two placements, the standard one and the one for aiming.
// FPPCharacterView also shows the first-person arms while it is active and hides them otherwise.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace bonebox {

class CharacterView : public engine::Component {
 public:
  bool IsActive() const { return _isActive; }
  engine::Camera* Camera() const { return _viewCamera.Get(); }

  virtual void Activate();
  virtual void Deactivate();
  void SetStandartPosition() { Place(_standartPosition.Get()); }
  void SetAimPosition() { Place(_aimPosition.Get()); }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_viewCamera", &CharacterView::_viewCamera);
    f.Field("_standartPosition", &CharacterView::_standartPosition);
    f.Field("_aimPosition", &CharacterView::_aimPosition);
    f.Field("_isActive", &CharacterView::_isActive);
  }

 private:
  void Place(const engine::Transform* placement);

  engine::Handle<engine::Camera> _viewCamera;
  engine::Handle<engine::Transform> _standartPosition;
  engine::Handle<engine::Transform> _aimPosition;
  bool _isActive = false;
};

class FPPCharacterView : public CharacterView {
 public:
  void Activate() override;
  void Deactivate() override;

  template <class L>
  static void DeclareFields(L& f) {
    CharacterView::DeclareFields(f);
    f.Field("_FPPSkeletonRoot", &FPPCharacterView::_FPPSkeletonRoot);
    f.Field("_FPPMeshesRoot", &FPPCharacterView::_FPPMeshesRoot);
  }

 private:
  void ShowArms(bool show);

  engine::Handle<engine::GameObject> _FPPSkeletonRoot;
  engine::Handle<engine::GameObject> _FPPMeshesRoot;
};

}  // namespace bonebox
