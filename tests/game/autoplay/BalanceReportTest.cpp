// The balance tables from hand-made figures: medians, win rates, the check's failures and the rows.
#include "game/autoplay/BalanceReport.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/TempFolder.h"

namespace fl {
namespace {

// One run's figures as the report takes them. Only the outcome, the win time and the stage falls
// vary; the counts are fixed, and the tests below rely on them: 3 warriors and 1 tower defeated
// make 4, wood spent is 14, and coin is earned but never spent. A lost run has a null winTime
// whatever number is passed. The falls are times since the start of the run, not durations.
nlohmann::json Figures(bool won, double winTime, std::vector<double> falls) {
    return {{"scene", "level01"},
            {"won", won},
            {"winTime", won ? nlohmann::json(winTime) : nlohmann::json()},
            {"stageFalls", falls},
            {"unitsProduced", {{"Warrior", 6}, {"Archer", 2}}},
            {"unitsLost", {{"Warrior", 1}}},
            {"enemiesDefeated", {{"Warrior", 3}, {"ArrowTower", 1}}},
            {"resourcesEarned", {{"wood", 20}, {"coin", 9}}},
            {"resourcesSpent", {{"wood", 14}}},
            {"coinsAtEnd", 9},
            {"samples",
             {{{"time", 0.0}, {"army", 6}, {"held", {{"wood", 0}, {"coin", 0}}}},
              {{"time", 1.0}, {"army", 5}, {"held", {{"wood", 10}, {"coin", 4}}}}}}};
}

// Splits at each comma and knows no quoting, so it suits only tables whose cells hold no commas;
// the stage times are joined by semicolons and stay one cell.
std::vector<std::vector<std::string>> Rows(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::istringstream parts(line);
        for (std::string cell; std::getline(parts, cell, ',');)
            cells.push_back(cell);
        // getline yields nothing after a final comma: "a,b," would give two cells instead of
        // three. The empty last cell is added here so that the row widths can be compared with the
        // header.
        if (!line.empty() && line.back() == ',') cells.emplace_back();
        rows.push_back(cells);
    }
    return rows;
}

TEST(BalanceReport, MedianAndWinRateCountOnlyWonRuns) {
    // Each run is a pair of won and win time; the median is empty when no run was won.
    struct Case {
        std::vector<std::pair<bool, double>> runs;
        double rate;
        std::optional<double> median;
    };
    const Case cases[] = {
        {{{true, 100}, {true, 300}, {true, 200}}, 1.0, 200.0},     // odd: the middle one
        {{{true, 100}, {true, 400}, {false, 0}}, 2.0 / 3, 250.0},  // even among the won: halfway
        {{{false, 0}, {false, 0}}, 0.0, std::nullopt},
        {{}, 0.0, std::nullopt},
    };
    for (const Case& c : cases) {
        BalanceReport report;
        BalanceReport::Level& level = report.AddLevel("level01", 180);
        uint64_t seed = 0;
        for (const auto& [won, time] : c.runs)
            level.runs.push_back({++seed, Figures(won, time, {time / 2, time}), ""});
        // The rate is over the runs played, lost ones included: two wins in three give 2/3, which
        // no double holds exactly, hence the tolerance. A level with no runs must give 0, not the
        // result of 0/0.
        EXPECT_NEAR(BalanceReport::WinRate(level), c.rate, 1e-9);
        // Exact comparison works here because the halfway value (100 + 400) / 2 = 250 has no
        // rounding. The lost run's time of 0 must stay out, or the median would be 100.
        EXPECT_EQ(BalanceReport::MedianWinTime(level), c.median);
    }
}

TEST(BalanceReport, TheCheckFailsALostRunASlowOneAndOneWithoutFigures) {
    BalanceReport report;
    // The second argument is the time the check doubles: 100 puts the limit at 200 s, between the
    // wins at 199 and 201.
    BalanceReport::Level& level = report.AddLevel("level02", 100);
    level.runs.push_back({1, Figures(true, 199, {80, 199}), ""});  // under twice: fine
    level.runs.push_back({2, Figures(true, 201, {80, 201}), ""});
    level.runs.push_back({3, Figures(false, 0, {80}), ""});
    // A run without figures carries null and a text, and the text becomes the failure. The check
    // must not look into the null for a win time.
    level.runs.push_back({4, nullptr, "the run gave no figures"});
    // The figures alone would pass, with a win at 90 s. The error text outweighs them.
    level.runs.push_back({5, Figures(true, 90, {40, 90}), "won, but the run ended with status 1"});
    const std::vector<std::string> failures = report.Failures();
    // Stops the test on a wrong count, since the lines below index the list. The failures keep the
    // order of the runs, with seed 1 left out.
    ASSERT_EQ(failures.size(), 4u);
    EXPECT_NE(failures[0].find("level02 seed 2: won in 201.00 s, more than twice"), std::string::npos)
        << failures[0];
    EXPECT_EQ(failures[1], "level02 seed 3: not won");
    EXPECT_EQ(failures[2], "level02 seed 4: the run gave no figures");
    EXPECT_EQ(failures[3], "level02 seed 5: won, but the run ended with status 1")
        << "a failed run is no win";
}

TEST(BalanceReport, CsvHasARowPerLevelAndSeedWithStageDurationsAndEveryKind) {
    BalanceReport report;
    BalanceReport::Level& one = report.AddLevel("level01", 180);
    one.runs.push_back({1, Figures(true, 90, {40, 90}), ""});
    one.runs.push_back({2, Figures(false, 0, {55}), ""});
    BalanceReport::Level& two = report.AddLevel("level02", 240);
    // Only the last run names this kind, so the columns can be settled only after the kinds of the
    // whole report are gathered.
    nlohmann::json knights = Figures(true, 120, {120});
    knights["unitsProduced"]["ArmoredKnight"] = 3;
    two.runs.push_back({1, knights, ""});

    const auto rows = Rows(report.Csv());
    ASSERT_EQ(rows.size(), 4u) << "a header and three runs";
    const auto& header = rows[0];
    // Finds cells by column name, so the test does not depend on the order of the columns. It uses
    // EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    auto column = [&](const std::string& name) {
        const auto it = std::find(header.begin(), header.end(), name);
        EXPECT_NE(it, header.end()) << name;
        return static_cast<size_t>(it - header.begin());
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.size(), header.size()) << "every row fills every column";
    EXPECT_EQ(rows[1][column("scene")], "level01");
    EXPECT_EQ(rows[1][column("seed")], "1");
    EXPECT_EQ(rows[1][column("won")], "1");
    EXPECT_EQ(rows[1][column("win_time")], "90.00");
    // Falls at 40 and 90 mean the second stage took 90 - 40 = 50 s.
    EXPECT_EQ(rows[1][column("stage_times")], "40.00;50.00") << "each stage's own time";
    EXPECT_EQ(rows[1][column("enemies_defeated")], "4");
    EXPECT_EQ(rows[1][column("spent_wood")], "14");
    // The figures have no coin under resourcesSpent, yet the column is there and holds 0.
    EXPECT_EQ(rows[1][column("spent_coin")], "0");
    EXPECT_EQ(rows[2][column("won")], "0");
    // A lost run leaves the cell empty; a 0 would read as an instant win.
    EXPECT_EQ(rows[2][column("win_time")], "");
    EXPECT_EQ(rows[3][column("scene")], "level02");
    EXPECT_EQ(rows[3][column("produced_ArmoredKnight")], "3");
    EXPECT_EQ(rows[1][column("produced_ArmoredKnight")], "0") << "a kind one run names is a column for all";
}

TEST(BalanceReport, WritesTablesAndAChartPerLevel) {
    test::TempFolder folder;
    BalanceReport report;
    BalanceReport::Level& level = report.AddLevel("level<1>", 180);
    level.runs.push_back({1, Figures(true, 90, {40, 90}), ""});
    std::string error;
    ASSERT_TRUE(report.Write(folder / "out", error)) << error;
    const nlohmann::json json =
        nlohmann::json::parse(test::TempFolder::ReadText(folder / "out" / "balance.json"));
    ASSERT_EQ(json["levels"].size(), 1u);
    EXPECT_EQ(json["levels"][0]["medianWinTime"], 90.0);
    EXPECT_FALSE(json["levels"][0]["runs"][0].contains("samples")) << "the charts carry the samples";
    const std::string chart = test::TempFolder::ReadText(folder / "out" / "level<1>.svg");
    // rfind from position 0 can match only at the start, so this checks that the text begins with
    // the tag.
    EXPECT_EQ(chart.rfind("<svg", 0), 0u);
    EXPECT_NE(chart.find("level&lt;1&gt;"), std::string::npos) << "names are escaped";
    EXPECT_NE(chart.find("stage 2"), std::string::npos) << "stage falls are marked";
    // A division of zero by zero while scaling the chart would be printed as nan among the
    // coordinates.
    EXPECT_EQ(chart.find("nan"), std::string::npos);

    // A plain file already has the name of the output folder. Write must return false and fill in
    // the error.
    test::TempFolder::WriteText(folder / "file", "not a folder");
    EXPECT_FALSE(report.Write(folder / "file", error));
    EXPECT_NE(error.find("cannot be made a folder"), std::string::npos) << error;
}

}  // namespace
}  // namespace fl
