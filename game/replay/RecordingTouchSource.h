#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/input/TouchSource.h"
#include "game/base/ContentReport.h"

namespace fl {

// Passes another source's touches through unchanged and writes each one, stamped with its frame, as a
// replay script line. The UI's screen size goes in first and again whenever it changes, so a replay
// without a window places the touches as they were. Lines are flushed every frame that has some: a
// session that ends abruptly keeps what came before.
class RecordingTouchSource : public TouchSource {
  public:
    // Null, with `error` set, when the file cannot be written. A write that fails later is logged and
    // added to `problems` (which the caller may keep: the touch input owns this source); recording stops
    // there and the file keeps the frames before, whole.
    static std::unique_ptr<RecordingTouchSource> Open(
        const std::filesystem::path& file, std::unique_ptr<TouchSource> inner, std::string& error,
        std::shared_ptr<ContentReport> problems = std::make_shared<ContentReport>());

    void Collect(uint64_t frame, std::vector<TouchEvent>& out) override;
    // The touch input cancels every touch and resets its source: written as an interrupt.
    void Reset() override;

    bool Good() const { return !failed_; }

  private:
    RecordingTouchSource(std::filesystem::path file, std::unique_ptr<TouchSource> inner,
                         std::shared_ptr<ContentReport> problems);
    void Flush();  // a failed write stops the recording and is reported once

    std::filesystem::path file_;
    std::unique_ptr<TouchSource> inner_;
    std::ofstream out_;
    glm::ivec2 screen_{0};
    uint64_t frame_ = 0;    // of the latest collect
    uint64_t written_ = 0;  // bytes of whole frames on the disk
    std::shared_ptr<ContentReport> problems_;
    bool failed_ = false;
};

}  // namespace fl
