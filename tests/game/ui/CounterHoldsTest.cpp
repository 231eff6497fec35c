#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/ui/CounterHolds.h"

namespace fl {
namespace {

// What a counter shows as icons set off (+n), land (-n) and the stock moves under them.
TEST(CounterHolds, ShowsTheStockLessWhatFliesNeverBelowNoughtAndAllOfItOnceEveryIconIsIn) {
    struct Step {
        int hold;      // > 0: an icon sets off with that much; < 0: one lands with that much; 0: neither
        int stock;     // the stock after the step
        int expected;  // what the counter shows
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"one icon", {{10, 10, 0}, {-10, 10, 10}}},
        {"two icons of one kind", {{10, 15, 5}, {4, 19, 5}, {-10, 19, 15}, {-4, 19, 19}}},
        {"spent below what flies", {{10, 15, 5}, {0, 3, 0}, {-10, 3, 3}}},
        {"spent while two fly", {{10, 20, 10}, {10, 30, 10}, {0, 5, 0}, {-10, 5, 0}, {-10, 5, 5}}},
        {"an icon that carries nothing", {{0, 7, 7}, {-3, 7, 7}}},
        {"a landing that gives back more than was held", {{5, 8, 3}, {-9, 8, 8}, {2, 10, 8}, {-2, 10, 10}}},
        {"a stock below nought is shown as it is", {{0, -4, -4}, {6, 2, 0}, {-6, 2, 2}}},
        {"a stock at the top of the range",
         {{INT_MAX, INT_MAX, 0},
          {INT_MAX, INT_MAX, 0},
          {-INT_MAX, INT_MAX, 0},
          {-INT_MAX, INT_MAX, INT_MAX}}},
    };
    constexpr int kWood = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CounterHolds holds;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            if (s.hold > 0) holds.Hold(kWood, s.hold);
            if (s.hold < 0) holds.Release(kWood, -s.hold);
            EXPECT_EQ(holds.Shown(kWood, s.stock), s.expected) << "step " << i;
            EXPECT_EQ(holds.Shown(2, s.stock), s.stock) << "another kind holds nothing back";
        }
        EXPECT_EQ(holds.Held(kWood), 0) << "every icon is in";
    }
}

}  // namespace
}  // namespace fl
