/*
 * Parses JSON text into an ordered document and reads typed values out of it, reporting what does
 * not fit. Parse fetches the text and ParseText runs the library's event parser over a
 * DocumentBuilder, giving no document after a syntax or depth fault. A JsonReader then stands for
 * one node and its JSON pointer. The typed getters look their value up through Field, and return
 * the caller's fallback when it is absent or, after a report, when it is of the wrong kind.
 * ForEach and Child hand out readers for nested nodes, with the pointer extended and the same
 * report.
 */
#include "game/base/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <vector>

#include "game/base/ContentText.h"

namespace fl {

namespace {
// A few words on a value, never the whole of it: a list or an object is named by its size, so a huge or
// deeply nested value costs nothing to describe.
// Small enough to write out whole: at most two levels deep with a few elements each.
bool Small(const nlohmann::ordered_json& v, int levels) {
    if (v.is_primitive()) return true;
    // With two levels, [[1, 2], [3]] is small, while [[[1]]] is not: its innermost list is reached
    // with no level left. Nine elements are too many at either level.
    if (levels == 0 || v.size() > 8) return false;
    return std::all_of(v.begin(), v.end(), [&](auto& e) { return Small(e, levels - 1); });
}

std::string Describe(const nlohmann::ordered_json& v) {
    std::string text;
    // A list of 12 numbers reads "array of 12 elements"; its contents are not written out.
    if (v.is_structured() && !Small(v, 2)) {
        const bool list = v.is_array();
        text = "of " + std::to_string(v.size()) + (list ? " element" : " field") + (v.size() == 1 ? "" : "s");
    } else if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        // The text is cut before it is quoted, so the closing quote survives. The cut may fall
        // inside a UTF-8 character, which a strict dump would answer with an exception; the
        // replace handler substitutes it.
        text = nlohmann::ordered_json(s.size() > 30 ? s.substr(0, 30) + "..." : s)
                   .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    } else {
        text = v.dump();
    }
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return std::string(v.type_name()) + " " + text;
}

// Builds the document from the parser's events, so that nesting is capped before it is built and a key
// written twice in one object is seen (the parser itself silently keeps the last one).
class DocumentBuilder {
  public:
    using Json = nlohmann::ordered_json;
    explicit DocumentBuilder(size_t maxDepth) : maxDepth_(maxDepth) {}

    // The parser goes on after an event that returns true and stops at the first false, which Open
    // uses to enforce the depth cap.
    bool null() { return Add(nullptr); }
    bool boolean(bool b) { return Add(b); }
    bool number_integer(Json::number_integer_t n) { return Add(n); }
    bool number_unsigned(Json::number_unsigned_t n) { return Add(n); }
    bool number_float(Json::number_float_t n, const std::string&) { return Add(n); }
    bool string(std::string& s) { return Add(std::move(s)); }
    bool binary(Json::binary_t&) { return Add(nullptr); }  // JSON text has none
    bool start_object(size_t) { return Open(Json::object()); }
    bool start_array(size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(std::string& k) {
        Level& top = stack_.back();
        // The pointer is built before the key is moved from. A second "hp" in {"units": [{"hp": 1,
        // "hp": 2}]} is noted as /units/0/hp. Parsing continues, since a repeat is reported but
        // does not refuse the document.
        if (!top.keys.insert(k).second) duplicates_.push_back(PointerOf(stack_.size()) + "/" + EscapeKey(k));
        top.key = std::move(k);
        return true;
    }
    bool parse_error(size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        if (e.id == 406) {
            // A number too large: point at its first digit rather than past its end.
            numberTooLarge = true;
            // ParseText takes one off errorAt_, so this is one past the first digit: position 10
            // with a 5-byte token gives 6, which becomes offset 5.
            errorAt_ = position >= token.size() ? position - token.size() + 1 : 0;
        } else {
            errorAt_ = position;
        }
        return false;
    }

    Json root;
    bool tooDeep = false;
    bool numberTooLarge = false;
    size_t errorAt_ = 0;
    std::vector<std::string> duplicates_;

  private:
    // One list or object that is still open; the stack runs from the root to the innermost.
    struct Level {
        // Points into the tree under `root`. It stays valid because only the innermost open
        // container gets new elements; its ancestors do not grow, and so do not move it, until it
        // closes.
        Json* node;
        std::string key;  // the object's key waiting for its value
        // Lets a repeat be noticed before Place overwrites the earlier value.
        std::set<std::string> keys;
    };
    static std::string EscapeKey(const std::string& key);
    // Names the container at depth `levels`; the root adds nothing. An element under construction
    // is already in its list, hence the size less one as its index.
    std::string PointerOf(size_t levels) const {
        std::string pointer;
        for (size_t i = 1; i < levels; ++i) {
            const Level& parent = stack_[i - 1];
            pointer += "/" + (parent.node->is_array() ? std::to_string(parent.node->size() - 1)
                                                      : EscapeKey(parent.key));
        }
        return pointer;
    }
    // Stores the value where the innermost open container expects it and returns its address
    // there, which Open needs to fill it. With nothing open, the value is the document itself.
    Json* Place(Json&& value) {
        if (stack_.empty()) {
            root = std::move(value);
            return &root;
        }
        Level& top = stack_.back();
        if (top.node->is_array()) {
            top.node->push_back(std::move(value));
            return &top.node->back();
        }
        // A repeated key finds its existing slot, so {"a": 1, "b": 2, "a": 3} keeps "a" in front,
        // with the value 3.
        Json& slot = (*top.node)[top.key];
        slot = std::move(value);
        return &slot;
    }
    bool Add(Json&& value) {
        Place(std::move(value));
        return true;
    }
    bool Open(Json&& empty) {
        // Exactly maxDepth_ open containers are allowed; the next one is refused before it is
        // stored. DepthOffset counts the same way, so that it points at the bracket refused here.
        if (stack_.size() >= maxDepth_) {
            tooDeep = true;
            return false;
        }
        // Place runs before the push, while the top of the stack is still the parent.
        stack_.push_back({Place(std::move(empty)), {}, {}});
        return true;
    }
    bool Close() {
        stack_.pop_back();
        return true;
    }

    size_t maxDepth_;
    std::vector<Level> stack_;
};

// Where a text first opens more lists and objects than `limit`, as a byte offset (strings skipped).
size_t DepthOffset(const std::string& text, size_t limit) {
    // Scans the text anew because the builder's start events carry no position.
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, "[[[" gives offset 2, the third bracket.
            if (++depth > limit) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return text.size();
}

std::string LineAndColumn(const std::string& text, size_t offset) {
    offset = std::min(offset, text.size());
    int line = 1, column = 1;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// A JSON number as a float; none when it does not fit (1e39 would become infinity).
std::optional<float> FiniteFloat(const nlohmann::ordered_json& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    // The range is tested on the double, since casting one that a float cannot hold is undefined.
    if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(d);
}
std::string ShortNumber(float v) {
    std::ostringstream out;
    // Stream formatting keeps a bound readable: 0.5 prints as "0.5", where std::to_string would
    // give "0.500000".
    out << v;
    return out.str();
}
std::string DocumentBuilder::EscapeKey(const std::string& key) {
    return JsonReader::EscapePointer(key);
}
}  // namespace

std::string JsonReader::EscapePointer(const std::string& key) {
    // JSON pointer escaping: "~" → "~0", "/" → "~1".
    std::string out;
    // A single pass keeps the "~" of an inserted "~1" from being escaped again: "a/b~c" becomes
    // "a~1b~0c".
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

std::optional<nlohmann::ordered_json> JsonReader::Parse(const std::filesystem::path& path,
                                                        ContentReport& report, uintmax_t maxBytes) {
    const std::optional<std::string> text = ContentText::Read(path, maxBytes, report, "cannot be opened");
    if (!text) return std::nullopt;
    return ParseText(*text, path.string(), report);
}

std::optional<nlohmann::ordered_json> JsonReader::ParseText(const std::string& text, const std::string& file,
                                                            ContentReport& report) {
    DocumentBuilder builder(kMaxDepth);
    bool ok = false;
    try {
        ok = nlohmann::ordered_json::sax_parse(text, &builder);
    } catch (const std::exception& e) {
        // The builder reports through parse_error; this is only for what the library throws past it.
        report.Add(file, "", std::string("not valid JSON: ") + e.what());
        return std::nullopt;
    }
    // Must come before the test of `ok`: a refused depth also makes the parse return false, but
    // leaves errorAt_ at 0, which would be reported as a plain syntax fault at the start.
    if (builder.tooDeep) {
        report.Add(
            file, LineAndColumn(text, DepthOffset(text, kMaxDepth)),
            "not valid here: lists and objects nested more than " + std::to_string(kMaxDepth) + " deep");
        return std::nullopt;
    }
    if (!ok) {
        // The offset counts the byte read when the error showed; the place is the byte before it.
        const size_t at = builder.errorAt_ > 0 ? builder.errorAt_ - 1 : 0;
        report.Add(file, LineAndColumn(text, at),
                   builder.numberTooLarge ? "not valid JSON: a number beyond the range of a double"
                                          : "not valid JSON");
        return std::nullopt;
    }
    for (const std::string& pointer : builder.duplicates_)
        report.Add(file, pointer, "key written twice in one object; only the last one counts");
    // `root` is a member, so without the move the whole document would be copied.
    return std::move(builder.root);
}

std::string JsonReader::PointerTo(const std::string& key) const {
    return pointer_ + "/" + EscapePointer(key);
}

void JsonReader::Problem(const std::string& key, const std::string& what) const {
    // An empty key means the node itself. The root's pointer is empty and is shown as "/", so that
    // the entry still has a place.
    report_->Add(file_, key.empty() ? (pointer_.empty() ? "/" : pointer_) : PointerTo(key), what);
}

void JsonReader::AllowOnly(std::initializer_list<const char*> allowed) const {
    AllowOnly(std::vector<const char*>(allowed));
}

// Unknown fields are reported but stay in the document. A node that is not an object is passed
// over without a report.
void JsonReader::AllowOnly(const std::vector<const char*>& allowed) const {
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

// True for a field written as null too, which Field treats as missing.
bool JsonReader::Has(const std::string& key) const {
    return node_->is_object() && node_->contains(key);
}

bool JsonReader::HasText(const std::string& key) const {
    return Has(key) && node_->find(key)->is_string();
}

// The returned pointer leads into the document, without a copy. A node that is not an object
// yields null with no report, even for a required field.
const nlohmann::ordered_json* JsonReader::Field(const std::string& key, bool required,
                                                const char* expected) const {
    if (!node_->is_object()) return nullptr;
    auto it = node_->find(key);
    // An explicit null counts as not written: the fallback applies, and only a required field is
    // reported.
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
        // The range test comes before either conversion: 2147483648 is one too many and gets a
        // report and the fallback.
        if (d >= lowest && d <= highest) return v->is_number_float() ? static_cast<int>(d) : v->get<int>();
        Problem(key, "expected a whole number within 32 bits, found " + Describe(*v));
        return fallback;
    }
    Problem(key, "expected a whole number, found " + Describe(*v));
    return fallback;
}

int JsonReader::IntInRange(const std::string& key, int fallback, int lowest, int highest,
                           const std::string& what, bool required) const {
    const auto* v = Field(key, required, what.c_str());
    if (!v) return fallback;
    const bool whole = v->is_number_integer() || (v->is_number_float() && std::isfinite(v->get<double>()) &&
                                                  v->get<double>() == std::floor(v->get<double>()));
    // The value is known to be present, so Int fails on the same test and writes the message;
    // `required` no longer matters.
    if (!whole) return Int(key, fallback);  // reports what it is instead
    const double d = v->get<double>();
    // Both ends are included. As the bounds are ints, a value between them fits the cast.
    if (d >= lowest && d <= highest) return static_cast<int>(d);
    Problem(key, "expected " + what + " from " + std::to_string(lowest) + " to " + std::to_string(highest) +
                     ", found " + v->dump());
    // The fallback is returned as given, without being held to the range.
    return fallback;
}

float JsonReader::Float(const std::string& key, float fallback, bool required) const {
    const auto* v = Field(key, required, "a number");
    if (!v) return fallback;
    if (auto f = FiniteFloat(*v)) return *f;
    // 1e39 is a number but too large for a float, and a text is no number at all, so the two get
    // different messages.
    Problem(key, std::string(v->is_number() ? "expected a number within float range" : "expected a number") +
                     ", found " + Describe(*v));
    return fallback;
}

float JsonReader::FloatInRange(const std::string& key, float fallback, float lowest, float highest,
                               const std::string& what, bool required) const {
    const auto* v = Field(key, required, what.c_str());
    if (!v) return fallback;
    const auto f = FiniteFloat(*v);
    if (!f) return Float(key, fallback);  // reports what it is instead
    // Compares after rounding to float, like the bounds. A written 0.1 then meets a lowest of
    // 0.1f, while as a double it would fall just below it.
    if (*f >= lowest && *f <= highest) return *f;
    Problem(key, "expected " + what + " from " + ShortNumber(lowest) + " to " + ShortNumber(highest) +
                     ", found " + v->dump());
    return fallback;
}

bool JsonReader::Bool(const std::string& key, bool fallback, bool required) const {
    const auto* v = Field(key, required, "true or false");
    if (!v) return fallback;
    // Strict on purpose of type: 0, 1 and "true" are reported, not converted.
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

std::optional<std::string> JsonReader::AsString() const {
    // For a node that is itself a text, such as a list element. There is no fallback, so the
    // caller must handle nullopt.
    if (node_->is_string()) return node_->get<std::string>();
    Problem("", "expected a text, found " + Describe(*node_));
    return std::nullopt;
}

glm::vec2 JsonReader::Vec2(const std::string& key, glm::vec2 fallback, bool required) const {
    const auto* v = Field(key, required, "[x, y]");
    if (!v) return fallback;
    // One unfit component refuses the pair; it is not mixed with the fallback.
    if (v->is_array() && v->size() == 2)
        if (auto x = FiniteFloat((*v)[0]), y = FiniteFloat((*v)[1]); x && y) return {*x, *y};
    Problem(key, "expected two numbers [x, y], found " + Describe(*v));
    return fallback;
}

glm::vec3 JsonReader::Vec3(const std::string& key, glm::vec3 fallback, bool required) const {
    const auto* v = Field(key, required, "[x, y, z]");
    if (!v) return fallback;
    if (v->is_array() && (v->size() == 2 || v->size() == 3)) {
        // Unfit elements are left out, so a count below the list's size reveals them. [1, "a", 3]
        // collects two numbers against a size of three and is refused, not taken for [x, z].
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
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Starts at 1 so that the six-digit form, which sets three components, is opaque.
    glm::vec4 c{1.0f};
    // A length of 7 gives i = 0 to 2, and 9 gives 0 to 3, the last pair being alpha.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned value = 0;
        for (char ch : text.substr(1 + i * 2, 2)) {
            // Makes room for the next hex digit: "7B" goes from 7 to 7 * 16 + 11 = 123, stored as
            // 123 / 255, about 0.48.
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
    // Reached by a malformed text as well as by a value of another type.
    Problem(key, "expected a colour like \"#3D7BE0\", found " + Describe(*v));
    return fallback;
}

void JsonReader::ForEach(const std::string& key, const std::function<void(const JsonReader&)>& fn,
                         bool required) const {
    const auto* v = Field(key, required, "a list");
    if (!v) return;
    if (!v->is_array()) {
        Problem(key, "expected a list, found " + Describe(*v));
        return;
    }
    // Elements are passed on whatever their type, so `fn` has to check them. Its reader carries a
    // pointer such as /units/2, which places its reports at the element.
    for (size_t i = 0; i < v->size(); ++i)
        fn(JsonReader((*v)[i], file_, PointerTo(key) + "/" + std::to_string(i), *report_));
}

// The callback gets the reader of this object, not of the field, and reads the value by the key it
// is given. Fields holding null are visited too.
void JsonReader::ForEachField(const std::function<void(const std::string&, const JsonReader&)>& fn) const {
    if (!node_->is_object()) return;
    for (auto it = node_->begin(); it != node_->end(); ++it)
        fn(it.key(), *this);
}

// An absent optional object gives nullopt silently; a value of another type is reported even when
// it is optional.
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
