#pragma once
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace fl {

// The tables and charts of `frontline balance`: one row per level and seed from the autoplayer's
// figures of each run (AutoPlayStats::LevelJson), a summary per level (win rate, median time to win)
// and a chart per level (army size and resources held over game time, stage falls marked).
class BalanceReport {
  public:
    struct Run {
        uint64_t seed = 1;
        nlohmann::json figures;  // AutoPlayStats::LevelJson; null when the run gave none
        std::string problem;     // why there are no figures, or why a win does not count
    };
    struct Level {
        std::string scene;
        double designedTime = 300;
        std::vector<Run> runs;
    };

    Level& AddLevel(const std::string& scene, double designedTime);
    const std::vector<Level>& Levels() const { return levels_; }

    static double WinRate(const Level& level);
    static std::optional<double> MedianWinTime(const Level& level);

    // Columns: scene, seed, won, win_time, designed_time, stage_times (seconds each stage took, joined
    // by ';'), enemies_defeated, coins_at_end, then produced_, lost_, earned_ and spent_ columns for
    // every unit kind and resource any run names. No quoting is needed: no cell holds a comma.
    std::string Csv() const;
    // {"levels": [{scene, designedTime, winRate, medianWinTime, runs: [{seed, problem, ...figures}]}]},
    // without the samples (the charts have them).
    nlohmann::json Json() const;
    static std::string Chart(const Level& level);  // SVG
    // balance.csv, balance.json and <scene>.svg in `folder` (made when missing); false with `error` set
    // when something could not be written.
    bool Write(const std::filesystem::path& folder, std::string& error) const;

    // A level a run did not win, or won in more than twice its designed time, one line each.
    std::vector<std::string> Failures() const;

  private:
    std::vector<Level> levels_;
};

}  // namespace fl
