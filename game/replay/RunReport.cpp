/*
 * Gathers the state of a run into one JSON object and turns it into text or a file. Build takes
 * the level and resources from the save and the loaded scenes, asks the provider components for
 * what only the game knows, and copies the event counts. A value whose source is absent is written
 * as null instead of being left out, so the top-level keys are the same for each report. Build
 * needs a current engine.
 */
#include "game/replay/RunReport.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Lookup.h"
#include "game/core/save/AtomicFile.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/ResourcesManager.h"
#include "game/replay/EventCounter.h"
#include "game/replay/RunReportProvider.h"

namespace fl {

namespace {

nlohmann::json Level() {
    nlohmann::json level = {{"index", nullptr}, {"number", nullptr}, {"scene", nullptr}};
    // Reading the save only for the report would create one where the run made none.
    if (PlayerData::HasInstance()) {
        level["index"] = PlayerData::Instance().CurrentLevelIndex;
        level["number"] = PlayerData::Instance().LevelNumber;
    }
    // Each match overwrites the one before, so with two level scenes loaded the later in the list
    // is reported.
    for (Scene* scene : Engine::Current().Scenes().LoadedScenes())
        if (!scene->IsMain()) level["scene"] = scene->Name();
    return level;
}

nlohmann::json Resources() {
    if (!PlayerData::HasInstance()) return nullptr;
    // The manager, not Instance(): the report must not add objects to the run it describes.
    ResourcesManager* kinds = FindObjectOfType<ResourcesManager>(true);
    // The map orders the output by id and merges repeats, the last one winning: entries (2, 5),
    // (1, 3), (2, 7) are reported as 1 with 3 and 2 with 7.
    std::map<int, int> amounts;
    for (const PlayerData::ResourceInfo& r : PlayerData::Instance().Resources)
        amounts[r.ResourceId] = r.Quantity;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [id, amount] : amounts) {
        // Stays null when there is no manager or none of its kinds has this id, so the amount is
        // still reported.
        nlohmann::json name = nullptr;
        if (kinds)
            for (const ResourceKind& k : kinds->Kinds())
                if (k.Id == id) name = k.Name;
        list.push_back({{"id", id}, {"name", name}, {"amount", amount}});
    }
    return list;
}

// The first provider that answers a field fills it.
template <class Ask>
nlohmann::json FromProviders(const std::vector<RunReportProvider*>& providers, Ask ask) {
    // The test is on the optional, not on the value inside it: a provider answering stage 0 has
    // answered, and later ones are not asked.
    for (RunReportProvider* p : providers)
        if (auto answer = ask(*p)) return *answer;
    return nullptr;
}

}  // namespace

nlohmann::json RunReport::Build(uint64_t seed, const EventCounter& events) {
    const std::vector<RunReportProvider*> providers = FindObjectsOfType<RunReportProvider>(true);
    nlohmann::json report;
    report["level"] = Level();
    report["stage"] = FromProviders(providers, [](RunReportProvider& p) { return p.ReportedStage(); });
    report["progress"] = FromProviders(providers, [](RunReportProvider& p) { return p.ReportedProgress(); });
    report["units"] = FromProviders(providers, [](RunReportProvider& p) -> std::optional<nlohmann::json> {
        auto units = p.ReportedUnits();
        if (!units) return std::nullopt;
        // Starting from an object makes an empty unit list come out as {}, which stays distinct
        // from the null of no answer.
        nlohmann::json bySide = nlohmann::json::object();
        for (const RunReportProvider::UnitCount& u : *units) {
            // Indexing creates the missing side and kind as null, which counts as 0 below. Entries
            // for the same side and kind add up: 2 and then 3 give 5.
            nlohmann::json& count = bySide[u.side][u.kind];
            count = (count.is_null() ? 0 : count.get<int>()) + u.count;
        }
        return bySide;
    });
    report["levelStatistics"] =
        FromProviders(providers, [](RunReportProvider& p) -> std::optional<nlohmann::json> {
            // Seconds are rounded to three decimals below, so 12.34567 is reported as 12.346.
            auto statistics = p.ReportedLevelStatistics();
            if (!statistics) return std::nullopt;
            // Whole milliseconds: the same run gives the same bytes on every machine.
            return nlohmann::json{{"won", statistics->won},
                                  {"seconds", std::round(statistics->seconds * 1000.0) / 1000.0},
                                  {"enemiesDefeated", statistics->enemiesDefeated},
                                  {"unitsLost", statistics->unitsLost},
                                  {"gathered", statistics->gathered}};
        });
    report["resources"] = Resources();
    // Made an object up front, so a run that raised no events writes {} and not null.
    report["events"] = nlohmann::json::object();
    for (const auto& [name, count] : events.Counts())
        report["events"][name] = count;
    report["frames"] = Time::FrameCount();
    report["seed"] = seed;
    return report;
}

std::string RunReport::Text(const nlohmann::json& report) {
    return report.dump(2) + "\n";
}

bool RunReport::Write(const std::filesystem::path& file, const nlohmann::json& report, std::string& error) {
    // Kept in a named local because the write is handed a pointer into this string and its size,
    // which must stay valid during the call.
    const std::string text = Text(report);
    return AtomicFile::Write(file, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, error);
}

}  // namespace fl
