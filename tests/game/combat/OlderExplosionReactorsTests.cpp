// The older reactors, handed an explosion of their own generation: damage and detach within
// their distances, objects switched off, the land or air effect, the log, and no reaction once
// disposed.
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/relax/RelaxContracts.h"
#include "game/combat/damage/DamageContracts.h"
#include "game/combat/damage/DeformContracts.h"
#include "game/combat/gore/OldLimb.h"
#include "game/combat/explosions/older/OlderExplosionReactors.h"
#include "tests/game/combat/ExplosionFixture.h"

namespace bonebox::test {
namespace {

// Nothing in the game implements the older explosive: the tests raise its event themselves.
class OlderCharge : public explodeable::IExplodeable {
 public:
  // No blast is worked out here. The event carries whatever contacts and position type the test
  // has put into data beforehand.
  void Explode() override { Exploded.Raise(data); }
  explodeable::ExplosionData data;
};

// A target that records what reactors do to it. Harm adds up over calls, so a second explosion
// that still got through would show as 14 instead of 7. Detaching is a plain flag, and requests to
// weaken the attachment are ignored, so they cannot pass for a detach.
class Counted : public engine::Component, public IDamageable, public IDetachable {
 public:
  void TakeDamage(const Damage& damage) override { harm += damage.DamageCount; }
  bool Detached() const override { return detached; }
  void Detach(DetachType) override { detached = true; }
  void ReduceAttach(int, DetachType) override {}
  float harm = 0;
  bool detached = false;
};

class OlderReactorsTest : public ExplosionFixture {
 protected:
  // A contact of the box `object` at `distance` from the centre.
  explodeable::ExplosionContact Contact(engine::GameObject* object, float distance) {
    // Both pointers come from the box, but the distance is simply the caller's number and is not
    // measured. The Far box, for example, stands 5 away and is reported at 2.
    explodeable::ExplosionContact c;
    c.Rigidbody = object->GetComponent<engine::Rigidbody>();
    c.Collider = object->GetComponent<engine::Collider>();
    c.DistanceToExplosionCenter = distance;
    return c;
  }
  // Finds the text anywhere inside a log entry, so checks can quote a fragment without the rest of
  // the line.
  bool Logged(const std::string& text) const {
    for (const auto& entry : log.Entries())
      if (entry.text.find(text) != std::string::npos) return true;
    return false;
  }
  engine::log::LogCapture log;
};

TEST_F(OlderReactorsTest, EachReactorActsOnItsOwnGenerationsExplosion) {
  // The preset has to be registered before the template is read, because the template asks for
  // "Harm" by name while it loads.
  Preset<DamageParameters>("Harm", R"({"_damageCount": 7})");
  engine::GameObject* near = Box("Near", engine::Vector3(1, 0, 0));
  engine::GameObject* far = Box("Far", engine::Vector3(5, 0, 0));
  auto* nearCount = near->AddComponent<Counted>();
  auto* farCount = far->AddComponent<Counted>();
  templates.push_back(TemplateFromText(R"({"name": "Older", "$id": 1, "components": [
      {"$type": "bonebox.explodeable.ExplodeDamageDealer", "$id": 2, "_damageDistance": 2, "_damageParameters": "Harm"},
      {"$type": "bonebox.explodeable.ExplodeLimbDetacher", "$id": 3, "_detachDistance": 2},
      {"$type": "bonebox.explodeable.DebugLogExplodeInfo", "$id": 4},
      {"$type": "bonebox.explodeable.ExplodeDeactiveObjects", "_deactivateObjects": [{"$ref": 10}]},
      {"$type": "bonebox.explodeable.ExplodeEffectPlayer", "_landEffect": {"$ref": 11}, "_airEffect": {"$ref": 12}}],
    "children": [{"name": "Lamp", "$id": 10},
      {"name": "LandFx", "components": [{"$type": "engine.ParticleSystem", "$id": 11, "playOnAwake": false, "loop": false}]},
      {"name": "AirFx", "components": [{"$type": "engine.ParticleSystem", "$id": 12, "playOnAwake": false, "loop": false}]}]})",
                                       [this](const std::string& address, std::type_index, std::string&) {
                                         // A name that was not registered resolves to null instead
                                         // of adding an empty entry to the map, which is why count
                                         // is asked first.
                                         return presets.count(address) ? presets[address].get() : nullptr;
                                       }));
  ASSERT_NE(templates.back(), nullptr);
  engine::GameObject* older = engine::Instantiate(*templates.back());
  OlderCharge charge;
  // Both reactors have a limit of 2. The near contact at 1.5 is inside it, and the far one sits
  // exactly on it to pin down that the comparison is strict.
  charge.data.ExplosionContacts = {Contact(near, 1.5f), Contact(far, 2.0f)};
  charge.data.ExplodePositionType = explodeable::ExplodePositionType::Air;
  // Init ties a reactor to the charge, so it must come before Explode. An event raised earlier
  // would find no listener.
  for (auto* reactor : older->GetComponents<explodeable::ExplosionReactor>()) reactor->Init(&charge);
  charge.Explode();
  EXPECT_FLOAT_EQ(nearCount->harm, 7);
  EXPECT_FLOAT_EQ(farCount->harm, 0) << "exactly at the distance is out";
  EXPECT_TRUE(nearCount->detached);
  EXPECT_FALSE(farCount->detached);
  EXPECT_TRUE(Logged(" Explode type: Air"));
  EXPECT_TRUE(Logged("Exploded rigidbody: Near"));
  EXPECT_FALSE(older->transform().Find("Lamp")->gameObject().activeSelf());
  // Neither effect plays on awake, so a playing one was started by a reactor. The data said Air,
  // so the land effect must stay still.
  EXPECT_TRUE(older->transform().Find("AirFx")->gameObject().GetComponent<engine::ParticleSystem>()->isPlaying());
  EXPECT_FALSE(older->transform().Find("LandFx")->gameObject().GetComponent<engine::ParticleSystem>()->isPlaying());
  // Disposing cuts the reactors loose from the charge, which is a local of this test and goes away
  // before the engine's objects do.
  for (auto* reactor : older->GetComponents<explodeable::ExplosionReactor>()) reactor->Dispose();
  charge.Explode();
  EXPECT_FLOAT_EQ(nearCount->harm, 7) << "disposed reactors no longer listen";
}

// Keeps the value of each relax request in order, so the test can tell one request from several
// and a request of 0 from none at all.
class Loosened : public engine::Component, public IRelaxable {
 public:
  void Relax(RelaxInfo info) override { values.push_back(info.RelaxValue); }
  std::vector<float> values;
};

// The deformer dents an old limb at its contact point away from the centre with the preset; the
// relaxer loosens by 0 whatever takes relax requests, at any distance, and skips the rest.
TEST_F(OlderReactorsTest, TheDeformerDentsOldLimbsAndTheRelaxerLoosensRelaxables) {
  auto* dent = Preset<DeformParameters>("Dent", R"({"_deformRadius": 0.4, "_deformForce": 3, "_deformNoiseScale": 0.2})");
  engine::GameObject* limbObject = Box("Limb", engine::Vector3(1, 0, 0));
  auto* limb = limbObject->AddComponent<OldLimb>();
  engine::GameObject* loose = Box("Loose", engine::Vector3(8, 0, 0));
  auto* loosened = loose->AddComponent<Loosened>();
  engine::GameObject* plain = Box("Plain", engine::Vector3(-2, 0, 0));
  std::vector<DeformingData> dents;
  // The limb announces a dent through its signal, and copies are kept here so that both the number
  // of dents and their values can be checked after the explosion.
  limb->DeformSignal.Subscribe([&](IDeformable*, const DeformingData& d) { dents.push_back(d); });
  engine::GameObject* host = engine.CreateGameObject("Older");
  auto* deformer = host->AddComponent<explodeable::ExplodeDeformer>();
  deformer->SetDeformParameters(dent);
  auto* relaxer = host->AddComponent<explodeable::ExplodeRagdollRelaxer>();
  OlderCharge charge;
  auto contact = Contact(limbObject, 0.5f);
  contact.ContactPosition = engine::Vector3(0.5f, 0, 0);
  // The normal is half a unit long on purpose. The dent's direction is expected to be its reverse
  // with the length kept, (0.5, 0, 0), so a deformer that normalised it would fail the check
  // below.
  contact.ContactNormal = engine::Vector3(-0.5f, 0, 0);
  // The three contacts sort the reactors' targets: a limb that can be dented, a far object that
  // takes relax requests, and a plain box that offers neither and must pass through both reactors
  // unharmed.
  charge.data.ExplosionContacts = {contact, Contact(loose, 7.5f), Contact(plain, 1.5f)};
  // Both reactors listen to the same charge, so a single Explode below drives the dent and the
  // relaxing together.
  deformer->Init(&charge);
  relaxer->Init(&charge);
  charge.Explode();
  // This stops the test if there is no dent, since the lines below read the first element.
  ASSERT_EQ(dents.size(), 1u);
  EXPECT_FLOAT_EQ(dents[0].DeformForce, 3);
  EXPECT_FLOAT_EQ(dents[0].DeformRadius, 0.4f);
  EXPECT_FLOAT_EQ(dents[0].DeformNoiseScale, 0.2f);
  EXPECT_EQ(dents[0].DeformPosition, engine::Vector3(0.5f, 0, 0));
  EXPECT_EQ(dents[0].DeformDirection, engine::Vector3(0.5f, 0, 0));
  // One entry of 0 shows that the request did arrive, from a contact 7.5 away, and that it arrived
  // once.
  EXPECT_EQ(loosened->values, std::vector<float>{0});
  // Both reactors let go of the charge before it leaves scope at the end of the test.
  deformer->Dispose();
  relaxer->Dispose();
}

}  // namespace
}  // namespace bonebox::test
