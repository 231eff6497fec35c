/*
 * Keeps a running total per resource; an entry exists only while something is held.
 */
#include "game/ui/CounterHolds.h"

#include <algorithm>

namespace fl {

void CounterHolds::Hold(int resourceId, int amount) {
    if (amount > 0) held_[resourceId] += amount;
}

void CounterHolds::Release(int resourceId, int amount) {
    auto it = held_.find(resourceId);
    if (it == held_.end() || amount <= 0) return;
    it->second -= amount;
    if (it->second <= 0) held_.erase(it);
}

int CounterHolds::Shown(int resourceId, int stock) const {
    const int64_t wanted = static_cast<int64_t>(stock) - Held(resourceId);
    // With stock 5 and 8 held, -3 is raised to 0; a stock of -2 stays -2. The subtraction is done
    // in 64 bits so that it cannot overflow an int.
    return static_cast<int>(std::max<int64_t>(wanted, std::min(stock, 0)));
}

int64_t CounterHolds::Held(int resourceId) const {
    auto it = held_.find(resourceId);
    return it == held_.end() ? 0 : it->second;
}

}  // namespace fl
