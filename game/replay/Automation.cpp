/*
 * Sets up one run's touch input from its options and gathers what went wrong by the end. Begin
 * picks a base source (a player set beforehand, else the replay script), wraps it in a recorder if
 * asked, and hands the result to the engine's touch input. Problems collect in two reports: one
 * filled while the script is parsed, the other shared with the sources so they can still report
 * once the touch input owns them. Finish joins both, adds its own checks and writes the JSON
 * report.
 */
#include "game/replay/Automation.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/SdlTouchSource.h"
#include "engine/input/TouchInput.h"
#include "game/core/flow/GameManager.h"
#include "game/replay/RecordingTouchSource.h"
#include "game/replay/ReplayScript.h"
#include "game/replay/ReplayTouchSource.h"
#include "game/replay/RunReport.h"

namespace fl {

Automation::Automation(Options options)
    : options_(std::move(options)), runProblems_(std::make_shared<ContentReport>()) {}

Automation::~Automation() = default;

namespace {

// An empty path means the option was not given, so two absent options never clash. Comparing
// canonical paths catches different spellings: "a/../run.txt" and "run.txt" are one file, even
// before it exists.
bool SameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    return std::filesystem::weakly_canonical(a, ec) == std::filesystem::weakly_canonical(b, ec);
}

}  // namespace

bool Automation::Begin(Engine& engine, std::string& error) {
    // One file for two jobs would lose the first: a script overwritten by its own recording.
    const std::pair<const std::string*, const char*> files[] = {{&options_.replayFile, "--replay"},
                                                                {&options_.recordFile, "--record"},
                                                                {&options_.reportFile, "--report"}};
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = i + 1; j < 3; ++j)
            if (SameFile(*files[i].first, *files[j].first)) {
                error = *files[j].first + ": " + files[i].second + " and " + files[j].second +
                        " name the same file";
                return false;
            }
    if (!options_.reportFile.empty()) {
        // Found out now rather than after the whole run.
        const std::filesystem::path folder = std::filesystem::path(options_.reportFile).parent_path();
        std::error_code ec;
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
            error = options_.reportFile + ": the folder " + folder.string() + " does not exist";
            return false;
        }
    }
    // A player set beforehand wins over a replay file: with one present, the script is not even
    // loaded.
    std::unique_ptr<TouchSource> source = std::move(player_);
    if (!options_.replayFile.empty() && !source) {
        std::optional<ReplayScript> script = ReplayScript::Load(options_.replayFile, scriptProblems_);
        if (!script) {
            error = scriptProblems_.Problems().back();
            return false;
        }
        scriptProblems_.Log();
        for (const ReplayScript::Step& step : script->Steps()) {
            if (step.frame < lastStepFrame_) continue;
            lastStepFrame_ = step.frame;
            lastStepLine_ = step.line;
        }
        source = std::make_unique<ReplayTouchSource>(*script, runProblems_);
        // A script plays at 1× unless it says otherwise (a recording says the pace it began at).
        GameManager::StartAtSpeed(1);
    }
    if (!options_.recordFile.empty()) {
        // A recorder needs a source to pass through, so with neither player nor script it wraps
        // the real touches.
        if (!source) source = std::make_unique<SdlTouchSource>();
        source = RecordingTouchSource::Open(options_.recordFile, std::move(source), error, runProblems_);
        if (!source) return false;
    }
    // With no job for the touch input, whatever the engine already has stays untouched.
    if (!source) return true;
    if (TouchInput* input = engine.GetSystem<TouchInput>()) {
        input->SetSource(std::move(source));
    } else {
        engine.AddSystem<TouchInput>(std::move(source));
    }
    return true;
}

// The extra fields go in last, so one with the same key as a built field replaces it.
nlohmann::json Automation::Report() const {
    nlohmann::json report = RunReport::Build(options_.seed, events_);
    if (!frameTime_.is_null()) report["frameTime"] = frameTime_;
    for (const auto& [key, value] : extra_.items())
        report[key] = value;
    return report;
}

bool Automation::Finish(std::vector<std::string>& problems) {
    problems = scriptProblems_.Problems();
    problems.insert(problems.end(), runProblems_->Problems().begin(), runProblems_->Problems().end());
    const size_t logged = problems.size();  // these went to the log as they happened
    // Steps due after the last frame were never played. With a last step at frame 900 and a run
    // that ended at 600, the run counts as failed even if nothing else went wrong.
    if (lastStepFrame_ > Time::FrameCount()) {
        problems.push_back(options_.replayFile + ": the run ended at frame " +
                           std::to_string(Time::FrameCount()) + ", before the step of frame " +
                           std::to_string(lastStepFrame_) + " on line " + std::to_string(lastStepLine_) +
                           "; give more --frames");
    }
    if (!options_.reportFile.empty()) {
        std::string error;
        if (!RunReport::Write(options_.reportFile, Report(), error))
            problems.push_back("the report was not written: " + error);
    }
    // Starts at the entries added here; logging from 0 would repeat those already in the log.
    for (size_t i = logged; i < problems.size(); ++i)
        Log::Error(problems[i]);
    return problems.empty();
}

}  // namespace fl
