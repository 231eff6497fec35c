/*
 * Reads typed values out of a parsed JSON document and turns each mistake into a report entry
 * naming the file and the place, so one bad field never stops the reading. Parse makes the
 * document; a reader then stands on one node and knows that node's JSON pointer. The keyed getters
 * go through Field, which settles absent and null values, then check the type themselves and
 * return the caller's fallback when it is wrong. Child and ForEach make readers one level deeper
 * with a longer pointer and the same report, so problems from the whole tree gather in one place.
 */
#include "game/content/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace fl {

namespace {
// The value is cut to 40 bytes, dots included, so a whole list or object in the wrong place cannot
// flood the message.
std::string Describe(const nlohmann::ordered_json& v) {
    std::string text = v.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return std::string(v.type_name()) + " " + text;
}
// A JSON number as a float; none when it does not fit (1e39 would become infinity).
std::optional<float> FiniteFloat(const nlohmann::ordered_json& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    // The range is tested on the double, before narrowing, because converting a double beyond
    // float's range is undefined.
    if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(d);
}
// Works character by character in one pass, so a "~" it has just written is not escaped again:
// "a/b~c" becomes "a~1b~0c".
std::string Escape(const std::string& key) {
    // JSON pointer escaping: "~" → "~0", "/" → "~1".
    std::string out;
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}
}  // namespace

// Returns nothing both for a file that cannot be opened and for one that is not JSON, with one
// entry in the report either way. The ordered document keeps fields as written, which ForEachField
// relies on for its order.
std::optional<nlohmann::ordered_json> JsonReader::Parse(const std::filesystem::path& path,
                                                        ContentReport& report) {
    // Binary mode keeps the bytes as they are on disk, so the parser's error offset counts the
    // same characters as the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        report.Add(path.string(), "", "cannot be opened");
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::parse_error& e) {
        // Turn the byte offset into a line and column a designer can find.
        size_t offset = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        int line = 1, column = 1;
        for (size_t i = 0; i < offset; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        report.Add(path.string(), "line " + std::to_string(line) + ", column " + std::to_string(column),
                   "not valid JSON");
        return std::nullopt;
    }
}

std::string JsonReader::PointerTo(const std::string& key) const {
    return pointer_ + "/" + Escape(key);
}

// An empty key means the node itself; the document's root has an empty pointer and is shown as
// "/".
void JsonReader::Problem(const std::string& key, const std::string& what) const {
    report_->Add(file_, key.empty() ? (pointer_.empty() ? "/" : pointer_) : PointerTo(key), what);
}

// Unknown fields are only reported, and reading goes on. A node that is not an object passes
// silently here.
void JsonReader::AllowOnly(std::initializer_list<const char*> allowed) const {
    if (!node_->is_object()) return;
    for (auto it = node_->begin(); it != node_->end(); ++it) {
        bool known =
            std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; });
        if (known) continue;
        std::string names;
        for (const char* a : allowed)
            names += std::string(names.empty() ? "" : ", ") + a;
        Problem(it.key(), "unknown field; expected one of " + names);
    }
}

// An explicit null counts as present here, while Field treats it as missing.
bool JsonReader::Has(const std::string& key) const {
    return node_->is_object() && node_->contains(key);
}

bool JsonReader::HasText(const std::string& key) const {
    return Has(key) && node_->find(key)->is_string();
}

// Null means "use the fallback"; `required` only decides whether the absence is reported. On a
// node that is not an object nothing is reported, even for a required field.
const nlohmann::ordered_json* JsonReader::Field(const std::string& key, bool required,
                                                const char* expected) const {
    if (!node_->is_object()) return nullptr;
    auto it = node_->find(key);
    if (it == node_->end() || it->is_null()) {
        if (required) Problem(key, std::string("missing; expected ") + expected);
        return nullptr;
    }
    return &*it;
}

int JsonReader::Int(const std::string& key, int fallback, bool required) const {
    const auto* v = Field(key, required, "a whole number");
    if (!v) return fallback;
    // A whole number beyond the 32-bit range is refused rather than wrapped.
    constexpr double lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
    // 3.0 counts as whole and 3.5 does not. Infinity equals its own floor, so it has to be ruled
    // out separately.
    const bool whole = v->is_number_integer() || (v->is_number_float() && std::isfinite(v->get<double>()) &&
                                                  v->get<double>() == std::floor(v->get<double>()));
    if (whole) {
        const double d = v->get<double>();  // exact for every value that fits
        if (d >= lowest && d <= highest) return v->is_number_float() ? static_cast<int>(d) : v->get<int>();
        Problem(key, "expected a whole number within 32 bits, found " + Describe(*v));
        return fallback;
    }
    Problem(key, "expected a whole number, found " + Describe(*v));
    return fallback;
}

// A value outside the range is not clamped: with 1 to 10 allowed, 12 is reported and gives the
// fallback, which is itself not checked against the range.
int JsonReader::IntInRange(const std::string& key, int fallback, int lowest, int highest,
                           const std::string& what, bool required) const {
    const auto* v = Field(key, required, what.c_str());
    if (!v) return fallback;
    const bool whole = v->is_number_integer() || (v->is_number_float() && std::isfinite(v->get<double>()) &&
                                                  v->get<double>() == std::floor(v->get<double>()));
    if (!whole) return Int(key, fallback);  // reports what it is instead
    const double d = v->get<double>();
    // Compared as a double, so a number too large for an int is refused before the cast.
    if (d >= lowest && d <= highest) return static_cast<int>(d);
    Problem(key, "expected " + what + " from " + std::to_string(lowest) + " to " + std::to_string(highest) +
                     ", found " + v->dump());
    return fallback;
}

float JsonReader::Float(const std::string& key, float fallback, bool required) const {
    const auto* v = Field(key, required, "a number");
    if (!v) return fallback;
    if (auto f = FiniteFloat(*v)) return *f;
    Problem(key, std::string(v->is_number() ? "expected a number within float range" : "expected a number") +
                     ", found " + Describe(*v));
    return fallback;
}

bool JsonReader::Bool(const std::string& key, bool fallback, bool required) const {
    const auto* v = Field(key, required, "true or false");
    if (!v) return fallback;
    if (v->is_boolean()) return v->get<bool>();
    Problem(key, "expected true or false, found " + Describe(*v));
    return fallback;
}

std::string JsonReader::String(const std::string& key, const std::string& fallback, bool required) const {
    const auto* v = Field(key, required, "a text");
    if (!v) return fallback;
    if (v->is_string()) return v->get<std::string>();
    Problem(key, "expected a text, found " + Describe(*v));
    return fallback;
}

// Reads the node itself rather than a field of it, which suits the elements of a text list handed
// out by ForEach.
std::optional<std::string> JsonReader::AsString() const {
    if (node_->is_string()) return node_->get<std::string>();
    Problem("", "expected a text, found " + Describe(*node_));
    return std::nullopt;
}

glm::vec2 JsonReader::Vec2(const std::string& key, glm::vec2 fallback, bool required) const {
    const auto* v = Field(key, required, "[x, y]");
    if (!v) return fallback;
    if (v->is_array() && v->size() == 2)
        if (auto x = FiniteFloat((*v)[0]), y = FiniteFloat((*v)[1]); x && y) return {*x, *y};
    Problem(key, "expected two numbers [x, y], found " + Describe(*v));
    return fallback;
}

glm::vec3 JsonReader::Vec3(const std::string& key, glm::vec3 fallback, bool required) const {
    const auto* v = Field(key, required, "[x, y, z]");
    if (!v) return fallback;
    if (v->is_array() && (v->size() == 2 || v->size() == 3)) {
        // Only usable numbers are collected, so a count short of the list's size reveals a bad
        // element: [1, "a", 3] yields two numbers out of three and is reported, not taken for a
        // ground point.
        std::vector<float> numbers;
        for (auto& e : *v)
            if (auto f = FiniteFloat(e)) numbers.push_back(*f);
        // Two numbers are a point on the ground: [x, z] with y = 0.
        if (numbers.size() == v->size() && v->size() == 2) return {numbers[0], 0.0f, numbers[1]};
        if (numbers.size() == v->size()) return {numbers[0], numbers[1], numbers[2]};
    }
    Problem(key, "expected [x, z] or [x, y, z], found " + Describe(*v));
    return fallback;
}

std::optional<glm::vec4> JsonReader::ParseColour(const std::string& text) {
    // Either "#RRGGBB" or "#RRGGBBAA"; without the last pair alpha keeps its initial 1.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    glm::vec4 c{1.0f};
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned value = 0;
        for (char ch : text.substr(1 + i * 2, 2)) {
            // Each hex digit shifts the earlier one up four bits: "3D" gives 3, then 3 * 16 + 13 =
            // 61, stored as 61 / 255, about 0.24.
            value <<= 4;
            if (ch >= '0' && ch <= '9') {
                value |= static_cast<unsigned>(ch - '0');
            } else if (ch >= 'a' && ch <= 'f') {
                value |= static_cast<unsigned>(ch - 'a' + 10);
            } else if (ch >= 'A' && ch <= 'F') {
                value |= static_cast<unsigned>(ch - 'A' + 10);
            } else {
                return std::nullopt;
            }
        }
        c[static_cast<int>(i)] = static_cast<float>(value) / 255.0f;
    }
    return c;
}

glm::vec4 JsonReader::Colour(const std::string& key, glm::vec4 fallback, bool required) const {
    const auto* v = Field(key, required, "a colour like \"#3D7BE0\"");
    if (!v) return fallback;
    if (v->is_string())
        if (auto c = ParseColour(v->get<std::string>())) return *c;
    Problem(key, "expected a colour like \"#3D7BE0\", found " + Describe(*v));
    return fallback;
}

// Elements come in list order with pointers such as "/stages/0". Their type is not checked, so
// `fn` must cope with any kind of value; an absent list means no calls.
void JsonReader::ForEach(const std::string& key, const std::function<void(const JsonReader&)>& fn,
                         bool required) const {
    const auto* v = Field(key, required, "a list");
    if (!v) return;
    if (!v->is_array()) {
        Problem(key, "expected a list, found " + Describe(*v));
        return;
    }
    for (size_t i = 0; i < v->size(); ++i)
        fn(JsonReader((*v)[i], file_, PointerTo(key) + "/" + std::to_string(i), *report_));
}

// The callback gets this same reader, not one for the field's value, so it reads the value by
// passing the key back to a getter.
void JsonReader::ForEachField(const std::function<void(const std::string&, const JsonReader&)>& fn) const {
    if (!node_->is_object()) return;
    for (auto it = node_->begin(); it != node_->end(); ++it)
        fn(it.key(), *this);
}

// Absent and wrongly typed both give nothing; a wrong type is reported even when the field is
// optional.
std::optional<JsonReader> JsonReader::Child(const std::string& key, bool required) const {
    const auto* v = Field(key, required, "an object");
    if (!v) return std::nullopt;
    if (!v->is_object()) {
        Problem(key, "expected an object, found " + Describe(*v));
        return std::nullopt;
    }
    return JsonReader(*v, file_, PointerTo(key), *report_);
}

}  // namespace fl
