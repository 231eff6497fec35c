/*
 * Declares a scoped recorder of log lines that tests can search by text or count by level.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace fl::test {

// Collects log lines for the lifetime of the object.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    // The installed sink holds this object's address, so a copy would collect nothing itself and
    // would restore the previous sink a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        Log::Level level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return lines_; }
    bool Contains(const std::string& fragment) const;
    size_t Count(Log::Level level) const;
    void Clear() { lines_.clear(); }

  private:
    std::vector<Line> lines_;
    Log::Sink previous_;
};

}  // namespace fl::test
