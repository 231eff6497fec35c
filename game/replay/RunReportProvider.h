#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fl {

// What a run report cannot read for itself: a component of the game implements this and the report
// asks every live one at the end of the run. Each answer is optional; the first provider (in creation
// order) that answers a field fills it, and a field nobody answers is written as null.
class RunReportProvider {
  public:
    struct UnitCount {
        std::string side;  // "player" or "enemy"
        std::string kind;  // the unit kind's name, e.g. "Warrior"
        int count = 0;
    };

    // The level being played: its game time so far (to the win), enemies defeated, fighters lost and
    // resources gathered by name.
    struct LevelStatisticsReport {
        bool won = false;
        double seconds = 0.0;
        int enemiesDefeated = 0;
        int unitsLost = 0;
        std::map<std::string, int> gathered;
    };

    virtual ~RunReportProvider() = default;
    virtual std::optional<int> ReportedStage() const { return std::nullopt; }        // current stage number
    virtual std::optional<double> ReportedProgress() const { return std::nullopt; }  // percent, 0–100
    virtual std::optional<std::vector<UnitCount>> ReportedUnits() const { return std::nullopt; }
    virtual std::optional<LevelStatisticsReport> ReportedLevelStatistics() const { return std::nullopt; }
};

}  // namespace fl
