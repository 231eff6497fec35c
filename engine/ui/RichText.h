#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

// One piece of a parsed text: a run of characters in one style, an inline sprite or a line break.
struct RichRun {
    enum class Kind { Text, Sprite, LineBreak };
    Kind kind = Kind::Text;
    std::string text;   // the characters (UTF-8), or the sprite's name
    float size = 1.0f;  // relative to the label's font size, unless sizeIsAbsolute
    bool sizeIsAbsolute = false;
    std::optional<glm::vec4> color;  // none: the label's own colour
    bool bold = false;
    std::string source;  // a sprite's tag as written, shown as text when the sprite is unknown
};

// Parses the inline tags the game's texts use: <sprite name="…">, <size=60%> / <size=40> … </size>,
// <color=#RRGGBB> / #RRGGBBAA / #RGB … </color>, <b> … </b>, and line breaks "\n" and <br>. Anything
// else between angle brackets (an unknown or malformed tag, a lone '<') is kept as plain text. A closing
// tag with nothing open is dropped.
class RichText {
  public:
    static std::vector<RichRun> Parse(std::string_view text);
    // "#RRGGBB", "#RRGGBBAA" or "#RGB"; none when malformed.
    static std::optional<glm::vec4> ParseColor(std::string_view text);
};

}  // namespace fl
