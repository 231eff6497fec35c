#pragma once
#include <optional>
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
    // The header line's cells (trimmed, unescaped); none for a text without lines.
    static std::optional<Row> Header(std::string_view text);
    // The offset of the first byte that does not belong to well-formed UTF-8; npos when all do.
    static size_t FirstNonUtf8(std::string_view text);
    static int LineOf(std::string_view text, size_t offset);  // 1-based
    static std::string Unescape(std::string cell);
    static std::string_view Trim(std::string_view text);
    // Numbers in the culture-free form: an optional sign and decimal digits; decimals use "." whatever
    // the locale. False (and `out` untouched) when the cell is not such a number.
    static bool ParseInt(std::string_view cell, int& out);
    static bool ParseDecimal(std::string_view cell, float& out);
};

}  // namespace fl
