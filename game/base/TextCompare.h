#pragma once
#include <string_view>

namespace fl {

// Culture-free text comparisons for content keys (resource and building names).
class TextCompare {
  public:
    // Equal ignoring the case of ASCII letters; other bytes must match exactly.
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
};

}  // namespace fl
