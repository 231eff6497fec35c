/*
 * Measures how levels play by running this same program many times as headless autoplay children.
 * The arguments become a list of levels, and each level with each seed becomes a job with its own
 * folder. A single loop keeps a limited number of children going, waits for whichever ends first
 * and reads that child's report file. The figures are then sorted by seed, written out as tables
 * and charts, and summed up on standard output. Children share nothing with the parent but their
 * files and exit status.
 */
#include "app/BalanceCommand.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/platform/DataFolder.h"
#include "game/autoplay/BalanceReport.h"
#include "game/base/ContentReport.h"
#include "game/content/LevelFile.h"
#include "game/core/flow/LevelsList.h"

// POSIX leaves it to the program to declare this variable. It is handed to posix_spawn so that the
// children get the same environment as this process.
extern char** environ;

namespace fl {

namespace {

// One child run. The two level numbers differ: with "balance 7 3" the second level has level 1,
// its place in the report, and listNumber 3, its place in the levels list as --level counts it.
struct Job {
    size_t level = 0;  // in the report's levels
    int listNumber = 1;
    uint64_t seed = 1;
    int frames = 0;
    std::filesystem::path folder;  // the run's data folder, report and log
};

// Accepts only text that is a number to its last character and within both limits. The number is
// stored before the limits are checked, so after a false the variable may hold a refused value;
// Run then gives up on its errors before using it.
bool WholeNumber(const std::string& text, long long lowest, long long highest, long long& out) {
    try {
        size_t used = 0;
        out = std::stoll(text, &used);
        return used == text.size() && out >= lowest && out <= highest;
    } catch (...) {
        return false;
    }
}

// Starts one child and returns at once with its process id, or -1 when it could not be started.
// The caller must wait for the child. The job's folder has to exist already, because the log is
// opened there before the program starts.
pid_t Spawn(const std::filesystem::path& program, const Job& job) {
    const std::filesystem::path log = job.folder / "run.log";
    std::vector<std::string> args = {program.string(),
                                     "--headless",
                                     "--autoplay",
                                     "--level",
                                     std::to_string(job.listNumber),
                                     "--seed",
                                     std::to_string(job.seed),
                                     "--frames",
                                     std::to_string(job.frames),
                                     "--data-dir",
                                     (job.folder / "data").string(),
                                     "--report",
                                     (job.folder / "report.json").string()};
    // These pointers lead into the strings of args, so the list is built only once args is
    // complete, and args has to outlive the spawn call. The null at the end marks where the
    // arguments stop.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Comes after the open action, since actions run in the order they were added. Standard error
    // then goes to the same log; the other way round it would still point at the parent's.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    // posix_spawn returns the error number itself, so zero means the child was started.
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// The run's figures for its level out of its report; a problem when there are none.
BalanceReport::Run Collect(const Job& job, const std::string& scene, int status) {
    // The figures stay null until an entry with the right scene name is found, and the check
    // further down relies on that.
    BalanceReport::Run run;
    run.seed = job.seed;
    std::ifstream in(job.folder / "report.json");
    // With exceptions turned off, a missing or broken report gives a discarded value instead of a
    // throw. That value is not an object, so the run ends up among those without figures.
    const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    if (report.is_object() && report.contains("levels") && report["levels"].is_array())
        for (const auto& level : report["levels"])
            if (level.is_object() && level.value("scene", "") == scene) {
                run.figures = level;
                break;
            }
    const std::string log = (job.folder / "run.log").string();
    // A run with figures that did not win gets no problem text even though its status is not 0:
    // the headless game itself ends with 1 when the autoplayer runs out of frames, so that is a
    // result and not a fault.
    if (run.figures.is_null()) {
        run.problem = "the run gave no figures (exit status " + std::to_string(status) + "; see " + log + ")";
    } else if (status != 0 && run.figures.value("won", false)) {
        // A win whose run then failed (a save not written, a sanitizer's finding) is no clean win.
        run.problem = "won, but the run ended with status " + std::to_string(status) + "; see " + log;
    }
    return run;
}

}  // namespace

// The defaults in this text repeat those set at the top of Run and have to be changed along with
// them.
std::string BalanceCommand::Usage() {
    return "Usage: frontline balance [LEVEL...] [--seeds N] [--out DIR] [--jobs J] [--check]\n"
           "Plays each level (scene name or number in the list; all when none is named) headless with the\n"
           "autoplayer for seeds 1..N (default 3), J runs at once (default: half the cores), and writes\n"
           "balance.csv, balance.json and LEVEL.svg into DIR (default 'balance'). --check: exit 1 when a\n"
           "run did not win or took more than twice the level's designed time.\n";
}

// Returns 2 for arguments or a levels list it cannot use, and 1 when the program cannot be found,
// the results cannot be written or --check finds a failure. Levels that were not won leave the
// status at 0 unless --check is given.
int BalanceCommand::Run(const std::vector<std::string>& args) {
    long long seeds = 3;
    // hardware_concurrency may answer 0 when the number is not known, and the clamp turns that
    // into one job. 8 threads give 4 jobs, and 64 are held to 16.
    long long jobs = std::clamp<long long>(std::thread::hardware_concurrency() / 2, 1, 16);
    std::filesystem::path out = "balance";
    bool check = false;
    std::vector<std::string> named;
    std::vector<std::string> errors;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                errors.push_back(a + " needs a value");
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--seeds") {
            // When the value is missing, the lambda has already noted the error, so the test on v
            // keeps a second message from being added.
            if (auto v = value(); v && !WholeNumber(*v, 1, 1000, seeds))
                errors.push_back("--seeds needs a whole number from 1 to 1000, not '" + *v + "'");
        } else if (a == "--jobs") {
            if (auto v = value(); v && !WholeNumber(*v, 1, 256, jobs))
                errors.push_back("--jobs needs a whole number from 1 to 256, not '" + *v + "'");
        } else if (a == "--out") {
            if (auto v = value()) out = *v;
        } else if (a == "--check") {
            check = true;
        } else if (a == "--help" || a == "-h") {
            std::cout << Usage();
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            errors.push_back("unknown option '" + a + "'");
        } else {
            named.push_back(a);
        }
    }
    ContentReport content;
    const std::filesystem::path contentDir = DataFolder::ContentPath();
    const LevelsList list = LevelsList::Load(contentDir / "levels.json", content);
    const auto& levels = list.Levels();
    std::vector<int> chosen;  // indices into the list
    // A scene name is tried before a number, so a level whose scene is called "3" is found by name
    // even if it is not third in the list. Otherwise "3" means index 2. An empty list accepts no
    // number at all.
    for (const std::string& name : named) {
        long long number = 0;
        int found = -1;
        for (size_t i = 0; i < levels.size(); ++i)
            if (levels[i].SceneName == name) found = static_cast<int>(i);
        if (found < 0 && WholeNumber(name, 1, static_cast<long long>(levels.size()), number))
            found = static_cast<int>(number - 1);
        if (found < 0) {
            errors.push_back("no level '" + name + "' in " + (contentDir / "levels.json").string());
        } else {
            chosen.push_back(found);
        }
    }
    if (named.empty())
        for (size_t i = 0; i < levels.size(); ++i)
            chosen.push_back(static_cast<int>(i));
    if (levels.empty())
        errors.push_back("the levels list " + (contentDir / "levels.json").string() + " is empty");
    if (!errors.empty()) {
        for (const std::string& e : errors)
            std::cerr << "frontline balance: " << e << "\n";
        std::cerr << Usage();
        return 2;
    }

    std::error_code ec;
    // On Linux this link leads to the running executable, so the children are the same program
    // however it was called and wherever it was started from.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        std::cerr << "frontline balance: cannot find this program to run it again: " << ec.message() << "\n";
        return 1;
    }
    // The process id in the name keeps two balance commands running at the same time out of each
    // other's folders.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path(ec) / ("frontline-balance-" + std::to_string(::getpid()));
    BalanceReport report;
    std::vector<Job> queue;
    for (int index : chosen) {
        const LevelInfo& info = levels[static_cast<size_t>(index)];
        ContentReport levelProblems;
        const auto data = LevelFile::Load(contentDir / "levels" / (info.SceneName + ".json"), levelProblems);
        // A level file that cannot be loaded counts as designed for 300 seconds, so its runs still
        // get a limit. For a level designed for 90 seconds the limit below is 90 * 3 * 60 = 16200
        // frames.
        const double designed = data ? data->designedTime : 300.0;
        report.AddLevel(info.SceneName, designed);
        for (long long seed = 1; seed <= seeds; ++seed) {
            Job job;
            job.level = report.Levels().size() - 1;
            job.listNumber = index + 1;
            job.seed = static_cast<uint64_t>(seed);
            // Three times the designed time is far past failing the check: a stuck run ends there.
            job.frames = static_cast<int>(designed * 3.0 * 60.0);
            job.folder = scratch / (info.SceneName + "-" + std::to_string(seed));
            queue.push_back(job);
        }
    }
    // One list of runs for each level, in the same order as the report's levels, so that job.level
    // indexes both.
    std::vector<std::vector<BalanceReport::Run>> results(report.Levels().size());
    std::map<pid_t, Job> running;
    size_t next = 0, done = 0;
    const bool terminal = ::isatty(STDERR_FILENO);
    // done counts finished children and those that never started, so the loop ends even when some
    // starts fail.
    while (done < queue.size()) {
        // Fills the free places first. next only moves forward, so each job is started at most
        // once.
        while (next < queue.size() && static_cast<long long>(running.size()) < jobs) {
            Job& job = queue[next++];
            // Making the data folder also makes the job's folder above it, which the log and the
            // report need.
            std::filesystem::create_directories(job.folder / "data", ec);
            const pid_t pid = Spawn(program, job);
            if (pid < 0) {
                // A child that did not start still gets an entry with a problem, so the level's
                // runs do not come up one short without a word.
                BalanceReport::Run failed;
                failed.seed = job.seed;
                failed.problem = "the run could not be started";
                results[job.level].push_back(failed);
                ++done;
                continue;
            }
            running[pid] = job;
        }
        // Reached with no child left only when the last starts failed. There is nothing to wait
        // for then, and the loop condition ends the work.
        if (running.empty()) continue;
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        const auto it = running.find(pid);
        // A wait that was interrupted gives -1, which is not in the map, so nothing is counted and
        // the loop waits again.
        if (it == running.end()) continue;
        // Copied, because erasing the entry on the next line destroys the job it holds.
        const Job job = it->second;
        running.erase(it);
        const std::string& scene = report.Levels()[job.level].scene;
        // A child ended by a signal gets 128 plus the signal's number, as shells show it: signal 9
        // becomes 137. That keeps it apart from the ordinary exit statuses 0, 1 and 2.
        BalanceReport::Run run =
            Collect(job, scene, WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
        ++done;
        std::string what =
            run.figures.is_object() && run.figures.value("won", false)
                ? "won in " + std::to_string(std::lround(run.figures.value("winTime", 0.0))) + " s"
                : (run.problem.empty() ? "not won" : "failed");
        // On a terminal the line goes back to its start and is cleared, so one line counts up.
        // Elsewhere each run gets a line of its own, which keeps control codes out of log files.
        std::fprintf(stderr, "%sbalance: %zu/%zu runs done (%s seed %llu: %s)%s", terminal ? "\r\033[K" : "",
                     done, queue.size(), scene.c_str(), static_cast<unsigned long long>(job.seed),
                     what.c_str(), terminal ? "" : "\n");
        results[job.level].push_back(std::move(run));
    }
    if (terminal) std::fprintf(stderr, "\n");
    // Runs finish in any order; the tables list them by seed.
    BalanceReport sorted;
    // Builds a second report with the levels in the same order as the first, so index i means the
    // same level in results and in both reports.
    for (size_t i = 0; i < report.Levels().size(); ++i) {
        auto& level = sorted.AddLevel(report.Levels()[i].scene, report.Levels()[i].designedTime);
        std::sort(results[i].begin(), results[i].end(),
                  [](const auto& a, const auto& b) { return a.seed < b.seed; });
        level.runs = std::move(results[i]);
    }
    std::string error;
    if (!sorted.Write(out, error)) {
        std::cerr << "frontline balance: " << error << "\n";
        return 1;
    }
    const std::vector<std::string> failures = sorted.Failures();
    bool keepScratch = false;
    // Problem texts name a log inside the scratch folder, so the folder stays when there is one. A
    // run that merely did not win has no problem text and does not keep it.
    for (const auto& level : sorted.Levels())
        for (const auto& run : level.runs)
            keepScratch = keepScratch || !run.problem.empty();
    if (!keepScratch) std::filesystem::remove_all(scratch, ec);
    std::printf("%-12s %6s %9s %9s\n", "level", "won", "median s", "designed");
    for (const auto& level : sorted.Levels()) {
        // There may be no median, and a dash is printed then. The string made for the other case
        // lives until the printf call is over, so its c_str pointer stays valid that long.
        const auto median = BalanceReport::MedianWinTime(level);
        std::printf("%-12s %5ld%% %9s %9.0f\n", level.scene.c_str(),
                    std::lround(BalanceReport::WinRate(level) * 100),
                    median ? std::to_string(std::lround(*median)).c_str() : "-", level.designedTime);
    }
    std::printf("written: %s (balance.csv, balance.json, one chart per level)\n", out.string().c_str());
    // Checked last, so the files and the table are there to look at even when the command ends
    // with 1.
    if (check && !failures.empty()) {
        for (const std::string& f : failures)
            std::cerr << "frontline balance: " << f << "\n";
        return 1;
    }
    return 0;
}

}  // namespace fl
