#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/TouchSource.h"
#include "game/base/ContentReport.h"
#include "game/replay/EventCounter.h"

namespace fl {

class Engine;

// What --replay, --record and --report ask of one run. Make it right after the engine, so that every
// event of the run is counted; Begin before the main scene is built (after a window's own systems, so
// that the touch input polls after the window), Finish after the last frame.
class Automation {
  public:
    struct Options {
        std::string replayFile;  // play this script instead of the real touches
        std::string recordFile;  // write the touches of this run as a script
        std::string reportFile;  // write the run's JSON summary at the end
        uint64_t seed = 1;
    };

    explicit Automation(Options options);
    ~Automation();
    Automation(const Automation&) = delete;
    Automation& operator=(const Automation&) = delete;

    // Puts the replay and/or recording source on the engine's touch input. False, with `error` set,
    // when a file cannot be read or written; the run should not start then. Malformed script lines are
    // logged and skipped; they count as problems at Finish.
    bool Begin(Engine& engine, std::string& error);
    // Writes the report. False when anything went wrong during the run (script lines skipped, taps
    // that found no button, steps the run ended before, a failed recording or report write);
    // `problems` lists them, every one of them also logged as an error.
    bool Finish(std::vector<std::string>& problems);
    // The run's summary as it stands now (what Finish writes to the report file).
    nlohmann::json Report() const;
    // Figures of the frames a window drew, written into the report as "frameTime" (a headless run has
    // none, so its report stays the same for the same seed and touches).
    void SetFrameTime(nlohmann::json figures) { frameTime_ = std::move(figures); }
    // A built-in player's touches instead of the real ones (before Begin); a recording writes them.
    void SetPlayer(std::unique_ptr<TouchSource> player) { player_ = std::move(player); }
    // A further top-level field of the report (the autoplayer's figures).
    void SetReportField(const std::string& key, nlohmann::json value) { extra_[key] = std::move(value); }

  private:
    Options options_;
    EventCounter events_;
    ContentReport scriptProblems_;                // lines the parser skipped
    std::shared_ptr<ContentReport> runProblems_;  // shared with the touch sources the touch input owns
    uint64_t lastStepFrame_ = 0;
    int lastStepLine_ = 0;
    nlohmann::json frameTime_;
    std::unique_ptr<TouchSource> player_;
    nlohmann::json extra_ = nlohmann::json::object();
};

}  // namespace fl
