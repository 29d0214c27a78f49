#pragma once
// A blow to a light-puppet character's body, as whatever struck it sends it: a value of 0 or
// more is how much the struck half's pin multipliers drop; a negative one knocks the character
// over at once.
namespace bonebox {

class RelaxInfo {
 public:
  RelaxInfo() = default;
  explicit RelaxInfo(float relaxValue) : RelaxValue(relaxValue) {}

  float RelaxValue = 0;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("RelaxValue", &RelaxInfo::RelaxValue);
  }
};

// What receives such blows: a part of the body, standing for its character.
class IRelaxable {
 public:
  virtual ~IRelaxable() = default;
  virtual void Relax(RelaxInfo info) = 0;
};

}  // namespace bonebox
