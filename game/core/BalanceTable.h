#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace fl {

// The comma-separated text of one balance table, cut into rows of cells. The first line is a header and
// is skipped; empty lines are dropped; there is no quoting, so every comma separates cells. Each cell is
// trimmed and then unescaped: "[comma]" → ",", "[newline]" → line feed, "[quotes]" → '"', in that order.
class BalanceTable {
  public:
    struct Row {
        int line = 0;  // 1-based line in the file, for messages
        std::vector<std::string> cells;
    };

    static std::vector<Row> Parse(std::string_view text);
    static std::string Unescape(std::string cell);
    static std::string_view Trim(std::string_view text);
    // Numbers in the culture-free form: an optional sign and decimal digits; decimals use "." whatever
    // the locale. False (and `out` untouched) when the cell is not such a number.
    static bool ParseInt(std::string_view cell, int& out);
    static bool ParseDecimal(std::string_view cell, float& out);
};

}  // namespace fl
