/*
 * Turns replay script text into steps and steps back into text. Parse cuts the text into lines,
 * Words splits each into views, and ParseLine checks the words and fills a Step or an error; a bad
 * line is reported and skipped while the rest still loads. The writing functions produce the same
 * grammar, one step per line with its line break, so recordings can be read by Parse. A verb added
 * on one side needs its match on the other.
 */
#include "game/replay/ReplayScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "game/base/ContentText.h"

#include "engine/core/NumberText.h"

namespace fl {

namespace {

// One rule for reading and writing: a line ends at '\n', and a carriage return anywhere counts as a
// space, so "tap Foo\r\r" names "Foo" as a recording writes it back.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The views point into the given line, so its text must outlive them. No view is ever empty, which
// lets callers look at a word's first character.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i]))
            ++i;
        size_t start = i;
        while (i < line.size() && !IsSpace(line[i]))
            ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word must be a number: "12x" fails rather than reading as 12. Integers out of the
// type's range fail as well, and so does a minus sign for an unsigned type such as the frame.
// Infinities and NaN are refused for positions and wheel notches.
template <class T>
bool Number(std::string_view word, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        return NumberText::Parse(word, out) && std::isfinite(out);
    } else {
        const char* end = word.data() + word.size();
        auto [ptr, ec] = std::from_chars(word.data(), end, out);
        return ec == std::errc() && ptr == end;
    }
}

// Reads one line; an error text names what is wrong with it.
std::optional<ReplayScript::Step> ParseLine(const std::vector<std::string_view>& words, std::string& error) {
    using Step = ReplayScript::Step;
    Step step;
    // The caller passes at least one word, having dropped blank lines, so words[0] exists here.
    if (!Number(words[0], step.frame) || step.frame < 1) {
        error = "expected a frame number (1 or more) at the start, not '" + std::string(words[0]) + "'";
        return std::nullopt;
    }
    if (words.size() < 2) {
        error = "frame " + std::to_string(step.frame) +
                " names no step (down, move, up, cancel, wheel, tap, screen, interrupt, speed)";
        return std::nullopt;
    }
    const std::string_view verb = words[1];
    // Counts every word, the frame and the verb included: "5 up 0 10" has four where "up" needs
    // five, giving "'up' takes a finger and x y; some are missing". It must run before words[2]
    // and later ones are read, since it is what guarantees they exist.
    auto expectCount = [&](size_t count, const char* form) {
        if (words.size() == count) return true;
        // Built apart and moved in: GCC 12 takes a short assignment here for an overlapping copy.
        std::string text(1, '\'');
        text.append(verb).append("' takes ").append(form);
        text.append(words.size() < count ? "; some are missing" : "; there is more on the line");
        error = std::move(text);
        return false;
    };
    auto finger = [&](std::string_view word) {
        if (Number(word, step.event.fingerId) && step.event.fingerId >= 0) return true;
        error = "finger must be a whole number from 0, not '" + std::string(word) + "'";
        return false;
    };
    auto coordinate = [&](std::string_view word, float& out) {
        if (Number(word, out)) return true;
        error = "position must be a number of pixels, not '" + std::string(word) + "'";
        return false;
    };

    if (verb == "down" || verb == "move" || verb == "up") {
        step.event.kind = verb == "down"   ? TouchEvent::Kind::Down
                          : verb == "move" ? TouchEvent::Kind::Move
                                           : TouchEvent::Kind::Up;
        // The checks run left to right and stop at the first failure, so the error names the first
        // thing wrong on the line.
        if (!expectCount(5, "a finger and x y") || !finger(words[2]) ||
            !coordinate(words[3], step.event.position.x) || !coordinate(words[4], step.event.position.y))
            return std::nullopt;
    } else if (verb == "cancel") {
        step.event.kind = TouchEvent::Kind::Cancel;
        if (!expectCount(3, "a finger") || !finger(words[2])) return std::nullopt;
    } else if (verb == "wheel") {
        step.event.kind = TouchEvent::Kind::Wheel;
        if (!expectCount(3, "a number of notches")) return std::nullopt;
        if (!Number(words[2], step.event.wheel)) {
            error = "wheel needs a number of notches, not '" + std::string(words[2]) + "'";
            return std::nullopt;
        }
    } else if (verb == "tap") {
        step.kind = Step::Kind::Tap;
        // The name runs from its first word to its last, inner spaces kept, so it needs no quoting.
        if (words.size() < 3) {
            error = "'tap' needs the name of a button";
            return std::nullopt;
        }
        // Works because all words are views into one line: the stretch from the first name word to
        // the end of the last includes the spaces between. "7 tap  Big  Shop " names "Big  Shop".
        const char* end = words.back().data() + words.back().size();
        step.button.assign(words[2].data(), end);
    } else if (verb == "screen") {
        step.kind = Step::Kind::Screen;
        if (!expectCount(4, "a width and a height in pixels")) return std::nullopt;
        if (!Number(words[2], step.screen.x) || !Number(words[3], step.screen.y) || step.screen.x < 1 ||
            step.screen.y < 1) {
            error = "screen size must be two whole numbers of pixels from 1, not '" + std::string(words[2]) +
                    " " + std::string(words[3]) + "'";
            return std::nullopt;
        }
    } else if (verb == "interrupt") {
        step.kind = Step::Kind::Interrupt;
        if (!expectCount(2, "nothing")) return std::nullopt;
    } else if (verb == "speed") {
        step.kind = Step::Kind::Speed;
        if (!expectCount(3, "a pace, 1 or 2")) return std::nullopt;
        if (!Number(words[2], step.speed) || (step.speed != 1 && step.speed != 2)) {
            error = "speed must be 1 or 2, not '" + std::string(words[2]) + "'";
            return std::nullopt;
        }
    } else {
        error = "unknown step '" + std::string(verb) +
                "' (expected down, move, up, cancel, wheel, tap, screen, interrupt or speed)";
        return std::nullopt;
    }
    return step;
}

}  // namespace

// Compares every field except the line number, so the same step found at different places in two
// scripts is equal. Positions and wheel must match exactly, without tolerance.
bool ReplayScript::Step::SameAs(const Step& o) const {
    return frame == o.frame && kind == o.kind && event.fingerId == o.event.fingerId &&
           event.kind == o.event.kind && event.position == o.event.position && event.wheel == o.event.wheel &&
           button == o.button && screen == o.screen && speed == o.speed;
}

// Steps keep the order of the file; they are not sorted by frame.
ReplayScript ReplayScript::Parse(std::string_view text, const std::string& file, ContentReport& report) {
    ReplayScript script;
    script.file_ = file;
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before blank lines and comments are skipped, so reported numbers match what an
        // editor shows.
        ++number;
        const std::vector<std::string_view> words = Words(line);
        // A '#' starts a comment only as the first character of the first word; in "7 tap Shop #2"
        // it belongs to the button's name.
        if (words.empty() || words[0].front() == '#') continue;
        std::string error;
        if (std::optional<Step> step = ParseLine(words, error)) {
            step->line = number;
            script.steps_.push_back(std::move(*step));
        } else {
            report.Add(file, "line " + std::to_string(number), error + "; line skipped");
        }
    }
    return script;
}

// Empty only when the file could not be read. Malformed lines still give a script, possibly with
// no steps at all, and show up only in the report.
std::optional<ReplayScript> ReplayScript::Load(const std::filesystem::path& file, ContentReport& report) {
    const std::optional<std::string> text = ContentText::Read(file, kMaxFileBytes, report, "cannot be read");
    if (!text) return std::nullopt;
    return Parse(*text, file.string(), report);
}

// Writes just the fields ParseLine expects for each kind: cancel leaves out the position, and
// wheel leaves out both finger and position. Frame 12 with finger 0 cancelled becomes "12 cancel
// 0".
std::string ReplayScript::TouchLine(uint64_t frame, const TouchEvent& event) {
    const std::string at = std::to_string(frame) + " ";
    const std::string finger = std::to_string(event.fingerId);
    const std::string position =
        NumberText::Shortest(event.position.x) + " " + NumberText::Shortest(event.position.y);
    switch (event.kind) {
        case TouchEvent::Kind::Down:
            return at + "down " + finger + " " + position + "\n";
        case TouchEvent::Kind::Move:
            return at + "move " + finger + " " + position + "\n";
        case TouchEvent::Kind::Up:
            return at + "up " + finger + " " + position + "\n";
        case TouchEvent::Kind::Cancel:
            return at + "cancel " + finger + "\n";
        case TouchEvent::Kind::Wheel:
            return at + "wheel " + NumberText::Shortest(event.wheel) + "\n";
    }
    return {};
}

// A button " Shop\nA \r" at frame 7 is written as "7 tap Shop A": the break turns into a space,
// and the outer whitespace is trimmed by the same rule Words uses for reading.
std::string ReplayScript::TapLine(uint64_t frame, std::string_view button) {
    // Written as it will be read: a line break would end the step, and spaces round the name are
    // not part of it.
    std::string name(button);
    std::replace(name.begin(), name.end(), '\n', ' ');
    const std::vector<std::string_view> words = Words(name);
    if (!words.empty()) name.assign(words.front().data(), words.back().data() + words.back().size());
    return std::to_string(frame) + " tap " + name + "\n";
}

// The inverse of ParseLine for a whole step. The step's line number is not written, since it
// follows from where the text ends up.
std::string ReplayScript::Line(const Step& step) {
    switch (step.kind) {
        case Step::Kind::Touch:
            return TouchLine(step.frame, step.event);
        case Step::Kind::Tap:
            return TapLine(step.frame, step.button);
        case Step::Kind::Screen:
            return ScreenLine(step.frame, step.screen);
        case Step::Kind::Interrupt:
            return InterruptLine(step.frame);
        case Step::Kind::Speed:
            return SpeedLine(step.frame, step.speed);
    }
    return {};
}

// Writes the size unchecked; ParseLine accepts it back only if both sides are at least 1.
std::string ReplayScript::ScreenLine(uint64_t frame, glm::ivec2 pixels) {
    return std::to_string(frame) + " screen " + std::to_string(pixels.x) + " " + std::to_string(pixels.y) +
           "\n";
}

std::string ReplayScript::InterruptLine(uint64_t frame) {
    return std::to_string(frame) + " interrupt\n";
}

// Only paces 1 and 2 can be read back; any other value is written but skipped by Parse as a bad
// line.
std::string ReplayScript::SpeedLine(uint64_t frame, int speed) {
    return std::to_string(frame) + " speed " + std::to_string(speed) + "\n";
}

}  // namespace fl
