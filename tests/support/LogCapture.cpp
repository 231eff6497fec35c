/*
 * Puts a recording sink in place of the current one and hands the old one back at the end; the old
 * sink gets no lines meanwhile.
 */
#include "support/LogCapture.h"

#include <algorithm>

namespace fl::test {

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](Log::Level level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    // Nested captures must end in reverse order, or an outer one's sink is restored after its
    // object is gone.
    Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(const std::string& fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

size_t LogCapture::Count(Log::Level level) const {
    return static_cast<size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.level == level; }));
}

}  // namespace fl::test
