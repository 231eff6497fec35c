#pragma once
#include <cstdint>
#include <map>

namespace fl {

// What a HUD counter keeps back of the stock while collected pieces' icons are on their way to it, so
// that its number moves when each icon lands rather than at the tap.
class CounterHolds {
  public:
    void Hold(int resourceId, int amount);
    // Gives back what one Hold kept; more than is held gives back all of it.
    void Release(int resourceId, int amount);
    // What the counter shows for `stock`. Spending while an icon flies shows 0 until it lands, never a
    // negative amount the stock does not have.
    int Shown(int resourceId, int stock) const;
    int64_t Held(int resourceId) const;

  private:
    std::map<int, int64_t> held_;
};

}  // namespace fl
