#pragma once
// The keys of the continuous results the manager holds: a fixed-size open-addressing set, so the
// admission test of a slide or roll is constant-time and nothing allocates after set-up.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bonebox {

class ContinuousKeySet {
 public:
  // Room for `capacity` keys at most half full.
  void Reset(int capacity);
  bool Contains(int64_t key) const;
  // False when the key was there already or the set is full.
  bool Add(int64_t key);
  bool Remove(int64_t key);
  int Count() const { return _count; }

 private:
  size_t SlotOf(int64_t key) const;

  std::vector<int64_t> _keys;
  std::vector<uint8_t> _used;
  int _count = 0;
  int _limit = 0;
};

}  // namespace bonebox
