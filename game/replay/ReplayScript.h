#pragma once
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Touch.h"
#include "game/base/ContentReport.h"

namespace fl {

// A plain-text input script: one frame-stamped step a line (docs/replays.md has the format).
//     # comment
//     1 screen 540 960
//     12 down 0 270 480
//     13 move 0 275.5 490
//     20 up 0 275.5 490
//     45 tap Next Level Button
//     60 interrupt
//     1 speed 2
// Positions are pixels, origin bottom-left, y up. A malformed line is reported with its file and line
// and left out; the rest of the script stays usable.
class ReplayScript {
  public:
    struct Step {
        enum class Kind { Touch, Tap, Screen, Interrupt, Speed };
        int line = 0;
        uint64_t frame = 0;
        Kind kind = Kind::Touch;
        TouchEvent event;      // Touch
        std::string button;    // Tap: the name of the button's object
        glm::ivec2 screen{0};  // Screen: the size in pixels the positions that follow belong to
        int speed = 1;         // Speed: the pace the level plays at from here, 1 or 2
        // The same step wherever it stands in a file: every field but the line number.
        bool SameAs(const Step& other) const;
    };

    static constexpr uintmax_t kMaxFileBytes = 64u << 20;  // hours of touches

    static ReplayScript Parse(std::string_view text, const std::string& file, ContentReport& report);
    // Null (and a report line) when the file cannot be read.
    static std::optional<ReplayScript> Load(const std::filesystem::path& file, ContentReport& report);

    const std::string& File() const { return file_; }
    const std::vector<Step>& Steps() const { return steps_; }

    // The lines a recorder writes, each ending in a newline; numbers read back to the same values.
    static std::string TouchLine(uint64_t frame, const TouchEvent& event);
    static std::string TapLine(uint64_t frame, std::string_view button);
    static std::string ScreenLine(uint64_t frame, glm::ivec2 pixels);
    static std::string InterruptLine(uint64_t frame);
    static std::string SpeedLine(uint64_t frame, int speed);
    // The line that reads back as `step` (its frame, kind and values; not its line number).
    static std::string Line(const Step& step);

  private:
    std::string file_;
    std::vector<Step> steps_;
};

}  // namespace fl
