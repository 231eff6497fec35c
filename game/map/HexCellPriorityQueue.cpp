#include "game/map/HexCellPriorityQueue.h"

#include "engine/core/Log.h"
#include "game/map/HexTile.h"

namespace fl {

bool HexCellPriorityQueue::Enqueue(HexTile* cell) {
    if (!cell) {
        Log::Error("HexCellPriorityQueue: no tile to queue");
        return false;
    }
    const int priority = cell->SearchPriority;
    if (priority < 0 || priority > kMaxPriority) {
        Log::Error("HexCellPriorityQueue: priority " + std::to_string(priority) + " of tile " +
                   cell->HexCoords().ToString() + " is outside 0 to " + std::to_string(kMaxPriority));
        return false;
    }
    ++count;
    if (priority < minimum) minimum = priority;
    if (static_cast<int>(list.size()) <= priority) list.resize(static_cast<size_t>(priority) + 1);
    cell->NextWithSamePriority = list[static_cast<size_t>(priority)];
    list[static_cast<size_t>(priority)] = cell;
    return true;
}

HexTile* HexCellPriorityQueue::Dequeue() {
    // An empty queue stays empty: the count never goes below zero.
    if (count <= 0) return nullptr;
    for (; minimum < static_cast<int>(list.size()); ++minimum) {
        Ref<HexTile>& bucket = list[static_cast<size_t>(minimum)];
        if (HexTile* cell = bucket.Get()) {
            --count;
            bucket = cell->NextWithSamePriority;
            return cell;
        }
    }
    // Only tiles destroyed while queued were left: nothing more can come out.
    count = 0;
    return nullptr;
}

bool HexCellPriorityQueue::Change(HexTile* cell, int oldPriority) {
    if (!cell || oldPriority < 0 || oldPriority >= static_cast<int>(list.size())) {
        Log::Error("HexCellPriorityQueue: the tile to move is not queued under priority " +
                   std::to_string(oldPriority));
        return false;
    }
    Ref<HexTile>& bucket = list[static_cast<size_t>(oldPriority)];
    HexTile* current = bucket.Get();
    if (current == cell) {
        bucket = cell->NextWithSamePriority;
    } else {
        // At most `count` steps: a bucket threaded into a loop by a tile queued twice ends the walk too.
        int steps = 0;
        while (current && current->NextWithSamePriority.Get() != cell && ++steps <= count)
            current = current->NextWithSamePriority.Get();
        if (!current || steps > count) {
            Log::Error("HexCellPriorityQueue: tile " + cell->HexCoords().ToString() +
                       " is not queued under priority " + std::to_string(oldPriority));
            return false;
        }
        current->NextWithSamePriority = cell->NextWithSamePriority;
    }
    --count;
    return Enqueue(cell);  // refused, the tile has left the queue
}

void HexCellPriorityQueue::Clear() {
    list.clear();
    count = 0;
    minimum = std::numeric_limits<int>::max();
}

}  // namespace fl
