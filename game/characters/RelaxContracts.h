#pragma once
// A request to loosen a character's muscles: a value of 0 or more is how far its pin strength
// drops, a negative value knocks it over at once.
namespace bonebox {

struct RelaxInfo {
  float RelaxValue = 0;
  explicit RelaxInfo(float relaxValue) : RelaxValue(relaxValue) {}
};

class IRelaxable {
 public:
  virtual ~IRelaxable() = default;
  virtual void Relax(const RelaxInfo& info) = 0;
};

}  // namespace bonebox
