/*
 * Turns tagged text into a flat list of runs that each carry their final style. RichText::Parse
 * scans from left to right, cutting the text at line breaks and tags, while Parser keeps the open
 * sizes, colours and bold depth and stamps the current ones on a run as it is made. Plain
 * characters therefore have to be handed over before a tag is applied, or they would take the
 * style that follows them.
 */
#include "engine/ui/RichText.h"

#include "engine/core/NumberText.h"

#include <charconv>
#include <cmath>

namespace fl {

namespace {

struct Size {
    float value = 1.0f;
    bool absolute = false;
};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Folds ASCII letters only, so the bytes of other UTF-8 characters have to match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Value after '=' with optional quotes; none when the quotes do not match.
std::optional<std::string_view> Value(std::string_view s) {
    s = Trim(s);
    if (s.empty()) return std::nullopt;
    char q = s.front();
    if (q == '"' || q == '\'') {
        // A lone quote is its own front and back; without the length test it would pass as a
        // quoted empty value.
        if (s.size() < 2 || s.back() != q) return std::nullopt;
        s = s.substr(1, s.size() - 2);
        if (s.find(q) != std::string_view::npos) return std::nullopt;
    }
    return s;
}

std::optional<float> Number(std::string_view s) {
    float v = 0;
    // NaN would slip through the range test in Tag, since both comparisons with it are false.
    if (!NumberText::Parse(s, v) || !std::isfinite(v)) return std::nullopt;
    return v;
}

class Parser {
  public:
    std::vector<RichRun> runs;

    void Text(std::string_view chars) {
        if (chars.empty()) return;
        RichRun r;
        Stamp(r);
        if (!runs.empty()) {
            RichRun& last = runs.back();
            // Joins characters to the previous run when the style is the same, so text, an unknown
            // tag and more text end up as one run.
            if (last.kind == RichRun::Kind::Text && last.size == r.size &&
                last.sizeIsAbsolute == r.sizeIsAbsolute && last.color == r.color && last.bold == r.bold) {
                last.text.append(chars);
                return;
            }
        }
        r.text = std::string(chars);
        runs.push_back(std::move(r));
    }
    void Break() {
        RichRun r;
        r.kind = RichRun::Kind::LineBreak;
        Stamp(r);
        runs.push_back(std::move(r));
    }
    void Sprite(std::string_view name, std::string_view source) {
        RichRun r;
        r.kind = RichRun::Kind::Sprite;
        r.text = std::string(name);
        r.source = std::string(source);
        Stamp(r);
        runs.push_back(std::move(r));
    }

    // Applies a tag's meaning; false when it is not a tag we know (then it is shown as written).
    bool Tag(std::string_view body, std::string_view source) {
        body = Trim(body);
        if (EqualsNoCase(body, "br") || EqualsNoCase(body, "br/") || EqualsNoCase(body, "br /")) {
            Break();
            return true;
        }
        if (EqualsNoCase(body, "b")) {
            // A depth, not a flag: of two nested bold tags, the first closing one leaves the text
            // bold.
            ++bold_;
            return true;
        }
        if (EqualsNoCase(body, "/b")) {
            if (bold_ > 0) --bold_;
            return true;
        }
        if (EqualsNoCase(body, "/size")) {
            // The bottom entry is the label's own size and stays, so Stamp can read back() at any
            // time.
            if (sizes_.size() > 1) sizes_.pop_back();
            return true;
        }
        if (EqualsNoCase(body, "/color")) {
            if (colors_.size() > 1) colors_.pop_back();
            return true;
        }
        size_t eq = body.find('=');
        if (eq == std::string_view::npos) return false;
        std::string_view key = Trim(body.substr(0, eq));
        std::optional<std::string_view> value = Value(body.substr(eq + 1));
        if (!value) return false;
        if (EqualsNoCase(key, "size")) {
            std::string_view v = *value;
            bool percent = !v.empty() && v.back() == '%';
            if (percent) v.remove_suffix(1);
            std::optional<float> n = Number(v);
            if (!n || *n <= 0.0f || *n > 1000.0f) return false;
            Size size = sizes_.back();
            if (percent) {
                // A percentage scales the enclosing size and keeps its kind: 50% within 60% gives
                // 0.3 of the label's size, while 50% within an absolute 40 gives 20, still
                // absolute.
                size.value *= *n / 100.0f;
            } else {
                size = {*n, true};
            }
            sizes_.push_back(size);
            return true;
        }
        if (EqualsNoCase(key, "color")) {
            std::optional<glm::vec4> c = RichText::ParseColor(*value);
            if (!c) return false;
            colors_.push_back(c);
            return true;
        }
        if (EqualsNoCase(key, "sprite name") || EqualsNoCase(key, "sprite")) {
            if (value->empty()) return false;
            Sprite(*value, source);
            return true;
        }
        return false;
    }

  private:
    void Stamp(RichRun& r) const {
        r.size = sizes_.back().value;
        r.sizeIsAbsolute = sizes_.back().absolute;
        r.color = colors_.back();
        r.bold = bold_ > 0;
    }

    std::vector<Size> sizes_{Size{}};
    std::vector<std::optional<glm::vec4>> colors_{std::nullopt};
    int bold_ = 0;
};

}  // namespace

std::optional<glm::vec4> RichText::ParseColor(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (char c : text)
        if (hex(c) < 0) return std::nullopt;
    // Starts at ones so that the three- and six-digit forms, which write no alpha, come out
    // opaque.
    glm::vec4 out(1.0f);
    if (text.size() == 3) {
        // One digit stands for a doubled pair, hence the 17: F80 gives 255, 136 and 0 before the
        // division.
        for (int i = 0; i < 3; ++i)
            out[i] = static_cast<float>(hex(text[i]) * 17) / 255.0f;
        return out;
    }
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    for (size_t i = 0; i < text.size() / 2; ++i)
        out[static_cast<int>(i)] = static_cast<float>(hex(text[2 * i]) * 16 + hex(text[2 * i + 1])) / 255.0f;
    return out;
}

std::vector<RichRun> RichText::Parse(std::string_view text) {
    Parser p;
    size_t i = 0;
    size_t plain = 0;  // start of pending plain characters
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n') {
            p.Text(text.substr(plain, i - plain));
            p.Break();
            plain = ++i;
            continue;
        }
        if (c == '<') {
            size_t close = text.find('>', i + 1);
            size_t reopen = text.find('<', i + 1);
            // A '<' that meets another '<' before the next '>' is a plain character, so a
            // comparison sign earlier in a sentence does not swallow the tag after it.
            if (close != std::string_view::npos && (reopen == std::string_view::npos || close < reopen)) {
                std::string_view body = text.substr(i + 1, close - i - 1);
                std::string_view source = text.substr(i, close - i + 1);
                p.Text(text.substr(plain, i - plain));
                if (p.Tag(body, source)) {
                    plain = i = close + 1;
                } else {
                    // The '<' stays pending while i jumps past the '>', so the refused tag goes
                    // out with the plain text behind it.
                    plain = i;  // shown as written
                    i = close + 1;
                }
                continue;
            }
        }
        ++i;
    }
    // After a closing tag or line break at the very end, plain equals the text's length; substr
    // then gives an empty view, which Text ignores.
    p.Text(text.substr(plain));
    // runs is a member, so a plain return would copy it.
    return std::move(p.runs);
}

}  // namespace fl
