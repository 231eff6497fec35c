/*
 * Rewrites the owners inside a level file's hexGround entry by splicing text, not by printing the
 * whole document again. WriteOwners reads the file once and uses it twice: parsed, to check it and
 * fetch the fields to keep, and raw, where FindTopLevelValue gives the span to cut out. Describe
 * condenses the tile owners into a common owner, row runs and single tiles, and these are written
 * into the new entry. The result is put together in memory before the file is touched.
 */
#include "game/content/HexGroundFile.h"

#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "game/base/ContentText.h"
#include "game/base/JsonReader.h"
#include "game/content/LevelFile.h"
#include "game/core/save/AtomicFile.h"

namespace fl {

namespace {

// Where the value of the top-level key `key` lies in JSON text: [begin, end). False when there is none.
bool FindTopLevelValue(const std::string& text, const std::string& key, size_t& begin, size_t& end) {
    // Counts the braces and brackets open around i. Keys of the root object are met at depth 1, so
    // a key of the same name deeper down is not taken.
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // Strings are stepped over whole, so braces inside them never change the depth; a
            // backslash skips the next character, so an escaped quote does not end the string.
            const size_t start = i + 1;
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
            if (depth != 1 || text.compare(start, i - start, key) != 0 || i - start != key.size()) continue;
            size_t j = i + 1;
            while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j])))
                ++j;
            if (j >= text.size() || text[j] != ':') continue;  // a value that equals the key, not the key
            for (++j; j < text.size() && std::isspace(static_cast<unsigned char>(text[j]));)
                ++j;
            if (j >= text.size() || text[j] != '{') return false;
            begin = j;
            // Starts on the opening brace itself, so the count returns to 0 at its partner, and
            // end lies one past that. In {"hexGround": {"rows": []}} begin is 14 and end is 26.
            int inner = 0;
            for (size_t k = j; k < text.size(); ++k) {
                if (text[k] == '"') {
                    for (++k; k < text.size() && text[k] != '"'; ++k)
                        if (text[k] == '\\') ++k;
                } else if (text[k] == '{' || text[k] == '[') {
                    ++inner;
                } else if ((text[k] == '}' || text[k] == ']') && --inner == 0) {
                    end = k + 1;
                    return true;
                }
            }
            return false;
        }
        if (c == '{' || c == '[') ++depth;
        if (c == '}' || c == ']') --depth;
    }
    return false;
}

// Numbers and lists of numbers the way the level files write them: [10, 30].
std::string Value(const nlohmann::ordered_json& v) {
    // Goes through arrays itself because dump() would write [10,30] without the space; nested
    // lists come out the same way.
    if (!v.is_array()) return v.dump();
    std::string out = "[";
    for (size_t i = 0; i < v.size(); ++i)
        out += (i ? ", " : "") + Value(v[i]);
    return out + "]";
}

// The column at which the line holding `at` starts its text.
std::string IndentOf(const std::string& text, size_t at) {
    // Without a line break before it, the text starts at 0. The whitespace itself is returned, so
    // tabs stay tabs.
    const size_t line = text.rfind('\n', at);
    size_t i = line == std::string::npos ? 0 : line + 1;
    std::string indent;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        indent += text[i++];
    return indent;
}

}  // namespace

HexGroundFile::Owners HexGroundFile::Describe(const HexGroundData& ground) {
    Owners out;
    std::map<int, int> counts;
    for (int owner : ground.owners)
        ++counts[owner];
    int most = -1;
    // The map runs in ascending owner order and only a larger count replaces the best, so a tie
    // goes to the lowest id. With no owners listed, the common owner stays 0.
    for (const auto& [owner, count] : counts)
        if (count > most) {
            most = count;
            out.owner = owner;
        }
    // A row wholly of one owner other than the common one is a row entry; runs of them are one entry.
    std::vector<int> rowOwner(static_cast<size_t>(ground.rows), out.owner);
    for (int row = 0; row < ground.rows; ++row) {
        const int first = ground.Owner(0, row);
        bool whole = ground.columns > 0;
        for (int column = 1; column < ground.columns && whole; ++column)
            whole = ground.Owner(column, row) == first;
        // A mixed row keeps the common owner in rowOwner, so its other tiles are listed one by one
        // below.
        if (!whole || first == out.owner) continue;
        rowOwner[static_cast<size_t>(row)] = first;
        // Only the row directly before can be extended. If rows 3, 4 and 6 belong to player 2, the
        // runs are 3 to 4 and 6 to 6, both ends included.
        if (!out.rows.empty() && out.rows.back().owner == first && out.rows.back().to == row - 1) {
            out.rows.back().to = row;
        } else {
            out.rows.push_back({row, row, first});
        }
    }
    // Compares each tile with what its row already says, so only exceptions are listed. With
    // common owner 0, a row of 1, 1, 2 gives three tiles; with common owner 1 it gives one.
    for (int row = 0; row < ground.rows; ++row)
        for (int column = 0; column < ground.columns; ++column)
            if (const int owner = ground.Owner(column, row); owner != rowOwner[static_cast<size_t>(row)])
                out.tiles.push_back({column, row, owner});
    return out;
}

bool HexGroundFile::WriteOwners(const std::filesystem::path& file, const HexGroundData& ground,
                                std::string& error) {
    ContentReport report;
    const std::optional<std::string> read =
        ContentText::Read(file, LevelFile::kMaxFileBytes, report, "cannot be opened");
    if (!read) {
        error = report.Problems().front();
        return false;
    }
    const std::string& text = *read;
    const auto json = JsonReader::ParseText(text, file.string(), report);
    size_t begin = 0, end = 0;
    // The order matters: contains guards the lookup after it, and the text scan runs only on text
    // that has parsed, so it can count on balanced braces.
    if (!json || !json->is_object() || !json->contains("hexGround") || !(*json)["hexGround"].is_object() ||
        !FindTopLevelValue(text, "hexGround", begin, end)) {
        error = file.string() + ": /hexGround: not found; the level has no hex ground to write";
        return false;
    }
    const std::string outer = IndentOf(text, begin), inner = outer + "  ";
    std::string entry = "{\n";
    const auto& old = (*json)["hexGround"];
    // The three owner keys are dropped because they are written afresh below; the others keep
    // their order in the file.
    for (auto it = old.begin(); it != old.end(); ++it)
        if (it.key() != "owner" && it.key() != "rows" && it.key() != "tiles")
            entry += inner + "\"" + it.key() + "\": " + Value(it.value()) + ",\n";
    const Owners owners = Describe(ground);
    // Written even when it is 0. Kept fields end with a comma and the optional lists begin with
    // one, so the entry closes without a stray comma whichever lists are empty.
    entry += inner + "\"owner\": " + std::to_string(owners.owner);
    if (!owners.rows.empty()) {
        entry += ",\n" + inner + "\"rows\": [ ";
        for (size_t i = 0; i < owners.rows.size(); ++i) {
            const RowRun& r = owners.rows[i];
            entry += std::string(i ? ", " : "") + "{ \"from\": " + std::to_string(r.from) +
                     ", \"to\": " + std::to_string(r.to) + ", \"owner\": " + std::to_string(r.owner) + " }";
        }
        entry += " ]";
    }
    if (!owners.tiles.empty()) {
        entry += ",\n" + inner + "\"tiles\": [\n";
        for (size_t i = 0; i < owners.tiles.size(); ++i) {
            const OneTile& t = owners.tiles[i];
            entry += inner + "  { \"column\": " + std::to_string(t.column) +
                     ", \"row\": " + std::to_string(t.row) + ", \"owner\": " + std::to_string(t.owner) +
                     " }" + (i + 1 < owners.tiles.size() ? ",\n" : "\n");
        }
        entry += inner + "]";
    }
    // The closing brace takes the indent of the line the entry began on; the opening one needs
    // none, since the text before begin already holds it.
    entry += "\n" + outer + "}";
    const std::string written = text.substr(0, begin) + entry + text.substr(end);
    return AtomicFile::Write(file, {reinterpret_cast<const uint8_t*>(written.data()), written.size()}, error);
}

}  // namespace fl
