#pragma once

namespace fl {

// One entry of a price or a reward. Lists of these are ordered; the order is the display order.
struct ResourceCost {
    int ResourceId = 0;
    int Quantity = 0;

    ResourceCost() = default;
    ResourceCost(int resourceId, int quantity) : ResourceId(resourceId), Quantity(quantity) {}
    bool operator==(const ResourceCost&) const = default;
};

}  // namespace fl
