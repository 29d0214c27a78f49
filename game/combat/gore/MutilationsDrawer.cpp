/*
 * Forwards each paint signal of a set of body parts to the skins over them. Configure stores the
 * limbs, OnEnable subscribes to those still alive, and Draw looks the skins up anew for every
 * signal, so a change of look needs no new subscription.
 */
#include "game/combat/gore/MutilationsDrawer.h"

#include "engine/serialization/Registration.h"
#include "game/characters/Skin.h"

namespace bonebox {

void MutilationsDrawer::Configure(CharacterAppearance* appearance, const std::vector<HumanBodyPart*>& limbs) {
  Unsubscribe();
  _characterAppearance = appearance;
  _limbs.assign(limbs.begin(), limbs.end());
  if (isActiveAndEnabled()) OnEnable();
}

void MutilationsDrawer::OnEnable() {
  // Keeps a repeated call from subscribing twice, which would paint each wound twice.
  Unsubscribe();
  for (const auto& handle : _limbs)
    if (HumanBodyPart* part = handle.Get())
      _tokens.push_back(
          {handle, part->PaintSignal.Subscribe([this, part](const PaintData& data, IPaintable*) { Draw(data, *part); })});
}

void MutilationsDrawer::Unsubscribe() {
  // Each token is stored with its own part's handle, so replacing _limbs cannot lose it.
  for (const Subscription& s : _tokens)
    if (HumanBodyPart* part = s.part.Get()) part->PaintSignal.Unsubscribe(s.token);
  _tokens.clear();
}

void MutilationsDrawer::Draw(const PaintData& data, const HumanBodyPart& part) {
  CharacterAppearance* appearance = _characterAppearance.Get();
  if (!appearance) return;
  const auto type = static_cast<int32_t>(part.BodyPartType());
  for (Skin* skin : appearance->GetSkinsByMaterial(data.PaintMaterialType))
    if (skin->Covers(type)) skin->Paint(data);
}

ENGINE_REGISTER_COMPONENT(MutilationsDrawer, "bonebox.MutilationsDrawer")

}  // namespace bonebox
