/*
 * Turns the recorded runs of each level into a CSV table, a JSON document, one SVG chart per level
 * and a list of failures. A caller adds a level, fills its runs through the returned reference,
 * then asks for output, which is computed from levels_ afresh on each call. Wins, win times, rates
 * and medians come from the same few helpers, so table, summary, chart title and failure list
 * agree with each other. A run's figures may be null, so the readers test for an object or a
 * missing field first and fall back to zero, an empty cell or no line.
 */
#include "game/autoplay/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace fl {

namespace {

// Two decimals, so 300 becomes "300.00". snprintf stops at the buffer's size, so a huge value is
// cut short instead of running past it.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Null figures count as not won, and so does an object without the field. The object test has to
// come first because value() throws on anything else.
bool Won(const BalanceReport::Run& run) {
    return run.figures.is_object() && run.figures.value("won", false);
}

// Zero stands for a missing or non-numeric time; find() on null figures simply gives end().
// Callers here ask Won first, so a lost run's zero never enters a median or a table.
double WinTime(const BalanceReport::Run& run) {
    const auto it = run.figures.find("winTime");
    return it != run.figures.end() && it->is_number() ? it->get<double>() : 0.0;
}

// Keys of the named object in any run's figures, sorted.
std::vector<std::string> KeysOf(const std::vector<BalanceReport::Level>& levels, const char* field) {
    // The set merges keys repeated across runs and gives the sorted order that keeps columns
    // stable from one report to the next.
    std::set<std::string> keys;
    for (const auto& level : levels)
        for (const auto& run : level.runs)
            if (run.figures.is_object() && run.figures.contains(field) && run.figures[field].is_object())
                for (const auto& [key, value] : run.figures[field].items())
                    keys.insert(key);
    return {keys.begin(), keys.end()};
}

// A missing field, a missing key and a value that is not an integer all give 0, so a run that
// never mentions a kind still fills its column.
int CountOf(const nlohmann::json& figures, const char* field, const std::string& key) {
    if (!figures.is_object() || !figures.contains(field)) return 0;
    const auto& object = figures[field];
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int>() : 0;
}

bool WriteFile(const std::filesystem::path& file, const std::string& text, std::string& error) {
    // Binary mode keeps line ends as "\n" on platforms that would otherwise expand them.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing before the test makes a failed write of buffered text show in the stream's state. A
    // file that did not open fails the same test, since output to a failed stream does nothing.
    out.flush();
    if (out) return true;
    error = file.string() + ": cannot be written";
    return false;
}

// Builds a new string one character at a time, so the ampersand of an entity just written is not
// escaped again. Quotes pass through unchanged: the result is meant for element text, not for
// attribute values.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<') {
            out += "&lt;";
        } else if (c == '&') {
            out += "&amp;";
        } else if (c == '>') {
            out += "&gt;";
        } else {
            out += c;
        }
    }
    return out;
}

// The chart asks this for both a line and its legend square, so the two match. Kinds not listed
// share one grey.
const char* ResourceColour(const std::string& kind) {
    if (kind == "wood") return "#9A6B3F";
    if (kind == "coin") return "#D9A800";
    if (kind == "stone") return "#8A929A";
    if (kind == "iron") return "#4F7EA8";
    return "#555555";
}

}  // namespace

// The reference points into levels_, and the next AddLevel may move the elements. Fill one level's
// runs before adding another.
BalanceReport::Level& BalanceReport::AddLevel(const std::string& scene, double designedTime) {
    levels_.push_back({scene, designedTime, {}});
    return levels_.back();
}

// Runs without figures stay in the divisor: 3 wins out of 4 runs give 0.75 even when the fourth
// has only a problem. A level without runs gives 0 instead of dividing by zero.
double BalanceReport::WinRate(const Level& level) {
    if (level.runs.empty()) return 0.0;
    const auto won = std::count_if(level.runs.begin(), level.runs.end(), Won);
    return static_cast<double>(won) / static_cast<double>(level.runs.size());
}

// Lost runs are left out altogether, and a level without a win has no median, which is kept
// distinct from a median of 0.
std::optional<double> BalanceReport::MedianWinTime(const Level& level) {
    std::vector<double> times;
    for (const Run& run : level.runs)
        if (Won(run)) times.push_back(WinTime(run));
    if (times.empty()) return std::nullopt;
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    // An odd count takes the middle element, index 1 of 3. An even count averages the two around
    // the middle, indexes 1 and 2 of 4, so 100, 120, 140 and 200 give 130.
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2.0;
}

// The column names are gathered over all levels before the first row is written, so rows of
// different levels have the same number of cells.
std::string BalanceReport::Csv() const {
    // One list serves both produced_ and lost_: a kind that was only ever lost still gets a
    // produced_ column, filled with zeros.
    const auto kinds = [&] {
        std::set<std::string> all;
        for (const char* field : {"unitsProduced", "unitsLost"})
            for (const std::string& k : KeysOf(levels_, field))
                all.insert(k);
        return std::vector<std::string>(all.begin(), all.end());
    }();
    const auto resources = [&] {
        std::set<std::string> all;
        for (const char* field : {"resourcesEarned", "resourcesSpent"})
            for (const std::string& k : KeysOf(levels_, field))
                all.insert(k);
        return std::vector<std::string>(all.begin(), all.end());
    }();
    std::ostringstream out;
    out << "scene,seed,won,win_time,designed_time,stage_times,enemies_defeated,coins_at_end";
    // The header and the row loops further down must walk the prefixes, kinds and resources in the
    // same order, or values land under the wrong names.
    for (const char* prefix : {"produced_", "lost_"})
        for (const std::string& k : kinds)
            out << ',' << prefix << k;
    for (const char* prefix : {"earned_", "spent_"})
        for (const std::string& r : resources)
            out << ',' << prefix << r;
    out << '\n';
    for (const Level& level : levels_)
        for (const Run& run : level.runs) {
            const nlohmann::json& f = run.figures;
            // A lost run leaves win_time blank, so a spreadsheet does not average it in as 0.
            out << level.scene << ',' << run.seed << ',' << (Won(run) ? 1 : 0) << ','
                << (Won(run) ? Number(WinTime(run)) : "") << ',' << Number(level.designedTime) << ',';
            // The falls are times on the game clock, while the column wants durations, so each is
            // reduced by the one before. Falls at 40, 95 and 150 are written as
            // "40.00;55.00;55.00".
            double before = 0;
            bool first = true;
            if (f.is_object() && f.contains("stageFalls"))
                for (const auto& fall : f["stageFalls"]) {
                    out << (first ? "" : ";") << Number(fall.get<double>() - before);
                    before = fall.get<double>();
                    first = false;
                }
            // The counts per enemy kind are added into one total; the kinds get no columns of
            // their own.
            int defeated = 0;
            if (f.is_object() && f.contains("enemiesDefeated"))
                for (const auto& [kind, count] : f["enemiesDefeated"].items())
                    defeated += count.get<int>();
            out << ',' << defeated << ',' << (f.is_object() ? f.value("coinsAtEnd", 0) : 0);
            for (const char* field : {"unitsProduced", "unitsLost"})
                for (const std::string& k : kinds)
                    out << ',' << CountOf(f, field, k);
            for (const char* field : {"resourcesEarned", "resourcesSpent"})
                for (const std::string& r : resources)
                    out << ',' << CountOf(f, field, r);
            out << '\n';
        }
    return out.str();
}

nlohmann::json BalanceReport::Json() const {
    nlohmann::json levels = nlohmann::json::array();
    for (const Level& level : levels_) {
        nlohmann::json runs = nlohmann::json::array();
        for (const Run& run : level.runs) {
            // This is a copy, so dropping the samples below leaves the run itself intact for
            // Chart. Null figures become an empty object that can still carry the seed and the
            // problem.
            nlohmann::json entry = run.figures.is_object() ? run.figures : nlohmann::json::object();
            entry.erase("samples");
            // Set after the copy, so the report's own seed and problem replace fields of the same
            // name in the figures.
            entry["seed"] = run.seed;
            entry["problem"] = run.problem.empty() ? nlohmann::json() : nlohmann::json(run.problem);
            runs.push_back(std::move(entry));
        }
        // Written as null when no run was won, which a reader can tell apart from a time of 0.
        const auto median = MedianWinTime(level);
        levels.push_back({{"scene", level.scene},
                          {"designedTime", level.designedTime},
                          {"winRate", WinRate(level)},
                          {"medianWinTime", median ? nlohmann::json(*median) : nlohmann::json()},
                          {"runs", runs}});
    }
    return {{"levels", levels}};
}

// Goes over the samples twice: first to find the scales and the resource kinds, then to draw. The
// army panel lies above the resources panel and both share the time axis. The plot is 740 wide
// (960 - 70 - 150) and the picture 620 high (60 + 440 + 70 + 50).
std::string BalanceReport::Chart(const Level& level) {
    constexpr double kWidth = 960, kLeft = 70, kRight = 150, kPanel = 220, kTop = 60, kGap = 70;
    const double plotWidth = kWidth - kLeft - kRight;
    const double height = kTop + 2 * kPanel + kGap + 50;
    // Starting above zero keeps the divisions in x and yIn valid when there are no samples or all
    // amounts are 0. A run of 6 s is therefore drawn on a 10 s axis.
    double endTime = 10, mostArmy = 1, mostHeld = 1;
    std::set<std::string> kinds;
    for (const Run& run : level.runs) {
        if (!run.figures.is_object() || !run.figures.contains("samples")) continue;
        for (const auto& s : run.figures["samples"]) {
            endTime = std::max(endTime, s.value("time", 0.0));
            mostArmy = std::max(mostArmy, static_cast<double>(s.value("army", 0)));
            if (s.contains("held"))
                for (const auto& [kind, amount] : s["held"].items()) {
                    kinds.insert(kind);
                    mostHeld = std::max(mostHeld, amount.get<double>());
                }
        }
    }
    // Four whole-number ticks up each panel.
    mostArmy = 4 * std::ceil(mostArmy / 4);
    // Rounding up to a multiple of 4 makes the quarter steps whole: a peak of 13 becomes 16,
    // labelled 0, 4, 8, 12 and 16.
    mostHeld = 4 * std::ceil(mostHeld / 4);
    // Time 0 falls on the left edge at 70 and endTime on the right edge at 810.
    auto x = [&](double t) { return kLeft + plotWidth * t / endTime; };
    // SVG's y grows downwards, so the value is taken off the panel's bottom: 280 for panel 0 and
    // 570 for panel 1. A value equal to most reaches the top, at 60 or 350.
    auto yIn = [&](int panel, double value, double most) {
        const double bottom = kTop + kPanel * (panel + 1) + kGap * panel;
        return bottom - kPanel * value / most;
    };
    std::ostringstream out;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << height
        << "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"13\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << kLeft << "\" y=\"28\" font-size=\"18\">" << Escaped(level.scene) << ": "
        << level.runs.size() << " runs, won " << std::lround(WinRate(level) * 100) << "%";
    if (const auto median = MedianWinTime(level)) out << ", median " << Number(*median) << " s";
    out << " (designed " << Number(level.designedTime) << " s)</text>\n";
    const char* titles[] = {"army (player fighters)", "resources held"};
    // Indexed by panel like titles, so both arrays keep the order army, then resources.
    const double most[] = {mostArmy, mostHeld};
    for (int panel = 0; panel < 2; ++panel) {
        const double top = kTop + (kPanel + kGap) * panel, bottom = top + kPanel;
        out << "<text x=\"" << kLeft << "\" y=\"" << top - 8 << "\">" << titles[panel] << "</text>\n";
        out << "<rect x=\"" << kLeft << "\" y=\"" << top << "\" width=\"" << plotWidth << "\" height=\""
            << kPanel << "\" fill=\"none\" stroke=\"#999\"/>\n";
        for (int tick = 0; tick <= 4; ++tick) {
            const double value = most[panel] * tick / 4.0;
            out << "<text x=\"" << kLeft - 6 << "\" y=\"" << yIn(panel, value, most[panel]) + 4
                << "\" text-anchor=\"end\">" << std::lround(value) << "</text>\n";
        }
        // Wider steps on longer axes keep the labels apart: 300 s gets one each 60 s, six in all,
        // and 500 s gets one each 120 s.
        const int step = endTime > 400 ? 120 : endTime > 150 ? 60 : 30;
        for (int t = 0; t <= endTime; t += step)
            out << "<text x=\"" << x(t) << "\" y=\"" << bottom + 16 << "\" text-anchor=\"middle\">" << t
                << " s</text>\n";
    }
    // Stage falls: a dashed line per run and stage across both panels, named on the first run's.
    bool firstRun = true;
    for (const Run& run : level.runs) {
        if (!run.figures.is_object() || !run.figures.contains("stageFalls")) continue;
        int stage = 1;
        for (const auto& fall : run.figures["stageFalls"]) {
            const double at = x(fall.get<double>());
            out << "<line x1=\"" << at << "\" y1=\"" << kTop << "\" x2=\"" << at << "\" y2=\""
                << kTop + 2 * kPanel + kGap << "\" stroke=\"#C0392B\" stroke-opacity=\"0.5\" "
                << "stroke-dasharray=\"4 4\"/>\n";
            if (firstRun)
                out << "<text x=\"" << at + 3 << "\" y=\"" << kTop + 14 << "\" fill=\"#C0392B\">stage "
                    << stage << "</text>\n";
            ++stage;
        }
        // Runs without falls were skipped above and leave the flag set, so the names go on the
        // first run that has the field.
        firstRun = false;
    }
    // Draws one run's line in one panel. The kind matters only in panel 1, where a sample that
    // lacks it counts as 0 and the line drops to the bottom edge.
    auto polyline = [&](const nlohmann::json& samples, int panel, const std::string& kind, const char* colour,
                        double opacity) {
        out << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"2\" stroke-opacity=\""
            << opacity << "\" points=\"";
        for (const auto& s : samples) {
            const double value =
                panel == 0 ? s.value("army", 0) : (s.contains("held") ? s["held"].value(kind, 0) : 0);
            out << x(s.value("time", 0.0)) << ',' << yIn(panel, value, most[panel]) << ' ';
        }
        out << "\"/>\n";
    };
    // With several runs the lines overlap, and some transparency lets the ones beneath show
    // through.
    const double opacity = level.runs.size() > 1 ? 0.6 : 1.0;
    for (const Run& run : level.runs) {
        if (!run.figures.is_object() || !run.figures.contains("samples")) continue;
        polyline(run.figures["samples"], 0, "", "#3D7BE0", opacity);
        for (const std::string& kind : kinds)
            polyline(run.figures["samples"], 1, kind, ResourceColour(kind), opacity);
    }
    // Starts level with the top of the resources panel, 60 + 220 + 70 = 350, in the right margin,
    // and moves down 22 per kind.
    double legend = kTop + kPanel + kGap;
    for (const std::string& kind : kinds) {
        out << "<rect x=\"" << kWidth - kRight + 14 << "\" y=\"" << legend
            << "\" width=\"14\" height=\"14\" fill=\"" << ResourceColour(kind) << "\"/><text x=\""
            << kWidth - kRight + 34 << "\" y=\"" << legend + 12 << "\">" << Escaped(kind) << "</text>\n";
        legend += 22;
    }
    out << "<text x=\"" << kWidth - kRight + 14 << "\" y=\"" << kTop + 44 << "\">one line a seed</text>\n";
    out << "</svg>\n";
    return out.str();
}

// Stops at the first failure with error set by the step that failed; files written before it stay
// in the folder.
bool BalanceReport::Write(const std::filesystem::path& folder, std::string& error) const {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The result of create_directories is not consulted: what counts is whether a folder is there
    // now. One that existed already passes, and a plain file of that name fails.
    if (!std::filesystem::is_directory(folder, ec)) {
        error = folder.string() + ": cannot be made a folder";
        return false;
    }
    if (!WriteFile(folder / "balance.csv", Csv(), error)) return false;
    if (!WriteFile(folder / "balance.json", Json().dump(2) + "\n", error)) return false;
    // The scene is used as the file name, so scenes need to be distinct and valid as one.
    for (const Level& level : levels_)
        if (!WriteFile(folder / (level.scene + ".svg"), Chart(level), error)) return false;
    return true;
}

// Gives at most one line per run. The problem is tested first, so a win that does not count is
// reported by its reason and not as a win.
std::vector<std::string> BalanceReport::Failures() const {
    std::vector<std::string> out;
    for (const Level& level : levels_)
        for (const Run& run : level.runs) {
            const std::string which = level.scene + " seed " + std::to_string(run.seed) + ": ";
            if (!run.problem.empty()) {
                out.push_back(which + run.problem);
            } else if (!Won(run)) {
                // Designed for 300 s, a win at 600 s still passes and one at 601 s is listed.
                out.push_back(which + "not won");
            } else if (WinTime(run) > 2 * level.designedTime) {
                out.push_back(which + "won in " + Number(WinTime(run)) + " s, more than twice its designed " +
                              Number(level.designedTime) + " s");
            }
        }
    return out;
}

}  // namespace fl
