#pragma once
#include <string>
#include <string_view>

namespace fl {

// Reads a decimal number that fills the whole text, as std::from_chars does (no leading spaces, no '+',
// no hexadecimal, the same rounding in every locale): "1.5", "-2", "3e4"; "inf" and "nan" read as
// themselves. Out-of-range values are refused. The browser build's C++ library has no from_chars for
// floating point, so both platforms read through this one.
class NumberText {
  public:
    static bool Parse(std::string_view text, float& out);
    static bool Parse(std::string_view text, double& out);
    // The shortest text that reads back as exactly `value` (std::to_chars where the library has it).
    static std::string Shortest(float value);
};

}  // namespace fl
