#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace fl {

// A parameter value as the analytics service takes it: flag, 32-bit integer, number or text.
using AnalyticsValue = std::variant<bool, int32_t, double, std::string>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
};

// One reported event; parameters keep the order in which they were added.
struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    int64_t unixMillis = 0;  // when it was reported
};

}  // namespace fl
