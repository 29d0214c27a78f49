#pragma once
// The humanoid row demo: a row of ragdoll humanoids, each on its own errand (standing, walking
// back and forth in its lane, strafing from side to side), that the player knocks over with P (the
// next one standing) or a left click on a body part. A knocked-over humanoid falls limp, lies
// still, stands up by the clip that fits how it lies, and goes back to its errand. It can also push
// one on its own every few seconds, so a session without input (a screenshot run) shows the same.
//
// Every humanoid is steered the way a character controller would: through the animator's
// locomotion parameters, with the clips' root motion moving the animated root and the puppet
// following it. Nothing is teleported, so whatever the physics does shows.
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/PuppetMaster.h"
#include "engine/ui/Graphic.h"

namespace bonebox::app {

class HumanoidRowDemo : public engine::Component {
 public:
  enum class Errand { Stand = 0, Walk = 1, Strafe = 2 };

  std::string humanoid = "Characters/Humanoid/Humanoid";  // the template each one is made from
  std::vector<Errand> errands{Errand::Stand, Errand::Walk, Errand::Strafe, Errand::Walk, Errand::Stand};
  float spacing = 1.6f;       // m between neighbours, across the way the row faces
  float laneLength = 4;       // m a walker covers before it turns back
  float strafeWidth = 1;      // m a strafer covers before it turns back
  float unpin = 1e5f;         // how hard a push knocks the pins out (1000 to 1e6)
  float pushImpulse = 70;     // N·s
  float autoPushEvery = 0;    // s; 0 pushes only when asked

  void Start() override;
  void Update() override;

  // Knocks the next standing humanoid over, alternately away from and towards the camera; false
  // when none stands.
  bool PushNext();

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("humanoid", &HumanoidRowDemo::humanoid)
        .Field("errands", &HumanoidRowDemo::errands)
        .Field("spacing", &HumanoidRowDemo::spacing)
        .Field("laneLength", &HumanoidRowDemo::laneLength)
        .Field("strafeWidth", &HumanoidRowDemo::strafeWidth)
        .Field("unpin", &HumanoidRowDemo::unpin)
        .Field("pushImpulse", &HumanoidRowDemo::pushImpulse)
        .Field("autoPushEvery", &HumanoidRowDemo::autoPushEvery)
        .Field("status", &HumanoidRowDemo::_status);
  }

 private:
  struct Member {
    Errand errand = Errand::Stand;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::PuppetMaster> puppet;
    engine::Handle<engine::BehaviourPuppet> balance;
    engine::Vector3 home{0};    // where it was placed
    int leg = 0;                // which end of its lane or strafe it heads for (0 or 1)
    std::optional<engine::BehaviourPuppet::State> shownState;  // what the status text shows; none yet
    float forward = 0, right = 0, turn = 0;  // the locomotion parameters as last set
  };

  void Drive(Member& m);
  void ClickPush();
  void Push(Member& m, const engine::Vector3& impulse);
  void ShowStatus();
  static const char* Doing(const Member& m);
  // The point a member heads for on its current leg.
  engine::Vector3 Destination(const Member& m) const;

  engine::Handle<engine::Text> _status;
  std::vector<Member> _members;
  int _nextPush = 0;
  int _pushes = 0;
  float _sincePush = 0;
};

}  // namespace bonebox::app
