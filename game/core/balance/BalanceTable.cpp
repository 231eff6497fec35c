/*
 * Turns the raw text of a comma-separated table into rows of clean cells, and cells into numbers.
 * Parse and Header walk the text line by line in the same way and hand each non-blank line to Cut,
 * which splits it at the commas, then trims and unescapes each piece. The number readers expect
 * cells that are already trimmed and report failure by returning false. Nothing is kept between
 * calls, and line numbers count blank lines too, so they match the file.
 */
#include "game/core/balance/BalanceTable.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/core/NumberText.h"

namespace fl {

namespace {
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Resumes the search after each match, so inserted text is never scanned again. `from` must not be
// empty: the search would then never advance.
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
    // A plus before another sign stays, so "+-5" fails as a number instead of being read as -5.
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

namespace {
BalanceTable::Row Cut(std::string_view content, int line) {
    BalanceTable::Row row{line, {}};
    size_t cellStart = 0;
    while (true) {
        const size_t comma = content.find(',', cellStart);
        // Without a further comma the count is npos, which takes the rest of the line. "a,b,"
        // therefore gives three cells, the last one empty.
        const std::string_view cell =
            content.substr(cellStart, comma == std::string_view::npos ? comma : comma - cellStart);
        // Splitting comes first, so a comma made from "[comma]" stays inside its cell; trimming
        // precedes unescaping, so a line feed from "[newline]" survives at a cell's edge.
        row.cells.push_back(BalanceTable::Unescape(std::string(BalanceTable::Trim(cell))));
        if (comma == std::string_view::npos) break;
        cellStart = comma + 1;
    }
    return row;
}
}  // namespace

std::optional<BalanceTable::Row> BalanceTable::Header(std::string_view text) {
    int line = 0;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view content = text.substr(start, end - start);
        ++line;
        start = end + 1;
        if (!Trim(content).empty()) return Cut(content, line);
    }
    return std::nullopt;
}

// Returns the lead byte's offset even when a later byte of its sequence is the bad one.
size_t BalanceTable::FirstNonUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t i = 0; i < text.size();) {
        const unsigned char b = bytes[i];
        size_t length = 0;
        uint32_t lowest = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            length = 2;
            lowest = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3;
            lowest = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            length = 4;
            lowest = 0x10000;
        } else {
            return i;
        }
        if (i + length > text.size()) return i;
        // Keeps the lead byte's payload bits: the mask is 0x1F, 0x0F or 0x07 for lengths 2, 3 and
        // 4. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        uint32_t code = b & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) return i;
            code = (code << 6) | (bytes[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode's end are not UTF-8 either.
        if (code < lowest || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return i;
        i += length;
    }
    return std::string_view::npos;
}

// A line feed belongs to the line it ends; an offset past the end gives the last line.
int BalanceTable::LineOf(std::string_view text, size_t offset) {
    int line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

std::vector<BalanceTable::Row> BalanceTable::Parse(std::string_view text) {
    std::vector<Row> rows;
    bool header = true;
    int line = 0;
    size_t start = 0;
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
        rows.push_back(Cut(content, line));
    }
    return rows;
}

bool BalanceTable::ParseInt(std::string_view cell, int& out) {
    cell = SkipPlus(cell);
    int value = 0;
    const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // Requires the whole cell to be consumed, so "12x" and "1.5" fail, as do values too large for
    // an int.
    if (ec != std::errc{} || end != cell.data() + cell.size() || cell.empty()) return false;
    out = value;
    return true;
}

bool BalanceTable::ParseDecimal(std::string_view cell, float& out) {
    cell = SkipPlus(cell);
    float value = 0;
    if (!NumberText::Parse(cell, value) || !std::isfinite(value)) return false;
    out = value;
    return true;
}

}  // namespace fl
