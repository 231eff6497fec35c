#pragma once
#include <limits>
#include <vector>

#include "engine/core/Ref.h"

namespace fl {

class HexTile;

// A priority queue for searches over tiles with small non-negative priorities (a tile's SearchPriority):
// one bucket per priority, each a list threaded through the tiles' NextWithSamePriority. Lowest first;
// within a bucket the last one queued comes out first.
class HexCellPriorityQueue {
  public:
    // Far beyond any search over a level's tiles; a priority past it would cost a bucket per value.
    static constexpr int kMaxPriority = 1 << 20;

    int Count() const { return count; }
    // False (logged) for a null tile or a priority outside 0..kMaxPriority: the tile is not queued.
    bool Enqueue(HexTile* cell);
    // The tile of the lowest priority, or null when the queue is empty.
    HexTile* Dequeue();
    // Moves a queued tile from the bucket of oldPriority to that of its SearchPriority now. False (logged)
    // when the tile is not in that bucket (nothing changes) or its new priority is refused (it leaves).
    bool Change(HexTile* cell, int oldPriority);
    void Clear();

  private:
    std::vector<Ref<HexTile>> list;
    int count = 0;
    int minimum = std::numeric_limits<int>::max();
};

}  // namespace fl
