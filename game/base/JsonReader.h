#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/base/ContentReport.h"

namespace fl {

// Reads one node of a content file. Every getter takes a default: a missing optional field gives the
// default silently, a wrong one gives the default and a report line with the file, the JSON pointer and
// what was expected. Required fields report when missing too.
class JsonReader {
  public:
    JsonReader(const nlohmann::ordered_json& node, std::string file, std::string pointer,
               ContentReport& report)
        : node_(&node), file_(std::move(file)), pointer_(std::move(pointer)), report_(&report) {}

    // Content files are small; these bounds keep a broken or hostile one from taking the game down.
    static constexpr size_t kMaxDepth = 64;
    static constexpr uintmax_t kMaxFileBytes = 4u << 20;

    // Parses a whole file; a file that is missing, larger than maxBytes, not JSON or nested too deep is
    // reported (with line and column) and null. A key written twice in one object is reported too.
    static std::optional<nlohmann::ordered_json> Parse(const std::filesystem::path& path,
                                                       ContentReport& report,
                                                       uintmax_t maxBytes = kMaxFileBytes);
    // The same for text in memory; `file` names it in the report.
    static std::optional<nlohmann::ordered_json> ParseText(const std::string& text, const std::string& file,
                                                           ContentReport& report);
    static std::string EscapePointer(const std::string& key);  // "~" → "~0", "/" → "~1"

    bool Has(const std::string& key) const;
    bool HasText(const std::string& key) const;  // the field is there and is a text
    const std::string& Pointer() const { return pointer_; }
    const std::string& File() const { return file_; }
    bool IsObject() const { return node_->is_object(); }

    int Int(const std::string& key, int fallback, bool required = false) const;
    // A whole number from lowest to highest; one outside is reported as "expected <what> from … to …".
    int IntInRange(const std::string& key, int fallback, int lowest, int highest, const std::string& what,
                   bool required = false) const;
    float Float(const std::string& key, float fallback, bool required = false) const;
    // A number from lowest to highest; one outside is reported as "expected <what> from … to …".
    float FloatInRange(const std::string& key, float fallback, float lowest, float highest,
                       const std::string& what, bool required = false) const;
    bool Bool(const std::string& key, bool fallback, bool required = false) const;
    std::string String(const std::string& key, const std::string& fallback, bool required = false) const;
    glm::vec2 Vec2(const std::string& key, glm::vec2 fallback, bool required = false) const;
    glm::vec3 Vec3(const std::string& key, glm::vec3 fallback, bool required = false) const;
    // "#RRGGBB" or "#RRGGBBAA".
    glm::vec4 Colour(const std::string& key, glm::vec4 fallback, bool required = false) const;
    static std::optional<glm::vec4> ParseColour(const std::string& text);

    // This node itself as a text (an element of a list of names); reported at its own pointer if not.
    std::optional<std::string> AsString() const;

    // Calls fn for each element of an array field (missing: nothing; not an array: reported).
    void ForEach(const std::string& key, const std::function<void(const JsonReader&)>& fn,
                 bool required = false) const;
    // Calls fn(key, this object) for each field of this object, in the order written.
    void ForEachField(const std::function<void(const std::string&, const JsonReader&)>& fn) const;
    // The object field as a reader; nullopt when missing (reported if required) or not an object.
    std::optional<JsonReader> Child(const std::string& key, bool required = false) const;

    void Problem(const std::string& key, const std::string& what) const;
    // Reports every field not in `allowed`, so that a misspelt field does not pass silently.
    void AllowOnly(std::initializer_list<const char*> allowed) const;
    void AllowOnly(const std::vector<const char*>& allowed) const;

  private:
    const nlohmann::ordered_json* Field(const std::string& key, bool required, const char* expected) const;
    std::string PointerTo(const std::string& key) const;

    const nlohmann::ordered_json* node_;
    std::string file_;
    std::string pointer_;
    ContentReport* report_;
};

}  // namespace fl
