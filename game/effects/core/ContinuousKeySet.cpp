/*
 * Linear probing over two parallel arrays, whose power-of-two size lets a mask replace the modulo.
 * Reset must come before the first Add, which until then refuses every key. An unused slot ends
 * each search, so Remove has to close the gap it leaves.
 */
#include "game/effects/core/ContinuousKeySet.h"

namespace bonebox {

void ContinuousKeySet::Reset(int capacity) {
  _limit = capacity > 0 ? capacity : 0;
  // Capacity 10 gives 32 slots, since 16 is still below 20. At least half stay unused, so the
  // probe loops end.
  size_t size = 8;
  while (size < static_cast<size_t>(_limit) * 2) size *= 2;
  _keys.assign(size, 0);
  // Occupancy has its own flags, so 0 can be a key.
  _used.assign(size, 0);
  _count = 0;
}

size_t ContinuousKeySet::SlotOf(int64_t key) const {
  // A 64-bit mix, since keys from pairing functions cluster in their low bits.
  uint64_t h = static_cast<uint64_t>(key);
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  return static_cast<size_t>(h) & (_keys.size() - 1);
}

bool ContinuousKeySet::Contains(int64_t key) const {
  if (_keys.empty()) return false;
  for (size_t i = SlotOf(key);; i = (i + 1) & (_keys.size() - 1)) {
    if (!_used[i]) return false;
    if (_keys[i] == key) return true;
  }
}

bool ContinuousKeySet::Add(int64_t key) {
  if (_keys.empty() || _count >= _limit || Contains(key)) return false;
  size_t i = SlotOf(key);
  while (_used[i]) i = (i + 1) & (_keys.size() - 1);
  _keys[i] = key;
  _used[i] = 1;
  ++_count;
  return true;
}

bool ContinuousKeySet::Remove(int64_t key) {
  if (_keys.empty()) return false;
  const size_t mask = _keys.size() - 1;
  size_t i = SlotOf(key);
  while (true) {
    if (!_used[i]) return false;
    if (_keys[i] == key) break;
    i = (i + 1) & mask;
  }
  _used[i] = 0;
  --_count;
  // Backward-shift deletion: move later members of the probe run into the hole.
  for (size_t j = (i + 1) & mask; _used[j]; j = (j + 1) & mask) {
    const size_t home = SlotOf(_keys[j]);
    // With the hole at 6 and j at 0 in 8 slots, a key whose home is 7 stays, while one whose home
    // is 6 moves back.
    const bool between = (i <= j) ? (i < home && home <= j) : (i < home || home <= j);
    if (between) continue;
    _keys[i] = _keys[j];
    _used[i] = 1;
    _used[j] = 0;
    i = j;
  }
  return true;
}

}  // namespace bonebox
