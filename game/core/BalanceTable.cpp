/*
 * Cuts the text of a balance table into numbered rows of cells and turns single cells into
 * numbers. Parse walks the text line by line and passes each cell through Trim and then Unescape,
 * while the number parsers are left to the caller, who picks one per cell. Nothing is kept between
 * calls.
 */
#include "game/core/BalanceTable.h"

#include <charconv>
#include <cmath>

namespace fl {

namespace {
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Works in one pass and does not search the inserted text again. `from` must not be empty, or the
// search would never advance.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // Built anew rather than with replace(), which GCC 12 misreads as overlapping copies (-Wrestrict).
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        out.append(text, start, at - start);
        out.append(to);
        start = at + from.size();
    }
    out.append(text, start, std::string::npos);
    text = std::move(out);
}

// from_chars takes no leading '+', which the tables may carry.
std::string_view SkipPlus(std::string_view cell) {
    // A lone "+" and a doubled sign are left as they are, so that the number parse rejects them;
    // stripping "+-5" would let it through as -5.
    return cell.size() > 1 && cell[0] == '+' && cell[1] != '-' && cell[1] != '+' ? cell.substr(1) : cell;
}
}  // namespace

std::string_view BalanceTable::Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string BalanceTable::Unescape(std::string cell) {
    ReplaceAll(cell, "[comma]", ",");
    ReplaceAll(cell, "[newline]", "\n");
    ReplaceAll(cell, "[quotes]", "\"");
    return cell;
}

std::vector<BalanceTable::Row> BalanceTable::Parse(std::string_view text) {
    std::vector<Row> rows;
    bool header = true;
    int line = 0;
    size_t start = 0;
    // The `<=` lets a text ending in a line feed yield one last empty line, which is dropped below
    // like other blank lines.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view content = text.substr(start, end - start);
        ++line;
        start = end + 1;
        if (Trim(content).empty()) continue;  // also the "\r" left of an empty CR-LF line
        if (header) {
            header = false;
            continue;
        }
        Row row{line, {}};
        size_t cellStart = 0;
        // "a,,b," gives four cells: "a", empty, "b" and empty. Trimming comes before unescaping,
        // so a "[newline]" at the edge of a cell survives.
        while (true) {
            const size_t comma = content.find(',', cellStart);
            const std::string_view cell =
                content.substr(cellStart, comma == std::string_view::npos ? comma : comma - cellStart);
            row.cells.push_back(Unescape(std::string(Trim(cell))));
            if (comma == std::string_view::npos) break;
            cellStart = comma + 1;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

bool BalanceTable::ParseInt(std::string_view cell, int& out) {
    cell = SkipPlus(cell);
    int value = 0;
    const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // The whole cell must be consumed: "12x" fails at the "x", and 3000000000 fails as out of
    // range for an int.
    if (ec != std::errc{} || end != cell.data() + cell.size() || cell.empty()) return false;
    out = value;
    return true;
}

bool BalanceTable::ParseDecimal(std::string_view cell, float& out) {
    cell = SkipPlus(cell);
    float value = 0;
    const auto [end, ec] =
        std::from_chars(cell.data(), cell.data() + cell.size(), value, std::chars_format::general);
    // from_chars also accepts "inf" and "nan", which the finite test turns away.
    if (ec != std::errc{} || end != cell.data() + cell.size() || cell.empty() || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

}  // namespace fl
